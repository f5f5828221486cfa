// The IKS_Renderable half of assemblies and part instances: material
// (created on first use), transform, attributes (a KS_Attributes of the 2D
// importer model, created by class id on first use; none when that model is
// not registered), name, visibility and the process-wide renderable id.
// Derived classes hear of name and visibility puts through
// NameChanging(name) and VisibilityChanging(visible) before the value is
// stored.
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdk3d/src/storage/process_state.h"
#include "import/sdk3d/src/values/ks_material.h"
#include "import/sdk3d/src/values/ks_transform3d.h"
#include "import/sdkapp/iks_attributes.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"

namespace sdk3d {

// Derived::kDefaultName is the name a renderable has until one is put.
template <class Derived>
class RenderableImpl : public ks::Dual<IKS_Renderable> {
 public:
  RenderableImpl() : name_(Derived::kDefaultName), id_(NextRenderableId()) {}
  ~RenderableImpl() {
    if (attributes_) attributes_->Clear();
  }

  HRESULT STDMETHODCALLTYPE get_Material(IKS_Material** out) override {
    if (!out) return S_OK;
    if (!material_) {
      ks::ComPtr<KS_Material> m = ks::MakeComObject<KS_Material>();
      if (!m) return E_OUTOFMEMORY;
      material_ = m.Get();
    }
    return material_.CopyTo(out);
  }
  HRESULT STDMETHODCALLTYPE put_Material(IKS_Material* m) override {
    if (m) material_ = m;
    return S_OK;
  }
  // Without a held transform: a fresh identity the renderable does not keep.
  HRESULT STDMETHODCALLTYPE get_Transform(IKS_Transform3D** out) override {
    if (!out) return S_OK;
    if (transform_) return transform_.CopyTo(out);
    ks::ComPtr<KS_Transform3D> t = ks::MakeComObject<KS_Transform3D>();
    if (!t) return E_OUTOFMEMORY;
    *out = t.Detach();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Transform(IKS_Transform3D* t) override {
    if (t) transform_ = t;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Attributes(IUnknown** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!attributes_) {
      CoCreateInstance(CLSID_KS_Attributes, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_Attributes>(),
                       attributes_.PutVoid());
    }
    if (attributes_) attributes_->QueryInterface(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(out));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override {
    if (!out) return E_POINTER;
    *out = name_.Copy();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override {
    if (!name) return S_OK;
    static_cast<Derived*>(this)->NameChanging(name);
    name_ = ks::Bstr(ks::BstrView(name));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* out) override {
    if (!out) return E_POINTER;
    *out = visible_ ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL v) override {
    const bool visible = v == VARIANT_TRUE;
    static_cast<Derived*>(this)->VisibilityChanging(visible);
    visible_ = visible;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_RenderableID(LONG* out) override {
    if (out) *out = id_;
    return S_OK;
  }

 protected:
  // The node's property text: Name " : " value "\n\r" per attribute.
  // A renderable whose attributes were never asked for has none, so the
  // collection is not made just to find it empty.
  ks::Bstr PropertyText() {
    ks::wstring text;
    LONG count = 0;
    if (!attributes_ || FAILED(attributes_->get_Count(&count))) return ks::Bstr(ks::wstring_view(text));
    for (LONG i = 1; i <= count; ++i) {
      ks::ComPtr<IKS_Attribute> a;
      if (FAILED(attributes_->get_Item(i, a.Put())) || !a) continue;
      ks::Bstr name, value;
      a->get_Name(name.Out());
      a->get_value(value.Out());
      text += name.View();
      text += u" : ";
      text += value.View();
      text += u"\n\r";
    }
    return ks::Bstr(ks::wstring_view(text));
  }
  const ks::Bstr& name() const { return name_; }
  bool visible() const { return visible_; }
  IKS_Material* heldMaterial() const { return material_.Get(); }
  IKS_Transform3D* heldTransform() const { return transform_.Get(); }
  ks::ComPtr<IKS_Material> OwnMaterial() {
    ks::ComPtr<IKS_Material> m;
    get_Material(m.Put());
    return m;
  }

 private:
  ks::ComPtr<IKS_Material> material_;
  ks::ComPtr<IKS_Transform3D> transform_;
  ks::ComPtr<IKS_Attributes> attributes_;
  ks::Bstr name_;
  bool visible_ = true;
  LONG id_;
};

}  // namespace sdk3d
