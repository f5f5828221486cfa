// The component's ears: an IDispatch sink advised on the 3D control's
// _IOrbisEvents or on the UI settings object's _IKsuiSettingsEvents, which
// hands each event to the component on its window thread. The sink holds
// a plain pointer to the component, which outlives the connection (it
// unhooks before it goes) and clears it with Detach.
//
//   auto sink = ks::MakeComObject<ViewerEventSink>(component, ViewerEventSink::Source::kControl);
//   point->Advise(static_cast<IDispatch*>(sink.Get()), &cookie);
#pragma once

#include "platform/com/comobject.h"
#include "platform/com/dispatch.h"

namespace ksviewer {

class KS3_ViewerComponent;

class ViewerEventSink final : public ks::ComObject<ViewerEventSink, IDispatch> {
 public:
  enum class Source { kControl, kSettings };
  static constexpr DISPID kRunningModeChanged = 1;

  ViewerEventSink(KS3_ViewerComponent* component, Source source) : component_(component), source_(source) {}
  void Detach() { component_ = nullptr; }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override;
  HRESULT QueryOtherInterface(REFIID riid, void** ppv);

 private:
  KS3_ViewerComponent* component_;
  Source source_;
};

}  // namespace ksviewer
