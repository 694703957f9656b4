#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/runtime_error.h"
#include "support/block_buffers.h"
#include "support/ffmpeg_tool.h"
#include "support/file_event_log.h"
#include "support/host.h"
#include "support/recording_job_ui.h"
#include "support/runtime_errors.h"
#include "support/temp_folder.h"
#include "track_fixtures.h"
#include "trim_job.h"

namespace {

namespace fs = std::filesystem;
using namespace hushcut;
using namespace hushcut_testing;
using namespace testing_support;

constexpr std::size_t kSecond = 176400;  // bytes of one second of stereo at 44100

class Trim : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(folder.Path() / "in");
    fs::create_directory(folder.Path() / "out");
    settings.inputFolder = folder / "in";
    settings.outputFolder = folder / "out";
  }
  void Input(const std::string& name, const Bytes& bytes) { WriteFile(folder.Path() / "in" / name, bytes); }
  Bytes Output(const std::string& name) { return ReadFile(folder.Path() / "out" / name); }
  std::string Log() { return ReadText(folder.Path() / "in" / "hushcut.log"); }
  void Run() { TrimTracks(settings, buffer, ui); }
  std::optional<platform::ErrorNumber> RunError() { return testing_support::ThrownErrorNumber([&] { Run(); }, &errorSubject); }

  TempFolder folder;
  TrimSettings settings;
  std::vector<std::uint8_t> buffer = testing_support::PoisonedBlock(shared::kBlockSize);
  RecordingJobUi ui;
  std::string errorSubject;  // what the report of the last RunError names
};

std::string Block(const std::string& name, const std::string& removedStart, const std::string& removedEnd, const std::string& added = "") {
  std::string text = name + "\r\n" + removedStart + " have been removed from the beginning.\r\n" + removedEnd + " have been removed from the end.\r\n";
  if (!added.empty()) text += added + " have been added to the end.\r\n";
  return text + "\r\n";
}

TEST_F(Trim, OneSecondOfSoundIsPaddedToFourSeconds) {
  const Bytes sound = Sound(kSecond);
  Input("track01.wav", Wav(2, 44100, Join({Silence(kSecond / 2), sound, Silence(kSecond / 4)})));
  Run();
  EXPECT_EQ(Output("track01.wav"), Wav(2, 44100, Join({sound, Silence(3 * kSecond)})));
  EXPECT_EQ(Output("track01.wav").size(), 44u + 705600u);
  EXPECT_EQ(Log(), Block("track01.wav", "0.500s (22050 samples)", "0.250s (11025 samples)", "3.000s (132300 samples)"));
}

TEST_F(Trim, WithoutPadTheSoundAloneIsKept) {
  const Bytes sound = Sound(kSecond);
  Input("track01.wav", Wav(2, 44100, Join({Silence(kSecond / 2), sound, Silence(kSecond / 4)})));
  // A track of 4 seconds or more after trimming gets no pad either.
  const Bytes long4 = Sound(4 * kSecond, 5);
  Input("track02.wav", Wav(2, 44100, Join({Silence(8), long4})));
  settings.pad = false;
  Run();
  EXPECT_EQ(Output("track01.wav"), Wav(2, 44100, sound));
  settings.pad = true;
  Run();
  EXPECT_EQ(Output("track02.wav"), Wav(2, 44100, long4));
  EXPECT_EQ(Log(), Block("track01.wav", "0.500s (22050 samples)", "0.250s (11025 samples)", "3.000s (132300 samples)") +
                       Block("track02.wav", "0.000s (2 samples)", "0.000s (0 samples)"));
}

