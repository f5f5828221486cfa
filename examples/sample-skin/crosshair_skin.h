// KSSampleCrosshair: a sample tool plug-in of the 3D viewer control, built
// as a tool outside the suite would be: a COM server whose registration
// adds its subkey under HKLM "Software\Orvane\Skins" ("Sample Tool", key
// "T"), so the control lists it in the Tools popup of its context menu.
// It is a skin of type 1: while active it takes the control's keys and is
// drawn over the view, a crosshair at the view's centre. Typing its key
// again, or Escape, ends it (it leaves its slot through
// IKS_OrbisPrivate::DeactivateSkin), as does IOrbis::EnableTool("T", FALSE).
#pragma once

#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "renderer/iks_graphics.h"
#include "viewer3d/iks_orbis_private.h"
#include "viewer3d/iks_skin.h"
#include "viewer3d/iox_event_sinks.h"

inline constexpr CLSID CLSID_KSSampleCrosshair = ks::GuidLiteral("{D3CCD39F-D04B-43E9-96AD-0A488E948660}");

namespace sample_skin {

class KSSampleCrosshair final : public ks::ComObject<KSSampleCrosshair, IKS_Skin, IOX_UserEventSink> {
 public:
  static constexpr LONG kType = 1;
  static constexpr int kArm = 20;  // pixels from the centre to each end

  // IKS_Skin
  HRESULT STDMETHODCALLTYPE Draw() override;
  HRESULT STDMETHODCALLTYPE Init(IUnknown* control, ISceneGraph2* sceneGraph, VARIANT_BOOL* retValue) override;
  HRESULT STDMETHODCALLTYPE GetType(LONG* type) override;
  HRESULT STDMETHODCALLTYPE GetDimension(LONG* x, LONG* y, LONG* w, LONG* h) override;
  HRESULT STDMETHODCALLTYPE Deactivate() override;

  // IOX_UserEventSink: the keys end the tool; the mouse stays the control's.
  HRESULT STDMETHODCALLTYPE OnSize(LONG, LONG, LONG, LONG, VARIANT_BOOL* res) override { return NotTaken(res); }
  HRESULT STDMETHODCALLTYPE OnLButtonDown(LONG, LONG, VARIANT_BOOL* res) override { return NotTaken(res); }
  HRESULT STDMETHODCALLTYPE OnLButtonUp(LONG, LONG, VARIANT_BOOL* res) override { return NotTaken(res); }
  HRESULT STDMETHODCALLTYPE OnLButtonDblClk(LONG, LONG, VARIANT_BOOL* res) override { return NotTaken(res); }
  HRESULT STDMETHODCALLTYPE OnRButtonDown(LONG, LONG, VARIANT_BOOL* res) override { return NotTaken(res); }
  HRESULT STDMETHODCALLTYPE OnRButtonUp(LONG, LONG, VARIANT_BOOL* res) override { return NotTaken(res); }
  HRESULT STDMETHODCALLTYPE OnMouseMove(LONG, LONG, VARIANT_BOOL* res) override { return NotTaken(res); }
  HRESULT STDMETHODCALLTYPE OnMouseMoveRay(double, double, double, double, double, double, VARIANT_BOOL* res) override {
    return NotTaken(res);
  }
  HRESULT STDMETHODCALLTYPE OnKey(LONG key, VARIANT_BOOL* res) override;

 private:
  static HRESULT NotTaken(VARIANT_BOOL* res) {
    if (!res) return E_POINTER;
    *res = VARIANT_FALSE;
    return S_OK;
  }
  // Gives the control's input back and leaves the slot.
  void End();

  // The control's private interface without a counted reference: the
  // control holds this skin in its slot and outlives it there.
  IKS_OrbisPrivate* control_ = nullptr;
  ks::ComPtr<IKSGraphics> renderer_;
};

}  // namespace sample_skin
