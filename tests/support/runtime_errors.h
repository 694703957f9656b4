#pragma once
// Which run-time error a piece of work ends with. Both helpers give nothing when the work ends
// without one, so an expectation such as
//   EXPECT_EQ(ThrownErrorNumber([&] { Run(); }), ErrorNumber::Overflow);
// fails at the caller's line when no error comes, and a test never passes on a default number.
// Any other exception goes on to the test, which fails with it.

#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "platform/runtime_error.h"

namespace testing_support {

template <typename Work>
std::optional<platform::RuntimeError> ThrownRuntimeError(Work&& work) {
  try {
    std::forward<Work>(work)();
  } catch (const platform::RuntimeError& error) {
    return error;
  }
  return std::nullopt;
}

// The number alone; `subject`, when given, receives what the report names.
template <typename Work>
std::optional<platform::ErrorNumber> ThrownErrorNumber(Work&& work, std::string* subject = nullptr) {
  const auto error = ThrownRuntimeError(std::forward<Work>(work));
  if (!error) return std::nullopt;
  if (subject) *subject = error->Subject();
  return error->Number();
}

}  // namespace testing_support

namespace platform {

// Failure messages show "6 (Overflow)" rather than the enum's bytes.
inline void PrintTo(ErrorNumber number, std::ostream* out) { *out << static_cast<int>(number) << " (" << DescriptionOf(number) << ")"; }

}  // namespace platform