TEST_F(Trim, SilenceToEndKeepsEveryTracksLength) {
  // Stereo: 2 s of leading silence move behind the sound (the trailing silence stays).
  const Bytes sound = Sound(kSecond);
  Input("stereo.wav", Wav(2, 44100, Join({Silence(2 * kSecond), sound, Silence(8)})));
  // Mono at 22050: 1 s of leading silence is 22050 samples of 2 bytes.
  const Bytes monoSound = Sound(1000);
  Input("mono.wav", Wav(1, 22050, Join({Silence(44100), monoSound})));
  settings.mode = ProcessMode::SilenceToEnd;
  settings.pad = true;  // not consulted
  Run();
  EXPECT_EQ(Output("stereo.wav"), Wav(2, 44100, Join({sound, Silence(8), Silence(2 * kSecond)})));
  EXPECT_EQ(Output("mono.wav"), Wav(1, 22050, Join({monoSound, Silence(44100)})));
  EXPECT_EQ(Log(), Block("mono.wav", "1.000s (22050 samples)", "0.000s (0 samples)", "1.000s (22050 samples)") +
                       Block("stereo.wav", "2.000s (88200 samples)", "0.000s (0 samples)", "2.000s (88200 samples)"));
}

TEST_F(Trim, NoneWithWavInAndRawOutCopiesTheDataAndStillPadsWhenAsked) {
  // One byte short of 4 seconds: the pad is one byte, a quarter of a sample pair.
  const Bytes data = Join({Silence(100), Sound(705600 - 200), Silence(99)});
  Input("Track02.WAV", Wav(2, 44100, data));
  settings.mode = ProcessMode::None;
  settings.outputFormat = TrackFormat::Raw;
  settings.pad = false;
  Run();
  EXPECT_EQ(Output("Track02.raw"), data);
  EXPECT_EQ(NamesIn(folder.Path() / "out"), std::vector<std::string>{"Track02.raw"});
  settings.pad = true;
  Run();
  EXPECT_EQ(Output("Track02.raw"), Join({data, Silence(1)}));
  EXPECT_EQ(Log(), Block("Track02.WAV", "0.000s (0 samples)", "0.000s (0 samples)", "0.000s (.25 samples)"));
}

TEST_F(Trim, ADataSizePastTheEndOfTheFileTakesTheDataToTheEnd) {
  // Data size 0xFFFFFFFF, as a writer to a pipe leaves it: "None" keeps the 64 bytes there are,
  // the pad brings them to 4 seconds, and the header counts exactly the bytes that follow it.
  Bytes track = Wav(2, 11, Sound(64));
  PutLE(track, 40, 0xFFFFFFFFu, 4);
  Input("bad.wav", track);
  settings.mode = ProcessMode::None;
  Run();
  const Bytes output = Output("bad.wav");
  EXPECT_EQ(output, Join({WavHeader(2, 11, 176), Sound(64), Silence(112)}));
}

TEST_F(Trim, WavFilesWithMoreChunksTrimLikeTheirCanonicalTwins) {
  // The same audio behind other headers: a LIST chunk, an odd-length chunk and its pad byte,
  // WAVE_FORMAT_EXTENSIBLE, unknown lengths. Each comes out as its canonical twin does.
  const Bytes stereo = Join({Silence(400), Sound(1000), Silence(36)});
  const Bytes mono = Join({Silence(6), Sound(10, 4), Silence(4)});
  const Bytes pcm = FmtBody(1, 2, 44100, 16);
  struct Case {
    const char* name;
    Bytes file, twin;
  } cases[] = {
      {"list.wav", Riff({Chunk("fmt ", pcm), Chunk("LIST", Join({BytesOf("INFOISFT"), Bytes{14, 0, 0, 0}, BytesOf("Lavf59.27.100"), Bytes{0}})), Chunk("data", stereo)}),
       Wav(2, 44100, stereo)},
      {"odd.wav", Riff({Chunk("bext", Sound(605)), Chunk("fmt ", pcm), Chunk("fact", Bytes(4)), Chunk("data", stereo)}), Wav(2, 44100, stereo)},
      {"ext.wav", Riff({Chunk("fmt ", ExtensibleFmtBody(1, 96000, 16, kSubFormatPcm)), Chunk("data", mono)}), Wav(1, 96000, mono)},
      {"pipe.wav", Riff({Chunk("fmt ", pcm), Chunk("data", stereo, 0xFFFFFFFF)}), Wav(2, 44100, stereo)},
  };
  for (const auto& c : cases) Input(c.name, c.file);
  Run();
  const std::string log = Log();
  for (const auto& c : cases) {
    // The job left "in" current, and Windows removes no folder a process works in.
    platform::MakeFolderCurrent(folder.Str());
    fs::remove_all(folder.Path() / "in");
    fs::create_directory(folder.Path() / "in");
    Input(c.name, c.twin);
    settings.outputFolder = folder / "twin";
    fs::create_directories(folder.Path() / "twin");
    Run();
    EXPECT_EQ(Output(c.name), ReadFile(folder.Path() / "twin" / c.name)) << c.name;
    EXPECT_NE(log.find(Log()), std::string::npos) << c.name;
  }
}

