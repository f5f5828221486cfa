// Connection points held inside their source object.
#include "platform/com/connectionpoints.h"

#include <algorithm>
#include <new>

#include "platform/com/enumerator.h"

namespace ks {

namespace {

// Keeps the sinks connected to an object's event interfaces and sends events to them. A
// ConnectionPoint forwards AddRef and Release to its container, so a reference to a point keeps
// the whole source alive. Advise stores a sink under a cookie, Unadvise drops it by that cookie,
// and the fire methods walk the list while sinks may call back and change it. SinkSlots chooses
// how they cope: sequential cookies are fired from a snapshot, reused slots in place by index.
void CopyConnection(const std::pair<DWORD, ComPtr<IUnknown>>& from, CONNECTDATA* to) {
  to->dwCookie = from.first;
  to->pUnk = from.second.Get();
  if (to->pUnk) to->pUnk->AddRef();
}
using EnumConnectionsImpl =
    ValueEnum<IEnumConnections, CONNECTDATA, std::pair<DWORD, ComPtr<IUnknown>>, &CopyConnection>;

void CopyPoint(const ComPtr<IConnectionPoint>& from, IConnectionPoint** to) {
  *to = from.Get();
  if (*to) (*to)->AddRef();
}
using EnumPointsImpl = ValueEnum<IEnumConnectionPoints, IConnectionPoint*, ComPtr<IConnectionPoint>, &CopyPoint>;

// A sink's own copy of an event argument (to starts empty); a string, the
// usual argument, is copied straight. What cannot be copied travels as
// VT_ERROR E_OUTOFMEMORY.
void CopyEventArgument(const VARIANT& from, Variant& to) {
  if (from.vt == VT_BSTR) {
    // Passing the length keeps embedded null characters. A null source string stays a null
    // VT_BSTR; only a failed allocation turns into an error.
    to.bstrVal = from.bstrVal ? SysAllocStringLen(from.bstrVal, SysStringLen(from.bstrVal)) : nullptr;
    if (from.bstrVal && !to.bstrVal) {
      to = Variant::Error(E_OUTOFMEMORY);
      return;
    }
    to.vt = VT_BSTR;
    return;
  }
  if (FAILED(VariantCopy(&to, &from))) to = Variant::Error(E_OUTOFMEMORY);
}

}  // namespace

ConnectionPoint::ConnectionPoint(IConnectionPointContainer* container, REFIID events, SinkSlots slots)
    : container_(container), events_(events), slots_(slots) {}

ConnectionPoint::~ConnectionPoint() = default;

HRESULT ConnectionPoint::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  // Although the count is shared, the point has its own identity: it does not answer for the
  // container's other interfaces.
  if (riid == IID_IUnknown || riid == IID_IConnectionPoint) {
    *ppv = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG ConnectionPoint::AddRef() { return container_->AddRef(); }
ULONG ConnectionPoint::Release() { return container_->Release(); }

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = events_;
  return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (!container) return E_POINTER;
  *container = container_;
  container_->AddRef();
  return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (!cookie) return E_POINTER;
  *cookie = 0;
  if (!sink) return E_POINTER;
  ComPtr<IUnknown> itf;
  // The pointer kept is the one for events_, not the IUnknown passed in; FireToSlots relies on
  // this when it casts.
  if (FAILED(sink->QueryInterface(events_, itf.PutVoid()))) return CONNECT_E_CANNOTCONNECT;
  // Cookies here count upwards and are not handed out again after Unadvise, which lets ForEachSink
  // tell by cookie alone whether a snapshot entry is still connected.
  if (slots_ == SinkSlots::kSequentialCookies) {
    *cookie = nextCookie_++;
    sinks_.push_back({*cookie, std::move(itf)});
    return S_OK;
  }
  // The first empty slot is reused with its old cookie: after sinks 1, 2 and 3 connect and 2
  // leaves, the next sink gets cookie 2. Slots are not erased in this mode, so size + 1 is a fresh
  // cookie when none is empty.
  for (Sink& slot : sinks_)
    if (!slot.itf) {
      slot.itf = std::move(itf);
      *cookie = slot.cookie;
      return S_OK;
    }
  try {
    sinks_.push_back({static_cast<DWORD>(sinks_.size() + 1), std::move(itf)});
  } catch (const std::bad_alloc&) {
    return CONNECT_E_ADVISELIMIT;
  }
  *cookie = sinks_.back().cookie;
  return S_OK;
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie) {
  auto it = std::find_if(sinks_.begin(), sinks_.end(), [&](const Sink& s) { return s.cookie == cookie && s.itf; });
  if (it == sinks_.end()) return CONNECT_E_NOCONNECTION;
  ComPtr<IUnknown> released = std::move(it->itf);  // released after the list is consistent
  // A reused slot stays in the list, emptied, so the indexes of a pass in progress still match.
  if (slots_ == SinkSlots::kSequentialCookies) sinks_.erase(it);
  return S_OK;
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** out) {
  if (!out) return E_POINTER;
  // The enumerator works on a copy that holds references, so later Advise and Unadvise calls do
  // not disturb it.
  auto items = std::make_shared<std::vector<std::pair<DWORD, ComPtr<IUnknown>>>>();
  for (const Sink& s : sinks_)
    if (s.itf) items->emplace_back(s.cookie, s.itf);
  return CreateComObject<EnumConnectionsImpl>(IidOf<IEnumConnections>(), reinterpret_cast<void**>(out),
                                              EnumConnectionsImpl::Items(std::move(items)));
}

bool ConnectionPoint::IsConnected(DWORD cookie) const {
  return std::any_of(sinks_.begin(), sinks_.end(), [&](const Sink& s) { return s.cookie == cookie && s.itf; });
}

bool ConnectionPoint::HasSinks() const {
  return std::any_of(sinks_.begin(), sinks_.end(), [](const Sink& s) { return s.itf != nullptr; });
}

void ConnectionPoint::ForEachSink(const std::function<void(IUnknown* sink)>& fn) {
  if (slots_ == SinkSlots::kReusedSlots) {
    ComPtr<IConnectionPointContainer> keepSource(container_);
    // Slots appended during the pass wait for the next one, but a sink that fills an empty slot
    // further along is still called in this one. Indexing, unlike an iterator, survives the list
    // growing.
    const size_t count = sinks_.size();
    for (size_t i = 0; i < count && i < sinks_.size(); ++i) {
      ComPtr<IUnknown> sink = sinks_[i].itf;  // held for the call
      if (sink) fn(sink.Get());
    }
    return;
  }
  // The snapshot keeps every sink alive through the fire, whatever the sinks do.
  const std::vector<Sink> snapshot = sinks_;
  ComPtr<IConnectionPointContainer> keepSource(container_);
  for (const Sink& s : snapshot) {
    // An earlier sink may have disconnected this one during the same fire; the snapshot keeps it
    // alive, but it must no longer be called.
    if (IsConnected(s.cookie)) fn(s.itf.Get());
  }
}

HRESULT ConnectionPoint::FireDispatch(DISPID id, std::initializer_list<Variant> args) {
  if (slots_ == SinkSlots::kReusedSlots) return FireToSlots(id, args.begin(), args.size());
  // Building the vector explicitly selects the other overload; passing args on as it is would call
  // this one again.
  return FireDispatch(id, std::vector<Variant>(args));
}

HRESULT ConnectionPoint::FireToSlots(DISPID id, const Variant* args, size_t count) {
  HRESULT reported = S_OK;
  ComPtr<IConnectionPointContainer> keepSource(container_);
  const size_t slots = sinks_.size();  // a sink connected during the pass waits for the next one
  // Every sink's own arguments, one run per sink, freed when the pass ends;
  // at most `slots` runs, so they never move.
  std::vector<Variant> copies;
  copies.reserve(slots * count);
  VARIANT result;
  VariantInit(&result);
  for (size_t slot = 0; slot < slots && slot < sinks_.size(); ++slot) {
    ComPtr<IUnknown> sink = sinks_[slot].itf;  // held for the call
    if (!sink) continue;
    // With 3 filled slots and 2 arguments the runs start at 0, 2 and 4 within the 6 reserved
    // elements. Empty slots use no run.
    const size_t first = copies.size();
    copies.resize(first + count);
    Variant* reversed = copies.data() + first;
    // DISPPARAMS holds the last argument first: of three arguments, args[0] goes to index 2 and
    // args[2] to index 0.
    for (size_t i = 0; i < count; ++i) CopyEventArgument(args[i], reversed[count - 1 - i]);
    DISPPARAMS params{count ? reversed : nullptr, nullptr, static_cast<UINT>(count), 0};
    // The cast needs no query but holds only if events_ is an interface derived from IDispatch, a
    // precondition of firing in reused-slot mode.
    static_cast<IDispatch*>(sink.Get())->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result,
                                                nullptr, nullptr);
    // The last sink called decides the return value: an error from the first followed by an empty
    // result from the second gives S_OK. Invoke's own HRESULT is not consulted.
    reported = result.vt == VT_ERROR ? result.scode : S_OK;
    // Clearing gives the next sink an empty result, so this sink's status cannot be read as its
    // own.
    if (result.vt != VT_EMPTY) VariantClear(&result);
  }
  return reported;
}

