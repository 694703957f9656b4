#pragma once
// A JobUi for job tests: records messages and captions.

#include <string>
#include <vector>

#include "shared/job_ui.h"

namespace testing_support {

class RecordingJobUi : public shared::JobUi {
 public:
  void ShowMessage(const shared::Message& message) override { messages.push_back(message); }
  void SetCaption(const std::string& caption) override { captions.push_back(caption); }
  void ProcessPendingEvents() override { ++eventRounds; }

  std::vector<shared::Message> messages;
  std::vector<std::string> captions;
  int eventRounds = 0;
};

}  // namespace testing_support
