// Every tool that deletes or replaces a user's file (stackbind an older archive of its list's name), run through the failures the host's system
// calls can return, each made at the host layer's seam at every call of its kind in turn (the
// first write, the second, ...). After each run:
// - every input is whole: as it was, or as its complete result (a replaced archive or list, a
//   converted, trimmed or joined file, a moved one);
// - a run that failed says so, with the failure's run-time error and a file it concerns
//   (tightpack with its own message naming the file), and a run that reports success left
//   exactly what an undisturbed run leaves;
// - no output stands partial under its final name unless its input is still whole beside it
//   (the one in progress as far as it got, as the tools promise), and nothing but temporary
//   files and the log is left besides.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "append.h"
#include "build_archive.h"
#include "command_line.h"
#include "convert.h"
#include "hushcut/track_fixtures.h"
#include "join.h"
#include "renumber.h"
#include "sort_by_rate.h"
#include "platform/paths.h"
#include "shared/block_buffer.h"
#include "support/adx_fixtures.h"
#include "support/afs_fixtures.h"
#include "support/block_buffers.h"
#include "support/file_fixtures.h"
#include "support/injected_failures.h"
#include "support/recording_job_ui.h"
#include "support/runtime_errors.h"
#include "support/temp_folder.h"
#include "trim_job.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// A tree's files and folders by their paths below its root ("sub/name"; a folder as "sub/").
// Files over 64 MiB (trackweld's image, sparse) are their length, head and tail: what the tool
// writes there.
using Tree = std::map<std::string, std::string>;

// A file's length and a hash of its bytes (of its head and tail when it is over 64 MiB, as
// trackweld's sparse image is): enough to tell apart any two contents the tools write, and
// short in a failure's message.
std::string DigestOf(std::uintmax_t length, const std::vector<char>& bytes) {
  std::uint64_t hash = 14695981039346656037u;  // FNV-1a
  for (const char byte : bytes) hash = (hash ^ static_cast<std::uint8_t>(byte)) * 1099511628211u;
  std::ostringstream text;
  text << length << " bytes #" << std::hex << hash;
  return text.str();
}

std::string DigestOf(const Bytes& bytes) { return DigestOf(bytes.size(), std::vector<char>(bytes.begin(), bytes.end())); }

std::string Digest(const fs::path& path) {
  constexpr std::uintmax_t kWhole = std::uintmax_t{64} << 20, kEnds = 65536;
  const std::uintmax_t length = fs::file_size(path);
  std::ifstream file(path, std::ios::binary);
  std::vector<char> bytes;
  const auto take = [&](std::uintmax_t from, std::uintmax_t count) {
    std::vector<char> piece(static_cast<std::size_t>(count));
    file.seekg(static_cast<std::streamoff>(from));
    file.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    bytes.insert(bytes.end(), piece.begin(), piece.end());
  };
  if (length <= kWhole) {
    take(0, length);
  } else {
    take(0, kEnds);
    take(length - kEnds, kEnds);
  }
  return DigestOf(length, bytes);
}

Tree TreeAt(const fs::path& root) {
  Tree tree;
  for (const std::string& entry : TreeOf(root)) tree[entry] = entry.back() == '/' ? "<folder>" : Digest(root / entry);
  return tree;
}

// The paths where two trees differ, each with both sides.
std::string Differences(const Tree& got, const Tree& wanted) {
  std::string text;
  for (const auto& [path, digest] : got) {
    const auto found = wanted.find(path);
    if (found == wanted.end()) text += "\n  " + path + ": " + digest + ", not there after an undisturbed run";
    else if (found->second != digest) text += "\n  " + path + ": " + digest + ", not " + found->second;
  }
  for (const auto& [path, digest] : wanted) {
    if (!got.contains(path)) text += "\n  " + path + ": missing (" + digest + ")";
  }
  return text;
}

void Lay(const fs::path& root, const std::map<std::string, Bytes>& files) {
  for (const auto& [path, bytes] : files) {
    fs::create_directories((root / path).parent_path());
    WriteFile(root / path, bytes);
  }
}

// How a run ended: success, or the failure it reported.
struct Ended {
  bool succeeded = true;
  std::optional<platform::ErrorNumber> number;  // a run-time error's; none for tightpack's own messages
  std::string named;                            // what the report names: the error's subject, or tightpack's output
};

template <typename Work>
Ended RunJob(Work&& work) {
  const auto error = ThrownRuntimeError(std::forward<Work>(work));
  if (!error) return {};
  return {false, error->Number(), error->Subject()};
}

