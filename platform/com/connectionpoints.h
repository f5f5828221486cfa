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
// Sinks are called in the order they connected. Firing works on a snapshot,
// so a sink may Advise or Unadvise (itself or another) during a fire; a sink
// unadvised before its turn is skipped. Cookies start at 1 and are never
// reused by one point.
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

// One event interface of a source object. It lives inside its container
// and shares the container's reference count.
class ConnectionPoint final : public IConnectionPoint {
 public:
  ConnectionPoint(IConnectionPointContainer* container, REFIID events);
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
  bool HasSinks() const { return !sinks_.empty(); }
  // Calls fn with each sink's event interface (as IUnknown*; cast it to the
  // events type), in connection order.
  void ForEachSink(const std::function<void(IUnknown* sink)>& fn);
  // Invokes the dispatch event id on every sink (DISPATCH_METHOD) with args
  // in natural order; returns the first failure, S_OK otherwise.
  HRESULT FireDispatch(DISPID id, std::initializer_list<Variant> args = {});
  HRESULT FireDispatch(DISPID id, const std::vector<Variant>& args);

 private:
  struct Sink {
    DWORD cookie;
    ComPtr<IUnknown> itf;  // the sink queried for the event interface
  };
  bool IsConnected(DWORD cookie) const;

  IConnectionPointContainer* container_;  // owner; not AddRef'd
  IID events_;
  std::vector<Sink> sinks_;
  DWORD nextCookie_ = 1;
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
  ConnectionPoint& AddConnectionPoint(REFIID events);
  // Null when there is no point for events.
  ConnectionPoint* FindPoint(REFIID events);

 private:
  std::vector<std::unique_ptr<ConnectionPoint>> points_;
};

}  // namespace ks
