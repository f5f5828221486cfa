/*
 * Turns the control's numbered events into virtual calls: Advise gives the connection a callback
 * bound to this object, and Dispatch reads the arguments by position and picks the handler. The
 * control reference is stored only once the connection stands, and Unadvise clears both, so a
 * failed Advise leaves the sink with neither.
 */
#include "ui/src/helpers/plover_event_sink.h"

#include "ui/src/helpers/event_arguments.h"

namespace ksui {

PloverEventSink::PloverEventSink() = default;

// A derived class's part is already destroyed here, so an event arriving during the disconnect
// would reach the empty base handlers, not the overrides.
PloverEventSink::~PloverEventSink() { Unadvise(); }

bool PloverEventSink::Advise(IPlover* control) {
  Unadvise();
  if (!connection_.Connect(control, ks::IidOf<_IPloverEvents>(),
                           [this](DISPID id, const DISPPARAMS* params) { Dispatch(id, params); }))
    return false;
  control_ = control;
  return true;
}

void PloverEventSink::Unadvise() {
  connection_.Disconnect();
  control_.Reset();
}

void PloverEventSink::Dispatch(DISPID id, const DISPPARAMS* params) {
  EventArguments a(params);
  switch (id) {
    case kPloverEventMarkupCreateComplete: OnMarkupCreateComplete(a.Long(0)); break;
    case kPloverEventMarkupSelectionChange: OnMarkupSelectionChange(a.Long(0)); break;
    case kPloverEventRClickOnMarkup: OnRClickOnMarkup(a.Long(0), a.Long(1), a.Long(2)); break;
    case kPloverEventMarkupDeleted: OnMarkupDeleted(a.Long(0)); break;
    case kPloverEventUpdateMarkup: OnUpdateMarkup(a.Long(0)); break;
    case kPloverEventDrawingAdded: OnDrawingAdded(a.Long(0)); break;
    case kPloverEventDrawingSelectionChange: OnDrawingSelectionChange(a.Long(0)); break;
    case kPloverEventRClickOnDrawing: OnRClickOnDrawing(a.Long(0), a.Long(1), a.Long(2)); break;
    case kPloverEventDrawingDeleted: OnDrawingDeleted(a.Long(0)); break;
    case kPloverEventDrawingRenamed: OnDrawingRenamed(a.Long(0), a.String(1)); break;
    case kPloverEventUpdateDrawing: OnUpdateDrawing(a.Long(0)); break;
    default: break;
  }
}

}  // namespace ksui
