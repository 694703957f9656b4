// "LBA / Size": inside the destination, the record of a renamed copy of each listed name gets
// the extent location and data length of the listed name's record.

#include "copy_few.h"
#include "directory_image.h"
#include "directory_record.h"
#include "job_messages.h"
#include "patch_jobs.h"
#include "platform/checked_math.h"
#include "platform/runtime_error.h"
#include "shared/text/number_text.h"
#include "shared/text/text_items.h"

namespace discgraft {

namespace {

// The extent location and data length start this far before the identifier.
constexpr std::int32_t kExtentBeforeIdentifier = kIdentifierAt - kExtentAt;

// The name with the number the trim text begins with taken off its end (the kept length
// rounded halves to even) and the extension appended. Nothing is taken when the kept length
// reaches the whole name; a trim longer than the name is a run-time error.
std::string NewName(const std::string& item, const std::string& trimText, const std::string& extension) {
  const double whole = static_cast<double>(item.size());
  const double kept = whole - shared::ReadNumber(trimText);
  if (kept >= whole) return item + extension;
  const std::int32_t keptLength = shared::RoundToInt32(kept);
  if (keptLength < 0) throw platform::RuntimeError(platform::ErrorNumber::InvalidArgument, item);
  return item.substr(0, static_cast<std::size_t>(keptLength)) + extension;
}

// The first occurrence of the bare name, taken as a record's identifier. A first occurrence
// closer than kIdentifierAt (33) bytes to the start of the area cannot be one: the record it would belong to
// begins before the area, so it counts as not found.
std::optional<std::int32_t> FindIdentifier(const DirectoryImage& area, const std::string& name) {
  const auto index = area.Find(name);
  if (index && *index < kIdentifierAt) return std::nullopt;
  return index;
}

}  // namespace

JobEnd PatchExtents(const std::string& listPath, const std::string& destPath, const std::string& trimText,
                    const std::string& extension, shared::JobUi& ui) {
  auto list = shared::TextItemReader::FromFile(listPath);
  platform::BinaryFile dest(destPath, platform::BinaryFile::Mode::ReadWriteExisting);
  const auto root = FindRootOrSay(dest, ui);
  if (!root) return JobEnd::EndTool;
  // Only extents and lengths change below, so the copy stays good for every later search.
  const DirectoryImage area = ReadDirectoryArea(dest, *root);

  while (!list.AtEnd()) {
    const std::string item = list.Next();
    if (item.empty()) continue;
    const auto oldIdentifier = FindIdentifier(area, item);
    const std::string newName = NewName(item, trimText, extension);
    const auto newIdentifier = FindIdentifier(area, newName);
    if (oldIdentifier && newIdentifier) {
      CopyFew(dest, area.FileOffset(platform::CheckedSub(*oldIdentifier, kExtentBeforeIdentifier)), dest,
              area.FileOffset(platform::CheckedSub(*newIdentifier, kExtentBeforeIdentifier)), kExtentAndLengthSize);
    } else {
      SayNoEntry(ui, newName);
    }
  }
  return JobEnd::Finished;
}

}  // namespace discgraft
