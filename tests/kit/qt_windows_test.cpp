// Every window of the kit drawn by the Qt backend in the kit's look: each caption and list
// item shows whole at its control's pixels, in every state a handler gives the window; run
// once more at each scale factor of tests/kit/CMakeLists.txt (QT_SCALE_FACTOR 1.25, 1.5, 2),
// where the text is drawn at the scaled size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "support/qt/caption_fit.h"
#include "support/qt/shown_window.h"
#include "support/window_states.h"

namespace {

using testing_support::ShownWindow;

// The scale this run must see: BENCHKIT_EXPECTED_SCALE when given (a run at a scale factor).
double ExpectedScale() {
  const char* given = std::getenv("BENCHKIT_EXPECTED_SCALE");
  return given ? std::stod(given) : 1.0;
}

TEST(QtWindows, EveryCaptionAndListItemShowsWhole) {
  testing_support::ForEveryWindow([]<typename FormType>(const testing_support::WindowStates<FormType>& window) {
    SCOPED_TRACE(window.name);
    ShownWindow<FormType> shown(window.name);
    ASSERT_DOUBLE_EQ(shown.window->devicePixelRatioF(), ExpectedScale());
    testing_support::ExpectCaptionsFit(*shown.window);
    for (const auto& state : window.states) {
      state(shown.form);
      testing_support::ExpectCaptionsFit(*shown.window);
    }
  });
}

}  // namespace
