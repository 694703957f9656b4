// Loaded into a real program (LD_PRELOAD) to read its Qt window as a user sees it: once the
// window shows, writes each text box's name and text and the name of the control with the focus
// to $BENCHKIT_WINDOW_REPORT ("txtInput=/home/me/list.als", "focus=txtInput"), presses Enter in
// that control when $BENCHKIT_WINDOW_ENTER is set, then closes the window, which ends the
// program. A message box that Enter brings up is noted ("dialog=File not found!") and closed,
// so no test waits on it. The program itself is the one users run: the probe only looks and
// presses.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

void Report(const char* path) {
  std::FILE* report = std::fopen(path, "w");
  if (!report) return;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
      std::fprintf(report, "%s=%s\n", box->objectName().toUtf8().constData(), box->text().toUtf8().constData());
    }
    const QWidget* focused = window->focusWidget();
    std::fprintf(report, "focus=%s\n", focused ? focused->objectName().toUtf8().constData() : "");
  }
  std::fclose(report);
}

// Notes and closes a message box as soon as one is up (from inside its own loop).
void CloseDialogs(const char* path) {
  auto* watch = new QTimer(QCoreApplication::instance());
  QObject::connect(watch, &QTimer::timeout, [path] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    if (std::FILE* report = std::fopen(path, "a")) {
      std::fprintf(report, "dialog=%s\n", box->text().toUtf8().constData());
      std::fclose(report);
    }
    box->reject();
  });
  watch->start(50);
}

void PressEnterAndClose(const char* path) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    if (QWidget* focused = window->focusWidget(); focused && std::getenv("BENCHKIT_WINDOW_ENTER")) {
      CloseDialogs(path);
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(focused, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(focused, &release);
    }
    window->close();
  }
}

// Runs as the application starts: the look comes once the event loop runs, after the window
// has been shown.
void Probe() {
  const char* path = std::getenv("BENCHKIT_WINDOW_REPORT");
  if (!path) return;
  QTimer::singleShot(0, QCoreApplication::instance(), [path] {
    Report(path);
    PressEnterAndClose(path);
  });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Probe)
