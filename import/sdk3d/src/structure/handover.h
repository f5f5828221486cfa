// Small steps shared by the entities' hand-over to the kernel scene graph:
// reading the VARIANTs of the contract, choosing the material to hand down,
// and writing the answer of GetRenderableSGGUID.
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "kernel/iscenegraph3.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/variant.h"

namespace sdk3d {

// The GUID string a VT_BSTR variant holds; empty for any other variant.
inline ks::wstring GuidIn(const VARIANT& v) {
  return v.vt == VT_BSTR ? ks::wstring(ks::BstrView(v.bstrVal)) : ks::wstring();
}

// The material a VT_UNKNOWN / VT_DISPATCH variant holds; null otherwise.
inline ks::ComPtr<IKS_Material> MaterialIn(const VARIANT& v) {
  IUnknown* unk = v.vt == VT_UNKNOWN ? v.punkVal : v.vt == VT_DISPATCH ? static_cast<IUnknown*>(v.pdispVal) : nullptr;
  ks::ComPtr<IKS_Material> m;
  if (unk) unk->QueryInterface(ks::IidOf<IKS_Material>(), m.PutVoid());
  return m;
}

inline bool IsEmptyVariant(const VARIANT& v) { return v.vt == VT_EMPTY || v.vt == VT_NULL || v.vt == VT_ERROR; }

// A material as the VT_UNKNOWN variant the contract passes.
inline ks::Variant MaterialVariant(IKS_Material* m) { return ks::Variant(static_cast<IUnknown*>(m)); }

inline ks::ComPtr<IKS_Set3DSpaceSGPrivate> ProtocolOf(IUnknown* object) {
  ks::ComPtr<IKS_Set3DSpaceSGPrivate> p;
  if (object) object->QueryInterface(ks::IidOf<IKS_Set3DSpaceSGPrivate>(), p.PutVoid());
  return p;
}

template <class I>
bool Answers(IUnknown* object) {
  ks::ComPtr<I> p;
  return object && SUCCEEDED(object->QueryInterface(ks::IidOf<I>(), p.PutVoid()));
}

// The material to hand down: the own one when it is not default, else the
// inherited one; none when IsDefault gives neither VARIANT_TRUE nor
// VARIANT_FALSE.
inline ks::ComPtr<IKS_Material> ChooseMaterial(IKS_Material* own, IKS_Material* inherited) {
  if (own) {
    VARIANT_BOOL isDefault = VARIANT_TRUE;
    own->get_IsDefault(&isDefault);
    if (isDefault == VARIANT_FALSE) return own;
    if (isDefault != VARIANT_TRUE) return nullptr;
  }
  return inherited;
}

// The answer of GetRenderableSGGUID: a VT_BSTR copy of the node's GUID
// (when there is one) and a VT_I4 element id.
inline void WriteRenderableGuid(const ks::wstring& guid, LONG elementId, VARIANT* guidOut, VARIANT* idOut) {
  if (guidOut && !guid.empty()) {
    VariantClear(guidOut);
    guidOut->vt = VT_BSTR;
    guidOut->bstrVal = ks::Bstr(ks::wstring_view(guid)).Detach();
  }
  if (idOut) {
    VariantClear(idOut);
    idOut->vt = VT_I4;
    idOut->lVal = elementId;
  }
}

inline ks::Bstr Text(const ks::wstring& s) { return ks::Bstr(ks::wstring_view(s)); }

}  // namespace sdk3d
