#pragma once
// Every window of the kit with the states its handlers can give it (an option chosen, a list
// item picked), for the tests of how each backend draws the windows: ForEveryWindow(visit)
// calls visit(window) with a WindowStates<FormType> per window.

#include <functional>
#include <vector>

#include "discgraft/frmMain.h"
#include "hushcut/frmMain.h"
#include "ratesieve/frmMain.h"
#include "seqmend/frmMain.h"
#include "stackbind/frmMain.h"
#include "trackweld/frmMain.h"
#include "twincleave/frmMain.h"
#include "wrapswap/frmMain.h"

namespace testing_support {

template <typename FormType>
struct WindowStates {
  const char* name;  // the display name
  std::vector<std::function<void(FormType&)>> states;
};

template <typename Visit>
void ForEveryWindow(Visit&& visit) {
  visit(WindowStates<stackbind::frmMain>{"Stackbind", {[](auto& f) { f.optCompact->Choose(); }}});
  // "Start + End" and "Silence to End" in the 81-pixel list, closed and opened.
  WindowStates<hushcut::frmMain> hushcut{"Hushcut", {}};
  for (int mode = 0; mode < 5; ++mode) hushcut.states.push_back([mode](auto& f) { f.cmbProcess->Choose(mode); });
  hushcut.states.push_back([](auto& f) { f.cmbFormatIn->Choose(1); });
  visit(hushcut);
  visit(WindowStates<discgraft::frmMain>{"Discgraft", {[](auto& f) { f.optLBA->Choose(); }}});
  visit(WindowStates<trackweld::frmMain>{"Trackweld", {}});
  visit(WindowStates<seqmend::frmMain>{"Seqmend", {}});
  visit(WindowStates<ratesieve::frmMain>{"Ratesieve", {}});
  visit(WindowStates<wrapswap::frmMain>{"Wrapswap", {[](auto& f) { f.optToAdx->Choose(); }}});
  visit(WindowStates<twincleave::frmMain>{"Twincleave", {}});
}

}  // namespace testing_support
