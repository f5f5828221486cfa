/*
 * Puts the frame commands behind COM interfaces. A Set... call builds the commands object, and the
 * later calls run through it inside RunFrameItemCall, so that no C++ exception leaves a COM method
 * from there.
 */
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

// S_OK alone does not mean that the command ran: an unhandled command also returns S_OK, with
// *result left at VARIANT_FALSE. Bad arguments are refused before *result is written, since it may
// be null.
HRESULT RunCommand(CommandMap* commands, CMDID command, VARIANT_BOOL* result) {
  if (!result || command == 0) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  if (!commands) return E_FAIL;
  return RunFrameItemCall([&] {
    if (commands->Execute(command)) *result = VARIANT_TRUE;
    return S_OK;
  });
}

}  // namespace

// --- one frame ------------------------------------------------------------------------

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
    // control_ is set before commands_, and only once the frame is found. TrackPopupMenu depends
    // on this: when commands_ exists it uses control_ without a test.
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
    // The control is refreshed only after a handled choice. ExecuteCommand does no such refresh,
    // so its caller sees to that.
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

// --- all frames -----------------------------------------------------------------------

HRESULT Ksui3DRefFrameItems::SetReferenceFrames(IUnknown* orbis) {
  return RunFrameItemCall([&] {
    ks::ComPtr<IOrbis> control;
    // A null or foreign object still binds, with no control. Commands that need one then raise
    // E_POINTER, which ExecuteCommand returns.
    if (orbis) orbis->QueryInterface(ks::IidOf<IOrbis>(), control.PutVoid());
    commands_.reset();
    commands_ = std::make_unique<RefFramesCommands>(&context_, control.Get(), nullptr, 0);
    return S_OK;
  });
}

HRESULT Ksui3DRefFrameItems::ExecuteCommand(CMDID command, VARIANT_BOOL* result) {
  return RunCommand(commands_.get(), command, result);
}

}  // namespace ksui
