// The form layer's rules for a window while its job runs, once for every backend: input given
// meanwhile acts on nothing, now or after the job; a close is held until the job ends; a long job
// shows the window busy, pumps it and shows its progress, in order, also when it fails. The window
// runs on a recording backend; the job pulses as the host layer does before each system call.
#include <gtest/gtest.h>

#include <functional>

#include "platform/pulse.h"
#include "platform/runtime_error.h"
#include "shared/shell/form.h"
#include "shared/shell/window_job_ui.h"
#include "support/loaded_window.h"
#include "support/recording_window.h"
#include "support/sample_form.h"

namespace {

using shell::Key;
using testing_support::SampleForm;

// The sample window as Main opens it, on a recording backend, where every pulse of a job
// counts, so a test decides when the window is pumped.
struct Window {
  Window() {
    shell::SetDisplayName("Sample");
    shell::SetJobPulseInterval(std::chrono::milliseconds(0));
    shell::Guard(&form, [this] { form.Load(); });
    auto recording = std::make_unique<testing_support::RecordingWindow>();
    window = recording.get();
    form.Attach(std::move(recording));
  }
  ~Window() { shell::SetJobPulseInterval(shell::kJobPulseInterval); }

  // Presses Go as a user clicks it, with `job` as what Go does.
  void RunJob(std::function<void()> job) {
    form.job = std::move(job);
    user.Click(form.go);
    form.job = nullptr;
  }

  testing_support::RecordingDialogs& dialogs = testing_support::RecordingDialogs::Install();
  SampleForm form;
  testing_support::RecordingWindow* window = nullptr;
  testing_support::User user{form};
};

// What a user could see of the window's state.
std::string State(const SampleForm& form) {
  const auto box = [](const shell::TextBox* b) {
    return b->Text() + " [" + std::to_string(b->Selection().anchor) + "," + std::to_string(b->Selection().caret) + "]";
  };
  return std::string("focus ") + (form.Focused() ? form.Focused()->Name() : "(none)") + ", presses " + std::to_string(form.presses) +
         ", first " + std::to_string(form.firstClicks) + ", second " + std::to_string(form.secondClicks) + ", check " +
         std::to_string(form.checkClicks) + (form.check->Checked() ? " checked" : "") + ", list " + std::to_string(form.listClicks) + " at " +
         std::to_string(form.list->ListIndex()) + (form.second->Checked() ? ", optSecond" : ", optFirst") + ", path " + box(form.path) +
         ", other " + box(form.other) + ", unloads " + std::to_string(form.unloads);
}

// Whatever the user does while the job runs acts on nothing, during the job or after it; what
// a toolkit changed on its own for the input (a mark, a text, a list's choice, the focus) is
// shown as the form layer has it again.
TEST(FormJobs, InputDuringAJobActsOnNothingThenOrAfter) {
  Window opened;
  auto& form = opened.form;
  struct Case {
    const char* input;
    std::function<void(SampleForm&, testing_support::User&)> give;
    std::vector<std::string> shownAgain;  // what the window is told while the input is dropped
  };
  const Case cases[] = {
      {"Enter", [](SampleForm&, testing_support::User& user) { EXPECT_TRUE(user.Press(Key::Enter)); }, {}},
      {"Space on the focused button", [](SampleForm&, testing_support::User& user) { EXPECT_TRUE(user.Press(Key::Space)); }, {}},
      {"Tab", [](SampleForm&, testing_support::User& user) { EXPECT_TRUE(user.Press(Key::Tab)); }, {}},
      {"Down", [](SampleForm&, testing_support::User& user) { EXPECT_TRUE(user.Press(Key::Down)); }, {}},
      {"a click on the job's button", [](SampleForm& form, testing_support::User& user) { user.Click(form.go); }, {}},
      {"a click on the check box", [](SampleForm& form, testing_support::User& user) { user.Click(form.check); },
       {"TakeFocus cmdGo Restored", "Checked chkFlag"}},
      {"a click on an option", [](SampleForm& form, testing_support::User& user) { user.Click(form.second); },
       {"TakeFocus cmdGo Restored", "Checked optSecond"}},
      {"a list item chosen", [](SampleForm& form, testing_support::User& user) { user.ChooseItem(form.list, 1); },
       {"TakeFocus cmdGo Restored", "ListIndex cmbMode"}},
      {"text typed", [](SampleForm& form, testing_support::User&) { form.Input().Edited(*form.other, "typed", {5, 5}); },
       {"Text txtOther", "Selection txtOther"}},
      {"the focus moved", [](SampleForm& form, testing_support::User&) { form.Input().FocusArrived(*form.other, shell::FocusCause::Click); },
       {"TakeFocus cmdGo Restored"}},
      {"a picker's button clicked", [](SampleForm& form, testing_support::User& user) { user.Click(form.browse); },
       {"TakeFocus cmdGo Restored"}},
      {"a file dropped on a box",
       [](SampleForm& form, testing_support::User&) {
         EXPECT_FALSE(form.Input().DropWouldBeTaken(form.path, {"/srv/disc/other.als"}));
         EXPECT_FALSE(form.Input().Dropped(form.path, {"/srv/disc/other.als"}));
       },
       {}},
  };
  opened.RunJob({});
  const std::string after = State(form);  // a job that no input met
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::vector<std::string> shown;
    form.presses = 0;
    opened.RunJob([&] {
      const std::size_t before = opened.window->calls.size();
      c.give(form, opened.user);
      shown.assign(opened.window->calls.begin() + static_cast<std::ptrdiff_t>(before), opened.window->calls.end());
    });
    EXPECT_EQ(State(form), after);
    EXPECT_EQ(shown, c.shownAgain);
    EXPECT_TRUE(opened.dialogs.pickerCalls.empty());
    EXPECT_FALSE(opened.window->closed);
  }
  // A selection the toolkit reports during a job is the one the user made before it (told as
  // the job's handler took the focus away): the box keeps it.
  opened.RunJob([&] { form.Input().Selected(*form.path, {0, 2}); });
  EXPECT_EQ(form.path->Selection(), (shell::TextSelection{0, 2}));
  // Once the job has ended, the window takes input again.
  form.presses = 0;
  opened.user.Press(Key::Enter);
  EXPECT_EQ(form.presses, 1);
}

