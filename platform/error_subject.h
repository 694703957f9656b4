#pragma once
// Run-time errors that come from arithmetic (an overflow, a division by zero) know no file.
// A job runs such work through NamingSubject, so the report still says which file it was on.

#include <string>
#include <string_view>
#include <utility>

#include "runtime_error.h"

namespace platform {

// Runs work and returns what it returns. A run-time error it raises that names nothing is
// raised again naming subject; one that names its own file is passed on as it is.
template <typename Work>
decltype(auto) NamingSubject(std::string_view subject, Work&& work) {
  try {
    return std::forward<Work>(work)();
  } catch (const RuntimeError& error) {
    if (!error.Subject().empty()) throw;
    throw RuntimeError(error.Number(), std::string(subject));
  }
}

}  // namespace platform
