// IKSErrors: the ordered list of a result's items, errors (IKSError) and
// nested results (IKSResult) in the order they were added.
//
// Dual interface: _NewEnum has dispatch id -4 (an IEnumVARIANT whose
// variants hold each item's IUnknown), Item is the default member (0), Add 1
// and Count 2. Item(index) is zero-based; an index of zero or below gives the
// first item, one at or past the end gives null with success.
#pragma once

#include "platform/com/dispatchtable.h"
#include "platform/com/unknown.h"

struct IKSErrors : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) = 0;
  virtual HRESULT STDMETHODCALLTYPE Item(LONG index, IUnknown** item) = 0;
  virtual HRESULT STDMETHODCALLTYPE Add(IUnknown* item) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;

 protected:
  ~IKSErrors() = default;
};
KS_DECLARE_IID(IKSErrors, "{71901842-9866-4377-AFC8-CE7F9DFF4221}");
KS_DISPATCH_TABLE(IKSErrors,
                  ks::DispPropGet<&IKSErrors::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM),
                  ks::DispMethod<&IKSErrors::Item>(u"Item", DISPID_VALUE),
                  ks::DispMethod<&IKSErrors::Add>(u"Add", 1),
                  ks::DispPropGet<&IKSErrors::get_Count>(u"Count", 2));
