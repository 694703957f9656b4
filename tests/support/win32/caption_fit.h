#pragma once
// Checks that every caption and list item of a Win32 window shows whole at its control's size in
// the window's font and DPI: a button's caption inside the frame and focus rectangle, a check
// box's or option button's beside its mark, a label's, each item of a drop-down list beside the
// list's button.

#include "shared/shell/form.h"
#include "shared/shell/win32/win32_window.h"

namespace testing_support {

void ExpectCaptionsFit(const shell::win32::Win32Window& window, const shell::Form& form);

}  // namespace testing_support
