#pragma once
// The style every window of the kit is drawn in: Fusion, with captions close to the indicators
// of check boxes and option buttons, and the drop-down button of a list narrowed so that the
// text beside it gains the room: the windows are laid out in pixels (hushcut's 81-pixel
// lists), and Fusion's own spacing would cut their longest captions and items.

class QStyle;

namespace shell::qt {

QStyle* MakeKitStyle();

}  // namespace shell::qt
