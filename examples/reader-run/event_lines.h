// reader-run's sinks: the reader control's events and those of the
// Application object it hosts, each printed as "event NAME ARG..." (texts
// as they are, Booleans 1 or 0). The command bars' update events, which
// come by the dozen on every idle turn, are not printed. A command id
// "taken" is claimed by the Application sink in CommandBarBeforeExecute.
//
//   reader_run::EventLines lines;
//   lines.Connect(reader, application);
//   lines.Take(57601);
#pragma once

#include <vector>

#include "platform/com/comptr.h"
#include "platform/com/dispatch.h"

namespace reader_run {

class EventLines {
 public:
  EventLines();
  ~EventLines();
  EventLines(const EventLines&) = delete;
  EventLines& operator=(const EventLines&) = delete;

  // False when either source has no such connection point.
  bool ConnectReader(IUnknown* reader);
  bool ConnectApplication(IUnknown* application);
  void Take(LONG commandId);
  void Disconnect();

 private:
  class Sink;
  ks::ComPtr<Sink> reader_, application_;
};

}  // namespace reader_run
