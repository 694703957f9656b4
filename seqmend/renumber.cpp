#include "renumber.h"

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

bool IndexList(const std::string& listPath, IndexState& state, shared::JobUi& ui) {
  const std::string temporaryPath = listPath + ".tmp";
  if (!platform::OrdinaryFileExists(listPath)) {
    ui.ShowMessage({"Input file not found", shared::MessageIcon::Error, "Error", shared::MessageKind::Failure});
    return false;
  }
  auto list = shared::TextItemReader::FromFile(listPath);
  platform::TextFileWriter temporary(temporaryPath);
  state.weight = 1;
  state.dotRemoved = false;
  while (!list.AtEnd()) {
    const std::string item = list.Next();
    temporary.WriteLine(NameOfItem(item, state.dotRemoved) + " " + std::to_string(state.weight));
    state.weight = platform::NamingSubject(listPath, [&] { return platform::CheckedAdd<platform::Int16>(state.weight, 1); });
  }
  temporary.Close();
  // Renaming never replaces a file, so the list goes first.
  platform::DeleteFile(listPath);
  platform::MoveFile(temporaryPath, listPath);
  return true;
}

void RunBatch(const std::string& folder, const std::function<bool(const std::string& name)>& index) {
  platform::MakeDriveCurrent(folder);
  platform::MakeFolderCurrent(folder);
  const std::vector<std::string> names = platform::FindOrdinaryFiles("*.txt");
  if (names.size() > kMaxBatchNames) {
    throw platform::RuntimeError(platform::ErrorNumber::SubscriptOutOfRange, folder + ": more than 100001 lists");
  }
  for (const std::string& name : names) {
    if (!index(name)) platform::DeleteFile(name);
  }
}

}  // namespace seqmend
