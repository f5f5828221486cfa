// The named text attributes of the 2D importer object model (KS_ImporterSDK),
// which the 3D model also uses for its assemblies and part instances. Only
// the interfaces live here until the 2D model is built; it implements them.
// Its collections are 1-based and Item adds a reference.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

inline constexpr CLSID CLSID_KS_Attributes = ks::GuidLiteral("{3E5F6ADF-F19A-49F1-BF8D-E29DE089A0C3}");
inline constexpr CLSID CLSID_KS_Attribute = ks::GuidLiteral("{C603B8CD-8D50-48C5-9CAE-E69292525263}");

struct IKS_Attribute : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_value(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_value(BSTR value) = 0;

 protected:
  ~IKS_Attribute() = default;
};
KS_DECLARE_IID(IKS_Attribute, "{A7CF8FF1-0D7A-42FD-BA24-66E19227EABE}");

struct IKS_Attributes : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IKS_Attribute** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) = 0;
  // A VT_DISPATCH answering IKS_Attribute.
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT Item) = 0;
  // VT_INT, 1-based.
  virtual HRESULT STDMETHODCALLTYPE Remove(VARIANT index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetByName(BSTR Attribname, BSTR* value) = 0;

 protected:
  ~IKS_Attributes() = default;
};
KS_DECLARE_IID(IKS_Attributes, "{2EF0C165-0393-441B-84F8-463010240967}");
