// The ADX header readers, the stereo splitter and both ADX/SFA conversions on a fuzzed stream.
// The readers agree with a plain restatement of the header layout; each split output is the
// source's header up to and including the first CRI mark of its first 512 bytes, marked mono
// (a stereo version-4 header gives the right output the right channel's history in its first
// slot), then every other frame as the dealing rule gives it (a source without a mark gets none); a
// conversion writes exactly the other form of a source holding the mark in its place, nothing
// for any other, deletes only what it converted, and ADX to SFA and back gives the source with
// bytes 2 and 3 set to 00 20, so the source itself when they held that already.
#include <algorithm>
#include <string>

#include "convert.h"
#include "fuzz_support.h"
#include "shared/adx/adx_header.h"
#include "split_streams.h"
#include "support/adx_fixtures.h"

namespace {

namespace fs = std::filesystem;
namespace adx = shared::adx;
using fuzzing::Require;

const FuzzBytes kMark{'(', 'c', ')', 'C', 'R', 'I'};

std::uint8_t At(const FuzzBytes& bytes, std::size_t i) { return i < bytes.size() ? bytes[i] : 0; }

bool MarkAt(const FuzzBytes& bytes, std::size_t at) {
  for (std::size_t i = 0; i < kMark.size(); ++i) {
    if (at + i >= bytes.size() || bytes[at + i] != kMark[i]) return false;
  }
  return true;
}

// The first mark lying wholly inside the first 512 bytes, or -1.
long FirstMark(const FuzzBytes& bytes) {
  for (std::size_t at = 0; at + kMark.size() <= std::min<std::size_t>(bytes.size(), 512); ++at) {
    if (MarkAt(bytes, at)) return static_cast<long>(at);
  }
  return -1;
}

FuzzBytes Slice(const FuzzBytes& bytes, std::size_t from, std::size_t count) {
  FuzzBytes slice(count, 0);
  for (std::size_t i = 0; i < count; ++i) slice[i] = At(bytes, from + i);
  return slice;
}

void Append(FuzzBytes& to, const FuzzBytes& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

// 80 01 00 0E at the start of a frame.
bool EndsStream(const FuzzBytes& frame) {
  return frame.size() >= 4 && frame[0] == 0x80 && frame[1] == 0x01 && frame[2] == 0x00 && frame[3] == 0x0E;
}

void CheckReaders(const FuzzBytes& stream) {
  const std::span<const std::uint8_t> bytes(stream);
  Require(adx::RateKey(bytes) == 256 * At(stream, 10) + At(stream, 11), "rate key is 256 x byte 10 + byte 11");
  Require(adx::ChannelCount(bytes) == At(stream, 7), "channel count is byte 7");
  const auto found = adx::FindCriMark(bytes);
  Require(found ? *found == FirstMark(stream) : FirstMark(stream) < 0, "mark search finds the first mark in 512 bytes");
  for (std::size_t at : {std::size_t{0}, std::size_t{30}, std::size_t{282}, stream.size() - std::min<std::size_t>(stream.size(), 6)}) {
    Require(adx::HasCriMarkAt(bytes, at) == MarkAt(stream, at), "mark test compares the six bytes exactly");
  }
  Require(adx::IsEndFrame(bytes) == EndsStream(stream), "end frame test");
}

// A stereo version-4 header (byte 7 is 2, byte 18 is 4) long enough to hold both channels'
// history pairs (bytes 24-27 left, 28-31 right) before its mark.
bool HoldsStereoHistory(const FuzzBytes& header) { return header.size() >= 38 && header[7] == 2 && header[18] == 4; }

// The splitter's outputs as the dealing rule states them, one frame at a time: the right output's
// first history slot gets the right channel's pair.
std::pair<FuzzBytes, FuzzBytes> DealtOutputs(const FuzzBytes& source, std::size_t mark) {
  FuzzBytes left(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(mark + 6));
  FuzzBytes right = left;
  if (HoldsStereoHistory(left)) std::copy_n(source.begin() + 28, 4, right.begin() + 24);
  for (std::size_t o = mark + 6; o < source.size(); o += 36) {
    const FuzzBytes leftFrame = Slice(source, o, 18);
    Append(left, leftFrame);
    if (EndsStream(leftFrame)) {
      Append(right, leftFrame);
      break;
    }
    Append(right, Slice(source, o + 18, 18));
  }
  for (FuzzBytes* output : {&left, &right}) {
    if (output->size() < 8) output->resize(8, 0);
    (*output)[7] = 1;
  }
  return {left, right};
}

void CheckSplit(const FuzzBytes& stream) {
  fuzzing::ClearWorkFolder();
  fuzzing::WriteFile("s.adx", stream.data(), stream.size());
  static FuzzBytes block(twincleave::BlockSizeFor(5));  // small, so a stream takes several blocks
  const bool split = twincleave::SplitStream("s.adx", block);
  const long mark = FirstMark(stream);
  Require(split == (mark >= 0), "a stream is split exactly when its first 512 bytes hold the mark");
  if (mark < 0) {
    Require(!fs::exists("sl.adx") && !fs::exists("sr.adx"), "a stream without the mark gets no outputs");
    return;
  }
  const auto [left, right] = DealtOutputs(stream, static_cast<std::size_t>(mark));
  const FuzzBytes leftOut = fuzzing::ReadFile("sl.adx"), rightOut = fuzzing::ReadFile("sr.adx");
  FuzzBytes header(stream.begin(), stream.begin() + mark + 6);
  if (header.size() > 7) header[7] = 1;
  for (const FuzzBytes* output : {&leftOut, &rightOut}) {
    FuzzBytes expected = header;
    if (output == &rightOut && HoldsStereoHistory(FuzzBytes(stream.begin(), stream.begin() + mark + 6))) {
      std::copy_n(stream.begin() + 28, 4, expected.begin() + 24);
    }
    Require(output->size() >= expected.size() && std::equal(expected.begin(), expected.end(), output->begin()),
            "an output starts with the source header up to the mark, marked mono (the right one with the right history)");
  }
  Require(leftOut == left, "the left output holds the left frames as dealt");
  Require(rightOut == right, "the right output holds the right frames as dealt");
  Require(fuzzing::ReadFile("s.adx") == stream, "the source is left unchanged");
}

// The other form of a source whose mark stands at `from.markAt`.
FuzzBytes Converted(const FuzzBytes& source, const adx::StreamForm& from, const adx::StreamForm& to) {
  FuzzBytes output(source.begin(), source.begin() + adx::kHeaderFieldsLength);
  output[2] = static_cast<std::uint8_t>(to.markOffsetField >> 8);
  output[3] = static_cast<std::uint8_t>(to.markOffsetField);
  output.resize(static_cast<std::size_t>(to.markAt), 0);
  output.insert(output.end(), source.begin() + from.markAt, source.end());
  return output;
}

void CheckConversions(const FuzzBytes& stream, std::span<std::uint8_t> block) {
  using wrapswap::ConvertFolder;
  using wrapswap::Direction;
  // ADX to SFA with the delete box set, then the output back to ADX.
  fuzzing::ClearWorkFolder();
  fuzzing::WriteFile("c.adx", stream.data(), stream.size());
  ConvertFolder(".", Direction::ToSfa, true, block);
  if (!MarkAt(stream, 30)) {
    Require(!fs::exists("c.sfa"), "a skipped ADX file gets no output");
    Require(fuzzing::ReadFile("c.adx") == stream, "a skipped ADX file is neither changed nor deleted");
  } else {
    Require(!fs::exists("c.adx"), "a converted ADX file is deleted");
    Require(fuzzing::ReadFile("c.sfa") == Converted(stream, adx::kAdxForm, adx::kSfaForm), "ADX to SFA output");
    ConvertFolder(".", Direction::ToAdx, true, block);
    FuzzBytes expected = stream;
    expected[2] = 0x00;
    expected[3] = 0x20;
    const FuzzBytes back = fuzzing::ReadFile("c.adx");
    Require(back == expected, "ADX to SFA and back changes bytes 2 and 3 alone");
    if (stream[2] == 0x00 && stream[3] == 0x20) Require(back == stream, "ADX to SFA and back gives the source");
    Require(!fs::exists("c.sfa"), "a converted SFA file is deleted");
  }

  // The stream as an SFA source, the delete box clear.
  fuzzing::ClearWorkFolder();
  fuzzing::WriteFile("d.sfa", stream.data(), stream.size());
  ConvertFolder(".", Direction::ToAdx, false, block);
  Require(fuzzing::ReadFile("d.sfa") == stream, "with the delete box clear the source stays as it was");
  if (!MarkAt(stream, 282)) {
    Require(!fs::exists("d.adx"), "a skipped SFA file gets no output");
  } else {
    Require(fuzzing::ReadFile("d.adx") == Converted(stream, adx::kSfaForm, adx::kAdxForm), "SFA to ADX output");
  }
}

}  // namespace

std::vector<FuzzBytes> BenchkitFuzzSeeds() {
  using namespace testing_support;
  const Bytes stereo = Join({AdxHeader(2, 44100), Frame(1), Frame(2), Frame(3), Frame(4), EndFrame(), Frame(5), Frame(6), Frame(7)});
  FuzzBytes oddTail = Join({AdxHeader(2, 22050), Frame(6), Frame(7)});
  oddTail.resize(oddTail.size() - 5);
  FuzzBytes lowerCaseMark = AdxHeader(1, 32000);
  lowerCaseMark[34] = 'r';
  return {stereo,
          Join({AdxHeader(1, 96000), Frame(8), Frame(9), EndFrame()}),
          Join({AdxHeader(2, 48000, 282), Frame(10), Frame(11), EndFrame()}),  // the SFA form
          Join({AdxHeader(2, 44100, 100), Frame(12), EndFrame(), Frame(13)}),
          Join({AdxHeader(2, 44100, 506), Frame(14)}),  // the last place the splitter finds the mark
          Join({AdxHeader(2, 44100, 507), Frame(15)}),  // one byte too far
          Join({AdxHeader(2, 44100), Frame(16), Frame(17), EndFrame()}),
          oddTail,
          lowerCaseMark,
          {'(', 'c', ')', 'C', 'R', 'I'},
          {}};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzBytes stream(data, data + size);
  static FuzzBytes block(512);  // small, so a copy through the buffer takes several pieces
  CheckReaders(stream);
  CheckSplit(stream);
  CheckConversions(stream, block);
  return 0;
}
