#include "ui/src/items/ref_frame_items.h"

#include "ui/src/helpers/views_and_frames.h"
#include "utility/vel_com_error.h"

namespace ksui {

namespace {

template <class Body>
HRESULT RunFrameItemCall(Body&& body) {
  try {
    return body();
  } catch (const VelComError& error) {
    return error.Error();
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT RunCommand(CommandMap* commands, CMDID command, VARIANT_BOOL* result) {
  if (!result || command == 0) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  if (!commands) return E_FAIL;
  return RunFrameItemCall([&] {
    if (commands->Execute(command)) *result = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT EventsGuid(DWORD kind, GUID* guid, const IID& events) {
  if (!guid) return E_POINTER;
  if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) return E_INVALIDARG;
  *guid = events;
  return S_OK;
}

template <class Self>
HRESULT ClassInfoInterface(Self* self, REFIID riid, void** ppv) {
  if (riid != ks::IidOf<IProvideClassInfo>()) return E_NOINTERFACE;
  *ppv = static_cast<IProvideClassInfo*>(static_cast<IProvideClassInfo2*>(self));
  self->AddRef();
  return S_OK;
}

}  // namespace

// --- one frame ------------------------------------------------------------------------

Ksui3DRefFrameItem::Ksui3DRefFrameItem() { AddConnectionPoint(ks::IidOf<_IKsui3DReferenceFrameItemEvents>()); }

HRESULT Ksui3DRefFrameItem::SetReferenceFrame(IUnknown* orbis, LONG frameId) {
  if (!orbis) return E_INVALIDARG;
  commands_.reset();
  control_.Reset();
  return RunFrameItemCall([&]() -> HRESULT {
    ks::ComPtr<IOrbis> control;
    const HRESULT hr = orbis->QueryInterface(ks::IidOf<IOrbis>(), control.PutVoid());
    if (FAILED(hr) || !control) return E_NOINTERFACE;
    ks::ComPtr<IKS_ReferenceFrame> frame;
    if (!GetReferenceFrameById(control.Get(), frameId, frame.Put())) return E_FAIL;
    control_ = control;
    commands_ = std::make_unique<RefFrameCommands>(&context_, control_.Get(), frame.Get());
    return S_OK;
  });
}

HRESULT Ksui3DRefFrameItem::TrackPopupMenu(LONGLONG window) {
  if (!window) return E_INVALIDARG;
  if (!commands_) return E_FAIL;
  return RunFrameItemCall([&] {
    const int chosen = commands_->TrackPopup();
    if (chosen != 0 && commands_->Execute(chosen)) {
      const HRESULT hr = control_->Refresh();
      if (FAILED(hr)) throw VelComError(hr, ks::IidOf<IOrbis>());
    }
    return S_OK;
  });
}

HRESULT Ksui3DRefFrameItem::ExecuteCommand(CMDID command, VARIANT_BOOL* result) {
  return RunCommand(commands_.get(), command, result);
}

HRESULT Ksui3DRefFrameItem::GetClassInfo(ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT Ksui3DRefFrameItem::GetGUID(DWORD kind, GUID* guid) {
  return EventsGuid(kind, guid, ks::IidOf<_IKsui3DReferenceFrameItemEvents>());
}

HRESULT Ksui3DRefFrameItem::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == ks::IidOf<IKsui3DReferenceFrameItem>() ? S_OK : S_FALSE;
}

HRESULT Ksui3DRefFrameItem::QueryOtherInterface(REFIID riid, void** ppv) { return ClassInfoInterface(this, riid, ppv); }

// --- all frames -----------------------------------------------------------------------

Ksui3DRefFrameItems::Ksui3DRefFrameItems() { AddConnectionPoint(ks::IidOf<_IKsui3DReferenceFrameItemsEvents>()); }

HRESULT Ksui3DRefFrameItems::SetReferenceFrames(IUnknown* orbis) {
  return RunFrameItemCall([&] {
    ks::ComPtr<IOrbis> control;
    if (orbis) orbis->QueryInterface(ks::IidOf<IOrbis>(), control.PutVoid());
    commands_.reset();
    commands_ = std::make_unique<RefFramesCommands>(&context_, control.Get(), nullptr, 0);
    return S_OK;
  });
}

HRESULT Ksui3DRefFrameItems::ExecuteCommand(CMDID command, VARIANT_BOOL* result) {
  return RunCommand(commands_.get(), command, result);
}

HRESULT Ksui3DRefFrameItems::GetClassInfo(ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT Ksui3DRefFrameItems::GetGUID(DWORD kind, GUID* guid) {
  return EventsGuid(kind, guid, ks::IidOf<_IKsui3DReferenceFrameItemsEvents>());
}

HRESULT Ksui3DRefFrameItems::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == ks::IidOf<IKsui3DReferenceFrameItems>() ? S_OK : S_FALSE;
}

HRESULT Ksui3DRefFrameItems::QueryOtherInterface(REFIID riid, void** ppv) { return ClassInfoInterface(this, riid, ppv); }

}  // namespace ksui
