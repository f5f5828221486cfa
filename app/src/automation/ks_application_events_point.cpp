/*
 * Keeps the event sinks in numbered slots that outlive their sinks, so a cookie stays valid while
 * others come and go. Each removal empties the slot first and releases the sink after, or parks it
 * in m_leaving while Firing counts an event under way.
 */
#include "app/src/automation/ks_application_events_point.h"

#include "app/iks_application.h"

namespace kestrane {

HRESULT KSApplicationEventsPoint::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == ks::IidOf<IUnknown>() || riid == ks::IidOf<IConnectionPoint>()) {
    *ppv = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

HRESULT KSApplicationEventsPoint::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = DIID__IKSApplicationEvents;
  return S_OK;
}

HRESULT KSApplicationEventsPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (!container) return E_POINTER;
  *container = m_container;
  m_container->AddRef();
  return S_OK;
}

HRESULT KSApplicationEventsPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (!cookie) return E_POINTER;
  *cookie = 0;
  ks::ComPtr<IDispatch> events;
  // The events interface is tried first, then plain IDispatch.
  if (!sink || (FAILED(sink->QueryInterface(DIID__IKSApplicationEvents, events.PutVoid())) &&
                FAILED(sink->QueryInterface(ks::IidOf<IDispatch>(), events.PutVoid()))))
    return CONNECT_E_CANNOTCONNECT;
  size_t position = 0;
  while (position < m_sinks.size() && m_sinks[position]) ++position;
  // With slots {A, null, C} a new sink takes the second and gets cookie 2; with none empty it is
  // appended.
  if (position == m_sinks.size()) m_sinks.emplace_back();
  m_sinks[position] = std::move(events);
  *cookie = static_cast<DWORD>(position + 1);
  return S_OK;
}

HRESULT KSApplicationEventsPoint::Unadvise(DWORD cookie) {
  if (cookie == 0 || cookie > m_sinks.size() || !m_sinks[cookie - 1]) return CONNECT_E_NOCONNECTION;
  // Taken out before it is let go: its release may reach this point again.
  ks::ComPtr<IDispatch> leaving = std::move(m_sinks[cookie - 1]);
  m_sinks[cookie - 1] = nullptr;
  // Outside a firing the sink is released on return, when its slot is already empty.
  if (m_firing) m_leaving.push_back(std::move(leaving));
  return S_OK;
}

void KSApplicationEventsPoint::Firing(bool started) {
  if (started) {
    ++m_firing;
    return;
  }
  if (--m_firing > 0) return;
  // Moved to a local first, so that a release that leads back here finds m_leaving empty.
  std::vector<ks::ComPtr<IDispatch>> leaving = std::move(m_leaving);
  m_leaving.clear();
}

void KSApplicationEventsPoint::Clear() {
  // Sinks() becomes empty at once, even in mid-firing, so a loop over it must check the size at
  // each step.
  std::vector<ks::ComPtr<IDispatch>> sinks = std::move(m_sinks);
  m_sinks.clear();
  if (m_firing)
    for (ks::ComPtr<IDispatch>& sink : sinks) m_leaving.push_back(std::move(sink));
}

HRESULT KSApplicationEventsPoint::EnumConnections(IEnumConnections** connections) {
  if (connections) *connections = nullptr;
  return E_NOTIMPL;
}

}  // namespace kestrane
