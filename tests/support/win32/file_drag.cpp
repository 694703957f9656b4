#include "support/win32/file_drag.h"

#include <shellapi.h>  // after windows.h, whose types it uses

#include <cstring>

#include "platform/win32/wide_text.h"

namespace testing_support {

namespace {

constexpr FORMATETC kFileList{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};

// The files as the shell offers them: DROPFILES, then the wide paths, each ended by a NUL, and
// one more NUL. A new block for every GetData, which the receiver frees.
HGLOBAL FileListOf(const std::vector<std::string>& paths) {
  std::wstring names;
  for (const std::string& path : paths) names += platform::win32::Wide(path) + L'\0';
  names += L'\0';
  const SIZE_T bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  const HGLOBAL block = GlobalAlloc(GHND, bytes);
  auto* head = static_cast<DROPFILES*>(GlobalLock(block));
  head->pFiles = sizeof(DROPFILES);
  head->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(head) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
  GlobalUnlock(block);
  return block;
}

template <typename Interface>
class Unknown : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (id == IID_IUnknown || id == __uuidof(Interface)) {
      *object = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // On the test's stack: counted only to answer as COM expects.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override { return --references_; }

 private:
  ULONG references_ = 1;
};

class FileData : public Unknown<IDataObject> {
 public:
  explicit FileData(const std::vector<std::string>& paths) : paths_(paths) {}

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = FileListOf(paths_);
    medium->pUnkForRelease = nullptr;
    return medium->hGlobal ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
    return format->cfFormat == CF_HDROP && (format->tymed & TYMED_HGLOBAL) && format->dwAspect == DVASPECT_CONTENT ? S_OK : DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    out->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override {
    if (direction != DATADIR_GET) return E_NOTIMPL;
    FORMATETC offered = kFileList;
    return SHCreateStdEnumFmtEtc(1, &offered, formats);
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  std::vector<std::string> paths_;
};

// The hand that drags: the pointer held at the point (the drag polls it), released after a few
// rounds, each of which asks the window under it again.
class Hand : public Unknown<IDropSource> {
 public:
  Hand(POINT at, bool release) : at_(at), release_(release) {}

  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD) override {
    if (escape) return DRAGDROP_S_CANCEL;
    SetCursorPos(at_.x, at_.y);
    if (++rounds_ < kRounds) return S_OK;
    return release_ ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override {
    shown_ = effect;
    return DRAGDROP_S_USEDEFAULTCURSORS;  // the system's cursor for the effect: the no-drop one for none
  }
  DWORD Shown() const { return shown_; }

 private:
  static constexpr int kRounds = 5;
  POINT at_;
  bool release_;
  int rounds_ = 0;
  DWORD shown_ = DROPEFFECT_NONE;
};

}  // namespace

DragOutcome DragFiles(const std::vector<std::string>& paths, POINT screen, bool release) {
  SetCursorPos(screen.x, screen.y);
  FileData data(paths);
  Hand hand(screen, release);
  DWORD effect = DROPEFFECT_NONE;
  const HRESULT result = DoDragDrop(&data, &hand, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, &effect);
  return {hand.Shown(), result == DRAGDROP_S_DROP && effect != DROPEFFECT_NONE};
}

POINT MiddleOf(HWND window) {
  RECT at{};
  GetWindowRect(window, &at);
  return {(at.left + at.right) / 2, (at.top + at.bottom) / 2};
}

}  // namespace testing_support
