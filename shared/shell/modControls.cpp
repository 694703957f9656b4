#include "modControls.h"

#include <QApplication>
#include <QFont>
#include <cstdio>

#include "dialogs.h"
#include "guard.h"
#include "headless.h"
#include "kit_style.h"
#include "window_icon.h"

namespace shell {

void ApplyLook() {
  QApplication::setStyle(MakeKitStyle());
  // The windows are laid out in pixels for a small 8-point face; a slightly narrow sans face
  // keeps every caption inside its control, and a narrower one every item of the lists
  // ("Silence to End" in 81 pixels).
  QFont font = QApplication::font();
  font.setPointSize(8);
  font.setStretch(QFont::SemiCondensed);
  QApplication::setFont(font);
  font.setStretch(QFont::Condensed);
  QApplication::setFont(font, "QComboBox");
  QApplication::setWindowIcon(WindowIcon());
}

namespace {

// Headless runs keep standard error for the tool's own lines ("TITLE: TEXT", reports); Qt's
// notes about the session (no runtime folder, no display) are left out.
void QuietQtNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

int Main(int argc, char** argv, const ToolInfo& info, const FormFactory& createForm) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  QString error;
  const auto script = ParseScript(args, &error);
  if (!script) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.toLocal8Bit().constData());
    return 2;
  }
  if (script->Headless()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "minimal");
    qInstallMessageHandler(QuietQtNotes);
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(info.executable);
  // A headless run shows nothing, so it skips the look: loading the icon alone costs the
  // start of every scripted run a few image format plugins.
  if (!script->Headless()) ApplyLook();
  SetDisplayName(info.displayName);
  ConsoleDialogs* console = nullptr;
  if (script->Headless()) {
    auto dialogs = std::make_unique<ConsoleDialogs>();
    console = dialogs.get();
    SetDialogs(std::move(dialogs));
  }

  std::unique_ptr<Form> form = createForm();
  if (!Guard(form.get(), [&] { form->Load(); })) return 1;

  if (script->help) {
    std::fputs(HelpText(*form, info).toLocal8Bit().constData(), stdout);
    return 0;
  }
  if (script->Headless()) {
    const auto mistake = [&] {
      std::fprintf(stderr, "%s: %s\n", info.executable.toLocal8Bit().constData(), error.toLocal8Bit().constData());
      return kExitMistakeInOptions;
    };
    // Every step that can be checked before anything runs is; whether a control is enabled
    // depends on the steps before it and is found when its step comes.
    for (const ScriptStep& step : script->steps) {
      if (!CheckStep(*form, step, &error)) return mistake();
    }
    for (const ScriptStep& step : script->steps) {
      if (!ApplyStep(*form, step, &error)) return mistake();
    }
    return console->FailureShown() ? kExitFailureShown : 0;
  }
  form->show();
  return app.exec();
}

}  // namespace shell
