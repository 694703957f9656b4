#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "frmMain.h"
#include "shared/shell/headless.h"
#include "platform/paths.h"
#include "platform/text_viewer.h"
#include "platform/unicode.h"
#include "support/ffmpeg_tool.h"
#include "support/file_fixtures.h"
#include "support/host.h"
#include "support/loaded_window.h"
#include "support/picker_wiring.h"
#include "support/locales.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "track_fixtures.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using namespace hushcut_testing;

struct Window : LoadedWindow<hushcut::frmMain> {
  Window() : LoadedWindow("Hushcut") {}
  void Folders(const fs::path& input, const fs::path& output) {
    form.txtInput->SetText(input.string());
    form.txtOutput->SetText(output.string());
  }
  // Two tracks in "in" (a.wav with leading silence, b.wav), trimmed into "out".
  void TwoTracks() {
    fs::create_directories(folder.Path() / "in");
    fs::create_directories(folder.Path() / "out");
    WriteFile(folder.Path() / "in" / "a.wav", Wav(2, 44100, Join({Silence(8), Sound(8)})));
    WriteFile(folder.Path() / "in" / "b.wav", Wav(2, 44100, Sound(8)));
    Folders(folder.Path() / "in", folder.Path() / "out");
  }

  TempFolder folder;
};

// The window's table is checked in tests/kit/window_tables_test.cpp; the input box opens with
// its text selected.
TEST_F(Window, OpensWithTheInputTextSelected) { EXPECT_EQ(form.txtInput->SelectedText(), "C:\\"); }

TEST_F(Window, OutputFormatFollowsTheInputFormat) {
  form.cmbFormatIn->Choose(1);
  EXPECT_EQ(form.cmbFormatOut->Caption(), "RAW");
  form.cmbFormatOut->Choose(0);
  EXPECT_EQ(form.cmbFormatIn->Caption(), "RAW");
  EXPECT_EQ(form.cmbFormatOut->Caption(), "WAV");
  form.cmbFormatIn->Choose(0);
  EXPECT_EQ(form.cmbFormatOut->Caption(), "WAV");
}

TEST_F(Window, SilenceToEndAndNoneDisableThePadBoxKeepingItsState) {
  struct Step {
    int mode;
    bool enabled;
  } steps[] = {{3, false}, {1, true}, {4, false}, {2, true}, {0, true}};
  for (bool checked : {true, false}) {
    form.chkPad->SetChecked(checked);
    for (const auto& step : steps) {
      form.cmbProcess->Choose(step.mode);
      EXPECT_EQ(form.chkPad->Enabled(), step.enabled) << step.mode;
      EXPECT_EQ(form.chkPad->Checked(), checked) << step.mode;
    }
  }
}

// The output folder's picker offers to make a new folder; the input's does not.
TEST_F(Window, BrowseFillsEachBoxFromItsFolderPicker) {
  ExpectPickersWired(user, dialogs,
                     {{form.cmdBrowseInput, form.txtInput, "D:\\music", FolderPicker(false)},
                      {form.cmdBrowseOutput, form.txtOutput, "E:\\tracks", FolderPicker(true)}});
}

TEST_F(Window, OneFolderAsInputAndOutputIsRefused) {
  fs::create_directory(folder.Path() / "Music");
  WriteFile(folder.Path() / "Music" / "t.wav", Wav(2, 44100, Sound(8)));
  const std::string music = (folder.Path() / "Music").string();
  struct Case {
    std::string input, output;
  } cases[] = {
      {"C:\\Music ", "c:\\music"},  // the texts are the same
      {music, music + "/"},         // the folder is the same
      {music, "."},
      {music, (folder.Path() / "MUSIC").string()},
  };
  for (const auto& c : cases) {
    dialogs.messages.clear();
    form.txtInput->SetText(c.input);
    form.txtOutput->SetText(c.output);
    user.PressIn(form.txtInput, shell::Key::Enter);
    ASSERT_EQ(dialogs.messages.size(), 1u) << c.output;
    EXPECT_EQ(dialogs.messages[0], (shared::Message{"Input and Output paths must be different", shared::MessageIcon::Information, "Hushcut",
                                                    shared::MessageKind::Failure}));
    EXPECT_TRUE(form.Enabled());
    EXPECT_TRUE(form.cmdTrim->Enabled());
    EXPECT_FALSE(form.cmdLog->Enabled());
  }
  EXPECT_EQ(NamesIn(folder.Path() / "Music"), std::vector<std::string>{"t.wav"});
  EXPECT_EQ(platform::CurrentFolder(), folder.Path());
}

