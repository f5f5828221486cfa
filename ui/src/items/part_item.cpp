/*
 * Puts a COM object in front of a PartMenu. A Set... call binds the control and lists one part;
 * TrackPopupMenu and ExecuteCommand then work on that menu and return E_FAIL while nothing is
 * bound. Work that may throw runs inside RunPartItemCall, which turns exceptions into HRESULTs,
 * since none may cross a COM boundary.
 */
#include "ui/src/items/part_item.h"

#include "platform/com/bstr.h"
#include "utility/vel_com_error.h"

namespace ksui {

namespace {

template <class Body>
HRESULT RunPartItemCall(Body&& body) {
  try {
    return body();
  } catch (const VelComError& error) {
    return error.Error();
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace

HRESULT Ksui3DPartItem::Bind(IUnknown* orbis) {
  // The old binding goes first, so a failed Bind leaves the item unbound instead of still acting
  // on the earlier control.
  commands_.reset();
  control_.Reset();
  ks::ComPtr<IOrbis> control;
  const HRESULT hr = orbis->QueryInterface(ks::IidOf<IOrbis>(), control.PutVoid());
  if (FAILED(hr) || !control) return FAILED(hr) ? hr : E_NOINTERFACE;
  control_ = control;
  // The menu gets the address of context_, so an owner window stored later reaches its commands
  // without a new binding.
  commands_ = std::make_unique<PartMenu>(control_.Get(), &context_);
  return S_OK;
}

HRESULT Ksui3DPartItem::SetPart(IUnknown* orbis, LONG partId) {
  if (!orbis || partId < 0) return E_INVALIDARG;
  return RunPartItemCall([&] {
    const HRESULT bound = Bind(orbis);
    if (FAILED(bound)) return bound;
    ks::ComPtr<IKS_Node> node;
    // A part that is not found is no error: the item stays bound, with no part listed.
    if (FAILED(control_->SceneGetNodeFromID(partId, node.Put())) || !node) return S_OK;
    ks::Bstr guid;
    LONG element = 0;
    const HRESULT hr = node->GetPermanentID(guid.Out(), &element);
    if (FAILED(hr)) return hr;
    commands_->AddPart(guid.View(), 0, true);
    return S_OK;
  });
}

HRESULT Ksui3DPartItem::SetPartElement(IUnknown* orbis, BSTR instanceGuid, INT elementId) {
  if (!orbis) return E_INVALIDARG;
  return RunPartItemCall([&] {
    const HRESULT bound = Bind(orbis);
    if (FAILED(bound)) return bound;
    commands_->AddPart(ks::BstrView(instanceGuid), elementId, true);
    return S_OK;
  });
}

HRESULT Ksui3DPartItem::TrackPopupMenu(LONGLONG window) {
  if (!window) return E_INVALIDARG;
  if (!commands_) return E_FAIL;
  // Set before the popup because the commands take the owner of their dialogs from the context.
  context_.owner = reinterpret_cast<HWND>(static_cast<intptr_t>(window));
  return RunPartItemCall([&] {
    const int chosen = commands_->TrackPopup();
    if (chosen != 0 && commands_->Execute(chosen)) {
      const HRESULT hr = control_->Refresh();
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  });
}

HRESULT Ksui3DPartItem::ExecuteCommand(CMDID command, VARIANT_BOOL* result) {
  if (!result || command == 0) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  if (!commands_) return E_FAIL;
  return RunPartItemCall([&] {
    // An unhandled command still returns S_OK; only `result` tells the difference. Unlike
    // TrackPopupMenu, this does not refresh the control.
    if (commands_->Execute(command)) *result = VARIANT_TRUE;
    return S_OK;
  });
}

}  // namespace ksui
