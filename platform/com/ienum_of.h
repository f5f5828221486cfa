// ks::IEnumOf<E>: the typed enumerator interface of a collection of E, the
// shape of IEnumVARIANT with E* elements. A deliverable gives each one its
// own IID in its contract:
//
//   struct IEnumLayer : ks::IEnumOf<IKS_Layer> {};
//   KS_DECLARE_IID(IEnumLayer, "{...}");
//
// ks::ObjectEnum (enumerator.h) implements it.
#pragma once

#include "platform/base/types.h"
#include "platform/base/winerror.h"
#include "platform/com/unknown.h"

namespace ks {

template <class Element>
struct IEnumOf : IUnknown {
  // S_FALSE when fewer than celt remained; each element handed out AddRef'd.
  virtual HRESULT STDMETHODCALLTYPE Next(ULONG celt, Element** rgelt, ULONG* pceltFetched) = 0;
  virtual HRESULT STDMETHODCALLTYPE Skip(ULONG celt) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
  virtual HRESULT STDMETHODCALLTYPE Clone(IEnumOf** ppenum) = 0;

 protected:
  ~IEnumOf() = default;
};

}  // namespace ks