TEST_F(Trim, AFileThatIsNo16BitPcmWavIsLeftAsItWas) {
  const Bytes good = Wav(2, 44100, Join({Silence(8), Sound(8)}));
  const Bytes float32 = Riff({Chunk("fmt ", FmtBody(3, 2, 44100, 32)), Chunk("data", Sound(64))});
  const Bytes bits24 = Riff({Chunk("fmt ", ExtensibleFmtBody(2, 44100, 24, kSubFormatPcm)), Chunk("data", Sound(60))});
  const Bytes text = BytesOf("not a sound");
  Input("a.wav", good);
  Input("b.wav", float32);
  Input("c.wav", bits24);
  Input("d.wav", text);
  // An older output of a refused name is not touched either.
  WriteFile(folder.Path() / "out" / "c.wav", Sound(5));
  settings.deleteInputs = true;
  settings.pad = false;
  Run();
  EXPECT_EQ(NamesIn(folder.Path() / "out"), (std::vector<std::string>{"a.wav", "c.wav"}));
  EXPECT_EQ(Output("a.wav"), Wav(2, 44100, Sound(8)));
  EXPECT_EQ(Output("c.wav"), Sound(5));
  const std::string refused = "Not a 16-bit PCM WAV file, left as it was.\r\n\r\n";
  EXPECT_EQ(Log(), Block("a.wav", "0.000s (2 samples)", "0.000s (0 samples)") + "b.wav\r\n" + refused + "c.wav\r\n" + refused + "d.wav\r\n" + refused);
  // "Delete trimmed files" deletes the trimmed input alone.
  EXPECT_EQ(NamesIn(folder.Path() / "in"), (std::vector<std::string>{"b.wav", "c.wav", "d.wav", "hushcut.log"}));
  EXPECT_EQ(ReadFile(folder.Path() / "in" / "b.wav"), float32);
  EXPECT_EQ(ReadFile(folder.Path() / "in" / "c.wav"), bits24);
  EXPECT_EQ(ReadFile(folder.Path() / "in" / "d.wav"), text);
  EXPECT_EQ(ui.captions, (std::vector<std::string>{"4 Files Remaining", "3 Files Remaining", "2 Files Remaining", "1 Files Remaining", "Hushcut"}));

  // RAW input takes every file whole, whatever it holds.
  settings.inputFormat = TrackFormat::Raw;
  settings.outputFormat = TrackFormat::Raw;
  Input("e.raw", text);
  Run();
  EXPECT_EQ(Output("e.raw"), text);
}

