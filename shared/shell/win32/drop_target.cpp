#include "drop_target.h"

#include <shellapi.h>  // after windows.h, whose types it uses

#include <atomic>
#include <string>
#include <vector>

#include "platform/win32/wide_text.h"
#include "win32_window.h"

namespace shell::win32 {

namespace {

// The files a drag holds (CF_HDROP, as the shell and file managers offer them), as UTF-8 host
// paths in the drag's order.
std::vector<std::string> PathsIn(IDataObject* data) {
  std::vector<std::string> paths;
  FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  if (!data || FAILED(data->GetData(&format, &medium))) return paths;
  if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
    // The block's handle is the HDROP, which DragQueryFileW locks itself.
    const auto drop = static_cast<HDROP>(medium.hGlobal);
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
      path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
      paths.push_back(platform::win32::Narrow(path));
    }
  }
  ReleaseStgMedium(&medium);
  return paths;
}

// What the drag is told: a copy (the file stays where it is) where the form layer takes it.
DWORD EffectOf(bool taken, DWORD allowed) {
  if (!taken) return DROPEFFECT_NONE;
  if (allowed & DROPEFFECT_COPY) return DROPEFFECT_COPY;
  return allowed & DROPEFFECT_LINK ? DROPEFFECT_LINK : DROPEFFECT_NONE;
}

}  // namespace

class DropRegistration::Target final : public IDropTarget {
 public:
  explicit Target(Win32Window& window) : window_(&window) {}
  void Forget() { window_ = nullptr; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (id == IID_IUnknown || id == IID_IDropTarget) {
      *object = static_cast<IDropTarget*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL at, DWORD* effect) override {
    paths_ = PathsIn(data);  // read once per drag: the pointer's moves ask about the same items
    return DragOver(0, at, effect);
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL at, DWORD* effect) override {
    const bool taken = window_ && window_->Input().DropWouldBeTaken(window_->ControlAt({at.x, at.y}), paths_);
    *effect = EffectOf(taken, *effect);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override {
    paths_.clear();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL at, DWORD* effect) override {
    paths_.clear();
    const DWORD allowed = *effect;
    *effect = DROPEFFECT_NONE;
    if (!window_ || EffectOf(true, allowed) == DROPEFFECT_NONE) return S_OK;
    if (window_->Input().Dropped(window_->ControlAt({at.x, at.y}), PathsIn(data))) {
      *effect = EffectOf(true, allowed);
      // The box has the focus now: the window comes to the front, so the keys go there.
      SetForegroundWindow(window_->Handle());
    }
    return S_OK;
  }

 private:
  ~Target() = default;
  Win32Window* window_;
  std::vector<std::string> paths_;
  std::atomic<ULONG> references_{1};
};

DropRegistration::DropRegistration(Win32Window& window) : target_(new Target(window)) {
  // Needs OLE on this thread (the backend initialises it); without it the window takes no drops.
  if (SUCCEEDED(RegisterDragDrop(window.Handle(), target_))) registered_ = window.Handle();
}

DropRegistration::~DropRegistration() {
  if (registered_ && IsWindow(registered_)) RevokeDragDrop(registered_);
  target_->Forget();
  target_->Release();
}

}  // namespace shell::win32