HRESULT ConnectionPoint::FireDispatch(DISPID id, const std::vector<Variant>& args) {
  if (slots_ == SinkSlots::kReusedSlots) return FireToSlots(id, args.data(), args.size());
  HRESULT first = S_OK;
  ForEachSink([&](IUnknown* sink) {
    // This return skips one sink, not the loop: after a failure the remaining sinks are still
    // visited, but none is invoked when stopAtFailure_ is set.
    if (stopAtFailure_ && FAILED(first)) return;
    ComPtr<IDispatch> disp;
    // A sink without IDispatch is passed over and does not count as a failure.
    if (FAILED(sink->QueryInterface(IID_IDispatch, disp.PutVoid()))) return;
    // Each sink gets fresh copies in reverse order, as DISPPARAMS holds them.
    std::vector<Variant> reversed(args.rbegin(), args.rend());
    DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    const HRESULT hr = disp->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    if (FAILED(hr) && SUCCEEDED(first)) first = hr;
  });
  return first;
}

ConnectionPoint& ConnectionPointContainerImpl::AddConnectionPoint(REFIID events, SinkSlots slots) {
  // Points are allocated one by one so that their addresses, held by callers and clients, stay
  // valid when points_ grows.
  points_.push_back(std::make_unique<ConnectionPoint>(this, events, slots));
  return *points_.back();
}

ConnectionPoint* ConnectionPointContainerImpl::FindPoint(REFIID events) {
  for (auto& p : points_) {
    if (p->Events() == events) return p.get();
  }
  return nullptr;
}

HRESULT ConnectionPointContainerImpl::FindConnectionPoint(REFIID riid, IConnectionPoint** out) {
  if (!out) return E_POINTER;
  *out = FindPoint(riid);
  if (!*out) return CONNECT_E_NOCONNECTION;
  (*out)->AddRef();
  return S_OK;
}

HRESULT ConnectionPointContainerImpl::EnumConnectionPoints(IEnumConnectionPoints** out) {
  if (!out) return E_POINTER;
  auto items = std::make_shared<std::vector<ComPtr<IConnectionPoint>>>();
  // Each entry takes a reference that counts on the container, so the enumerator keeps the source
  // alive.
  for (auto& p : points_) items->emplace_back(p.get());
  return CreateComObject<EnumPointsImpl>(IidOf<IEnumConnectionPoints>(), reinterpret_cast<void**>(out),
                                         EnumPointsImpl::Items(std::move(items)));
}

}  // namespace ks
