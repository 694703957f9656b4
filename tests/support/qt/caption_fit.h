#pragma once
// Checks that every caption and list item of a window shows whole at its control's pixel size
// in the kit's look: button captions inside the button's frame, check box and option captions
// beside their indicator (with the frame drawn around them while they have the focus),
// labels, each item of a closed drop-down list beside its button, and each item of its opened
// list.

class QWidget;

namespace testing_support {

void ExpectCaptionsFit(QWidget& window);

}  // namespace testing_support
