#include "split_streams.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include "display_name.h"
#include "platform/binary_file.h"
#include "platform/checked_math.h"
#include "platform/listing.h"
#include "platform/name_set.h"
#include "platform/paths.h"
#include "shared/adx/adx_header.h"

namespace twincleave {

namespace {

namespace adx = shared::adx;

constexpr auto kFrame = static_cast<std::size_t>(adx::kFrameLength);
constexpr auto kPair = static_cast<std::size_t>(adx::kPairLength);
constexpr auto kChannelCountAt = static_cast<std::size_t>(adx::kChannelCountAt);

// Writes the outputs: the header (up to and including the mark), then the frames behind it:
// the left frame of each pair to the left output, the right one to the right output, until
// the source ends (missing bytes are zeros) or a left frame is the end frame, which both
// outputs then get. Byte 7 of each output, the channel count, is 1; a version-4 header's
// history of the right channel goes into the right output's first slot. Each output gets one write
// per block of pairs, the first one with the header in front.
void WriteOutputs(platform::BinaryFile& source, std::span<const std::uint8_t> header, platform::BinaryFile& left,
                  platform::BinaryFile& right, std::span<std::uint8_t> block) {
  if (block.size() < BlockSizeFor(1)) throw std::invalid_argument("twincleave: a block buffer smaller than BlockSizeFor(1)");
  const std::size_t pairsPerBlock = PairsFor(block.size());
  // Every byte of these is written before it is used.
  const auto chunk = block.first(pairsPerBlock * kPair);
  const std::size_t outputRoom = kHeaderRoom + pairsPerBlock * kFrame;
  const std::array<std::span<std::uint8_t>, 2> outputs{block.subspan(chunk.size(), outputRoom),
                                                       block.subspan(chunk.size() + outputRoom, outputRoom)};
  std::size_t writeStart = kHeaderRoom - header.size();  // where each output's next write begins in its room
  for (const auto& output : outputs) std::copy(header.begin(), header.end(), output.begin() + static_cast<std::ptrdiff_t>(writeStart));
  if (adx::HoldsStereoHistory(header)) {
    // A mono stream's decoder starts from the first history slot: the right output's gets the
    // right channel's pair. The second slot, which no mono decoder reads, stays as it was.
    const auto right = header.subspan(static_cast<std::size_t>(adx::kHistoryAt + adx::kHistoryLength), static_cast<std::size_t>(adx::kHistoryLength));
    std::copy(right.begin(), right.end(), outputs[1].begin() + static_cast<std::ptrdiff_t>(writeStart + adx::kHistoryAt));
  }

  const std::int64_t length = source.Length();
  auto readAt = static_cast<std::int64_t>(header.size());  // the source's offset of the next pair
  bool ended = false;
  bool firstBlock = true;
  bool countWritten = false;
  do {
    const std::int64_t pairsLeft = readAt < length ? (length - readAt + adx::kPairLength - 1) / adx::kPairLength : 0;
    const auto pairs = static_cast<std::size_t>(std::min<std::int64_t>(pairsLeft, static_cast<std::int64_t>(pairsPerBlock)));
    // Only what the source holds is asked for; the rest of the last pair is zeros.
    const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(pairs * kPair), length - readAt));
    const std::size_t got = source.ReadSome(readAt, chunk.first(wanted));
    std::fill(chunk.begin() + static_cast<std::ptrdiff_t>(got), chunk.begin() + static_cast<std::ptrdiff_t>(pairs * kPair), std::uint8_t{0});
    std::size_t dealt = 0;
    while (dealt < pairs) {
      const std::uint8_t* pair = chunk.data() + dealt * kPair;
      std::memcpy(outputs[0].data() + kHeaderRoom + dealt * kFrame, pair, kFrame);
      ended = adx::IsEndFrame(std::span(pair, kFrame));
      std::memcpy(outputs[1].data() + kHeaderRoom + dealt * kFrame, ended ? pair : pair + kFrame, kFrame);
      ++dealt;
      if (ended) break;
    }
    const std::size_t written = kHeaderRoom - writeStart + dealt * kFrame;
    // The channel count goes out with the first write when that reaches it.
    const bool withCount = firstBlock && written > kChannelCountAt;
    for (std::size_t side = 0; side < 2; ++side) {
      const auto bytes = outputs[side].subspan(writeStart, written);
      if (withCount) bytes[kChannelCountAt] = 1;
      (side == 0 ? left : right).WriteNext(bytes);
    }
    countWritten = countWritten || withCount;
    firstBlock = false;
    writeStart = kHeaderRoom;
    readAt = platform::CheckedAdd<std::int64_t>(readAt, static_cast<std::int64_t>(pairs * kPair));
  } while (readAt < length && !ended);
  if (!countWritten) {
    // A header of 6 or 7 bytes and no frames: the channel count lies past their end.
    const std::array<std::uint8_t, 1> mono{1};
    left.Write(adx::kChannelCountAt, mono);
    right.Write(adx::kChannelCountAt, mono);
  }
}

}  // namespace

std::pair<std::string, std::string> OutputNamesOf(const std::string& sourceName) {
  const std::size_t cut = sourceName.size() - std::min<std::size_t>(sourceName.size(), 4);
  const std::string base = sourceName.substr(0, cut);
  const std::string extension = sourceName.substr(sourceName.size() - std::min<std::size_t>(sourceName.size(), 3));
  return {base + "l." + extension, base + "r." + extension};
}

std::vector<std::string> ListStreams() {
  std::vector<std::string> names;
  platform::Int16 count = 0;
  for (const char* pattern : {"*.adx", "*.sfa"}) {
    for (auto& name : platform::FindOrdinaryFiles(pattern)) {
      count = platform::CheckedAdd<platform::Int16>(count, 1);
      names.push_back(std::move(name));
    }
  }
  return names;
}

bool SplitStream(const std::string& sourceName, std::span<std::uint8_t> block) {
  platform::BinaryFile source(sourceName, platform::BinaryFile::Mode::Read);
  std::array<std::uint8_t, adx::kSearchWindow> window{};
  source.ReadPadded(0, window);
  const auto mark = adx::FindCriMark(window);
  if (!mark) {
    // Without a mark there is no header to keep and no frame boundary to deal from.
    source.Close();
    return false;
  }

  const auto [leftName, rightName] = OutputNamesOf(sourceName);
  platform::BinaryFile left(leftName, platform::BinaryFile::Mode::CreateTruncate);
  platform::BinaryFile right(rightName, platform::BinaryFile::Mode::CreateTruncate);
  WriteOutputs(source, std::span(window).first(static_cast<std::size_t>(*mark + adx::kCriMarkLength)), left, right, block);
  right.Close();
  left.Close();
  source.Close();
  return true;
}

void SplitFolder(const std::string& folderText, shared::JobUi& ui, std::span<std::uint8_t> block) {
  platform::EnterFolder(folderText);
  const std::vector<std::string> sources = ListStreams();
  ui.ShowMessage({std::to_string(sources.size()), shared::MessageIcon::None, kDisplayName, shared::MessageKind::Success});
  // a.adx beside al.adx, which is a source too, is left out: no outputs are written for it.
  platform::RunFiles runFiles(sources);
  for (const auto& name : sources) {
    const auto [leftName, rightName] = OutputNamesOf(name);
    runFiles.WriteUnlessReplacing({leftName, rightName}, [&] { return SplitStream(name, block); });
  }
}

}  // namespace twincleave
