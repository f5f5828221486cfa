/*
 * Receives the 3D control's events through one connection and turns each event id into a virtual
 * call. Advise gives the connection a callback that enters Dispatch, which unpacks the arguments
 * by position and calls the handler a derived class may have replaced. The connection and the
 * control reference are set and dropped together: Unadvise ends both, and Advise starts with it so
 * that one sink serves at most one control.
 */
#include "ui/src/helpers/orbis_event_sink.h"

#include "ui/src/helpers/event_arguments.h"

namespace ksui {

OrbisEventSink::OrbisEventSink() = default;

// The callback holds a raw pointer to this object, so the connection has to end before the members
// go. By now the derived part is already destroyed, and an event arriving here would reach only
// the empty base handlers.
OrbisEventSink::~OrbisEventSink() { Unadvise(); }

bool OrbisEventSink::Advise(IOrbis* control) {
  // Runs before the new connection is tried, so a failed Advise leaves the sink disconnected from
  // its former control too.
  Unadvise();
  if (!connection_.Connect(control, ks::IidOf<_IOrbisEvents>(),
                           [this](DISPID id, const DISPPARAMS* params) { Dispatch(id, params); }))
    return false;
  // Kept only after the connection succeeded; after a failure Control() returns null.
  control_ = control;
  return true;
}

void OrbisEventSink::Unadvise() {
  // The connection is ended while the reference to the control is still held.
  connection_.Disconnect();
  control_.Reset();
}

// A new event needs both a virtual handler in the class and a case here. Index 0 is the handler's
// first parameter, and each accessor has to match the type the handler declares.
void OrbisEventSink::Dispatch(DISPID id, const DISPPARAMS* params) {
  EventArguments a(params);
  switch (id) {
    case kOrbisEventPick: OnPick(a.Long(0)); break;
    case kOrbisEventViewportActiveChanged: OnViewportActiveChanged(a.Long(0)); break;
    case kOrbisEventUserDefinedCmd: OnUserDefinedCmd(a.Long(0)); break;
    case kOrbisEventImportModelCompleted: OnImportModelCompleted(a.Long(0)); break;
    case kOrbisEventControlInitialized: OnControlInitialized(); break;
    // Completion and deletion pass the markup as an object, while the right-click and update
    // events for markups pass a LONG.
    case kOrbisEventMarkupComplete: OnMarkupComplete(a.Object(0)); break;
    case kOrbisEventMarkupDelete: OnMarkupDelete(a.Object(0)); break;
    case kOrbisEventMouseAction: OnMouseAction(a.String(0)); break;
    case kOrbisEventControlUnload: OnControlUnload(); break;
    case kOrbisEventError: OnError(a.Long(0), a.String(1)); break;
    case kOrbisEventMessage: OnMessage(a.Long(0), a.String(1)); break;
    // The second argument is passed as a pointer, so a handler can write its answer back to the
    // control; the flag of OnHilightedPart is passed by value.
    case kOrbisEventBeforeNavigate: OnBeforeNavigate(a.String(0), a.BoolOut(1)); break;
    case kOrbisEventNavigateComplete: OnNavigateComplete(a.String(0)); break;
    case kOrbisEventRClickOnPart: OnRClickOnPart(a.Long(0)); break;
    case kOrbisEventRClickOnMarkup: OnRClickOnMarkup(a.Long(0)); break;
    case kOrbisEventRClick: OnRClick(); break;
    case kOrbisEventRClickOnReferenceFrame: OnRClickOnReferenceFrame(a.Long(0)); break;
    case kOrbisEventActiveFrameChanged: OnActiveFrameChanged(a.Long(0), a.Long(1)); break;
    case kOrbisEventFrameRemovedFromScene: OnFrameRemovedFromScene(a.Long(0)); break;
    case kOrbisEventUpdatePart: OnUpdatePart(a.Long(0)); break;
    case kOrbisEventUpdateMarkup: OnUpdateMarkup(a.Long(0)); break;
    case kOrbisEventRClickOnXSection: OnRClickOnXSection(); break;
    case kOrbisEventRClickOnRuler: OnRClickOnRuler(); break;
    case kOrbisEventRClickOnPartElement: OnRClickOnPartElement(a.String(0), a.Long(1)); break;
    case kOrbisEventUpdatePartElement: OnUpdatePartElement(a.String(0), a.Long(1)); break;
    case kOrbisEventUpdatePMI: OnUpdatePMI(a.Long(0)); break;
    case kOrbisEventUpdateAnnotationPlane: OnUpdateAnnotationPlane(a.Long(0)); break;
    case kOrbisEventRClickOnAnnotationPlane: OnRClickOnAnnotationPlane(a.Long(0)); break;
    case kOrbisEventRClickOnAnnotation: OnRClickOnAnnotation(a.Long(0)); break;
    case kOrbisEventFrameAddedToScene: OnFrameAddedToScene(a.Long(0)); break;
    case kOrbisEventReferenceFrameChanged: OnReferenceFrameChanged(a.Long(0)); break;
    case kOrbisEventPartTransformed: OnPartTransformed(a.Long(0), a.String(1), a.Float(2)); break;
    case kOrbisEventViewCameraChanged: OnViewCameraChanged(a.Long(0)); break;
    case kOrbisEventViewGeoStateChanged: OnViewGeoStateChanged(a.Long(0)); break;
    case kOrbisEventViewXSectionChanged: OnViewXSectionChanged(a.Long(0)); break;
    case kOrbisEventViewCameraAdded: OnViewCameraAdded(a.Long(0)); break;
    case kOrbisEventViewGeoStateAdded: OnViewGeoStateAdded(a.Long(0)); break;
    case kOrbisEventViewXSectionAdded: OnViewXSectionAdded(a.Long(0)); break;
    case kOrbisEventViewCameraRemoved: OnViewCameraRemoved(a.Long(0)); break;
    case kOrbisEventViewGeoStateRemoved: OnViewGeoStateRemoved(a.Long(0)); break;
    case kOrbisEventViewXSectionRemoved: OnViewXSectionRemoved(a.Long(0)); break;
    case kOrbisEventKSNodeRemoved: OnKSNodeRemoved(a.String(0), a.Long(1)); break;
    case kOrbisEventViewRemoved: OnViewRemoved(a.Long(0)); break;
    case kOrbisEventHilightedPart: OnHilightedPart(a.String(0), a.Long(1), a.Bool(2)); break;
    case kOrbisEventUpdateTreeViews: OnUpdateTreeViews(); break;
    // An id without a case is ignored, so an event this class does not know does no harm.
    default: break;
  }
}

}  // namespace ksui
