#include "split_streams.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include "platform/binary_file.h"
#include "platform/checked_math.h"
#include "platform/folder_name_index.h"
#include "platform/listing.h"
#include "platform/name_set.h"
#include "platform/paths.h"
#include "shared/adx/adx_header.h"

namespace twincleave {

namespace {

namespace adx = shared::adx;

constexpr auto kFrame = static_cast<std::size_t>(adx::kFrameLength);
constexpr auto kPair = static_cast<std::size_t>(adx::kPairLength);

// Deals the frames behind the header: the left frame of each pair to the left output, the
// right one to the right output, until the source ends (missing bytes are zeros) or a left
// frame is the end frame, which both outputs then get. Each output gets one write per block.
void DealFrames(platform::BinaryFile& source, std::int64_t dataStart, platform::BinaryFile& left, platform::BinaryFile& right,
                std::span<std::uint8_t> block) {
  const std::size_t pairsPerBlock = block.size() / (2 * kPair);
  if (pairsPerBlock == 0) throw std::invalid_argument("twincleave: a block buffer under 72 bytes");
  // Every byte of these is written before it is used.
  const auto chunk = block.first(pairsPerBlock * kPair);
  const auto leftFrames = block.subspan(pairsPerBlock * kPair, pairsPerBlock * kFrame);
  const auto rightFrames = block.subspan(pairsPerBlock * (kPair + kFrame), pairsPerBlock * kFrame);
  const std::int64_t length = source.Length();
  bool ended = false;
  for (std::int64_t o = dataStart; o < length && !ended;) {
    const std::int64_t pairsLeft = (length - o + adx::kPairLength - 1) / adx::kPairLength;
    const auto pairs = static_cast<std::size_t>(std::min<std::int64_t>(pairsLeft, static_cast<std::int64_t>(pairsPerBlock)));
    source.ReadPadded(o, chunk.first(pairs * kPair));
    std::size_t dealt = 0;
    while (dealt < pairs) {
      const std::uint8_t* pair = chunk.data() + dealt * kPair;
      std::memcpy(leftFrames.data() + dealt * kFrame, pair, kFrame);
      ended = adx::IsEndFrame(std::span(pair, kFrame));
      std::memcpy(rightFrames.data() + dealt * kFrame, ended ? pair : pair + kFrame, kFrame);
      ++dealt;
      if (ended) break;
    }
    left.WriteNext(leftFrames.first(dealt * kFrame));
    right.WriteNext(rightFrames.first(dealt * kFrame));
    o = platform::CheckedAdd<std::int64_t>(o, static_cast<std::int64_t>(pairs * kPair));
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
  const auto header = std::span(window).first(static_cast<std::size_t>(*mark + adx::kCriMarkLength));
  left.WriteNext(header);
  right.WriteNext(header);
  DealFrames(source, *mark + adx::kCriMarkLength, left, right, block);

  const std::array<std::uint8_t, 1> mono{1};
  left.Write(adx::kChannelCountAt, mono);
  right.Write(adx::kChannelCountAt, mono);
  right.Close();
  left.Close();
  source.Close();
  return true;
}

void SplitFolder(const std::string& folderText, shared::JobUi& ui, std::span<std::uint8_t> block) {
  platform::MakeDriveCurrent(folderText);
  platform::MakeFolderCurrent(folderText);
  const std::vector<std::string> sources = ListStreams();
  ui.ShowMessage({std::to_string(sources.size()), shared::MessageIcon::None, "Twincleave", shared::MessageKind::Success});
  platform::FolderNameIndex folder(".");
  // What this run reads and writes. A source whose output would replace one of them (a.adx
  // beside al.adx, which is a source too) is left out: no outputs are written for it.
  platform::NameSet runFiles;
  for (const auto& name : sources) runFiles.Add(name);
  for (const auto& name : sources) {
    const auto [leftName, rightName] = OutputNamesOf(name);
    if (runFiles.Contains(leftName) || runFiles.Contains(rightName) || !SplitStream(name, block)) continue;
    runFiles.Add(leftName);
    runFiles.Add(rightName);
    folder.Add(leftName);
    folder.Add(rightName);
  }
}

}  // namespace twincleave
