// The host layer's pulse (platform/pulse.h): a hook installed for a window's job runs from the
// layer's system calls once its interval has passed, never inside itself, on the job's thread
// alone; a flush waits on a thread of its own while the job keeps pulsing and reports what it
// reports without the hook; the bytes written are counted. Without a hook nothing of it happens.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <thread>

#include "platform/binary_file.h"
#include "platform/file_copy.h"
#include "platform/file_ops.h"
#include "platform/pulse.h"
#include "support/file_event_log.h"
#include "support/injected_failures.h"
#include "support/runtime_errors.h"
#include "support/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using platform::BinaryFile;
using namespace testing_support;

void WriteBytes(const char* name, std::size_t count) {
  BinaryFile(name, BinaryFile::Mode::CreateTruncate).Write(0, std::vector<std::uint8_t>(count, 7));
}

TEST(Pulse, AHookRunsFromTheHostLayersCallsOnceItsIntervalHasPassed) {
  TempFolder folder;
  WriteBytes("a.bin", 10);
  int runs = 0;
  {
    const platform::PulseScope pulse([&] { ++runs; }, 0ms);
    EXPECT_TRUE(platform::Pulsing());
    platform::FileLength("a.bin");
    const int afterOneLook = runs;
    EXPECT_GE(afterOneLook, 1);
    platform::FileLength("a.bin");
    EXPECT_GT(runs, afterOneLook);
  }
  EXPECT_FALSE(platform::Pulsing());
  const int gone = runs;
  platform::FileLength("a.bin");
  EXPECT_EQ(runs, gone);  // the hook went with its scope

  // Before its interval has passed, it does not run.
  const platform::PulseScope pulse([&] { ++runs; }, 1h);
  for (int i = 0; i < 20; ++i) platform::FileLength("a.bin");
  EXPECT_EQ(runs, gone);
}

TEST(Pulse, AHookNeverRunsInsideItselfNorForAnotherThread) {
  TempFolder folder;
  WriteBytes("a.bin", 10);
  int runs = 0, deepest = 0, depth = 0;
  const platform::PulseScope pulse(
      [&] {
        ++runs;
        deepest = std::max(deepest, ++depth);
        platform::FileLength("a.bin");  // a host call from inside the hook
        --depth;
      },
      0ms);
  platform::FileLength("a.bin");
  EXPECT_GE(runs, 1);  // once per system call the look makes
  EXPECT_EQ(deepest, 1);
  const int here = runs;
  std::thread([] { platform::FileLength("a.bin"); }).join();
  EXPECT_EQ(runs, here);
}

// A flush that takes long (slowed at the seam, as on a slow disk) runs beside the job's thread,
// which keeps pulsing until it is done; what it reports, and its order among the file
// operations, is what it is without a hook.
TEST(Pulse, AFlushThatTakesLongLetsTheJobPulseAndEndsBeforeTheJobGoesOn) {
  TempFolder folder;
  WriteBytes("a.bin", 1000);
  const InjectedFailures seam;
  SlowHostCalls(HostCall::Flush, 400ms);
  const std::thread::id job = std::this_thread::get_id();
  int runs = 0;
  bool elsewhere = false;
  FileEventLog log(folder.Path());
  {
    const platform::PulseScope pulse(
        [&] {
          ++runs;
          elsewhere = elsewhere || std::this_thread::get_id() != job;
        },
        20ms);
    platform::FlushFiles(std::array<std::string, 1>{"a.bin"});
    EXPECT_FALSE(log.Lines().empty());  // the flush was done when FlushFiles returned
    platform::DeleteFile("a.bin");
  }
  EXPECT_GE(runs, 3) << "a flush of at least 400 ms with a pulse every 20 ms";
  EXPECT_FALSE(elsewhere);
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines().front(), "flushed a.bin");
  EXPECT_EQ(log.Lines().back(), "deleted a.bin");

  // A flush that fails says so as it does without a hook: its error crosses from its thread.
  WriteBytes("b.bin", 10);
  ClearHostFailures();
  for (const bool pulsing : {false, true}) {
    SCOPED_TRACE(pulsing ? "pulsing" : "without a hook");
    InjectHostFailure(HostCall::Flush, 1, Failure::DeviceError);
    std::optional<platform::PulseScope> pulse;
    if (pulsing) pulse.emplace([] {}, 0ms);
    EXPECT_EQ(ThrownErrorNumber([] { platform::FlushFiles(std::array<std::string, 1>{"b.bin"}); }), ReportedAs(Failure::DeviceError));
  }
}

TEST(Pulse, WhilePulsingRunsTheCallOnItsOwnThreadOnlyForAJob) {
  const std::thread::id here = std::this_thread::get_id();
  EXPECT_EQ(platform::WhilePulsing([] { return std::this_thread::get_id(); }), here);
  const platform::PulseScope pulse([] {}, 10ms);
  EXPECT_NE(platform::WhilePulsing([] { return std::this_thread::get_id(); }), here);
  EXPECT_THROW(platform::WhilePulsing([]() -> int { throw std::runtime_error("failed"); }), std::runtime_error);
}

TEST(Pulse, TheBytesWrittenAreCounted) {
  TempFolder folder;
  WriteBytes("a.bin", 5000);
  const std::int64_t start = platform::BytesWritten();
  WriteBytes("b.bin", 1000);
  EXPECT_EQ(platform::BytesWritten() - start, 1000);
  {
    BinaryFile source("a.bin", BinaryFile::Mode::Read);
    BinaryFile target("c.bin", BinaryFile::Mode::CreateTruncate);
    std::vector<std::uint8_t> block(512);
    platform::CopyPadded(source, 0, target, 0, 5000, block);  // in the kernel where the host can
  }
  EXPECT_EQ(platform::BytesWritten() - start, 6000);
}

}  // namespace
