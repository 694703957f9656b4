/*
 * Keeps what each control shows and tells its peer, if it has one, about changes. A setter stores
 * its value before calling Show, so a peer reading it back finds the new one. Focus moves, option
 * groups and the running of handlers go through the owning Form. SetChecked and SetListIndex run
 * no handler, while Toggle and Choose lead to a Click.
 */
#include "controls.h"

#include "form.h"
#include "platform/case_fold.h"
#include "platform/unicode.h"

namespace shell {

Control::Control(Form& form, ControlKind kind, std::string name, Rect rect, int tab, std::string toolTip, std::string caption)
    : form_(form), kind_(kind), name_(std::move(name)), rect_(rect), tab_(tab), toolTip_(std::move(toolTip)), caption_(std::move(caption)) {}

// One field serves as caption, text or chosen item, so property tells the peer which changed. The
// peer is told even when the string is the same.
void Control::SetCaptionText(std::string caption, Property property) {
  caption_ = std::move(caption);
  Show(property);
}

void Control::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Disabled, the focused control keeps the focus no more: it is taken before the toolkit
  // would pass it on.
  if (!enabled && HasFocus()) form_.LoseFocusByDisabling();
  enabled_ = enabled;
  Show(Property::Enabled);
}

void Control::SetFocus() { form_.MoveFocus(this, FocusCause::Code); }

void Control::RunClick() {
  if (click_) form_.RunHandler(click_);
}

Label::Label(Form& form, std::string name, std::string caption, Rect rect)
    : Control(form, ControlKind::Label, std::move(name), rect, -1, {}, std::move(caption)) {}

Button::Button(Form& form, std::string name, std::string caption, Rect rect, int tab, std::string toolTip)
    : Control(form, ControlKind::Button, std::move(name), rect, tab, std::move(toolTip), std::move(caption)) {}

void Button::Press() {
  if (Enabled() && Owner().Enabled()) RunClick();
}

CheckBox::CheckBox(Form& form, std::string name, std::string caption, Rect rect, int tab, std::string toolTip)
    : Control(form, ControlKind::CheckBox, std::move(name), rect, tab, std::move(toolTip), std::move(caption)) {}

void CheckBox::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  Show(Property::Checked);
}

// The mark changes first, so the handler reads the new one. Unlike Button::Press, this leaves the
// enabled test to its caller.
void CheckBox::Toggle() {
  SetChecked(!checked_);
  RunClick();
}

OptionButton::OptionButton(Form& form, std::string name, std::string caption, Rect rect, int tab, int group, std::string toolTip)
    : Control(form, ControlKind::OptionButton, std::move(name), rect, tab, std::move(toolTip), std::move(caption)), group_(group) {}

void OptionButton::Mark(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  Show(Property::Checked);
}

void OptionButton::Choose() { Owner().ChooseOption(*this); }

DropDown::DropDown(Form& form, std::string name, Rect rect, int tab)
    : Control(form, ControlKind::DropDown, std::move(name), rect, tab, {}, {}) {}

void DropDown::AddItem(std::string text, int data) {
  items_.push_back({std::move(text), data});
  Show(Property::Items);
}

void DropDown::SetListIndex(int index) {
  // An index outside the list means no choice, not an error: with 3 items, 3 and -5 both become -1
  // and the caption is emptied.
  if (index < -1 || index >= ItemCount()) index = -1;
  index_ = index;
  SetCaptionText(index < 0 ? std::string() : ItemText(index), Property::ListIndex);
}

void DropDown::Choose(int index) {
  SetListIndex(index);
  RunClick();
}

int DropDown::FindItem(const std::string& text) const {
  // Exact matches are sought through the whole list first: with items "ab" and "AB", "AB" finds 1,
  // while "Ab" needs the second pass and finds 0.
  for (int i = 0; i < ItemCount(); ++i) {
    if (ItemText(i) == text) return i;
  }
  for (int i = 0; i < ItemCount(); ++i) {
    if (platform::EqualsIgnoreCase(ItemText(i), text)) return i;
  }
  return -1;
}

TextBox::TextBox(Form& form, std::string name, std::string text, Rect rect, int tab, std::string toolTip, PathBox path)
    : Control(form, ControlKind::TextBox, std::move(name), rect, tab, std::move(toolTip), std::move(text)), path_(path) {
  selection_ = {Length(), Length()};
}

void TextBox::SetText(std::string text) {
  // The text is stored before the caret is placed, because Length() measures the stored text.
  SetCaptionText(std::move(text), Property::Text);
  selection_ = {Length(), Length()};
  Show(Property::Selection);
}

void TextBox::Select(TextSelection selection) {
  const int length = Length();
  // Each end is clamped by itself, which keeps the direction: {8, 2} in a text of length 5 becomes
  // {5, 2}.
  selection_ = {std::clamp(selection.anchor, 0, length), std::clamp(selection.caret, 0, length)};
  Show(Property::Selection);
}

void TextBox::SelectAll() { Select({0, Length()}); }

std::string TextBox::SelectedText() const {
  // Positions count UTF-16 units, so the cut is made there and not in the UTF-8 bytes: {1, 2} of
  // "é1" gives "1", though é takes two bytes.
  const std::u16string text = platform::Utf16Of(Text());
  return platform::Utf8Of(std::u16string_view(text).substr(static_cast<std::size_t>(selection_.Start()),
                                                           static_cast<std::size_t>(selection_.Length())));
}

int TextBox::Length() const { return static_cast<int>(platform::Utf16Of(Text()).size()); }

}  // namespace shell
