// Every window of the kit drawn by the Qt backend in the kit's look: each caption and list
// item shows whole at its control's pixels, in every state a handler gives the window.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "discgraft/frmMain.h"
#include "hushcut/frmMain.h"
#include "ratesieve/frmMain.h"
#include "seqmend/frmMain.h"
#include "stackbind/frmMain.h"
#include "support/caption_fit.h"
#include "support/shown_window.h"
#include "trackweld/frmMain.h"
#include "twincleave/frmMain.h"
#include "wrapswap/frmMain.h"

namespace {

using testing_support::ShownWindow;

template <typename FormType>
void ExpectEveryStateFits(const char* name, const std::vector<std::function<void(FormType&)>>& states) {
  SCOPED_TRACE(name);
  ShownWindow<FormType> shown(name);
  testing_support::ExpectCaptionsFit(*shown.window);
  for (const auto& state : states) {
    state(shown.form);
    testing_support::ExpectCaptionsFit(*shown.window);
  }
}

TEST(QtWindows, EveryCaptionAndListItemShowsWhole) {
  ExpectEveryStateFits<stackbind::frmMain>("Stackbind", {[](auto& f) { f.optCompact->Choose(); }});
  // "Start + End" and "Silence to End" in the 81-pixel list, closed and opened.
  std::vector<std::function<void(hushcut::frmMain&)>> modes;
  for (int mode = 0; mode < 5; ++mode) modes.push_back([mode](auto& f) { f.cmbProcess->Choose(mode); });
  modes.push_back([](auto& f) { f.cmbFormatIn->Choose(1); });
  ExpectEveryStateFits<hushcut::frmMain>("Hushcut", modes);
  ExpectEveryStateFits<discgraft::frmMain>("Discgraft", {[](auto& f) { f.optLBA->Choose(); }});
  ExpectEveryStateFits<trackweld::frmMain>("Trackweld", {});
  ExpectEveryStateFits<seqmend::frmMain>("Seqmend", {});
  ExpectEveryStateFits<ratesieve::frmMain>("Ratesieve", {});
  ExpectEveryStateFits<wrapswap::frmMain>("Wrapswap", {[](auto& f) { f.optToAdx->Choose(); }});
  ExpectEveryStateFits<twincleave::frmMain>("Twincleave", {});
}

}  // namespace
