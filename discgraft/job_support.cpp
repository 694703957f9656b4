/*
 * Gives the patch jobs their shared messages and a small copy between images, so that each job
 * reports failures alike.
 */
#include "job_support.h"

#include <vector>

#include "directory_image.h"

namespace discgraft {

std::optional<std::int32_t> FindRootOrSay(platform::BinaryFile& image, shared::JobUi& ui) {
  const auto root = FindRootDirectory(image);
  if (!root) ui.ShowMessage({"CDFS not found!", shared::MessageIcon::Error, "Error", shared::MessageKind::Failure});
  return root;
}

void SayNoEntry(shared::JobUi& ui, const std::string& name) {
  ui.ShowMessage({"No entry for " + name + " found!", shared::MessageIcon::Error, "Error", shared::MessageKind::Failure});
}

void CopyFew(platform::BinaryFile& from, std::int64_t fromOffset, platform::BinaryFile& to, std::int64_t toOffset,
             std::size_t count) {
  // The whole run is read before the write, so both files may be the same one, as in PatchExtents.
  std::vector<std::uint8_t> bytes(count);
  from.ReadPadded(fromOffset, bytes);
  to.Write(toOffset, bytes);
}

}  // namespace discgraft
