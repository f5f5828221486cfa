// StandInLayer: a layer to bind drawables to (a drawable renders only in a
// layer) for tests and benchmarks; nothing calls its members.
//
//   plover_test::StandInLayer layer;
//   drawable->SetLayer(&layer);
#pragma once

#include "import/sdkapp/iks_2d_model.h"
#include "testing/fake_unknown.h"

namespace plover_test {

// A layer for the collection to hand to its drawables; nothing calls it.
class StandInLayer final : public ks::testing::FakeUnknown<ks::testing::NoDispatch<IKS_Layer>> {
 public:
  HRESULT STDMETHODCALLTYPE get_Name(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Drawables(IKS_Drawables**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Attributes(IKS_Attributes**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Transform(IKS_Transform**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Transform(IKS_Transform*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ID(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveToEmf(double, double, double, double, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR) override { return E_NOTIMPL; }
};

}  // namespace plover_test