// Tracks as ffmpeg writes them, each against its canonical twin: the audio ffmpeg itself
// decodes from it, behind a 44-byte header.
TEST_F(Trim, TracksMadeByFfmpegTrimLikeTheirCanonicalTwins) {
  if (!FfmpegPath()) GTEST_SKIP() << "ffmpeg is not installed";
  const fs::path in = folder.Path() / "in", twins = folder.Path() / "twins", twinsOut = folder.Path() / "twins-out";
  fs::create_directory(twins);
  fs::create_directory(twinsOut);
  // 0.5 s of silence, 1 s of a tone, 0.5 s of silence.
  const std::vector<std::string> tone{"-f", "lavfi", "-i", "sine=f=440:d=1", "-af", "adelay=delays=500:all=1,apad=pad_dur=0.5", "-c:a", "pcm_s16le"};
  struct Made {
    const char* name;
    std::vector<std::string> options;
    int channels, rate;
    bool toPipe = false;
  } made[] = {
      {"list.wav", {"-ac", "2", "-ar", "44100"}, 2, 44100},  // fmt, LIST (the encoder's name), data
      {"bext.wav", {"-ac", "2", "-ar", "44100", "-write_bext", "1", "-metadata", "coding_history=ab"}, 2, 44100},  // odd length
      {"ext.wav", {"-ac", "2", "-ar", "96000"}, 2, 96000},  // WAVE_FORMAT_EXTENSIBLE
      {"mono.wav", {"-ac", "1", "-ar", "22050"}, 1, 22050},
      {"pipe.wav", {"-ac", "2", "-ar", "44100", "-f", "wav"}, 2, 44100, true},  // lengths left at 0xFFFFFFFF
  };
  for (const auto& m : made) {
    std::vector<std::string> args = tone;
    args.insert(args.end(), m.options.begin(), m.options.end());
    args.push_back(m.toPipe ? "-" : (in / m.name).string());
    const auto written = RunFfmpeg(args);
    if (m.toPipe) WriteFile(in / m.name, BytesOf(written.out));
    const std::string raw = RunFfmpeg({"-i", (in / m.name).string(), "-f", "s16le", "-c:a", "pcm_s16le", "-"}).out;
    ASSERT_GT(raw.size(), 80000u) << m.name;  // 2 s of audio
    WriteFile(twins / m.name, Wav(m.channels, static_cast<std::uint32_t>(m.rate), BytesOf(raw)));
    EXPECT_NE(ReadFile(in / m.name), ReadFile(twins / m.name)) << m.name << " is canonical already";
  }
  for (const auto mode : {ProcessMode::StartAndEnd, ProcessMode::SilenceToEnd}) {
    settings.mode = mode;
    Run();
    settings.inputFolder = twins.string();
    settings.outputFolder = twinsOut.string();
    Run();
    settings.inputFolder = in.string();
    settings.outputFolder = (folder.Path() / "out").string();
    for (const auto& m : made) EXPECT_EQ(Output(m.name), ReadFile(twinsOut / m.name)) << m.name;
    EXPECT_EQ(Log(), ReadText(twins / "hushcut.log"));
    // The chunk texts are no sound: the half second of silence in front of the tone is removed.
    EXPECT_NE(Log().find("list.wav\r\n0.500s ("), std::string::npos) << Log();
  }
}

// Audio ffmpeg writes in other sample formats is not trimmed, and never deleted.
TEST_F(Trim, TracksMadeByFfmpegInOtherFormatsAreLeftAsTheyWere) {
  if (!FfmpegPath()) GTEST_SKIP() << "ffmpeg is not installed";
  const fs::path in = folder.Path() / "in";
  const char* codecs[] = {"adpcm_ms", "pcm_alaw", "pcm_f32le", "pcm_s24le", "pcm_u8"};  // in name order, as the log lists them
  std::string log;
  for (const char* codec : codecs) {
    const std::string name = std::string(codec) + ".wav";
    RunFfmpeg({"-f", "lavfi", "-i", "sine=f=440:d=0.5", "-ac", "2", "-c:a", codec, (in / name).string()});
    log += name + "\r\nNot a 16-bit PCM WAV file, left as it was.\r\n\r\n";
  }
  const auto before = TreeOf(in);
  settings.deleteInputs = true;
  Run();
  EXPECT_TRUE(NamesIn(folder.Path() / "out").empty());
  EXPECT_EQ(Log(), log);
  fs::remove(in / "hushcut.log");
  EXPECT_EQ(TreeOf(in), before);
}

