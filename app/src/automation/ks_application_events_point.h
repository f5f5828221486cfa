// The connection point of the Application object's events
// (_IKSApplicationEvents): the sinks in connection order, a cookie being
// the sink's position from 1; Unadvise empties a position, which the next
// Advise takes again. The application fires its events over Sinks() by
// position (application_events.h), so a sink may disconnect while it
// hears one.
//
//   ks::ComPtr<IConnectionPoint> point;
//   container->FindConnectionPoint(DIID__IKSApplicationEvents, point.Put());
//   DWORD cookie = 0;
//   point->Advise(mySink, &cookie);           // asked for IDispatch
//
// The point lives inside its container and shares its reference count.
#pragma once

#include <vector>

#include "platform/com/comptr.h"
#include "platform/com/connectionpoint.h"
#include "platform/com/dispatch.h"

namespace kestrane {

class KSApplicationEventsPoint final : public IConnectionPoint {
 public:
  explicit KSApplicationEventsPoint(IConnectionPointContainer* container) : m_container(container) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return m_container->AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return m_container->Release(); }
  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** container) override;
  // CONNECT_E_CANNOTCONNECT for a sink without IDispatch.
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
  // CONNECT_E_NOCONNECTION for a cookie no sink holds.
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
  // The connected sinks in order, their cookies with them.
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** connections) override;

  // Null entries are positions a sink left.
  const std::vector<ks::ComPtr<IDispatch>>& Sinks() const { return m_sinks; }
  // Events are being fired to Sinks() (nested firings count): a sink that
  // leaves in between is let go when the outermost firing ends.
  void Firing(bool started);
  // Lets every sink go (the application is ending).
  void Clear();

 private:
  IConnectionPointContainer* m_container;  // the owner; not counted
  std::vector<ks::ComPtr<IDispatch>> m_sinks;
  int m_firing = 0;
  std::vector<ks::ComPtr<IDispatch>> m_leaving;  // sinks that left during a firing
};

}  // namespace kestrane
