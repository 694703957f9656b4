#pragma once
// What a host layer's system call seam (posix/system_calls.h, win32/system_calls.h) keeps for
// tests, the same for both hosts: how many calls of each kind were made since the last Clear,
// and the calls a test made fail. Every call of a seam enters here first (Enter), the one place
// where a test meets a call before the system does.
//
// A call is known by its number among the calls of its kind, counted from the last Clear:
// Inject(call, n, error) fails the n-th call of that kind from the moment of the injection on
// (1: the next one), so a test that counted calls before injecting need not know how many came
// before its count. Each injection fails one call.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace platform {

// Call is a seam's enum of its calls, ending in Count; Error the host's failure code (an errno,
// a Win32 error code), where 0 stands for a short count.
template <typename Call, typename Error>
class InjectionTable {
 public:
  // Counts a call of `call`; the failure a test injected for it, which it must return without
  // reaching the system, or none.
  std::optional<Error> Enter(Call call) {
    const int number = ++made_[Index(call)];
    const auto found = std::find_if(injections_.begin(), injections_.end(),
                                    [&](const Injection& injection) { return injection.call == call && injection.callNumber == number; });
    if (found == injections_.end()) return std::nullopt;
    const Error error = found->error;
    injections_.erase(found);
    return error;
  }

  void Inject(Call call, int nth, Error error) { injections_.push_back({call, made_[Index(call)] + nth, error}); }

  void Clear() {
    injections_.clear();
    made_.fill(0);
  }

  // Calls of `call` since the last Clear, failed ones included.
  int Made(Call call) const { return made_[Index(call)]; }

 private:
  struct Injection {
    Call call;
    int callNumber;  // among the calls of its kind since the last Clear
    Error error;
  };

  static std::size_t Index(Call call) { return static_cast<std::size_t>(call); }

  std::array<int, static_cast<std::size_t>(Call::Count)> made_{};
  std::vector<Injection> injections_;
};

// What a call that comes up short does: half of what was asked for, at least one unit.
template <typename Count>
Count ShortenedCount(Count count) {
  return std::max<Count>(1, count / 2);
}

}  // namespace platform
