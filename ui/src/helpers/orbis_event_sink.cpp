#include "ui/src/helpers/orbis_event_sink.h"

#include "platform/com/comobject.h"
#include "platform/com/variant.h"

namespace ksui {

namespace {

// An event's argument by its position from the first (the control passes
// them last to first), converted to the handler's type; empty when missing.
class EventArguments {
 public:
  explicit EventArguments(const DISPPARAMS* params) : params_(params) {}
  ~EventArguments() {
    for (VARIANT& value : converted_) VariantClear(&value);
  }
  EventArguments(const EventArguments&) = delete;
  EventArguments& operator=(const EventArguments&) = delete;

  LONG Long(UINT position) {
    const VARIANT* value = Converted(position, VT_I4);
    return value ? value->lVal : 0;
  }
  float Float(UINT position) {
    const VARIANT* value = Converted(position, VT_R4);
    return value ? value->fltVal : 0.0f;
  }
  VARIANT_BOOL Bool(UINT position) {
    const VARIANT* value = Converted(position, VT_BOOL);
    return value ? value->boolVal : VARIANT_FALSE;
  }
  BSTR String(UINT position) {
    const VARIANT* value = Converted(position, VT_BSTR);
    return value ? value->bstrVal : nullptr;
  }
  IDispatch* Object(UINT position) {
    const VARIANT* value = At(position);
    return value && value->vt == VT_DISPATCH ? value->pdispVal : nullptr;
  }
  VARIANT_BOOL* BoolOut(UINT position) {
    const VARIANT* value = At(position);
    return value && value->vt == (VT_BYREF | VT_BOOL) ? value->pboolVal : nullptr;
  }

 private:
  const VARIANT* At(UINT position) const {
    if (!params_ || !params_->rgvarg || position >= params_->cArgs) return nullptr;
    return &params_->rgvarg[params_->cArgs - 1 - position];
  }
  const VARIANT* Converted(UINT position, VARTYPE type) {
    const VARIANT* value = At(position);
    if (!value) return nullptr;
    if (value->vt == type) return value;
    VARIANT& slot = converted_[position < kSlots ? position : kSlots - 1];
    VariantClear(&slot);
    if (FAILED(VariantChangeType(&slot, value, 0, type))) return nullptr;
    return &slot;
  }

  static constexpr UINT kSlots = 4;
  const DISPPARAMS* params_;
  VARIANT converted_[kSlots] = {};
};

}  // namespace

class OrbisEventSink::Receiver final : public ks::ComObject<Receiver, IDispatch> {
 public:
  explicit Receiver(OrbisEventSink* owner) : owner_(owner) {}
  void CutOff() { owner_ = nullptr; }

