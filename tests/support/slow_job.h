#pragma once
// A job that takes long as on a slow disk, without a big file: each write it makes is slowed at
// the host layer's seam. It writes a small file, a block at a time, in a folder of its own, and
// the window's pulse runs between its writes as between the blocks of any copy.

#include <chrono>
#include <vector>

#include "platform/binary_file.h"
#include "support/injected_failures.h"
#include "support/temp_folder.h"

namespace testing_support {

class SlowJob {
 public:
  // `writes` writes of one block, each taking `each` at the seam.
  SlowJob(int writes, std::chrono::milliseconds each) : writes_(writes) { SlowHostCalls(HostCall::Write, each); }

  void operator()() const {
    platform::BinaryFile file(folder_ / "slow.bin", platform::BinaryFile::Mode::CreateTruncate);
    const std::vector<std::uint8_t> block(4096, 1);
    for (int i = 0; i < writes_; ++i) file.Write(static_cast<std::int64_t>(i) * 4096, block);
    file.Close();
  }

 private:
  TempFolder folder_;
  InjectedFailures seam_;  // cleared when the job's test ends
  int writes_;
};

}  // namespace testing_support