struct Tool {
  const char* name;
  std::map<std::string, Bytes> before;     // every file before the run
  std::vector<std::string> folders;        // folders before the run
  std::map<std::string, std::string> results;  // each input, and the file that holds its complete result ("" when that is its deletion)
  std::set<std::string> scratch;           // files that may hold anything after a failure (temporary files, the log)
  std::map<std::string, Bytes> partway;    // a complete state on the way that the undisturbed run does not leave
  bool moves = false;                      // moves files (to another file system when its renames say so)
  std::function<Ended(const fs::path& root)> run;
};

// The folder a tool works in.
constexpr const char* kWorkFolder = "work";

// Large enough that its copy through tightpack's buffer takes several pieces.
const Bytes kLargeEntry = Pattern(300000, 1);

Bytes AdxStream(std::uint32_t rate, std::size_t frames, std::uint8_t seed) {
  std::vector<Bytes> parts{AdxHeader(2, rate)};
  for (std::size_t i = 0; i < frames; ++i) parts.push_back(Frame(static_cast<std::uint8_t>(seed + i)));
  parts.push_back(EndFrame());
  return testing_support::Join(parts);
}

std::vector<Tool> Tools() {
  using hushcut_testing::Silence;
  using hushcut_testing::Sound;
  using hushcut_testing::Wav;
  std::vector<Tool> tools;
  tools.push_back({"tightpack",
                   {{"a.afs", MakeStandardAfs({kLargeEntry, Pattern(70000, 2)})}, {"b.afs", MakeStandardAfs({Pattern(5000, 3)})}},
                   {},
                   {{"a.afs", "a.afs"}, {"b.afs", "b.afs"}},
                   {"a.afs.tmp", "b.afs.tmp"},
                   {},
                   false,
                   [](const fs::path& root) {
                     std::FILE* out = std::tmpfile();
                     const std::vector<std::string> args{(root / "*.afs").string()};
                     const int code = tightpack::Run(args, out);
                     std::string text(1 << 16, '\0');
                     std::rewind(out);
                     text.resize(std::fread(text.data(), 1, text.size(), out));
                     std::fclose(out);
                     const std::size_t error = text.rfind("error: ");
                     return Ended{code == 0, std::nullopt, code == 0 || error == std::string::npos ? text : text.substr(error)};
                   }});
  tools.push_back({"wrapswap",
                   // An older, longer output of the first stream's name, which the run writes over.
                   {{"a.adx", AdxStream(44100, 30, 1)}, {"b.adx", AdxStream(44100, 40000, 2)}, {"a.sfa", Pattern(90000, 8)}},
                   {},
                   {{"a.adx", "a.sfa"}, {"b.adx", "b.sfa"}},
                   {},
                   {},
                   false,
                   [](const fs::path& root) {
                     auto block = PoisonedBlock(shared::kBlockSize);
                     return RunJob([&] { wrapswap::ConvertFolder(root.string(), wrapswap::Direction::ToSfa, true, block); });
                   }});
  const Bytes track1 = Wav(2, 44100, hushcut_testing::Join({Silence(4000), Sound(700000, 1), Silence(800)}));
  const Bytes track2 = Wav(2, 44100, hushcut_testing::Join({Silence(400), Sound(3000, 2)}));
  tools.push_back({"hushcut",
                   // An older, longer output of the first track's name, which the run replaces.
                   {{"in/t1.wav", track1}, {"in/t2.wav", track2}, {"out/t1.wav", Pattern(900000, 9)}},
                   {},
                   {{"in/t1.wav", "out/t1.wav"}, {"in/t2.wav", "out/t2.wav"}},
                   {"in/hushcut.log"},
                   {},
                   false,
                   [](const fs::path& root) {
                     hushcut::TrimSettings settings;
                     settings.inputFolder = (root / "in").string();
                     settings.outputFolder = (root / "out").string();
                     settings.deleteInputs = true;
                     auto buffer = PoisonedBlock(shared::kBlockSize);
                     RecordingJobUi ui;
                     return RunJob([&] { hushcut::TrimTracks(settings, buffer, ui); });
                   }});
  const char* dotted = "\\DATA\\A.BIN 900\r\n\\DATA\\B. 17\r\n";
  const char* plain = "\\DATA\\A.BIN 900\r\n\\C.BIN 4\r\n";
  tools.push_back({"seqmend",
                   {{"a.txt", BytesOf(dotted)}, {"b.txt", BytesOf(plain)}, {"c.txt", BytesOf(dotted)}},
                   {},
                   {{"a.txt", "a.txt"}, {"b.txt", ""}, {"c.txt", "c.txt"}},
                   {"a.txt.tmp", "b.txt.tmp", "c.txt.tmp"},
                   // The list without a dotted name, rewritten, before it is deleted.
                   {{"b.txt", BytesOf("\\DATA\\A.BIN 1\r\n\\C.BIN 2\r\n")}},
                   false,
                   [](const fs::path& root) {
                     RecordingJobUi ui;
                     seqmend::IndexState state;
                     return RunJob([&] {
                       seqmend::RunBatch(root.string(), [&](const std::string& name) {
                         seqmend::IndexList(name, state, ui);
                         return state.dotRemoved;
                       });
                     });
                   }});
  tools.push_back({"trackweld",
                   {{"in/fixed.iso", Pattern(34816, 1)},
                    {"in/track05.iso", Pattern(2048, 5)},
                    {"in/header.iso", Pattern(100, 2)},
                    {"in/bootfile.bin", Pattern(300, 3)}},
                   {"out"},
                   // The image holds the only other copy of "fixed.iso" and stands for "header.iso" once they go.
                   {{"in/fixed.iso", "out/fixed.iso"}, {"in/header.iso", "out/fixed.iso"}, {"in/bootfile.bin", "out/bootfile.bin"}},
                   {},
                   {},
                   true,
                   [](const fs::path& root) {
                     auto block = PoisonedBlock(shared::kBlockSize);
                     return RunJob([&] { trackweld::Join((root / "in").string(), (root / "out").string() + "/", true, block); });
                   }});
  // An older archive of the list's name goes before the new one is written; after a failure
  // the archive may be partial (its header and table come last), never a member or the list.
  tools.push_back({"stackbind",
                   {{"list.als", BytesOf("a.bin\r\nsub\\b.bin\r\n")},
                    {"a.bin", Pattern(1200000, 4)},
                    {"sub/b.bin", Pattern(3000, 5)},
                    {"list.afs", Pattern(2000000, 6)}},
                   {},
                   {{"list.als", "list.als"}, {"a.bin", "a.bin"}, {"sub/b.bin", "sub/b.bin"}},
                   {"list.afs"},
                   {},
                   false,
                   [](const fs::path& root) {
                     auto block = PoisonedBlock(shared::kBlockSize);
                     return RunJob([&] { stackbind::BuildArchive((root / "list.als").string(), false, "2048", block); });
                   }});
  tools.push_back({"ratesieve",
                   {{"a.adx", AdxStream(44100, 30, 1)}, {"b.adx", AdxStream(22050, 30, 2)}, {"c.adx", AdxStream(44100, 30, 3)}},
                   {},
                   {{"a.adx", "44100/a.adx"}, {"b.adx", "22050/b.adx"}, {"c.adx", "44100/c.adx"}},
                   {},
                   {},
                   true,
                   [](const fs::path& root) { return RunJob([&] { ratesieve::SortFolder(root.string(), false); }); }});
  return tools;
}

