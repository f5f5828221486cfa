#include "examples/sample-skin/crosshair_skin.h"

#include "viewer3d/iorbis.h"

namespace sample_skin {

HRESULT KSSampleCrosshair::Init(IUnknown* control, ISceneGraph2*, VARIANT_BOOL* retValue) {
  if (!retValue) return E_POINTER;
  *retValue = VARIANT_FALSE;
  ks::ComPtr<IKS_OrbisPrivate> inner;
  ks::ComPtr<IOrbis> orbis;
  ks::ComPtr<IDispatch> graphics;
  if (!control || FAILED(control->QueryInterface(ks::IidOf<IKS_OrbisPrivate>(), inner.PutVoid())) ||
      FAILED(control->QueryInterface(IID_IOrbis, orbis.PutVoid())))
    return S_OK;
  control_ = inner.Get();  // no count kept: see control_
  // Without a renderer there is nothing to draw; the tool still runs.
  if (SUCCEEDED(orbis->get_KSGraphics(graphics.Put())) && graphics)
    graphics->QueryInterface(IID_IKSGraphics, renderer_.PutVoid());
  *retValue = VARIANT_TRUE;
  return S_OK;
}

HRESULT KSSampleCrosshair::Draw() {
  if (!renderer_) return S_OK;
  IKSGraphics& r = *renderer_.Get();
  LONG width = 0, height = 0;
  r.GetViewportWidth(&width);
  r.GetViewportHeight(&height);
  const float cx = static_cast<float>(width / 2), cy = static_cast<float>(height / 2);
  r.EnableScreenSpace(VARIANT_FALSE);
  // Plain lines over whatever the frame left bound (the control brackets
  // the drawing with its attribute stack).
  r.DisableRenderState(KSG_LIGHTING);
  r.DisableRenderState(KSG_DEPTH_TEST);
  r.DisableRenderState(KSG_TEXTURE_2D);
  r.DisableRenderState(KSG_BLEND);
  r.DisableRenderState(KSG_COLOR_LOGIC_OP);
  r.SetColor(1.0f, 0.0f, 0.0f, 1.0f);
  r.SetLineWidth(2.0f);
  r.BeginPrimitives(KSG_LINES);
  r.AddVertex(cx - kArm, cy, -1.0f);
  r.AddVertex(cx + kArm, cy, -1.0f);
  r.AddVertex(cx, cy - kArm, -1.0f);
  r.AddVertex(cx, cy + kArm, -1.0f);
  r.EndPrimitives();
  r.DisableScreenSpace();
  return S_OK;
}

HRESULT KSSampleCrosshair::GetType(LONG* type) {
  if (!type) return E_POINTER;
  *type = kType;
  return S_OK;
}

// The crosshair's square, centred on the view.
HRESULT KSSampleCrosshair::GetDimension(LONG* x, LONG* y, LONG* w, LONG* h) {
  if (!x || !y || !w || !h) return E_POINTER;
  *x = *y = 0;
  *w = *h = 2 * kArm + 2;
  return S_OK;
}

HRESULT KSSampleCrosshair::Deactivate() {
  End();
  return S_OK;
}

HRESULT KSSampleCrosshair::OnKey(LONG key, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  if (key == 27 || key == u'T' || key == u't') {
    End();
    *res = VARIANT_TRUE;
  }
  return S_OK;
}

void KSSampleCrosshair::End() {
  renderer_.Reset();
  IKS_OrbisPrivate* control = control_;
  control_ = nullptr;
  if (!control) return;
  control->CaptureUserEvents(nullptr);
  control->CaptureSpecialEvents(VARIANT_FALSE);
  control->DeactivateSkin(kType);  // the last thing: the slot may hold the last reference
}

}  // namespace sample_skin
