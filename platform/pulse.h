#pragma once
// The heartbeat of a long job. The host layer calls Pulse() before every system call it makes
// (so between the blocks of a copy, the entries of a listing, the files of a folder job); while
// a thread has a hook installed (a window runs a job on it), Pulse runs that hook once at least
// the hook's interval has passed since it last ran, so the window keeps painting and answering
// the system while the job goes on. Without a hook (a headless run, a test of a job) a pulse is
// one test of a flag. The hook never runs inside itself; it runs before the system call, so what
// the call reports (errno, the last error) is the call's own.
//
// A call that may block long in one go (a flush on a slow disk) runs through WhilePulsing: with
// a hook installed, on a thread of its own while the calling thread waits for it and keeps
// pulsing; without one, on the calling thread. Either way the call ends before WhilePulsing
// returns, so the order of the job's file operations stays exactly as it is.
//
// The layer also counts the bytes it writes into files (writes and kernel copies): a job on one
// big file shows its progress from that count without counting its blocks itself.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform {

namespace pulse_detail {
// Whether any thread has a hook installed: the one test a pulse makes when none has.
extern std::atomic<bool> anyHook;
void Beat();
}  // namespace pulse_detail

// Installs `hook` for the calling thread for this object's life; `interval` is the least time
// between two runs of it. The first run comes once `interval` has passed after installing.
class PulseScope {
 public:
  PulseScope(std::function<void()> hook, std::chrono::milliseconds interval);
  ~PulseScope();
  PulseScope(const PulseScope&) = delete;
  PulseScope& operator=(const PulseScope&) = delete;
};

inline void Pulse() {
  if (pulse_detail::anyHook.load(std::memory_order_relaxed)) pulse_detail::Beat();
}

// Whether the calling thread has a hook installed.
bool Pulsing();

// Runs `call` to its end on another thread while this one waits, pulsing at the hook's
// interval. Rethrows what the call threw.
void RunWhilePulsing(const std::function<void()>& call);

template <typename Call>
auto WhilePulsing(Call&& call) -> std::invoke_result_t<Call&> {
  using Result = std::invoke_result_t<Call&>;
  if (!Pulsing()) return call();
  if constexpr (std::is_void_v<Result>) {
    RunWhilePulsing(call);
  } else {
    std::optional<Result> result;
    RunWhilePulsing([&] { result.emplace(call()); });
    return std::move(*result);
  }
}

// The bytes the host layer has written into files since the program started.
std::int64_t BytesWritten();
// Counted by the host layer after each write or copy that moved bytes.
void CountBytesWritten(std::int64_t bytes);

}  // namespace platform
