/*
 * Drives a form from command-line arguments instead of a user. ParseScript() turns the arguments
 * into ordered steps without looking at a form, CheckStep() tests a step against the form's
 * controls without changing them, and ApplyStep() repeats that test before it changes or clicks
 * the control. HelpText() lists the controls with their current state. A step or argument that
 * fails leaves one message in *error, which must therefore not be null; on success it is left
 * alone.
 */
#include "headless.h"

#include "form.h"
#include "help_texts.h"
#include "modControls.h"

namespace shell {

// Steps keep the order of the arguments. --help does not stop the parsing, so a bad option after
// it still fails.
std::optional<Script> ParseScript(const QStringList& args, QString* error) {
  Script script;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      script.help = true;
    } else if (arg == "--set" || arg == "--press") {
      if (i + 1 >= args.size()) {
        *error = arg + " needs a value";
        return std::nullopt;
      }
      // The next argument is taken whatever it looks like, so "--press --help" names a button
      // called --help.
      const QString value = args[++i];
      if (arg == "--press") {
        if (value.isEmpty()) {
          *error = "--press needs a button name";
          return std::nullopt;
        }
        script.steps.push_back({ScriptStep::Kind::Press, value, {}});
        continue;
      }
      // Splits at the first equals sign: txtA=b=c sets txtA to b=c, txtA= sets it to empty text,
      // and =b is refused because the name would be empty.
      const qsizetype equals = value.indexOf('=');
      if (equals <= 0) {
        *error = "--set takes CONTROL=VALUE, not '" + value + "'";
        return std::nullopt;
      }
      script.steps.push_back({ScriptStep::Kind::Set, value.left(equals), value.mid(equals + 1)});
    } else {
      *error = "unknown option '" + arg + "' (see --help)";
      return std::nullopt;
    }
  }
  return script;
}

namespace {

QWidget* ControlNamed(const Form& form, const QString& name) {
  // Without this, an empty name could match a child that has no object name.
  if (name.isEmpty()) return nullptr;
  return form.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

std::optional<bool> FlagOf(const QString& value) {
  if (value == "1") return true;
  if (value == "0") return false;
  return std::nullopt;
}

// The item with this text, letter case forgiven when no item matches exactly; -1 for none.
int ItemIndex(const QComboBox& list, const QString& text) {
  // MatchFixedString alone ignores case. With the items "abc" and "ABC", the text "ABC" finds the
  // second through the exact search, while "Abc" falls back to the first.
  const int exact = list.findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  return exact >= 0 ? exact : list.findText(text, Qt::MatchFixedString);
}

}  // namespace

// Does not look at whether the control is enabled, since an earlier step may still change that;
// ApplyStep() tests it when the step's turn comes.
bool CheckStep(const Form& form, const ScriptStep& step, QString* error) {
  QWidget* control = ControlNamed(form, step.control);
  const QString name = "'" + step.control + "'";
  if (!control) {
    *error = "no control named " + name + " (see --help)";
    return false;
  }
  if (step.kind == ScriptStep::Kind::Press) {
    if (qobject_cast<QPushButton*>(control)) return true;
    *error = name + " is not a button";
    return false;
  }
  if (qobject_cast<QLineEdit*>(control)) return true;
  if (qobject_cast<QRadioButton*>(control)) {
    if (step.value == "1") return true;
    *error = name + " takes 1: a user clears an option button only by choosing another one of its group";
    return false;
  }
  if (qobject_cast<QCheckBox*>(control)) {
    if (FlagOf(step.value)) return true;
    *error = name + " takes 1 or 0";
    return false;
  }
  if (auto* list = qobject_cast<QComboBox*>(control)) {
    if (ItemIndex(*list, step.value) >= 0) return true;
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << "\"" + list->itemText(i) + "\"";
    *error = name + " has no item \"" + step.value + "\" (items: " + items.join(", ") + ")";
    return false;
  }
  *error = name + " cannot be set";
  return false;
}

bool ApplyStep(Form& form, const ScriptStep& step, QString* error) {
  // The code below relies on this check: the static cast to QPushButton, the dereferenced FlagOf()
  // and a list index other than -1 all hold only for a step that passed it.
  if (!CheckStep(form, step, error)) return false;
  QWidget* control = ControlNamed(form, step.control);
  // Disabled on its own or with the whole window: a user could not touch it now.
  if (!control->isEnabled()) {
    *error = "'" + step.control + "' is disabled when this step comes";
    return false;
  }
  if (step.kind == ScriptStep::Kind::Press) {
    // Handlers connected with OnClick() run before click() returns, so the next step meets the
    // form as they left it.
    static_cast<QPushButton*>(control)->click();
  } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
    box->setText(step.value);
  } else if (auto* option = qobject_cast<QRadioButton*>(control)) {
    Choose(option);
  } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
    const bool flag = *FlagOf(step.value);
    check->setChecked(flag);
    // setChecked() does not emit clicked, so it is emitted by hand for handlers that listen to it,
    // even when the box already had this value.
    emit check->clicked(flag);
  } else if (auto* list = qobject_cast<QComboBox*>(control)) {
    Choose(list, ItemIndex(*list, step.value));
  }
  return true;
}

