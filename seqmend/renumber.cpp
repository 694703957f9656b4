/*
 * Rewrites a sort list item by item into a temporary file that then replaces it, and runs such a
 * job over a folder. IndexList passes each item through NameOfItem and counts in the caller's
 * IndexState, where the dot flag can be read afterwards. RunBatch knows the job only as a
 * callback, whose answer decides whether a list is kept.
 */
#include "renumber.h"

#include <array>
#include <vector>

#include "platform/checked_math.h"
#include "platform/error_subject.h"
#include "platform/file_ops.h"
#include "platform/listing.h"
#include "platform/paths.h"
#include "platform/runtime_error.h"
#include "platform/text_file.h"
#include "shared/text/text_items.h"

namespace seqmend {

// The flag is set but not cleared here, so one flag covers a whole list. "A.. 7" gives "A.", as
// one dot goes, while "A." without a space keeps its dot.
std::string NameOfItem(std::string_view item, bool& dotRemoved) {
  const std::size_t space = item.find(' ');
  if (space == std::string_view::npos) return std::string(item);
  std::string name(item.substr(0, space));
  if (!name.empty() && name.back() == '.') {
    name.pop_back();
    dotRemoved = true;
  }
  return name;
}

bool IndexList(const std::string& typedPath, IndexState& state, shared::JobUi& ui) {
  if (!platform::OrdinaryFileExists(typedPath)) {
    ui.ShowMessage({"Input file not found", shared::MessageIcon::Error, "Error", shared::MessageKind::Failure});
    return false;
  }
  // The list as spelt on the disk: the rewritten list takes exactly its place.
  const std::string listPath = platform::FoundName(typedPath);
  const std::string temporaryPath = listPath + ".tmp";
  auto list = shared::TextItemReader::FromFile(listPath);
  platform::TextFileWriter temporary(temporaryPath);
  platform::CopyPermissions(listPath, temporaryPath);
  state.weight = 1;
  state.dotRemoved = false;
  while (!list.AtEnd()) {
    const std::string item = list.Next();
    temporary.WriteLine(NameOfItem(item, state.dotRemoved) + " " + std::to_string(state.weight));
    // The next weight is computed after the last item too, so 32766 items are the most that pass:
    // after the 32767th, 32767 + 1 no longer fits.
    state.weight = platform::NamingSubject(listPath, [&] { return platform::CheckedAdd<platform::Int16>(state.weight, 1); });
  }
  temporary.Close();
  // The new list is on the disk before it takes the old one's place, in one step.
  platform::FlushFiles(std::array{temporaryPath});
  platform::ReplaceWith(listPath, temporaryPath);
  return true;
}

void RunBatch(const std::string& folder, const std::function<bool(const std::string& name)>& indexAndTellDotRemoved,
              shared::JobProgress& progress) {
  // The names collected are bare, so DeleteFile below relies on this folder staying current.
  platform::EnterFolder(folder);
  const std::vector<std::string> names = platform::FindOrdinaryFiles("*.txt");
  if (names.size() > kMaxBatchNames) {
    throw platform::RuntimeError(platform::ErrorNumber::SubscriptOutOfRange, folder + ": more than 100001 lists");
  }
  const auto count = static_cast<std::int64_t>(names.size());
  for (std::int64_t done = 0; done < count; ++done) {
    // Shown before the list is processed: three lists report 0, 1 and 2 of 3.
    progress.ShowProgress(done, count);
    const std::string& name = names[static_cast<std::size_t>(done)];
    if (!indexAndTellDotRemoved(name)) platform::DeleteFile(name);
  }
}

}  // namespace seqmend
