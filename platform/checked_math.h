#pragma once
// Signed counters and offsets of the tools' stated widths (16 or 32 bits). Every addition,
// subtraction, multiplication and narrowing is tested; an overflow raises run-time error 6.

#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

#include "runtime_error.h"

namespace platform {

[[noreturn]] inline void ThrowOverflow() { throw RuntimeError(ErrorNumber::Overflow); }

template <std::signed_integral T>
T CheckedAdd(T a, T b) {
  T result;
  if (__builtin_add_overflow(a, b, &result)) ThrowOverflow();
  return result;
}

template <std::signed_integral T>
T CheckedSub(T a, T b) {
  T result;
  if (__builtin_sub_overflow(a, b, &result)) ThrowOverflow();
  return result;
}

template <std::signed_integral T>
T CheckedMul(T a, T b) {
  T result;
  if (__builtin_mul_overflow(a, b, &result)) ThrowOverflow();
  return result;
}

// A wider value put into a counter of width T.
template <std::signed_integral T, std::integral From>
T CheckedNarrow(From value) {
  if (!std::in_range<T>(value)) ThrowOverflow();
  return static_cast<T>(value);
}

using Int16 = std::int16_t;
using Int32 = std::int32_t;

}  // namespace platform
