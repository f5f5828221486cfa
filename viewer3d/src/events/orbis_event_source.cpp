// The control's events: gating, the captured scene-event sink, and the
// arguments of each event as its sinks receive them.
#include "viewer3d/src/events/orbis_event_source.h"

#include "platform/com/variant.h"

namespace orbis3d {

namespace {

// Turns each Fire_ call into either one direct call on the captured sink or a FireDispatch on the
// connection point, with the arguments packed as variants. Where an event has a gate, it comes
// first: the scene state asked from the host, or one of three switches. A held-back event returns
// S_OK before any side effect, so a caller cannot tell it from a delivered one. The first seven
// events then look at captured_, and the rest go straight to the point. Null strings reach the
// hosts as empty text.
ks::Variant EventText(const OLECHAR* text) { return ks::Variant(text ? text : u""); }

// An in/out VARIANT_BOOL the sinks write through.
ks::Variant EventFlagByReference(VARIANT_BOOL* flag) {
  // The variant carries the caller's pointer, not a value, so the flag must stay alive until the
  // dispatch has returned.
  ks::Variant v;
  v.vt = VT_BOOL | VT_BYREF;
  v.pboolVal = flag;
  return v;
}

}  // namespace

OrbisEventSource::OrbisEventSource(ks::ConnectionPoint& point, OrbisEventHost& host) : point_(point), host_(host) {}

HRESULT OrbisEventSource::CaptureKSEvents(IUnknown* sink) {
  if (!sink) {
    captured_.Reset();
    return S_OK;
  }
  ks::ComPtr<IOX_KSEventSink> typed;
  // The query writes into a local, so a refused object leaves captured_ untouched. A success code
  // without a pointer is refused as well.
  if (FAILED(sink->QueryInterface(ks::IidOf<IOX_KSEventSink>(), typed.PutVoid())) || !typed) return E_INVALIDARG;
  captured_ = std::move(typed);
  return S_OK;
}

// The order of the two reads matters for a host that answers from OrbisLoadFlags. Read the other
// way round, a load starting in between could show loading false and then scene ready still true,
// and the event would slip out.
bool OrbisEventSource::Interactive() { return host_.SceneReady() && !host_.LoadRunning(); }

HRESULT OrbisEventSource::Fire_Pick(LONG id) {
  if (!Interactive()) return S_OK;
  // The local pointer holds its own reference, so the sink outlives this call even if its handler
  // calls CaptureKSEvents and replaces captured_.
  if (ks::ComPtr<IOX_KSEventSink> sink = captured_) {
    VARIANT_BOOL handled = VARIANT_FALSE;
    // The signature asks for handled, but neither its value nor the call's result is read. A
    // captured sink takes the event away from the hosts whatever it answers.
    sink->OnPick(id, host_.EventControl(), &handled);
    return S_OK;
  }
  return point_.FireDispatch(kOrbisEventPick, {ks::Variant(id)});
}

// Takes the same route as Fire_Pick: gate, captured sink, then hosts. One call never reaches both
// the captured sink and the hosts.
HRESULT OrbisEventSource::Fire_ViewportActiveChanged(LONG vportId) {
  if (!Interactive()) return S_OK;
  if (ks::ComPtr<IOX_KSEventSink> sink = captured_) {
    VARIANT_BOOL handled = VARIANT_FALSE;
    sink->OnViewportActiveChanged(vportId, host_.EventControl(), &handled);
    return S_OK;
  }
  return point_.FireDispatch(kOrbisEventViewportActiveChanged, {ks::Variant(vportId)});
}

HRESULT OrbisEventSource::Fire_UserDefinedCmd(LONG cmdId) {
  if (!Interactive()) return S_OK;
  if (ks::ComPtr<IOX_KSEventSink> sink = captured_) {
    VARIANT_BOOL handled = VARIANT_FALSE;
    sink->OnUserDefinedCmd(cmdId, host_.EventControl(), &handled);
    return S_OK;
  }
  return point_.FireDispatch(kOrbisEventUserDefinedCmd, {ks::Variant(cmdId)});
}

HRESULT OrbisEventSource::Fire_ImportModelCompleted(LONG modId) {
  // Tests scene ready alone rather than Interactive(), so the event still goes out while the host
  // reports a running load.
  if (!host_.SceneReady()) return S_OK;
  // Pick results are dropped before anyone is told, so a handler that asks for them does not see
  // those from before the import. This also happens when nobody listens.
  host_.ClearPickResults();
  if (ks::ComPtr<IOX_KSEventSink> sink = captured_) {
    VARIANT_BOOL handled = VARIANT_FALSE;
    sink->OnImportModelCompleted(modId, host_.EventControl(), &handled);
    return S_OK;
  }
  return point_.FireDispatch(kOrbisEventImportModelCompleted, {ks::Variant(modId)});
}

// Like the import event, this does not wait for LoadRunning to turn false, but it leaves the pick
// results alone.
HRESULT OrbisEventSource::Fire_ControlInitialized() {
  if (!host_.SceneReady()) return S_OK;
  if (ks::ComPtr<IOX_KSEventSink> sink = captured_) {
    VARIANT_BOOL handled = VARIANT_FALSE;
    sink->OnControlInitialized(host_.EventControl(), &handled);
    return S_OK;
  }
  return point_.FireDispatch(kOrbisEventControlInitialized);
}

HRESULT OrbisEventSource::Fire_MarkupComplete(IDispatch* markup) {
  if (!Interactive()) return S_OK;
  // Stands after the gate on purpose: a held-back event leaves the pick results as they were.
  host_.ClearPickResults();
  if (ks::ComPtr<IOX_KSEventSink> sink = captured_) {
    VARIANT_BOOL handled = VARIANT_FALSE;
    sink->OnMarkupComplete(markup, host_.EventControl(), &handled);
    return S_OK;
  }
  return point_.FireDispatch(kOrbisEventMarkupComplete, {ks::Variant(markup)});
}

HRESULT OrbisEventSource::Fire_MarkupDelete(IDispatch* markup) {
  if (!Interactive()) return S_OK;
  // Clears before the sink runs, so picks made by the handler itself are not wiped afterwards.
  host_.ClearPickResults();
  if (ks::ComPtr<IOX_KSEventSink> sink = captured_) {
    VARIANT_BOOL handled = VARIANT_FALSE;
    sink->OnMarkupDelete(markup, host_.EventControl(), &handled);
    return S_OK;
  }
  return point_.FireDispatch(kOrbisEventMarkupDelete, {ks::Variant(markup)});
}

HRESULT OrbisEventSource::Fire_MouseAction(const OLECHAR* mouseButton) {
  if (!Interactive()) return S_OK;
  // The null test must come first, because a string view cannot be built from a null pointer. Only
  // this exact text clears the pick results; any other action leaves them alone.
  if (mouseButton && ks::wstring_view(mouseButton) == u"MARKUP_ABORTED") host_.ClearPickResults();
  return point_.FireDispatch(kOrbisEventMouseAction, {EventText(mouseButton)});
}

HRESULT OrbisEventSource::Fire_ControlUnload() { return point_.FireDispatch(kOrbisEventControlUnload); }

// Depends on the switch and not on the scene, so an error raised before the scene is ready still
// reaches the hosts.
HRESULT OrbisEventSource::Fire_Error(LONG msgId, const OLECHAR* errorDesc) {
  if (!errorEvents_) return S_OK;
  return point_.FireDispatch(kOrbisEventError, {ks::Variant(msgId), EventText(errorDesc)});
}

HRESULT OrbisEventSource::Fire_Message(LONG msgId, const OLECHAR* messageText) {
  if (!messageEvents_) return S_OK;
  return point_.FireDispatch(kOrbisEventMessage, {ks::Variant(msgId), EventText(messageText)});
}

HRESULT OrbisEventSource::Fire_BeforeNavigate(const OLECHAR* url, VARIANT_BOOL* cancel) {
  // Gives sinks a valid place to write when the caller passes no cancel flag; what they write
  // there is dropped. A caller's own flag is passed with its current value, so it must be
  // initialised before the call.
  VARIANT_BOOL local = VARIANT_FALSE;
  return point_.FireDispatch(kOrbisEventBeforeNavigate, {EventText(url), EventFlagByReference(cancel ? cancel : &local)});
}

HRESULT OrbisEventSource::Fire_NavigateComplete(const OLECHAR* url) {
  return point_.FireDispatch(kOrbisEventNavigateComplete, {EventText(url)});
}

// The switch is the whole gate for this family. Scene state is not asked, so right-click events
// can go out during a load.
HRESULT OrbisEventSource::Fire_RClickOnPart(LONG objId) {
  if (!rclickEvents_) return S_OK;
  return point_.FireDispatch(kOrbisEventRClickOnPart, {ks::Variant(objId)});
}

HRESULT OrbisEventSource::Fire_RClickOnMarkup(LONG mkId) {
  if (!rclickEvents_) return S_OK;
  return point_.FireDispatch(kOrbisEventRClickOnMarkup, {ks::Variant(mkId)});
}

HRESULT OrbisEventSource::Fire_RClick() {
  if (!rclickEvents_) return S_OK;
  return point_.FireDispatch(kOrbisEventRClick);
}

HRESULT OrbisEventSource::Fire_RClickOnReferenceFrame(LONG objId) {
  if (!rclickEvents_) return S_OK;
  return point_.FireDispatch(kOrbisEventRClickOnReferenceFrame, {ks::Variant(objId)});
}

HRESULT OrbisEventSource::Fire_ActiveFrameChanged(LONG frameId, LONG oldFrameId) {
  // Arguments are listed in declared order and the point reverses them for Invoke: for frames 7
  // (new) and 3 (old), the sink's argument array starts with 3.
  return point_.FireDispatch(kOrbisEventActiveFrameChanged, {ks::Variant(frameId), ks::Variant(oldFrameId)});
}

HRESULT OrbisEventSource::Fire_FrameRemovedFromScene(LONG objId) {
  return point_.FireDispatch(kOrbisEventFrameRemovedFromScene, {ks::Variant(objId)});
}

// Ungated, as are the other Update events below: a caller that must stay quiet during a load has
// to check that itself.
HRESULT OrbisEventSource::Fire_UpdatePart(LONG objId) {
  return point_.FireDispatch(kOrbisEventUpdatePart, {ks::Variant(objId)});
}

HRESULT OrbisEventSource::Fire_UpdateMarkup(LONG mkpId) {
  return point_.FireDispatch(kOrbisEventUpdateMarkup, {ks::Variant(mkpId)});
}

HRESULT OrbisEventSource::Fire_RClickOnXSection() { return point_.FireDispatch(kOrbisEventRClickOnXSection); }

HRESULT OrbisEventSource::Fire_RClickOnRuler() { return point_.FireDispatch(kOrbisEventRClickOnRuler); }

HRESULT OrbisEventSource::Fire_RClickOnPartElement(const OLECHAR* instanceGuid, LONG elementId) {
  if (!rclickEvents_) return S_OK;
  // A part element is named by two values together, the instance text and the element number, and
  // both travel in that order.
  return point_.FireDispatch(kOrbisEventRClickOnPartElement, {EventText(instanceGuid), ks::Variant(elementId)});
}

HRESULT OrbisEventSource::Fire_UpdatePartElement(const OLECHAR* instanceGuid, LONG elementId) {
  return point_.FireDispatch(kOrbisEventUpdatePartElement, {EventText(instanceGuid), ks::Variant(elementId)});
}

HRESULT OrbisEventSource::Fire_UpdatePMI(LONG id) {
  return point_.FireDispatch(kOrbisEventUpdatePMI, {ks::Variant(id)});
}

HRESULT OrbisEventSource::Fire_UpdateAnnotationPlane(LONG id) {
  return point_.FireDispatch(kOrbisEventUpdateAnnotationPlane, {ks::Variant(id)});
}

HRESULT OrbisEventSource::Fire_RClickOnAnnotationPlane(LONG id) {
  if (!rclickEvents_) return S_OK;
  return point_.FireDispatch(kOrbisEventRClickOnAnnotationPlane, {ks::Variant(id)});
}

HRESULT OrbisEventSource::Fire_RClickOnAnnotation(LONG id) {
  if (!rclickEvents_) return S_OK;
  return point_.FireDispatch(kOrbisEventRClickOnAnnotation, {ks::Variant(id)});
}

// Goes to the connected hosts even while a scene-event sink is captured, since captured_ is not
// consulted here.
HRESULT OrbisEventSource::Fire_FrameAddedToScene(LONG frameId) {
  return point_.FireDispatch(kOrbisEventFrameAddedToScene, {ks::Variant(frameId)});
}

HRESULT OrbisEventSource::Fire_ReferenceFrameChanged(LONG frameId) {
  return point_.FireDispatch(kOrbisEventReferenceFrameChanged, {ks::Variant(frameId)});
}

HRESULT OrbisEventSource::Fire_PartTransformed(LONG partId, const OLECHAR* movement, float value) {
  // Held back during a load, unlike the frame events above and the view events below.
  if (!Interactive()) return S_OK;
  return point_.FireDispatch(kOrbisEventPartTransformed, {ks::Variant(partId), EventText(movement), ks::Variant(value)});
}

// The nine camera, geometry-state and section events from here on share one form: no gate, the
// view id as sole argument, and the point's result handed back unchanged.
HRESULT OrbisEventSource::Fire_ViewCameraChanged(LONG viewId) {
  return point_.FireDispatch(kOrbisEventViewCameraChanged, {ks::Variant(viewId)});
}

HRESULT OrbisEventSource::Fire_ViewGeoStateChanged(LONG viewId) {
  return point_.FireDispatch(kOrbisEventViewGeoStateChanged, {ks::Variant(viewId)});
}

HRESULT OrbisEventSource::Fire_ViewXSectionChanged(LONG viewId) {
  return point_.FireDispatch(kOrbisEventViewXSectionChanged, {ks::Variant(viewId)});
}

HRESULT OrbisEventSource::Fire_ViewCameraAdded(LONG viewId) {
  return point_.FireDispatch(kOrbisEventViewCameraAdded, {ks::Variant(viewId)});
}

HRESULT OrbisEventSource::Fire_ViewGeoStateAdded(LONG viewId) {
  return point_.FireDispatch(kOrbisEventViewGeoStateAdded, {ks::Variant(viewId)});
}

HRESULT OrbisEventSource::Fire_ViewXSectionAdded(LONG viewId) {
  return point_.FireDispatch(kOrbisEventViewXSectionAdded, {ks::Variant(viewId)});
}

HRESULT OrbisEventSource::Fire_ViewCameraRemoved(LONG viewId) {
  return point_.FireDispatch(kOrbisEventViewCameraRemoved, {ks::Variant(viewId)});
}

HRESULT OrbisEventSource::Fire_ViewGeoStateRemoved(LONG viewId) {
  return point_.FireDispatch(kOrbisEventViewGeoStateRemoved, {ks::Variant(viewId)});
}

HRESULT OrbisEventSource::Fire_ViewXSectionRemoved(LONG viewId) {
  return point_.FireDispatch(kOrbisEventViewXSectionRemoved, {ks::Variant(viewId)});
}

// A null instance text still produces two arguments, the first one empty, so the argument count
// sinks see stays fixed.
HRESULT OrbisEventSource::Fire_KSNodeRemoved(const OLECHAR* instanceGuid, LONG elementId) {
  return point_.FireDispatch(kOrbisEventKSNodeRemoved, {EventText(instanceGuid), ks::Variant(elementId)});
}

HRESULT OrbisEventSource::Fire_ViewRemoved(LONG viewId) {
  return point_.FireDispatch(kOrbisEventViewRemoved, {ks::Variant(viewId)});
}

HRESULT OrbisEventSource::Fire_HilightedPart(const OLECHAR* instanceGuid, LONG elementId, VARIANT_BOOL flag) {
  // The flag travels by value here, unlike the cancel flag of Fire_BeforeNavigate, so a sink
  // cannot change it for the caller.
  return point_.FireDispatch(kOrbisEventHilightedPart,
                             {EventText(instanceGuid), ks::Variant(elementId), ks::Variant(flag)});
}

HRESULT OrbisEventSource::Fire_UpdateTreeViews() { return point_.FireDispatch(kOrbisEventUpdateTreeViews); }

}  // namespace orbis3d