// A close asked while a job runs, by a disabled window too (hushcut's), waits for the job and is
// then carried out as a close is: once, the Unload handler first.
TEST(FormJobs, ACloseAskedDuringAJobIsCarriedOutOnceWhenItEnds) {
  for (const bool windowDisabled : {false, true}) {
    SCOPED_TRACE(windowDisabled ? "the window disabled" : "the button disabled");
    Window opened;
    opened.RunJob([&] {
      opened.form.go->SetEnabled(false);
      if (windowDisabled) opened.form.SetEnabled(false);
      opened.form.Input().CloseRequested();
      opened.form.Input().CloseRequested();
      EXPECT_EQ(opened.form.unloads, 0);
      EXPECT_FALSE(opened.window->closed);
      opened.form.go->SetEnabled(true);
      opened.form.SetEnabled(true);
    });
    EXPECT_EQ(opened.form.unloads, 1);
    EXPECT_TRUE(opened.window->closed);
    ASSERT_GE(opened.window->calls.size(), 2u);
    EXPECT_EQ(opened.window->calls.back(), "Close");
    EXPECT_EQ(opened.window->Count("Close"), 1);
  }
}

// What the window shows of a job, in order: nothing for a job done before its first pulse;
// else busy (the wait cursor) at the first pulse, the progress as it changes, a pump at each
// pulse, and at the end the normal cursor and no progress. A job that fails shows the normal
// cursor and the error state while its run-time error report shows.
TEST(FormJobs, ALongJobShowsTheWindowBusyAndItsProgressInOrder) {
  struct Case {
    const char* job;
    std::function<void(shared::JobUi&)> run;
    std::vector<std::string> shown;
  };
  const auto pulse = [] { platform::Pulse(); };
  const Case cases[] = {
      {"a short one", [](shared::JobUi&) {}, {}},
      {"one that says nothing of its progress",
       [&](shared::JobUi&) {
         pulse();
         pulse();
       },
       {"Busy", "Progress Indeterminate", "Pump", "Pump", "NotBusy", "Progress None"}},
      {"one on files",
       [&](shared::JobUi& ui) {
         ui.ShowProgress(0, 2);
         pulse();
         ui.ShowProgress(1, 2);
         pulse();
         pulse();
       },
       {"Busy", "Progress 0/2", "Pump", "Progress 1/2", "Pump", "Pump", "NotBusy", "Progress None"}},
      {"one on bytes, which the host layer counts",
       [&](shared::JobUi& ui) {
         ui.ShowByteProgress(100, 1000);
         pulse();
         platform::CountBytesWritten(400);
         pulse();
         platform::CountBytesWritten(900);  // more than was said: never past the total
         pulse();
       },
       {"Busy", "Progress 100/1000", "Pump", "Progress 500/1000", "Pump", "Progress 1000/1000", "Pump", "NotBusy", "Progress None"}},
      {"one that lets pending events run (hushcut's)", [](shared::JobUi& ui) { ui.ProcessPendingEvents(); },
       {"Busy", "Progress Indeterminate", "NotBusy", "Progress None"}},
      {"one that fails",
       [&](shared::JobUi& ui) {
         ui.ShowProgress(1, 3);
         pulse();
         throw platform::RuntimeError(platform::ErrorNumber::DeviceIoError, "C:\\track05.iso");
       },
       {"Busy", "Progress 1/3", "Pump", "NotBusy", "Progress Error 1/3", "Progress None"}},
      {"one that fails at once",
       [](shared::JobUi&) { throw platform::RuntimeError(platform::ErrorNumber::FileNotFound, "C:\\fixed.iso"); },
       {"Progress Error 0/0", "Progress None"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    Window opened;
    std::string atReport;
    opened.dialogs.atReport = [&] {
      atReport = (opened.window->busy ? "busy, " : "not busy, ") + opened.window->jobCalls.back();
    };
    opened.RunJob([&] {
      shell::WindowJobUi ui(opened.form);
      c.run(ui);
    });
    EXPECT_EQ(opened.window->jobCalls, c.shown);
    if (!opened.dialogs.reports.empty()) {
      EXPECT_EQ(atReport, "not busy, " + c.shown[c.shown.size() - 2]);
      EXPECT_EQ(opened.dialogs.endedWith, 1);
    }
    EXPECT_FALSE(opened.window->busy);
    // Outside a job nothing pulses.
    opened.window->jobCalls.clear();
    platform::Pulse();
    EXPECT_FALSE(platform::Pulsing());
    EXPECT_TRUE(opened.window->jobCalls.empty());
  }
}

// A job of a window no toolkit shows (a headless run) installs no pulse: the host layer's calls
// cost it nothing.
TEST(FormJobs, AWindowWithoutAToolkitNeverPulses) {
  testing_support::RecordingDialogs::Install();
  SampleForm form;
  form.Load();
  bool pulsing = true;
  form.job = [&] { pulsing = platform::Pulsing(); };
  form.go->Press();
  EXPECT_EQ(form.presses, 1);
  EXPECT_FALSE(pulsing);
}

}  // namespace
