/*
 * Works through a list of steps from a timer callback while a modal call blocks the test. The
 * constructor registers the user in a thread-local pointer and starts the timer; Tick finds the
 * user there, and Act tries the current step or, past the deadline, cancels the open dialogs. The
 * step builders capture the caller's window handles by reference: Await fills one and later steps
 * read it, so those variables must outlive the steps.
 */
#include "support/win32/dialog_user.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/win32/wide_text.h"
#include "support/win32/shown_window.h"

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr UINT kTickMilliseconds = 20;
// After the time limit, how long the cancelled dialogs have to close.
constexpr auto kGraceToClose = std::chrono::seconds(10);

// The one user at this thread's dialogs, whom its timer serves.
thread_local DialogUser* currentUser = nullptr;

// The buffer starts zeroed, so a failed call compares as an empty name. A longer class name is cut
// to 15 characters and still differs.
bool IsDialogBox(HWND window) {
  wchar_t kind[16] = {};
  GetClassNameW(window, kind, 16);
  return std::wstring(kind) == L"#32770";
}

// Every dialog box open on this thread.
std::vector<HWND> OpenDialogs() {
  std::vector<HWND> found;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM list) {
        if (IsWindowVisible(window) && IsDialogBox(window)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// A dialog as a failure names it: its title and the texts of its controls.
std::string DescriptionOf(HWND dialog) {
  std::wstring text = L"\"" + TextOf(dialog) + L"\" (";
  EnumChildWindows(
      dialog,
      [](HWND control, LPARAM into) {
        // Hidden and textless controls are left out: a box titled Save with two buttons reads
        // "Save" ([OK][Cancel]).
        if (IsWindowVisible(control) && GetWindowTextLengthW(control) > 0) *reinterpret_cast<std::wstring*>(into) += L"[" + TextOf(control) + L"]";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&text));
  text += L")";
  return platform::win32::Narrow(text);
}

// The dialog takes keys: it is the active window and the one in front, which SendInput's keys
// reach.
bool HasTheKeyboard(HWND dialog) { return dialog && GetActiveWindow() == dialog && GetForegroundWindow() == dialog; }

}  // namespace

HWND DialogInFront(HWND owner) {
  const HWND active = GetActiveWindow();
  if (!active || !IsWindowVisible(active) || !IsDialogBox(active)) return nullptr;
  // A box owned by another dialog does not count as one of `owner`, even while it is active.
  return GetWindow(active, GW_OWNER) == owner ? active : nullptr;
}

DialogUser::DialogUser(std::vector<DialogStep> steps, milliseconds limit)
    : steps_(std::move(steps)), deadline_(Clock::now() + limit), stepBegan_(Clock::now()) {
  if (currentUser) ADD_FAILURE() << "a second user at this thread's dialogs";
  currentUser = this;
  // Without a window the system picks the timer's id, which the destructor needs to stop it.
  timer_ = SetTimer(nullptr, 0, kTickMilliseconds, &DialogUser::Tick);
}

// Must run on the constructor's thread, since timer and pointer both belong to it. With the
// pointer cleared, a tick already queued does nothing.
DialogUser::~DialogUser() {
  KillTimer(nullptr, timer_);
  currentUser = nullptr;
}

::testing::AssertionResult DialogUser::Finished() const {
  // An unfinished step is reported first, as it shows where the visit stopped. Steps are counted
  // from 1 in the message: `next_` at 2 reads as step 3.
  if (next_ < steps_.size()) {
    return ::testing::AssertionFailure() << "the user stopped at step " << next_ + 1 << " of " << steps_.size() << " ("
                                         << steps_[next_].what << ")" << (timedOut_ ? ": the time limit passed, these dialogs were cancelled: " + leftOpen_ : "");
  }
  if (timedOut_) return ::testing::AssertionFailure() << "every step done, but a dialog stayed open until the time limit: " << leftOpen_;
  return ::testing::AssertionSuccess();
}

void CALLBACK DialogUser::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (currentUser) currentUser->Act();
}

void DialogUser::Act() {
  // That loop dispatches the timer too, and without this flag the same step would start again
  // inside itself.
  if (acting_) return;  // a step that runs a modal loop of its own
  acting_ = true;
  const auto now = Clock::now();
  if (now > deadline_) {
    // Innermost first: a box a picker shows, then the picker.
    const auto open = OpenDialogs();
    // Described only at the first tick past the limit, or the list would grow with each tick while
    // the dialogs close.
    if (!timedOut_) {
      for (const HWND dialog : open) leftOpen_ += (leftOpen_.empty() ? "" : ", ") + DescriptionOf(dialog);
    }
    timedOut_ = true;
    // Posted rather than sent, so this callback returns and the dialog's own loop handles the
    // cancel. It is repeated at each tick while a dialog remains.
    for (auto it = open.rbegin(); it != open.rend(); ++it) PostMessageW(*it, WM_COMMAND, IDCANCEL, 0);
    if (!open.empty() && now > deadline_ + kGraceToClose) {
      std::fprintf(stderr, "A dialog would not close after its user's time limit: ending the test program.\n");
      std::fflush(stderr);
      // The blocked modal call cannot be unwound from here, so the process ends at once, without
      // running destructors. With the default limit of 20 seconds this comes after 30.
      std::_Exit(3);
    }
  } else if (next_ < steps_.size() && steps_[next_].done(std::chrono::duration_cast<milliseconds>(now - stepBegan_))) {
    // At most one step is finished per tick, and the next one's waiting time starts again from
    // zero.
    ++next_;
    stepBegan_ = Clock::now();
  }
  acting_ = false;
}

DialogStep Await(const HWND& owner, HWND& dialog, std::string what) {
  // The assignment happens at every try, so `dialog` is null for as long as nothing suitable is in
  // front.
  return {std::move(what), [&owner, &dialog](milliseconds) { return (dialog = DialogInFront(owner)) != nullptr; }};
}

DialogStep Look(const HWND& dialog, std::function<void(HWND)> look) {
  // Done at its first try with whatever `dialog` holds then, so it belongs after an Await.
  return {"a look at the dialog", [&dialog, look = std::move(look)](milliseconds) {
            look(dialog);
            return true;
          }};
}

// Keys go to whichever window has the keyboard, so the step waits for its dialog. It is done once
// the key is sent, not once the dialog has reacted.
DialogStep Press(const HWND& dialog, WORD key) {
  return {"key " + std::to_string(key) + " pressed", [&dialog, key](milliseconds) {
            if (!HasTheKeyboard(dialog)) return false;
            SendKey(key);
            return true;
          }};
}

DialogStep Type(const HWND& dialog, std::wstring text) {
  // Shared because std::function may copy the lambda, and all copies must know that the text went
  // out. A copied step used again therefore counts as already typed.
  auto sent = std::make_shared<bool>(false);
  return {"text typed", [&dialog, text = std::move(text), sent](milliseconds) {
            if (!*sent && HasTheKeyboard(dialog)) {
              SendText(text);
              *sent = true;
            }
            // Later ticks only compare, without typing twice. The whole content must match, so
            // text left in the field beforehand keeps the step waiting unless typing replaces it.
            return *sent && TextOf(GetFocus()) == text;
          }};
}

}  // namespace testing_support
