// KS_Scene: a file's 3D documents (a KS_3DSpaces) and its markups.
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdk3d/src/structure/ks_3dspace.h"
#include "import/sdk3d/src/structure/ks_collections.h"
#include "platform/com/comobject.h"

class KS_Scene : public ks::ComObject<KS_Scene, ks::Dual<IKS_Scene>> {
 public:
  HRESULT FinalConstruct() {
    documents_ = ks::MakeComObject<KS_3DSpaces>();
    return documents_ ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_Documents(IKS_3DSpaces** out) override {
    if (!out) return E_POINTER;
    *out = static_cast<IKS_3DSpaces*>(documents_.Get());
    (*out)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override {
    if (!out) return E_POINTER;
    *out = name_.Copy();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override {
    name_ = ks::Bstr(ks::BstrView(name));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Markups(IKS_Markups** out) override {
    if (!out) return E_POINTER;
    if (!markups_) markups_ = ks::MakeComObject<KS_Markups>().Get();
    return markups_ ? markups_.CopyTo(out) : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE put_Markups(IKS_Markups* markups) override {
    if (markups) markups_ = markups;
    return S_OK;
  }
  // A new space, not added to Documents.
  HRESULT STDMETHODCALLTYPE Create3DSpace(IKS_3DSpace** out) override {
    return ks::CreateComObject<KS_3DSpace>(ks::IidOf<IKS_3DSpace>(), reinterpret_cast<void**>(out));
  }
  HRESULT STDMETHODCALLTYPE ReleaseRenderables() override { return S_OK; }  // the spaces release their own

 private:
  ks::ComPtr<KS_3DSpaces> documents_;
  ks::Bstr name_{u"3DSCene"};
  ks::ComPtr<IKS_Markups> markups_;
};

// KS_3DEntityFactory: registered for importers that look it up; it has no
// members (importers use the importer application's factory).
class KS_3DEntityFactory : public ks::ComObject<KS_3DEntityFactory, ks::Dual<IKS_3DEntityFactory>> {
 public:
  static constexpr bool kAggregatable = true;
};
