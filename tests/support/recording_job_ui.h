#pragma once
// A JobUi for job tests: records messages, captions and progress.

#include <string>
#include <vector>

#include "shared/job_ui.h"

namespace testing_support {

class RecordingJobUi : public shared::JobUi {
 public:
  void ShowMessage(const shared::Message& message) override { messages.push_back(message); }
  void SetCaption(const std::string& caption) override { captions.push_back(caption); }
  void ProcessPendingEvents() override { ++eventRounds; }
  void ShowProgress(std::int64_t done, std::int64_t total) override {
    progress.push_back(std::to_string(done) + "/" + std::to_string(total));
  }
  void ShowByteProgress(std::int64_t done, std::int64_t total) override {
    progress.push_back(std::to_string(done) + "/" + std::to_string(total) + " bytes");
  }

  // "2/5" for files, "4096/1124659200 bytes" for bytes, in order.
  std::vector<std::string> progress;
  std::vector<shared::Message> messages;
  std::vector<std::string> captions;
  int eventRounds = 0;
};

}  // namespace testing_support