Tool ToolNamed(std::string_view name) {
  for (Tool& tool : Tools()) {
    if (tool.name == name) return tool;
  }
  throw std::invalid_argument(std::string(name));
}

// Reported: the run says it failed. Made good (a call tried again, a way around) or reported:
// a run that succeeds anyway leaves exactly what an undisturbed run leaves. Either: as that,
// with any run-time error (a look that fails may lead to another one).
enum class Expect { Completes, Reported, ReportedOrMadeGood, Either };

struct Row {
  HostCall call;
  Failure failure;
  Expect expect;
  int count = 1;                // calls in a row that fail so
  bool kernelDeclines = false;  // the kernel copies nothing, so every byte goes through reads and writes
  bool movesCross = false;      // every rename says "another file system", so every move copies
};

constexpr int kAll = 200;  // calls in a row: more than any run makes

const Row kRows[] = {
    {HostCall::Write, Failure::DeviceError, Expect::ReportedOrMadeGood, 1, true},
    {HostCall::Write, Failure::DiskFull, Expect::ReportedOrMadeGood, 1, true},
    {HostCall::Write, Failure::ShortCount, Expect::Completes, 1, true},
    {HostCall::Write, Failure::Interrupted, Expect::Completes, 1, true},
    {HostCall::Read, Failure::DeviceError, Expect::ReportedOrMadeGood, 1, true},
    {HostCall::Read, Failure::ShortCount, Expect::Completes, 1, true},
    {HostCall::Read, Failure::Interrupted, Expect::Completes, 1, true},
    {HostCall::Copy, Failure::DeviceError, Expect::ReportedOrMadeGood},
    {HostCall::Copy, Failure::DiskFull, Expect::ReportedOrMadeGood},
    {HostCall::Copy, Failure::ShortCount, Expect::Completes},
    {HostCall::Copy, Failure::Interrupted, Expect::Completes},
    {HostCall::Copy, Failure::OtherFileSystem, Expect::Completes},
    {HostCall::Copy, Failure::NotOffered, Expect::Completes},
    // A flush that fails is never tried again: nothing may be deleted on its strength.
    {HostCall::Flush, Failure::DeviceError, Expect::Reported},
    {HostCall::Flush, Failure::DiskFull, Expect::Reported},
    {HostCall::FlushFileSystem, Failure::DeviceError, Expect::Reported},
    {HostCall::SetLength, Failure::DeviceError, Expect::ReportedOrMadeGood},
    {HostCall::Open, Failure::DeviceError, Expect::ReportedOrMadeGood},
    {HostCall::Close, Failure::DeviceError, Expect::Either},
    {HostCall::Look, Failure::DeviceError, Expect::Either},
    {HostCall::LookAtLink, Failure::DeviceError, Expect::Either},
    // The length or kind of an open file, and whether two open files are one.
    {HostCall::LookAtOpenFile, Failure::DeviceError, Expect::ReportedOrMadeGood},
    // A move tries the name as written, then as resolved: one failed rename may be made good.
    {HostCall::Rename, Failure::DeviceError, Expect::Either},
    {HostCall::Rename, Failure::Denied, Expect::Either},
    {HostCall::Rename, Failure::OtherFileSystem, Expect::Either, kAll},
    {HostCall::Rename, Failure::NoReplaceFlag, Expect::Either, kAll},
    {HostCall::Delete, Failure::DeviceError, Expect::ReportedOrMadeGood},
    {HostCall::Delete, Failure::Denied, Expect::ReportedOrMadeGood},
    {HostCall::MakeFolder, Failure::DeviceError, Expect::ReportedOrMadeGood},
    // A listing that fails is no empty folder, and one that stops part way no shorter list (a
    // lookup of a name in another letter case that fails falls back on the name as written).
    {HostCall::ListFolder, Failure::DeviceError, Expect::ReportedOrMadeGood},
    {HostCall::ReadFolder, Failure::DeviceError, Expect::ReportedOrMadeGood},
    // Moves to another file system, failing at each step of the copy.
    {HostCall::Copy, Failure::DeviceError, Expect::ReportedOrMadeGood, 1, false, true},
    {HostCall::Copy, Failure::DiskFull, Expect::ReportedOrMadeGood, 1, false, true},
    {HostCall::Write, Failure::DiskFull, Expect::ReportedOrMadeGood, 1, true, true},
    {HostCall::Write, Failure::ShortCount, Expect::Completes, 1, true, true},
    {HostCall::Read, Failure::DeviceError, Expect::ReportedOrMadeGood, 1, true, true},
    {HostCall::Flush, Failure::DeviceError, Expect::Reported, 1, false, true},
    {HostCall::Close, Failure::DeviceError, Expect::Either, 1, false, true},
    {HostCall::Delete, Failure::DeviceError, Expect::ReportedOrMadeGood, 1, false, true},
};