TEST_F(Trim, RawInWavOutGetsAStereo44100Header) {
  const Bytes sound = Sound(4 * kSecond + 10);
  Input("a.raw", Join({Silence(12), sound, Silence(3)}));  // the 3 bytes make no whole pair from the end
  Input("b.wav", Wav(2, 44100, Sound(40)));                // not listed when the input is RAW
  settings.inputFormat = TrackFormat::Raw;
  settings.outputFormat = TrackFormat::Wav;
  Run();
  EXPECT_EQ(NamesIn(folder.Path() / "out"), std::vector<std::string>{"a.wav"});
  // Pairs from the end: the last one holds the final sound byte and 3 zeros.
  EXPECT_EQ(Output("a.wav"), Wav(2, 44100, Join({sound, Silence(3)})));
}

TEST_F(Trim, AnAllSilentTrackIsEmptyOrFourSecondsOfZeros) {
  Input("quiet.wav", Wav(2, 44100, Silence(4000)));
  settings.pad = false;
  Run();
  EXPECT_EQ(Output("quiet.wav"), WavHeader(2, 44100, 0));
  settings.pad = true;
  Run();
  EXPECT_EQ(Output("quiet.wav"), Wav(2, 44100, Silence(705600)));
  EXPECT_EQ(Log(), Block("quiet.wav", "0.023s (1000 samples)", "0.000s (0 samples)", "4.000s (176400 samples)"));
}

TEST_F(Trim, AnExistingOutputIsReplacedWhole) {
  Input("t.wav", Wav(2, 44100, Join({Silence(4), Sound(8), Silence(4)})));
  WriteFile(folder.Path() / "out" / "t.wav", Sound(2 * shared::kBlockSize + 5, 9));
  settings.pad = false;
  Run();
  EXPECT_EQ(Output("t.wav"), Wav(2, 44100, Sound(8)));
}

TEST_F(Trim, ExactLogForASmallFolder) {
  // A.WAV: mono at 44100, 3 silent samples, one sample of sound.
  Input("A.WAV", Wav(1, 44100, Join({Silence(6), Sound(2)})));
  // b.wav: stereo at 2000 frames a second: 1 silent pair (0.0005 s), one pair of sound,
  // 4001 silent pairs (2.0005 s); both halves round away from zero.
  Input("b.wav", Wav(2, 2000, Join({Silence(4), Sound(4), Silence(4 * 4001)})));
  // c.wav: 5 bytes, the last pair counted from the end holds sound: an odd length is kept.
  Input("c.wav", Wav(2, 44100, Bytes{1, 0, 0, 0, 7}));
  Input("notes.txt", Sound(10));
  settings.decimalSeparator = ",";
  Run();

  EXPECT_EQ(Log(), Block("A.WAV", "0,000s (3 samples)", "0,000s (0 samples)", "4,000s (176399 samples)") +
                       Block("b.wav", "0,001s (1 samples)", "2,001s (4001 samples)", "4,000s (7999 samples)") +
                       Block("c.wav", "0,000s (0 samples)", "0,000s (0 samples)", "4,000s (176398.75 samples)"));
  EXPECT_EQ(NamesIn(folder.Path() / "out"), (std::vector<std::string>{"A.wav", "b.wav", "c.wav"}));
  EXPECT_EQ(Output("A.wav"), Wav(1, 44100, Join({Sound(2), Silence(352798)})));
  EXPECT_EQ(Output("c.wav"), Wav(2, 44100, Join({Bytes{1, 0, 0, 0, 7}, Silence(705595)})));
  EXPECT_EQ(ui.captions, (std::vector<std::string>{"3 Files Remaining", "2 Files Remaining", "1 Files Remaining", "Hushcut"}));
  EXPECT_EQ(ui.eventRounds, 3);
  EXPECT_TRUE(Exists(folder.Path() / "in" / "A.WAV"));
}

