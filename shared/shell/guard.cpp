/*
 * Runs a handler, turns a caught exception into one platform::RuntimeError and hands it through
 * Report to the current services and then to EndTool. The display name and the replaceable ending
 * are shared by the whole process, in statics built on first use.
 */
#include "guard.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>

#include "platform/runtime_error.h"
#include "services.h"

namespace shell {

namespace {

std::string& NameSlot() {
  static std::string name;
  return name;
}

std::function<void(int)>& EndingSlot() {
  static std::function<void(int)> ending;
  return ending;
}

void Report(const Form* owner, const platform::RuntimeError& error) {
  CurrentServices().ReportRuntimeError(owner, DisplayName(), error.Report());
  EndTool(1);
}

}  // namespace

void SetDisplayName(const std::string& name) { NameSlot() = name; }
const std::string& DisplayName() { return NameSlot(); }

void EndTool(int exitCode) {
  if (EndingSlot()) {
    EndingSlot()(exitCode);
    return;
  }
  // _Exit runs no destructors or atexit handlers, so buffered output could be lost without these
  // flushes.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(exitCode);
}

void SetToolEnding(std::function<void(int)> ending) { EndingSlot() = std::move(ending); }

bool Guard(const Form* owner, const std::function<void()>& handler, const std::function<void()>& beforeReport) {
  std::optional<platform::RuntimeError> failure;
  try {
    handler();
    return true;
  } catch (const platform::RuntimeError& error) {
    failure = error;
  } catch (const std::bad_alloc&) {
    failure = platform::RuntimeError(platform::ErrorNumber::OutOfMemory);
  } catch (const std::exception& error) {
    failure = platform::RuntimeError(platform::ErrorNumber::InternalError, error.what());
  }
  // This runs after the catch blocks, so an exception thrown by beforeReport or Report goes to
  // Guard's caller.
  if (beforeReport) beforeReport();
  Report(owner, *failure);
  return false;
}

}  // namespace shell