// Whether this host meets the row, and the row fits the tool.
bool Applies(const Row& row, const Tool& tool) {
  if (!Meets(row.call, row.failure)) return false;
  if (row.movesCross && (!tool.moves || !Meets(HostCall::Rename, Failure::OtherFileSystem))) return false;
  return true;
}

// The names a report may name: every file and folder of the tool, and the folder it ran in.
bool NamesAFileOf(const std::string& named, const Tool& tool) {
  if (named.find(kWorkFolder) != std::string::npos) return true;
  std::set<std::string> names;
  const auto add = [&](const std::string& path) {
    for (const auto& part : fs::path(path)) names.insert(part.string());
  };
  for (const auto& [path, bytes] : tool.before) add(path);
  for (const auto& [input, result] : tool.results) add(result);
  for (const auto& path : tool.scratch) add(path);
  for (const auto& name : names) {
    if (!name.empty() && named.find(name) != std::string::npos) return true;
  }
  return false;
}

// What a failed run may leave; the faults found, one line each.
std::vector<std::string> FaultsAfterFailure(const Tool& tool, const Tree& before, const Tree& done, const Tree& after) {
  std::vector<std::string> faults;
  const auto has = [](const Tree& tree, const std::string& path, const std::string& digest) {
    const auto found = tree.find(path);
    return found != tree.end() && found->second == digest;
  };
  Tree partway;
  for (const auto& [path, bytes] : tool.partway) partway[path] = DigestOf(bytes);
  std::map<std::string, std::string> inputOf;  // a result's input
  for (const auto& [input, result] : tool.results) {
    if (!result.empty()) inputOf[result] = input;
    const bool whole = has(after, input, before.at(input)) || has(after, input, partway[input]);
    const bool resultWhole = result.empty() ? !after.contains(input) : has(after, result, done.at(result));
    if (!whole && !resultWhole) faults.push_back(input + " lost: neither whole nor its complete result");
  }
  for (const auto& [path, digest] : after) {
    if (digest == "<folder>" || tool.scratch.contains(path)) continue;
    if (has(before, path, digest) || has(done, path, digest) || has(partway, path, digest)) continue;
    const auto input = inputOf.find(path);
    if (input != inputOf.end() && input->second != path && has(after, input->second, before.at(input->second))) continue;
    faults.push_back(path + (done.contains(path) ? " partial under its final name" : " left behind"));
  }
  return faults;
}