TEST_F(Trim, SixChannelsAreScannedInSamples) {
  Input("six.wav", Wav(6, 48000, Join({Silence(2), Bytes{0, 1}, Silence(10)})));
  settings.pad = false;
  Run();
  EXPECT_EQ(Output("six.wav"), Wav(6, 48000, Bytes{0, 1}));
  EXPECT_EQ(Log(), Block("six.wav", "0.000s (1 samples)", "0.000s (5 samples)"));
}

TEST_F(Trim, DeletesEveryListedInputAtTheEnd) {
  Input("loud.wav", Wav(2, 44100, Sound(64)));
  Input("quiet.wav", Wav(2, 44100, Silence(64)));
  Input("keep.raw", Sound(64));
  fs::create_directory(folder.Path() / "in" / "folder.wav");
  settings.deleteInputs = true;
  Run();
  EXPECT_EQ(NamesIn(folder.Path() / "in"), (std::vector<std::string>{"folder.wav", "hushcut.log", "keep.raw"}));
  EXPECT_EQ(NamesIn(folder.Path() / "out"), (std::vector<std::string>{"loud.wav", "quiet.wav"}));
}

TEST_F(Trim, TheOutputsAreOnTheDiskBeforeAnyInputIsDeletedAndOnlyThen) {
  for (const bool deleteInputs : {false, true}) {
    fs::remove_all(folder.Path() / "out");
    fs::create_directory(folder.Path() / "out");
    Input("a.wav", Wav(2, 44100, Sound(64)));
    Input("b.wav", Wav(2, 44100, Sound(64, 2)));
    settings.deleteInputs = deleteInputs;
    FileEventLog log(folder.Path());
    Run();
    const std::vector<std::string> expected{"flushed out/a.wav", "flushed out/b.wav", "folder flushed out", "deleted in/a.wav",
                                            "deleted in/b.wav"};
    EXPECT_EQ(log.Lines(), deleteInputs ? expected : std::vector<std::string>{});
  }
}

TEST_F(Trim, ATrackWhoseOutputNameIsTakenInTheRunIsNotTrimmedAndKept) {
  if (HostIsWindows()) GTEST_SKIP() << "a Windows folder cannot hold two names that differ only in letter case";
  // Both give out/t.wav; the first in name order (t.WAV) is trimmed, the other is left alone.
  Input("t.WAV", Wav(2, 44100, Join({Silence(4), Sound(8)})));
  Input("t.wav", Wav(2, 44100, Sound(12, 5)));
  Input("u.wav", Wav(2, 44100, Sound(8, 6)));
  settings.pad = false;
  settings.deleteInputs = true;
  Run();
  EXPECT_EQ(Output("t.wav"), Wav(2, 44100, Sound(8)));
  EXPECT_EQ(NamesIn(folder.Path() / "out"), (std::vector<std::string>{"t.wav", "u.wav"}));
  EXPECT_EQ(NamesIn(folder.Path() / "in"), (std::vector<std::string>{"hushcut.log", "t.wav"}));
  EXPECT_EQ(ReadFile(folder.Path() / "in" / "t.wav"), Wav(2, 44100, Sound(12, 5)));
  EXPECT_EQ(Log(), Block("t.WAV", "0.000s (1 samples)", "0.000s (0 samples)") +
                       "t.wav\r\nNot trimmed: another track of this run has the output name t.wav.\r\n\r\n" +
                       Block("u.wav", "0.000s (0 samples)", "0.000s (0 samples)"));
  EXPECT_EQ(ui.captions, (std::vector<std::string>{"3 Files Remaining", "2 Files Remaining", "1 Files Remaining", "Hushcut"}));
}