  HRESULT QueryOtherInterface(REFIID riid, void** ppv) {
    if (riid != ks::IidOf<_IOrbisEvents>()) return E_NOINTERFACE;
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
  OrbisEventSink* owner_;
};

OrbisEventSink::OrbisEventSink() = default;

OrbisEventSink::~OrbisEventSink() { Unadvise(); }

bool OrbisEventSink::Advise(IOrbis* control) {
  Unadvise();
  if (!control) return false;
  ks::ComPtr<IConnectionPointContainer> points;
  ks::ComPtr<IConnectionPoint> point;
  if (FAILED(control->QueryInterface(ks::IidOf<IConnectionPointContainer>(), points.PutVoid())) || !points ||
      FAILED(points->FindConnectionPoint(ks::IidOf<_IOrbisEvents>(), point.Put())) || !point)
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

void OrbisEventSink::Unadvise() {
  if (receiver_) receiver_->CutOff();
  if (point_ && cookie_) point_->Unadvise(cookie_);
  cookie_ = 0;
  point_.Reset();
  receiver_.Reset();
  control_.Reset();
}

void OrbisEventSink::Dispatch(DISPID id, const DISPPARAMS* params) {
  EventArguments a(params);
  switch (id) {
    case kOrbisEventPick: OnPick(a.Long(0)); break;
    case kOrbisEventViewportActiveChanged: OnViewportActiveChanged(a.Long(0)); break;
    case kOrbisEventUserDefinedCmd: OnUserDefinedCmd(a.Long(0)); break;
    case kOrbisEventImportModelCompleted: OnImportModelCompleted(a.Long(0)); break;
    case kOrbisEventControlInitialized: OnControlInitialized(); break;
    case kOrbisEventMarkupComplete: OnMarkupComplete(a.Object(0)); break;
    case kOrbisEventMarkupDelete: OnMarkupDelete(a.Object(0)); break;
    case kOrbisEventMouseAction: OnMouseAction(a.String(0)); break;
    case kOrbisEventControlUnload: OnControlUnload(); break;
    case kOrbisEventError: OnError(a.Long(0), a.String(1)); break;
    case kOrbisEventMessage: OnMessage(a.Long(0), a.String(1)); break;
    case kOrbisEventBeforeNavigate: OnBeforeNavigate(a.String(0), a.BoolOut(1)); break;
    case kOrbisEventNavigateComplete: OnNavigateComplete(a.String(0)); break;
    case kOrbisEventRClickOnPart: OnRClickOnPart(a.Long(0)); break;
    case kOrbisEventRClickOnMarkup: OnRClickOnMarkup(a.Long(0)); break;
    case kOrbisEventRClick: OnRClick(); break;
    case kOrbisEventRClickOnReferenceFrame: OnRClickOnReferenceFrame(a.Long(0)); break;
    case kOrbisEventActiveFrameChanged: OnActiveFrameChanged(a.Long(0), a.Long(1)); break;
    case kOrbisEventFrameRemovedFromScene: OnFrameRemovedFromScene(a.Long(0)); break;
    case kOrbisEventUpdatePart: OnUpdatePart(a.Long(0)); break;
    case kOrbisEventUpdateMarkup: OnUpdateMarkup(a.Long(0)); break;
    case kOrbisEventRClickOnXSection: OnRClickOnXSection(); break;
    case kOrbisEventRClickOnRuler: OnRClickOnRuler(); break;
    case kOrbisEventRClickOnPartElement: OnRClickOnPartElement(a.String(0), a.Long(1)); break;
    case kOrbisEventUpdatePartElement: OnUpdatePartElement(a.String(0), a.Long(1)); break;
    case kOrbisEventUpdatePMI: OnUpdatePMI(a.Long(0)); break;
    case kOrbisEventUpdateAnnotationPlane: OnUpdateAnnotationPlane(a.Long(0)); break;
    case kOrbisEventRClickOnAnnotationPlane: OnRClickOnAnnotationPlane(a.Long(0)); break;
    case kOrbisEventRClickOnAnnotation: OnRClickOnAnnotation(a.Long(0)); break;
    case kOrbisEventFrameAddedToScene: OnFrameAddedToScene(a.Long(0)); break;
    case kOrbisEventReferenceFrameChanged: OnReferenceFrameChanged(a.Long(0)); break;
    case kOrbisEventPartTransformed: OnPartTransformed(a.Long(0), a.String(1), a.Float(2)); break;
    case kOrbisEventViewCameraChanged: OnViewCameraChanged(a.Long(0)); break;
    case kOrbisEventViewGeoStateChanged: OnViewGeoStateChanged(a.Long(0)); break;
    case kOrbisEventViewXSectionChanged: OnViewXSectionChanged(a.Long(0)); break;
    case kOrbisEventViewCameraAdded: OnViewCameraAdded(a.Long(0)); break;
    case kOrbisEventViewGeoStateAdded: OnViewGeoStateAdded(a.Long(0)); break;
    case kOrbisEventViewXSectionAdded: OnViewXSectionAdded(a.Long(0)); break;
    case kOrbisEventViewCameraRemoved: OnViewCameraRemoved(a.Long(0)); break;
    case kOrbisEventViewGeoStateRemoved: OnViewGeoStateRemoved(a.Long(0)); break;
    case kOrbisEventViewXSectionRemoved: OnViewXSectionRemoved(a.Long(0)); break;
    case kOrbisEventKSNodeRemoved: OnKSNodeRemoved(a.String(0), a.Long(1)); break;
    case kOrbisEventViewRemoved: OnViewRemoved(a.Long(0)); break;
    case kOrbisEventHilightedPart: OnHilightedPart(a.String(0), a.Long(1), a.Bool(2)); break;
    case kOrbisEventUpdateTreeViews: OnUpdateTreeViews(); break;
    default: break;
  }
}

}  // namespace ksui
