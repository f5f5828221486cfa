// The in-process event sinks the 3D viewer control calls: the user-input
// sinks (IOX_UserEventSink, IOX_UserEventSink2) of the component that has
// captured the control's input (IKS_OrbisPrivate::CaptureUserEvents: the
// markup graph, a host tool) and the scene-event sink (IOX_KSEventSink) that
// takes events 1 to 7 instead of the connected hosts
// (IKS_OrbisPrivate::CaptureKSEvents). Every member ends in
// `VARIANT_BOOL* res`: VARIANT_TRUE when the sink handled the event.
// Positions are in window pixels as the control's window gives them.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

struct IOX_UserEventSink : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE OnSize(LONG x, LONG y, LONG width, LONG height, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnLButtonDown(LONG x, LONG y, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnLButtonUp(LONG x, LONG y, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnLButtonDblClk(LONG x, LONG y, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnRButtonDown(LONG x, LONG y, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnRButtonUp(LONG x, LONG y, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnMouseMove(LONG x, LONG y, VARIANT_BOOL* res) = 0;
  // The pick ray under the pointer: a point and a direction in model space.
  virtual HRESULT STDMETHODCALLTYPE OnMouseMoveRay(double xs, double ys, double zs, double xd, double yd, double zd,
                                                   VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnKey(LONG key, VARIANT_BOOL* res) = 0;

 protected:
  ~IOX_UserEventSink() = default;
};
KS_DECLARE_IID(IOX_UserEventSink, "{F3C4E8F0-0234-414C-A67F-EE0A49088A45}");

struct IOX_UserEventSink2 : IUnknown {
  // The pointer rests at (x, y).
  virtual HRESULT STDMETHODCALLTYPE OnMouseNoMove(LONG x, LONG y, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnMButtonDown(LONG x, LONG y, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnMButtonUp(LONG x, LONG y, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnMouseWheel(LONG x, LONG y, VARIANT_BOOL* res) = 0;

 protected:
  ~IOX_UserEventSink2() = default;
};
KS_DECLARE_IID(IOX_UserEventSink2, "{2D5E53BD-F5C1-4E4D-A205-D75F93FF979F}");

// Each member receives the event's argument and the control (its IOrbis).
struct IOX_KSEventSink : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE OnRPick(LONG id, IDispatch* control, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnPick(LONG id, IDispatch* control, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnViewportActiveChanged(LONG vportId, IDispatch* control, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnUserDefinedCmd(LONG cmdId, IDispatch* control, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnImportModelCompleted(LONG modId, IDispatch* control, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnControlInitialized(IDispatch* control, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnMarkupComplete(IDispatch* markup, IDispatch* control, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnMarkupDelete(IDispatch* markup, IDispatch* control, VARIANT_BOOL* res) = 0;

 protected:
  ~IOX_KSEventSink() = default;
};
KS_DECLARE_IID(IOX_KSEventSink, "{EF21182F-4B08-42A3-A237-4C872C8D7843}");