TEST_F(Trim, AnOlderFileSpeltOtherwiseInTheOutputFolderIsNotTheOutput) {
  if (HostIsWindows()) GTEST_SKIP() << "a Windows folder cannot hold two names that differ only in letter case";
  Input("t.wav", Wav(2, 44100, Sound(8)));
  WriteFile(folder.Path() / "out" / "T.WAV", Sound(20, 9));
  settings.pad = false;
  Run();
  EXPECT_EQ(Output("t.wav"), Wav(2, 44100, Sound(8)));
  EXPECT_EQ(Output("T.WAV"), Sound(20, 9));
}

TEST_F(Trim, AnEmptyFolderGivesAnEmptyLog) {
  WriteText(folder.Path() / "in" / "hushcut.log", "old");
  Run();
  EXPECT_EQ(Log(), "");
  EXPECT_TRUE(NamesIn(folder.Path() / "out").empty());
  EXPECT_EQ(ui.captions, std::vector<std::string>{"Hushcut"});
}

TEST_F(Trim, ARelativeOutputFolderIsTakenFromTheInputFolder) {
  fs::create_directory(folder.Path() / "in" / "done");
  Input("t.wav", Wav(2, 44100, Sound(8)));
  settings.outputFolder = "done";
  settings.pad = false;
  Run();
  EXPECT_EQ(ReadFile(folder.Path() / "in" / "done" / "t.wav"), Wav(2, 44100, Sound(8)));
}

TEST_F(Trim, FailuresAreRunTimeErrorsAndKeepWhatWasWritten) {
  Input("a.wav", Wav(2, 44100, Sound(8)));
  Bytes damaged = WavHeader(2, 44100, 0x7FFFFFF0);
  Input("b.wav", damaged);
  // The data the header declares is there (sparse: no disk space taken), so its end is past 32 bits.
  fs::resize_file(folder.Path() / "in" / "b.wav", 44 + 0x7FFFFFF0u);
  EXPECT_EQ(RunError(), platform::ErrorNumber::Overflow);
  EXPECT_EQ(errorSubject, "b.wav");  // the report names the track
  EXPECT_EQ(NamesIn(folder.Path() / "out"), (std::vector<std::string>{"a.wav", "b.wav"}));
  EXPECT_EQ(Log(), Block("a.wav", "0.000s (0 samples)", "0.000s (0 samples)", "4.000s (176398 samples)"));

  // A header with no sample rate: the track is written, its log line cannot be.
  fs::remove(folder.Path() / "in" / "b.wav");
  Input("a.wav", WavHeader(2, 0, 0));
  EXPECT_EQ(RunError(), platform::ErrorNumber::Overflow);  // 0 / 0
  EXPECT_EQ(errorSubject, "a.wav");
  Input("a.wav", Wav(2, 0, Join({Silence(4), Sound(4)})));
  EXPECT_EQ(RunError(), platform::ErrorNumber::DivisionByZero);
  EXPECT_EQ(errorSubject, "a.wav");
  EXPECT_EQ(Output("a.wav"), Wav(2, 0, Sound(4)));

  settings.outputFolder = folder / "missing";
  EXPECT_EQ(RunError(), platform::ErrorNumber::PathNotFound);
  settings.inputFolder = folder / "nowhere";
  EXPECT_EQ(RunError(), platform::ErrorNumber::PathNotFound);
}

TEST_F(Trim, A32768thTrackIsTheOverflowErrorBeforeAnyTrackIsWritten) {
  if (testing_support::UnderWine()) GTEST_SKIP() << "wine reads the whole folder for a name in another letter case before it makes each file: 32768 files take many minutes";
  const fs::path in = folder.Path() / "in";
  for (int i = 0; i < 32768; ++i) {
    const std::string name = (in / ("t" + std::to_string(i) + ".wav")).string();
    std::FILE* file = std::fopen(name.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
  }
  EXPECT_EQ(RunError(), platform::ErrorNumber::Overflow);
  EXPECT_EQ(errorSubject, settings.inputFolder);  // the report names the folder
  EXPECT_TRUE(NamesIn(folder.Path() / "out").empty());
  EXPECT_TRUE(ui.captions.empty());
  EXPECT_EQ(Log(), "");
}

}  // namespace
