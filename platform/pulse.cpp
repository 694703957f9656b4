/*
 * Runs a thread's installed hook from the pulses that thread makes, and keeps pulsing while a
 * blocking call runs on a worker thread. The hook's state is per thread, so a worker's own pulses
 * find none and the hook stays on the thread that installed it. RunWhilePulsing needs a hook on
 * the calling thread, which WhilePulsing checks through Pulsing first.
 */
#include "pulse.h"

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

namespace pulse_detail {
std::atomic<bool> anyHook{false};
}  // namespace pulse_detail

namespace {

using Clock = std::chrono::steady_clock;

struct ThreadHook {
  std::function<void()> hook;
  std::chrono::milliseconds interval{};
  Clock::time_point due;
  bool running = false;  // inside the hook: a pulse from there runs nothing
};

thread_local ThreadHook* installed = nullptr;
// Counts scopes over all threads, so Beat can be entered on a thread without a hook; its null
// check ends that.
std::atomic<int> installedCount{0};

std::atomic<std::int64_t> bytesWritten{0};

}  // namespace

PulseScope::PulseScope(std::function<void()> hook, std::chrono::milliseconds interval) {
  delete installed;
  installed = new ThreadHook{std::move(hook), interval, Clock::now() + interval};
  if (installedCount.fetch_add(1) == 0) pulse_detail::anyHook.store(true);
}

PulseScope::~PulseScope() {
  delete installed;
  installed = nullptr;
  if (installedCount.fetch_sub(1) == 1) pulse_detail::anyHook.store(false);
}

void pulse_detail::Beat() {
  ThreadHook* here = installed;
  if (!here || here->running) return;
  const Clock::time_point now = Clock::now();
  if (now < here->due) return;
  const int savedErrno = errno;
  here->running = true;
  try {
    here->hook();
  } catch (...) {
    here->running = false;
    throw;
  }
  here->running = false;
  // Counted from the hook's end: with a 100 ms interval, a 30 ms hook starts at most every 130 ms.
  here->due = Clock::now() + here->interval;
  errno = savedErrno;
}

bool Pulsing() { return installed != nullptr; }

void RunWhilePulsing(const std::function<void()>& call) {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  std::exception_ptr failure;
  std::thread worker;
  try {
    worker = std::thread([&] {
      try {
        call();
      } catch (...) {
        failure = std::current_exception();
      }
      const std::lock_guard lock(mutex);
      // Set under the mutex, so the waiter cannot miss it between testing `done` and going to
      // sleep.
      done = true;
      ended.notify_one();
    });
  } catch (const std::system_error&) {
    call();  // no thread to be had: the call blocks this one, as without a window
    return;
  }
  const std::chrono::milliseconds interval = installed->interval;
  std::exception_ptr pulseFailure;
  std::unique_lock lock(mutex);
  while (!ended.wait_for(lock, interval, [&] { return done; })) {
    if (pulseFailure) continue;  // the call still ends before anything else happens
    // Released so the worker can report its end while the hook runs.
    lock.unlock();
    try {
      pulse_detail::Beat();
    } catch (...) {
      pulseFailure = std::current_exception();
    }
    lock.lock();
  }
  lock.unlock();
  worker.join();
  // The call's own failure wins over the hook's.
  if (failure) std::rethrow_exception(failure);
  if (pulseFailure) std::rethrow_exception(pulseFailure);
}

std::int64_t BytesWritten() { return bytesWritten.load(std::memory_order_relaxed); }

void CountBytesWritten(std::int64_t bytes) { bytesWritten.fetch_add(bytes, std::memory_order_relaxed); }

}  // namespace platform
