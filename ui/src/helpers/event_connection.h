// EventConnection: the connection of one of the library's event receivers
// (OrbisEventSink, PloverEventSink) to a control's dispatch events. The COM
// sink the control holds is a small object of its own that forwards each
// event to the handler and is cut off by Disconnect, so that an event the
// control still delivers after its receiver went reaches nothing.
//
//   connection_.Connect(control, ks::IidOf<_IOrbisEvents>(),
//                       [this](DISPID id, const DISPPARAMS* params) { Dispatch(id, params); });
//   connection_.Disconnect();   // also done by the destructor
#pragma once

#include <functional>

#include "platform/com/comptr.h"
#include "platform/com/connectionpoint.h"

namespace ksui {

class EventConnection {
 public:
  using Handler = std::function<void(DISPID id, const DISPPARAMS* params)>;

  EventConnection();
  ~EventConnection();
  EventConnection(const EventConnection&) = delete;
  EventConnection& operator=(const EventConnection&) = delete;

  // False when the control has no point for `events` or refuses the sink;
  // a connection made before is ended first.
  bool Connect(IUnknown* control, REFIID events, Handler handler);
  void Disconnect();
  bool IsConnected() const { return cookie_ != 0; }

 private:
  class Receiver;
  ks::ComPtr<IConnectionPoint> point_;
  ks::ComPtr<Receiver> receiver_;
  DWORD cookie_ = 0;
};

}  // namespace ksui
