// Ready connection points for a server's event interfaces.
//
//   struct _ICalculatorEvents : IDispatch {};            // a dispinterface
//   KS_DECLARE_IID(_ICalculatorEvents, "{...}");
//
//   class Calculator : public ks::ComObject<Calculator, ks::Dual<ICalculator>,
//                                           ks::ConnectionPointContainerImpl> {
//    public:
//     Calculator() : events_(AddConnectionPoint(ks::IidOf<_ICalculatorEvents>())) {}
//     void OnDone(LONG v) { events_.FireDispatch(1, {ks::Variant(v)}); }
//    private:
//     ks::ConnectionPoint& events_;
//   };
//
// Two ways to keep the sinks (ks::SinkSlots, chosen per point):
// - kSequentialCookies (the default): sinks are called in the order they
//   connected; cookies start at 1 and are never reused by one point. Firing
//   works on a snapshot, so a sink may Advise or Unadvise (itself or
//   another) during a fire; a sink unadvised before its turn is skipped.
//   FireDispatch passes locale 0 and returns the first failing Invoke;
//   after StopAtFirstFailingSink(true) that failure also ends the fire (the
//   later sinks hear nothing of that event).
// - kReusedSlots: the sinks sit in an array of slots and the cookie is the
//   1-based slot number; Unadvise empties a slot without moving the others
//   and Advise fills the first empty slot before the array grows. A fire
//   takes the number of slots at its start and calls the occupied ones in
//   slot order (a sink connected during the pass waits for the next one).
//   FireDispatch passes LOCALE_USER_DEFAULT, gives every sink fresh copies
//   of the arguments (kept until the pass ends; a string that cannot be
//   copied travels as VT_ERROR E_OUTOFMEMORY), and returns the scode of
//   the last sink's result when that is VT_ERROR, S_OK otherwise.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/com/comptr.h"
#include "platform/com/connectionpoint.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace ks {

enum class SinkSlots { kSequentialCookies, kReusedSlots };

// One event interface of a source object. It lives inside its container
// and shares the container's reference count.
class ConnectionPoint final : public IConnectionPoint {
 public:
  ConnectionPoint(IConnectionPointContainer* container, REFIID events,
                  SinkSlots slots = SinkSlots::kSequentialCookies);
  ~ConnectionPoint();
  ConnectionPoint(const ConnectionPoint&) = delete;
  ConnectionPoint& operator=(const ConnectionPoint&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** container) override;
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** out) override;

  const IID& Events() const { return events_; }
  bool HasSinks() const;
  // kSequentialCookies only: whether a failing Invoke ends FireDispatch.
  void StopAtFirstFailingSink(bool stop) { stopAtFailure_ = stop; }
  // Calls fn with each sink's event interface (as IUnknown*; cast it to the
  // events type), in connection order.
  void ForEachSink(const std::function<void(IUnknown* sink)>& fn);
  // Invokes the dispatch event id on every sink (DISPATCH_METHOD) with args
  // in natural order; the result is told above, by kind of point. With
  // kReusedSlots the event interface must be a dispinterface.
  HRESULT FireDispatch(DISPID id, std::initializer_list<Variant> args = {});
  HRESULT FireDispatch(DISPID id, const std::vector<Variant>& args);

 private:
  struct Sink {
    DWORD cookie;
    ComPtr<IUnknown> itf;  // the sink queried for the event interface; null: an empty slot
  };
  bool IsConnected(DWORD cookie) const;
  HRESULT FireToSlots(DISPID id, const Variant* args, size_t count);

  IConnectionPointContainer* container_;  // owner; not AddRef'd
  IID events_;
  SinkSlots slots_;
  std::vector<Sink> sinks_;
  DWORD nextCookie_ = 1;
  bool stopAtFailure_ = false;
};

// IConnectionPointContainer for ks::ComObject: the object adds its points
// (usually in its constructor) and the container answers for them.
class ConnectionPointContainerImpl : public IConnectionPointContainer {
 public:
  using Interface = IConnectionPointContainer;

  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** out) override;
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** out) override;

 protected:
  ConnectionPointContainerImpl() = default;
  ~ConnectionPointContainerImpl() = default;
  ConnectionPoint& AddConnectionPoint(REFIID events, SinkSlots slots = SinkSlots::kSequentialCookies);
  // Null when there is no point for events.
  ConnectionPoint* FindPoint(REFIID events);

 private:
  std::vector<std::unique_ptr<ConnectionPoint>> points_;
};

}  // namespace ks
