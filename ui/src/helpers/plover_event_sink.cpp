#include "ui/src/helpers/plover_event_sink.h"

#include "platform/com/comobject.h"
#include "platform/com/variant.h"

namespace ksui {

namespace {

// An event's argument by its position from the first (the control passes
// them last to first); missing or unconvertible arguments read as 0 or null.
class PloverEventArguments {
 public:
  explicit PloverEventArguments(const DISPPARAMS* params) : params_(params) {}
  ~PloverEventArguments() { VariantClear(&converted_); }
  PloverEventArguments(const PloverEventArguments&) = delete;
  PloverEventArguments& operator=(const PloverEventArguments&) = delete;

  LONG Long(UINT position) {
    const VARIANT* value = At(position);
    if (!value) return 0;
    if (value->vt == VT_I4) return value->lVal;
    VariantClear(&converted_);
    return SUCCEEDED(VariantChangeType(&converted_, value, 0, VT_I4)) ? converted_.lVal : 0;
  }
  BSTR String(UINT position) {
    const VARIANT* value = At(position);
    return value && value->vt == VT_BSTR ? value->bstrVal : nullptr;
  }

 private:
  const VARIANT* At(UINT position) const {
    if (!params_ || !params_->rgvarg || position >= params_->cArgs) return nullptr;
    return &params_->rgvarg[params_->cArgs - 1 - position];
  }

  const DISPPARAMS* params_;
  VARIANT converted_{};
};

}  // namespace

class PloverEventSink::Receiver final : public ks::ComObject<Receiver, IDispatch> {
 public:
  explicit Receiver(PloverEventSink* owner) : owner_(owner) {}
  void CutOff() { owner_ = nullptr; }

  HRESULT QueryOtherInterface(REFIID riid, void** ppv) {
    if (riid != ks::IidOf<_IPloverEvents>()) return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    if (owner_) owner_->Dispatch(id, params);
    return S_OK;
  }

 private:
  PloverEventSink* owner_;
};

PloverEventSink::PloverEventSink() = default;

PloverEventSink::~PloverEventSink() { Unadvise(); }

bool PloverEventSink::Advise(IPlover* control) {
  Unadvise();
  if (!control) return false;
  ks::ComPtr<IConnectionPointContainer> points;
  ks::ComPtr<IConnectionPoint> point;
  if (FAILED(control->QueryInterface(ks::IidOf<IConnectionPointContainer>(), points.PutVoid())) || !points ||
      FAILED(points->FindConnectionPoint(ks::IidOf<_IPloverEvents>(), point.Put())) || !point)
    return false;
  ks::ComPtr<Receiver> receiver = ks::MakeComObject<Receiver>(this);
  DWORD cookie = 0;
  if (FAILED(point->Advise(static_cast<IDispatch*>(receiver.Get()), &cookie)) || cookie == 0) {
    receiver->CutOff();
    return false;
  }
  control_ = control;
  point_ = point;
  receiver_ = receiver;
  cookie_ = cookie;
  return true;
}

void PloverEventSink::Unadvise() {
  if (receiver_) receiver_->CutOff();
  if (point_ && cookie_) point_->Unadvise(cookie_);
  cookie_ = 0;
  point_.Reset();
  receiver_.Reset();
  control_.Reset();
}

void PloverEventSink::Dispatch(DISPID id, const DISPPARAMS* params) {
  PloverEventArguments a(params);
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
