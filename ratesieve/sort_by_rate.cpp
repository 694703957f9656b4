#include "sort_by_rate.h"

#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/binary_file.h"
#include "platform/file_ops.h"
#include "platform/listing.h"
#include "platform/paths.h"
#include "shared/adx/adx_header.h"

namespace ratesieve {

namespace {

// Bytes 0 to 11: enough for the channel count (7) and the rate key (10, 11).
using HeaderBytes = std::array<std::uint8_t, shared::adx::kRateKeyAt + 2>;

HeaderBytes ReadHeader(const std::string& name) {
  HeaderBytes header{};
  platform::BinaryFile file(name, platform::BinaryFile::Mode::Read);
  file.ReadPadded(0, header);
  file.Close();
  return header;
}

}  // namespace

std::string SubFolderName(std::span<const std::uint8_t> header, bool byChannels) {
  std::string name = std::to_string(shared::adx::RateKey(header));
  if (byChannels) name += "_" + std::to_string(shared::adx::ChannelCount(header));
  return name;
}

void SortFolder(const std::string& folderText, bool byChannels, shared::JobProgress& progress) {
  platform::EnterFolder(folderText);

  // One listing serves the whole run: every pass would find the first remaining name of this
  // same list, since a pass only takes its own file out of the folder.
  const std::vector<std::string> names = platform::FindOrdinaryFiles("*.adx");
  std::set<std::string> madeSure;  // sub-folders known to exist
  const auto count = static_cast<std::int64_t>(names.size());
  for (std::int64_t moved = 0; moved < count; ++moved) {
    progress.ShowProgress(moved, count);
    const std::string& name = names[static_cast<std::size_t>(moved)];
    const std::string subFolder = SubFolderName(ReadHeader(name), byChannels);
    if (madeSure.insert(subFolder).second && !platform::EntryExists(subFolder)) platform::MakeFolder(subFolder);
    platform::MoveFile(name, subFolder + "\\" + name);
  }
}

}  // namespace ratesieve