TEST_F(Window, TrimRunsWithTheWindowDisabledThenLogShowsTheLog) {
  TwoTracks();
  form.cmbProcess->Choose(4);  // "None" with the pad box still checked: padded
  form.chkDelete->SetChecked(true);

  bool enabledDuringJob = true, trimEnabledDuringJob = true;
  std::string captionDuringJob;
  dialogs.atDoEvents = [&] {
    if (dialogs.doEvents > 1) return;
    enabledDuringJob = form.Enabled();
    trimEnabledDuringJob = form.cmdTrim->Enabled();
    captionDuringJob = form.Caption();
    // The window repaints between tracks, but takes no keys or clicks.
    EXPECT_TRUE(user.Press(shell::Key::Enter));
    form.Input().Clicked(*form.cmdTrim);
  };
  ASSERT_TRUE(form.txtInput->HasFocus());
  form.txtInput->Select({1, 3});
  user.Press(shell::Key::Enter);
  EXPECT_EQ(dialogs.doEvents, 2);  // once after each track
  EXPECT_FALSE(enabledDuringJob);
  EXPECT_FALSE(trimEnabledDuringJob);
  EXPECT_EQ(captionDuringJob, "2 Files Remaining");
  // The box where Enter was pressed has the focus again, its selection as it was.
  EXPECT_TRUE(form.txtInput->HasFocus());
  EXPECT_EQ(form.txtInput->Selection(), (shell::TextSelection{1, 3}));

  EXPECT_EQ(form.Caption(), "Hushcut");
  EXPECT_TRUE(form.Enabled());
  EXPECT_TRUE(form.cmdTrim->Enabled());
  EXPECT_TRUE(form.cmdLog->Enabled());
  EXPECT_TRUE(dialogs.reports.empty());
  EXPECT_EQ(ReadFile(folder.Path() / "out" / "a.wav"), Wav(2, 44100, Join({Silence(8), Sound(8), Silence(705600 - 16)})));
  EXPECT_EQ(NamesIn(folder.Path() / "in"), std::vector<std::string>{"hushcut.log"});

  form.cmdLog->Press();
  ASSERT_EQ(dialogs.starts.size(), 1u);
  const std::string in = platform::Utf8OfPath(platform::CurrentFolder());  // the job's input folder
  const platform::ProgramCall viewer = platform::TextViewerCall(in, "hushcut.log");
  EXPECT_EQ(dialogs.starts[0].call.program, viewer.program);
  EXPECT_EQ(dialogs.starts[0].call.arguments, viewer.arguments);
  EXPECT_EQ(dialogs.starts[0].folder, in);
  EXPECT_TRUE(form.Enabled());
}

// Log shows the log of the last job wherever the current folder has gone since.
TEST_F(Window, LogShowsTheLastJobsLogWhateverFolderIsCurrent) {
  fs::create_directories(folder.Path() / "in");
  fs::create_directories(folder.Path() / "out");
  Folders(folder.Path() / "in", folder.Path() / "out");
  form.cmdTrim->Press();
  platform::EnterFolder(folder.Str());
  form.cmdLog->Press();
  ASSERT_EQ(dialogs.starts.size(), 1u);
  EXPECT_TRUE(SameEntry(platform::PathOfUtf8(dialogs.starts[0].folder), folder.Path() / "in")) << dialogs.starts[0].folder;
}

// Enter on a focused "..." or Log runs that button alone, never a trim.
TEST_F(Window, EnterOnAFocusedBrowseOrLogButtonRunsThatButtonAlone) {
  fs::create_directories(folder.Path() / "in");
  fs::create_directories(folder.Path() / "out");
  Folders(folder.Path() / "in", folder.Path() / "out");
  user.Click(form.cmdTrim);  // a first job, so Log is enabled
  ASSERT_TRUE(form.cmdLog->Enabled());
  EXPECT_TRUE(form.cmdTrim->HasFocus());
  WriteFile(folder.Path() / "in" / "a.wav", Wav(2, 44100, Join({Silence(8), Sound(8)})));

  struct Case {
    shell::Button* button;
    std::size_t pickerCalls, starts;
    shell::TextBox* focusAfter;
  } cases[] = {{form.cmdBrowseInput, 1, 0, form.txtInput}, {form.cmdBrowseOutput, 2, 0, form.txtOutput}, {form.cmdLog, 2, 1, nullptr}};
  for (const auto& c : cases) {
    user.Click(form.txtInput);
    user.TabTo(c.button);
    user.Press(shell::Key::Enter);
    EXPECT_EQ(dialogs.pickerCalls.size(), c.pickerCalls) << c.button->Name();
    EXPECT_EQ(dialogs.starts.size(), c.starts) << c.button->Name();
    EXPECT_TRUE((c.focusAfter ? static_cast<shell::Control*>(c.focusAfter) : c.button)->HasFocus()) << c.button->Name();
  }
  EXPECT_FALSE(Exists(folder.Path() / "out" / "a.wav"));
}

