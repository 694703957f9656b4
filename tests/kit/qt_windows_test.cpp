// Every window of the kit drawn by the Qt backend in the kit's look: each caption and list
// item shows whole at its control's pixels, in every state a handler gives the window.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "support/caption_fit.h"
#include "support/shown_window.h"
#include "support/window_states.h"

namespace {

using testing_support::ShownWindow;

TEST(QtWindows, EveryCaptionAndListItemShowsWhole) {
  testing_support::ForEveryWindow([]<typename FormType>(const testing_support::WindowStates<FormType>& window) {
    SCOPED_TRACE(window.name);
    ShownWindow<FormType> shown(window.name);
    testing_support::ExpectCaptionsFit(*shown.window);
    for (const auto& state : window.states) {
      state(shown.form);
      testing_support::ExpectCaptionsFit(*shown.window);
    }
  });
}

}  // namespace
