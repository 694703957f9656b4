#include "headless.h"

#include <QButtonGroup>

#include "form.h"
#include "help_texts.h"
#include "modControls.h"

namespace shell {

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
      const QString value = args[++i];
      if (arg == "--press") {
        script.steps.push_back({ScriptStep::Kind::Press, value, {}});
        continue;
      }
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

std::optional<bool> FlagOf(const QString& value) {
  if (value == "1") return true;
  if (value == "0") return false;
  return std::nullopt;
}

}  // namespace

bool ApplyStep(Form& form, const ScriptStep& step, QString* error) {
  QWidget* control = form.findChild<QWidget*>(step.control);
  if (!control) {
    *error = "no control named '" + step.control + "' (see --help)";
    return false;
  }
  if (step.kind == ScriptStep::Kind::Press) {
    auto* button = qobject_cast<QPushButton*>(control);
    if (!button) {
      *error = "'" + step.control + "' is not a button";
      return false;
    }
    if (!button->isEnabled() || !form.isEnabled()) {
      *error = "'" + step.control + "' is disabled";
      return false;
    }
    button->click();
    return true;
  }
  if (auto* box = qobject_cast<QLineEdit*>(control)) {
    box->setText(step.value);
    return true;
  }
  if (auto* option = qobject_cast<QRadioButton*>(control)) {
    const auto flag = FlagOf(step.value);
    if (!flag) {
      *error = "'" + step.control + "' takes 1 or 0";
      return false;
    }
    if (*flag) {
      Choose(option);
    } else if (option->isChecked()) {
      QButtonGroup* group = option->group();
      if (group) group->setExclusive(false);
      option->setChecked(false);
      if (group) group->setExclusive(true);
    }
    return true;
  }
  if (auto* check = qobject_cast<QCheckBox*>(control)) {
    const auto flag = FlagOf(step.value);
    if (!flag) {
      *error = "'" + step.control + "' takes 1 or 0";
      return false;
    }
    check->setChecked(*flag);
    emit check->clicked(*flag);
    return true;
  }
  if (auto* list = qobject_cast<QComboBox*>(control)) {
    int index = list->findText(step.value, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0) index = list->findText(step.value, Qt::MatchFixedString);
    if (index < 0) {
      QStringList items;
      for (int i = 0; i < list->count(); ++i) items << "\"" + list->itemText(i) + "\"";
      *error = "'" + step.control + "' has no item \"" + step.value + "\" (items: " + items.join(", ") + ")";
      return false;
    }
    Choose(list, index);
    return true;
  }
  *error = "'" + step.control + "' cannot be set";
  return false;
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

QString HelpText(const Form& form, const ToolInfo& info) {
  QString text;
  text += "Usage: " + info.executable + " [--set CONTROL=VALUE]... [--press BUTTON]...\n";
  text += info.displayName + ": " + info.summary + "\n\n";
  // The same words as the README and the manual pages (docs/man/common).
  text += QString::fromUtf8(kHeadlessHelp) + "\n" + QString::fromUtf8(kExitCodesHelp) + "\n";
  text += "Controls (state after loading):\n";
  std::vector<QWidget*> controls = form.ControlsInTabOrder();
  for (QLabel* label : form.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!label->objectName().isEmpty()) controls.push_back(label);
  }
  int width = 0;
  for (QWidget* control : controls) width = std::max(width, static_cast<int>(control->objectName().size()));
  for (QWidget* control : controls) {
    text += "  " + control->objectName().leftJustified(width + 2) + Describe(control) + "\n";
  }
  return text;
}

}  // namespace shell