TEST_F(Window, LogIsEnabledAfterAJobWithoutTracksAndRemovedOnClose) {
  fs::create_directories(folder.Path() / "in");
  fs::create_directories(folder.Path() / "out");
  WriteText(folder.Path() / "hushcut.log", "start-up folder");
  Folders(folder.Path() / "in", folder.Path() / "out");
  form.cmdTrim->Press();
  EXPECT_TRUE(form.cmdLog->Enabled());
  EXPECT_EQ(ReadText(folder.Path() / "in" / "hushcut.log"), "");
  // The log goes from where the job wrote it, whatever folder is current by then.
  platform::EnterFolder(folder.Str());
  form.Input().CloseRequested();
  EXPECT_TRUE(window->closed);
  EXPECT_FALSE(Exists(folder.Path() / "in" / "hushcut.log"));
  EXPECT_TRUE(Exists(folder.Path() / "hushcut.log"));  // only the job's log goes
}

// A close asked between tracks waits for the trim to end; then the window closes as ever,
// taking the job's log with it.
TEST_F(Window, ACloseAskedDuringTheTrimIsCarriedOutWhenItEnds) {
  TwoTracks();
  bool closedDuringJob = true;
  dialogs.atDoEvents = [&] {
    if (dialogs.doEvents > 1) return;
    form.Input().CloseRequested();
    closedDuringJob = window->closed;
  };
  user.Press(shell::Key::Enter);
  EXPECT_FALSE(closedDuringJob);
  EXPECT_EQ(dialogs.doEvents, 2);  // the second track was trimmed too
  EXPECT_TRUE(Exists(folder.Path() / "out" / "b.wav"));
  EXPECT_TRUE(window->closed);
  EXPECT_FALSE(Exists(folder.Path() / "in" / "hushcut.log"));
}

TEST_F(Window, ClosingBeforeAnyJobRemovesTheStartUpFoldersLog) {
  WriteText(folder.Path() / "hushcut.log", "old");
  form.Input().CloseRequested();
  EXPECT_FALSE(Exists(folder.Path() / "hushcut.log"));
  EXPECT_TRUE(dialogs.reports.empty());
}

TEST_F(Window, FailuresAreReportedAndEndTheTool) {
  Folders(folder.Path() / "missing", folder.Path() / "out");
  form.cmdTrim->Press();
  EXPECT_TRUE(dialogs.EndedWithOneReport("Hushcut: Run-time error '76': Path not found"));
}

TEST_F(Window, ALogViewerThatCannotStartIsARunTimeError) {
  fs::create_directories(folder.Path() / "in");
  Folders(folder.Path() / "in", folder.Path() / "out");
  form.cmdTrim->Press();
  dialogs.startsSucceed = false;
  form.cmdLog->Press();
  ASSERT_EQ(dialogs.reports.size(), 1u);
  EXPECT_TRUE(dialogs.reports[0].starts_with("Hushcut: Run-time error '53': File not found")) << dialogs.reports[0];
}

