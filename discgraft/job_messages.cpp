/*
 * Passes the root search's result on unchanged, adding a message when it is empty; the calling job
 * decides what follows.
 */
#include "job_messages.h"

#include "directory_image.h"

namespace discgraft {

std::optional<std::int32_t> FindRootOrSay(platform::BinaryFile& image, shared::JobUi& ui) {
  const auto root = FindRootDirectory(image);
  if (!root) ui.ShowMessage({"CDFS not found!", shared::MessageIcon::Error, "Error", shared::MessageKind::Failure});
  return root;
}

// Returns normally, so a list job goes on to its next item.
void SayNoEntry(shared::JobUi& ui, const std::string& name) {
  ui.ShowMessage({"No entry for " + name + " found!", shared::MessageIcon::Error, "Error", shared::MessageKind::Failure});
}

}  // namespace discgraft
