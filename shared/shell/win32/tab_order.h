#pragma once
// The dialog manager's Tab and arrow keys as the form layer has them: it goes through a window's
// controls in their Z order, Tab to the next one with WS_TABSTOP, the arrow keys round the
// controls from one WS_GROUP to the next. The Z order is the form layer's tab order, the tab
// stops are Form::IsTabStop's, an option group is one group and every other control a group of
// its own.

namespace shell::win32 {

class Win32Window;

// The controls in the form layer's tab order.
void PutInTabOrder(const Win32Window& window);
// The stops and groups as they are now: anew whenever what they depend on changes (an enabled
// state, an option's mark, the focus).
void UpdateTabStops(const Win32Window& window);

}  // namespace shell::win32
