#pragma once
// The check made before a trim job: the output folder must not be the input folder, or the
// outputs would be written over the inputs (and "Delete trimmed files" would then delete them).

#include <string_view>

namespace hushcut {

// The two texts are equal once spaces around them are removed and letter case is ignored.
bool FolderTextsEqual(std::string_view input, std::string_view output);

// The two texts name one existing folder, however written (a trailing backslash, another
// letter case, a relative form, a link), taking the output text as the job does: after the
// input folder has been made current. Changes no current folder.
bool FoldersResolveToSame(std::string_view input, std::string_view output);

}  // namespace hushcut
