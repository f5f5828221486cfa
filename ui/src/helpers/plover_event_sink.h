// PloverEventSink: the library's receiver of the 2D control's events
// (_IPloverEvents) that the 2D trees follow: one virtual handler per event,
// each doing nothing unless a derived class replaces it; the control's
// other events are received and dropped. Advise connects it to a control
// (keeping a reference to it), Unadvise disconnects it; a second Advise
// moves it.
//
//   class Tree : public ksui::PloverEventSink {
//     void OnMarkupDeleted(LONG id) override { ... }
//   };
//   tree.Advise(plover);   // events arrive while connected
//   tree.Unadvise();       // also done by the destructor
//
// The control holds a sink of its own that is cut off by Unadvise
// (EventConnection), so an event it delivers later reaches nothing.
#pragma once

#include "platform/com/comptr.h"
#include "ui/src/helpers/event_connection.h"
#include "viewer2d/iplover.h"

namespace ksui {

class PloverEventSink {
 public:
  PloverEventSink();
  virtual ~PloverEventSink();
  PloverEventSink(const PloverEventSink&) = delete;
  PloverEventSink& operator=(const PloverEventSink&) = delete;

  // False when the control has no point for its events or refuses the sink.
  bool Advise(IPlover* control);
  void Unadvise();
  bool IsAdvised() const { return connection_.IsConnected(); }

  virtual void OnMarkupCreateComplete(LONG) {}
  virtual void OnMarkupSelectionChange(LONG) {}
  virtual void OnRClickOnMarkup(LONG, LONG, LONG) {}
  virtual void OnMarkupDeleted(LONG) {}
  virtual void OnUpdateMarkup(LONG) {}
  virtual void OnDrawingAdded(LONG) {}
  virtual void OnDrawingSelectionChange(LONG) {}
  virtual void OnRClickOnDrawing(LONG, LONG, LONG) {}
  virtual void OnDrawingDeleted(LONG) {}
  virtual void OnDrawingRenamed(LONG, BSTR) {}
  virtual void OnUpdateDrawing(LONG) {}

  // Hands one event, as the control invokes it, to its handler.
  void Dispatch(DISPID id, const DISPPARAMS* params);

 private:
  ks::ComPtr<IPlover> control_;
  EventConnection connection_;
};

}  // namespace ksui
