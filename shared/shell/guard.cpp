/*
 * Turns an exception that escapes an event handler into an error report and the end of the
 * process. Guard() maps it to a platform::RuntimeError, Report() shows it through
 * CurrentDialogs(), and EndTool() exits unless SetToolEnding() installed another ending.
 */
#include "guard.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "dialogs.h"
#include "platform/runtime_error.h"

namespace shell {

namespace {

QString& NameSlot() {
  static QString name;
  return name;
}

std::function<void(int)>& EndingSlot() {
  static std::function<void(int)> ending;
  return ending;
}

void Report(QWidget* owner, const platform::RuntimeError& error) {
  CurrentDialogs().ReportRuntimeError(owner, DisplayName(), QString::fromLocal8Bit(error.Report().c_str()));
  EndTool(1);
}

}  // namespace

void SetDisplayName(const QString& name) { NameSlot() = name; }
const QString& DisplayName() { return NameSlot(); }

void EndTool(int exitCode) {
  if (EndingSlot()) {
    EndingSlot()(exitCode);
    return;
  }
  // _Exit runs no destructors and may drop buffered output, so both streams are flushed first.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(exitCode);
}

void SetToolEnding(std::function<void(int)> ending) { EndingSlot() = std::move(ending); }

// bad_alloc derives from std::exception, so its clause must stay ahead of the general one, or
// running out of memory would be reported as InternalError.
bool Guard(QWidget* owner, const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const platform::RuntimeError& error) {
    Report(owner, error);
  } catch (const std::bad_alloc&) {
    Report(owner, platform::RuntimeError(platform::ErrorNumber::OutOfMemory));
  } catch (const std::exception& error) {
    Report(owner, platform::RuntimeError(platform::ErrorNumber::InternalError, error.what()));
  }
  return false;
}

}  // namespace shell
