#pragma once
// The controls of a window as the form layer keeps them: each control's place in the window's
// table (kind, name, rectangle, tab index, tooltip) and the state its handlers read and write.
// A backend shows that state in a toolkit's widget (the control's peer); headless runs and
// tests use it without any. Texts are UTF-8; positions in a text are counted as Windows counts
// characters (UTF-16 code units).

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "backend.h"

namespace shell {

struct Rect {
  int left, top, width, height;
  bool operator==(const Rect&) const = default;
};

enum class ControlKind { Label, TextBox, Button, OptionButton, CheckBox, DropDown };

// A text box's selection: from the anchor, where it began, to the caret, where it ends (and the
// caret blinks). No selection: both at the caret.
struct TextSelection {
  int anchor = 0, caret = 0;
  int Start() const { return std::min(anchor, caret); }
  int Length() const { return std::abs(caret - anchor); }
  bool operator==(const TextSelection&) const = default;
};

using Handler = std::function<void()>;

// What a text box takes when files or folders are dropped on the window, or a path is given to
// the program: a path box names a file, a folder (a dropped file gives its folder), a folder
// its job puts file names right behind (so it gets a separator at its end), or either a file or
// a folder as it stands. Other boxes (a number, an extension) take no path.
enum class PathBox { None, File, Folder, FolderPrefix, FileOrFolder };

class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  ControlKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  const Rect& Rectangle() const { return rect_; }
  int TabIndex() const { return tab_; }  // -1: never has the focus (a label)
  const std::string& ToolTip() const { return toolTip_; }
  // The caption of a label, button, option button or check box; a text box's text; the chosen
  // item of a drop-down list ("" when none is).
  const std::string& Caption() const { return caption_; }
  bool Enabled() const { return enabled_; }
  Form& Owner() const { return form_; }
  ControlPeer* Peer() const { return peer_; }

  void SetEnabled(bool enabled);
  bool HasFocus() const;
  // Gives the control the focus from code, as a handler's SetFocus does.
  void SetFocus();
  // Enabled, in an enabled window, and a control that takes the focus at all.
  bool CanTakeFocus() const;

  // The handler of the one event the windows use: Click (a button pressed, an option chosen, a
  // check box toggled, a list item chosen; by the user or from code as each control says). A
  // box's select-on-focus is TextBox::SelectOnFocus, by how the focus came.
  void OnClick(Handler handler) { click_ = std::move(handler); }

 protected:
  Control(Form& form, ControlKind kind, std::string name, Rect rect, int tab, std::string toolTip, std::string caption);
  void SetCaptionText(std::string caption, Property property);
  void Show(Property property) const {
    if (peer_) peer_->Changed(property);
  }
  // Runs the Click handler as the form layer runs every handler.
  void RunClick();

 private:
  friend class Form;

  Form& form_;
  ControlKind kind_;
  std::string name_;
  Rect rect_;
  int tab_;
  std::string toolTip_;
  std::string caption_;
  bool enabled_ = true;
  ControlPeer* peer_ = nullptr;  // owned by the window's peer
  Handler click_;
};

class Label : public Control {
 public:
  Label(Form& form, std::string name, std::string caption, Rect rect);
  void SetCaption(std::string caption) { SetCaptionText(std::move(caption), Property::Caption); }
};

class Button : public Control {
 public:
  Button(Form& form, std::string name, std::string caption, Rect rect, int tab, std::string toolTip);
  void SetCaption(std::string caption) { SetCaptionText(std::move(caption), Property::Caption); }
  // Presses the button as a user does: its Click handler runs when it and the window are
  // enabled.
  void Press();
  // Enter presses this button now: it has the focus, or it is the default button and no other
  // button has the focus.
  bool LooksDefault() const;
};

class CheckBox : public Control {
 public:
  CheckBox(Form& form, std::string name, std::string caption, Rect rect, int tab, std::string toolTip);
  void SetCaption(std::string caption) { SetCaptionText(std::move(caption), Property::Caption); }
  bool Checked() const { return checked_; }
  // From code: changes the mark without a Click.
  void SetChecked(bool checked);
  // As a user's click or Space: the mark changes, then Click runs.
  void Toggle();

 private:
  bool checked_ = false;
};

class OptionButton : public Control {
 public:
  OptionButton(Form& form, std::string name, std::string caption, Rect rect, int tab, int group, std::string toolTip);
  void SetCaption(std::string caption) { SetCaptionText(std::move(caption), Property::Caption); }
  bool Checked() const { return checked_; }
  int Group() const { return group_; }
  // Chooses the option, from code as a user's click does: the others of its group are cleared,
  // then Click runs.
  void Choose();

 private:
  friend class Form;
  void Mark(bool checked);

  int group_;
  bool checked_ = false;
};

class DropDown : public Control {
 public:
  DropDown(Form& form, std::string name, Rect rect, int tab);
  // Items carry a number of their own (ItemData) for the handlers.
  void AddItem(std::string text, int data = 0);
  int ItemCount() const { return static_cast<int>(items_.size()); }
  const std::string& ItemText(int index) const { return items_.at(static_cast<std::size_t>(index)).text; }
  int ItemData(int index) const { return items_.at(static_cast<std::size_t>(index)).data; }
  // The chosen item, -1 for none.
  int ListIndex() const { return index_; }
  // From code, without a Click.
  void SetListIndex(int index);
  // Chooses the item as a user does, then Click runs.
  void Choose(int index);
  // The item with this text, letter case forgiven when none matches exactly; -1 for none.
  int FindItem(const std::string& text) const;

 private:
  struct Item {
    std::string text;
    int data;
  };
  std::vector<Item> items_;
  int index_ = -1;
};

class TextBox : public Control {
 public:
  TextBox(Form& form, std::string name, std::string text, Rect rect, int tab, std::string toolTip, PathBox path = PathBox::None);
  const std::string& Text() const { return Caption(); }
  // From code: the caret goes to the end of the new text, nothing selected.
  void SetText(std::string text);
  const TextSelection& Selection() const { return selection_; }
  void Select(TextSelection selection);
  void SelectAll();
  std::string SelectedText() const;
  // The length of the text in the positions selections count.
  int Length() const;

  // select-on-focus: whenever the box gets the focus by Tab, Shift+Tab, a click or code, its
  // whole text is selected (not when the window comes back, nor after its context menu).
  void SelectOnFocus() { selectsOnFocus_ = true; }
  bool SelectsOnFocus() const { return selectsOnFocus_; }

  // The paths the box takes from a drop (PathBox::None: none).
  PathBox PathKind() const { return path_; }

 private:
  friend class Form;
  TextSelection selection_;
  bool selectsOnFocus_ = false;
  PathBox path_;
};

}  // namespace shell
