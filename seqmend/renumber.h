#pragma once
// The sort-list renumberer's jobs. A sort list names the files of the disc in their order, one
// "name weight" per line; Index gives each line its line number as weight and drops a dot that
// ended a name before its weight; Batch does so for every "*.txt" of a folder and deletes the
// lists in which no dot was dropped.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "shared/job_ui.h"

namespace seqmend {

// Batch collects at most this many names.
inline constexpr std::size_t kMaxBatchNames = 100001;

// What the window keeps of the last Index job; each job resets it before reading.
struct IndexState {
  std::int16_t weight = 0;  // the next weight to give
  bool dotRemoved = false;  // a name of the list lost its trailing dot
};

// The name an item of a sort list stands for: the item cut before its first space, less a dot
// that ended it there (which sets dotRemoved). An item without a space is kept whole.
std::string NameOfItem(std::string_view item, bool& dotRemoved);

// Rewrites the list at listPath through the temporary file listPath + ".tmp" (the list's name
// as spelt on the disk), which gets the list's permission bits, is put on the disk and then
// takes its place. When no ordinary file matches listPath, shows "Input file not found" and
// returns false with nothing written. Failures (among them a 32767th item, which overflows the
// weight counter with the list untouched and the temporary file left) are run-time errors.
bool IndexList(const std::string& listPath, IndexState& state, shared::JobUi& ui);

// Makes folder current (its drive first), collects the bare names of all "*.txt" files there
// before touching any, and for each in listing order calls indexAndTellDotRemoved, which runs
// Index on it and returns whether that run removed a dot; a list in which none was removed is
// then deleted. More than kMaxBatchNames lists is a run-time error before the first is processed.
// Its progress is the lists done, of those collected.
void RunBatch(const std::string& folder, const std::function<bool(const std::string& name)>& indexAndTellDotRemoved,
              shared::JobProgress& progress = shared::NoProgress());

}  // namespace seqmend