class InjectedFailuresTest : public ::testing::TestWithParam<const char*> {
 protected:
  // Runs the tool in a fresh folder with the row's failure at the nth call; none: undisturbed.
  struct Outcome {
    Ended ended;
    Tree before, after;
    bool reached = false;  // the failure was met
  };
  Outcome RunOnce(const Tool& tool, const Row* row, int nth) {
    TempFolder folder;
    const fs::path root = folder.Path() / kWorkFolder;
    fs::create_directory(root);
    for (const auto& sub : tool.folders) fs::create_directory(root / sub);
    Lay(root, tool.before);
    Outcome outcome;
    outcome.before = TreeAt(root);
    const InjectedFailures seam;
    if (row) {
      if (row->kernelDeclines && row->call != HostCall::Copy && Meets(HostCall::Copy, Failure::NotOffered)) {
        InjectHostFailure(HostCall::Copy, 1, Failure::NotOffered, kAll);
      }
      if (row->movesCross) InjectHostFailure(HostCall::Rename, 1, Failure::OtherFileSystem, kAll);
      InjectHostFailure(row->call, nth, row->failure, row->count);
    }
    outcome.ended = tool.run(root);
    outcome.reached = row && HostCallsMade(row->call) >= nth;
    ClearHostFailures();
    platform::MakeFolderCurrent(folder.Str());  // the job may have left its folder current
    outcome.after = TreeAt(root);
    return outcome;
  }
};

TEST_P(InjectedFailuresTest, LosesNothingAndSaysWhatFailed) {
  const Tool tool = ToolNamed(GetParam());
  const Outcome undisturbed = RunOnce(tool, nullptr, 0);
  ASSERT_TRUE(undisturbed.ended.succeeded) << undisturbed.ended.named;
  const Tree& done = undisturbed.after;
  for (const auto& [input, result] : tool.results) {
    ASSERT_EQ(done.contains(input), input == result) << input;  // the run does delete or replace
  }
  int cells = 0;
  for (const Row& row : kRows) {
    if (!Applies(row, tool)) continue;
    for (int nth = 1;; ++nth) {
      const std::string cell = std::string(NameOf(row.call)) + " × " + NameOf(row.failure) +
                               (row.movesCross ? " (moves to another file system)" : "") + " at call " + std::to_string(nth);
      SCOPED_TRACE(cell);
      const Outcome run = RunOnce(tool, &row, nth);
      if (!run.reached) {
        // Past the last such call: the run went undisturbed.
        EXPECT_TRUE(run.ended.succeeded) << run.ended.named;
        EXPECT_EQ(Differences(run.after, done), "");
        break;
      }
      ++cells;
      if (run.ended.succeeded) {
        EXPECT_NE(row.expect, Expect::Reported) << "the failure passed as success";
        EXPECT_EQ(Differences(run.after, done), "") << "a success that left other files than an undisturbed run";
        continue;
      }
      EXPECT_NE(row.expect, Expect::Completes) << "not made good: " << run.ended.named;
      if (run.ended.number && row.expect != Expect::Either) {
        EXPECT_EQ(*run.ended.number, ReportedAs(row.failure)) << run.ended.named;
      }
      EXPECT_TRUE(NamesAFileOf(run.ended.named, tool)) << "names no file: " << run.ended.named;
      for (const std::string& fault : FaultsAfterFailure(tool, run.before, done, run.after)) ADD_FAILURE() << fault;
    }
  }
  EXPECT_GT(cells, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryToolThatDeletesOrReplaces, InjectedFailuresTest,
                         ::testing::Values("tightpack", "wrapswap", "hushcut", "seqmend", "trackweld", "stackbind", "ratesieve"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