// Tracks made by an independent tool, trimmed through the headless flags.
TEST(Program, HeadlessTrimOfRealTracks) {
  if (HostIsWindows()) GTEST_SKIP() << "sox, which makes the tracks, and localedef are Linux programs";
  TempFolder folder;
  fs::create_directories(folder.Path() / "in");
  fs::create_directories(folder.Path() / "out");
  // 0.5 s of digital silence, 1 s of a tone that starts and ends away from zero, 0.25 s of silence.
  for (const char* name : {"one.wav", "two.wav"}) {
    const std::string command = "sox -D -r 44100 -c 2 -n -b 16 '" + (folder.Path() / "in" / name).string() +
                                "' synth 1 sine 440 0 25 vol 0.5 pad 0.5 0.25 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << "sox is needed (scripts/setup.sh --test installs it)";
  }
  const Bytes source = ReadFile(folder.Path() / "in" / "one.wav");
  ASSERT_EQ(source.size(), 44u + 176400u * 7 / 4);
  const Bytes tone(source.begin() + 44 + 88200, source.begin() + 44 + 88200 + 176400);

  const auto run = RunProgram(HUSHCUT_EXE, {"--set", "txtInput=" + (folder / "in"), "--set", "txtOutput=" + (folder / "out"), "--set",
                                            "chkPad=0", "--press", "cmdTrim"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadFile(folder.Path() / "out" / "one.wav"), Wav(2, 44100, tone));
  const std::string block = "s (22050 samples) have been removed from the beginning.\r\n0.250s (11025 samples) have been removed from the end.\r\n\r\n";
  // The window is never closed in a headless run, so the log stays.
  EXPECT_EQ(ReadText(folder.Path() / "in" / "hushcut.log"), "one.wav\r\n0.500" + block + "two.wav\r\n0.500" + block);

  const auto same = RunProgram(HUSHCUT_EXE, {"--set", "txtInput=" + (folder / "in"), "--set", "txtOutput=" + (folder / "in") + "/", "--press",
                                             "cmdTrim"});
  EXPECT_EQ(same.exitCode, shell::kExitFailureShown);
  EXPECT_EQ(same.err, "Hushcut: Input and Output paths must be different\n");
  EXPECT_EQ(RunProgram(HUSHCUT_EXE, {"--press", "cmdLog"}).exitCode, shell::kExitMistakeInOptions);  // disabled before a job
  // "None" disables the pad box: a user sets it first.
  fs::create_directories(folder.Path() / "unused");
  const auto padAfterNone = RunProgram(HUSHCUT_EXE, {"--set", "txtInput=" + (folder / "in"), "--set", "txtOutput=" + (folder / "unused"), "--set",
                                                     "cmbProcess=None", "--set", "chkPad=0", "--press", "cmdTrim"});
  EXPECT_EQ(padAfterNone.exitCode, shell::kExitMistakeInOptions);
  EXPECT_EQ(padAfterNone.err, "hushcut: 'chkPad' is disabled when this step comes\n");
  EXPECT_TRUE(NamesIn(folder.Path() / "unused").empty());

  // A user whose locale writes decimals with a comma gets them in the log. The locale is made
  // here from a small definition, as the host may have none installed.
  const fs::path locales = folder.Path() / "locales";
  fs::create_directory(locales);
  WriteText(locales / "comma.def", "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n");
  const std::string define = "localedef -c -i '" + (locales / "comma.def").string() + "' -f UTF-8 '" + (locales / "xx_XX.UTF-8").string() +
                             "' >/dev/null 2>&1";
  std::system(define.c_str());
  if (!Exists(locales / "xx_XX.UTF-8" / "LC_NUMERIC")) GTEST_SKIP() << "localedef cannot make a locale here";
  const auto comma = RunProgram(HUSHCUT_EXE, {"--set", "txtInput=" + (folder / "in"), "--set", "txtOutput=" + (folder / "out"), "--press", "cmdTrim"},
                                {"LOCPATH=" + locales.string(), "LC_ALL=", "LC_NUMERIC=xx_XX.UTF-8"});
  EXPECT_EQ(comma.exitCode, 0) << comma.err;
  const std::string commaBlock =
      "s (22050 samples) have been removed from the beginning.\r\n0,250s (11025 samples) have been removed from the end.\r\n"
      "3,000s (132300 samples) have been added to the end.\r\n\r\n";
  EXPECT_EQ(ReadText(folder.Path() / "in" / "hushcut.log"), "one.wav\r\n0,500" + commaBlock + "two.wav\r\n0,500" + commaBlock);
}

// The track of the report: ffmpeg's WAV with a LIST chunk, beside one in 32-bit float, trimmed
// by a script with "Delete trimmed files".
TEST(Program, HeadlessTrimOfTracksFfmpegWrites) {
  if (!FfmpegPath()) GTEST_SKIP() << "ffmpeg is not installed";
  TempFolder folder;
  const fs::path in = folder.Path() / "in", out = folder.Path() / "out";
  fs::create_directories(in);
  fs::create_directories(out);
  // The same sound in two sample formats. The 16-bit track is to be trimmed, the float track to be
  // left alone in the same run.
  for (const char* codec : {"pcm_s16le", "pcm_f32le"}) {
    RunFfmpeg({"-f", "lavfi", "-i", "sine=f=440:d=1", "-af", "adelay=500|500,apad=pad_dur=0.5", "-ac", "2", "-ar", "44100", "-c:a", codec,
               (in / (std::string(codec) + ".wav")).string()});
  }
  // Kept from before the run, to show later that the refused track is byte for byte the same.
  const Bytes floats = ReadFile(in / "pcm_f32le.wav");
  // The audio as ffmpeg decodes it; the sound runs from the first to the last pair that is not 0.
  const Bytes raw = BytesOf(RunFfmpeg({"-i", (in / "pcm_s16le.wav").string(), "-f", "s16le", "-"}).out);
  // One pair is 4 bytes, two channels of 16 bits. It counts as silent if its 4 bytes are zero.
  auto silent = [&](std::size_t pair) { return std::all_of(raw.begin() + 4 * pair, raw.begin() + 4 * pair + 4, [](std::uint8_t b) { return b == 0; }); };
  // The bounds are found here independently of the program. end is one past the last pair with
  // sound, so end - first is the number of pairs kept.
  std::size_t first = 0, end = raw.size() / 4;
  while (first < end && silent(first)) ++first;
  while (end > first && silent(end - 1)) --end;
  // The tone is 44100 pairs long, and a few at its edges may be zero. A much smaller range would
  // mean that ffmpeg made or decoded something else.
  ASSERT_GT(end - first, 40000u);
  const Bytes kept(raw.begin() + 4 * first, raw.begin() + 4 * end);

  const auto run = RunProgram(HUSHCUT_EXE, {"--set", "txtInput=" + in.string(), "--set", "txtOutput=" + out.string(), "--set", "chkDelete=1",
                                            "--press", "cmdTrim"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(NamesIn(out), std::vector<std::string>{"pcm_s16le.wav"});
  EXPECT_EQ(ReadFile(out / "pcm_s16le.wav"), Wav(2, 44100, Join({kept, Silence(705600 - kept.size())})));
  // "Delete trimmed files" was on, yet the refused float track is still there.
  EXPECT_EQ(NamesIn(in), (std::vector<std::string>{"hushcut.log", "pcm_f32le.wav"}));
  EXPECT_EQ(ReadFile(in / "pcm_f32le.wav"), floats);
  const std::string log = ReadText(in / "hushcut.log");
  // The inner find gives the end of the name line, and the outer one starts 2 characters later and
  // gives the end of the second line. The result is the first two lines of the log. The float
  // track comes first by name.
  EXPECT_EQ(log.substr(0, log.find("\r\n", log.find("\r\n") + 2)),
            "pcm_f32le.wav\r\nNot a 16-bit PCM WAV file, left as it was.");
  // The sample count comes from the scan above. The blank line in front shows that the block
  // follows the refusal as a block of its own.
  EXPECT_NE(log.find("\r\n\r\npcm_s16le.wav\r\n0.500s (" + std::to_string(first) + " samples) have been removed from the beginning.\r\n"),
            std::string::npos)
      << log;
}

// The seconds in the log follow the user's locale; numbers typed into the boxes do not.
TEST(Program, TheLogWritesSecondsInTheUsersNotation) {
  if (const char* why = WhyNoCommaLocaleForPrograms()) GTEST_SKIP() << why;
  TempFolder folder;
  fs::create_directories(folder.Path() / "in");
  fs::create_directories(folder.Path() / "out");
  WriteFile(folder.Path() / "in" / "t.wav", Wav(2, 44100, Join({Silence(88200), Sound(8)})));
  for (const auto& [locale, seconds] : {std::pair{kPointLocale, "0.500s"}, std::pair{kCommaLocale, "0,500s"}}) {
    const auto run = RunProgram(HUSHCUT_EXE, {"--set", "txtInput=" + (folder / "in"), "--set", "txtOutput=" + (folder / "out"), "--set",
                                              "chkPad=0", "--press", "cmdTrim"},
                                LocaleEnvironment(locale));
    EXPECT_EQ(run.exitCode, 0) << locale << run.err;
    EXPECT_EQ(ReadText(folder.Path() / "in" / "hushcut.log"),
              "t.wav\r\n" + std::string(seconds) + " (22050 samples) have been removed from the beginning.\r\n" +
                  (std::string(seconds) == "0.500s" ? "0.000s" : "0,000s") + " (0 samples) have been removed from the end.\r\n\r\n")
        << locale;
  }
}

}  // namespace
