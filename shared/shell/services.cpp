#include "services.h"

#include <cstdio>

#include "platform/start_program.h"

namespace shell {

namespace {

class ToolkitServices : public Services {
 public:
  explicit ToolkitServices(ToolkitDialogs& toolkit) : toolkit_(toolkit) {}
  void ShowMessage(const Form* owner, const shared::Message& message) override { toolkit_.ShowMessage(owner, message); }
  std::optional<std::string> PickOpenFile(const Form* owner, const PickerRequest& request) override {
    return toolkit_.PickOpenFile(owner, request);
  }
  std::optional<std::string> PickFolder(const Form* owner, const PickerRequest& request) override {
    return toolkit_.PickFolder(owner, request);
  }
  void ReportRuntimeError(const Form* owner, const std::string& title, const std::string& report) override {
    toolkit_.ReportRuntimeError(owner, title, report);
  }
  void DoEvents() override { toolkit_.DoEvents(); }
  bool StartProgram(const platform::ProgramCall& call, const std::string& folder) override {
    return platform::StartProgram(call, folder);
  }

 private:
  ToolkitDialogs& toolkit_;
};

std::unique_ptr<Services>& Slot() {
  static std::unique_ptr<Services> services;
  return services;
}

}  // namespace

std::unique_ptr<Services> MakeToolkitServices(ToolkitDialogs& toolkit) { return std::make_unique<ToolkitServices>(toolkit); }

void ConsoleServices::ShowMessage(const Form*, const shared::Message& message) {
  std::fprintf(stderr, "%s: %s\n", message.title.c_str(), message.text.c_str());
  std::fflush(stderr);
  if (message.kind == shared::MessageKind::Failure) failureShown_ = true;
}

std::optional<std::string> ConsoleServices::PickOpenFile(const Form*, const PickerRequest&) { return std::nullopt; }

std::optional<std::string> ConsoleServices::PickFolder(const Form*, const PickerRequest&) { return std::nullopt; }

void ConsoleServices::ReportRuntimeError(const Form*, const std::string& title, const std::string& report) {
  std::fprintf(stderr, "%s: %s\n", title.c_str(), report.c_str());
  std::fflush(stderr);
}

bool ConsoleServices::StartProgram(const platform::ProgramCall& call, const std::string& folder) {
  return platform::StartProgram(call, folder);
}

Services& CurrentServices() {
  auto& services = Slot();
  if (!services) services = std::make_unique<ConsoleServices>();
  return *services;
}

void SetServices(std::unique_ptr<Services> services) { Slot() = std::move(services); }

}  // namespace shell