namespace {

QString Describe(QWidget* widget) {
  const QString tip = widget->toolTip().isEmpty() ? QString() : "  — " + widget->toolTip();
  const QString state = widget->isEnabled() ? QString() : ", disabled";
  if (auto* box = qobject_cast<QLineEdit*>(widget)) return "text box, text \"" + box->text() + "\"" + state + tip;
  if (auto* option = qobject_cast<QRadioButton*>(widget)) {
    return "option button \"" + option->text() + "\", " + (option->isChecked() ? "1" : "0") + state + tip;
  }
  if (auto* check = qobject_cast<QCheckBox*>(widget)) {
    return "check box \"" + check->text() + "\", " + (check->isChecked() ? "1" : "0") + state + tip;
  }
  if (auto* list = qobject_cast<QComboBox*>(widget)) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << "\"" + list->itemText(i) + "\"";
    return "list of " + items.join(", ") + ", chosen \"" + list->currentText() + "\"" + state + tip;
  }
  if (auto* label = qobject_cast<QLabel*>(widget)) return "label \"" + label->text() + "\"";
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    return "button \"" + button->text() + "\"" + (button->isDefault() ? " (Enter presses it)" : QString()) + state + tip;
  }
  return QString::fromLatin1(widget->metaObject()->className());
}

}  // namespace

QString HeadlessRunsHelp() {
  // The same words as the README and the manual pages (docs/man/common).
  return QString::fromUtf8(kHeadlessHelp) + "\n" + QString::fromUtf8(kExitCodesHelp);
}

QString HelpText(const Form& form, const ToolInfo& info) {
  QString text;
  text += "Usage: " + info.executable + " [--set CONTROL=VALUE]... [--press BUTTON]...\n";
  text += info.displayName + ": " + info.summary + "\n\n";
  text += HeadlessRunsHelp() + "\n";
  text += "Controls (state after loading):\n";
  std::vector<QWidget*> controls = form.ControlsInTabOrder();
  // AddLabel() keeps labels out of the tab order, so the named ones are appended here, after the
  // controls that have a tab position.
  for (QLabel* label : form.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!label->objectName().isEmpty()) controls.push_back(label);
  }
  // Names are padded to the longest one plus two: with names of 6 and 10 characters, both
  // descriptions start 12 columns after the indent.
  int width = 0;
  for (QWidget* control : controls) width = std::max(width, static_cast<int>(control->objectName().size()));
  for (QWidget* control : controls) {
    text += "  " + control->objectName().leftJustified(width + 2) + Describe(control) + "\n";
  }
  return text;
}

}  // namespace shell
