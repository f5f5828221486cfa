// KSError: the module's implementation of IKSError, one error or warning.
// Created by COM through its class factory (CLSID_KSError), aggregatable.
#pragma once

#include "platform/com/comobject.h"
#include "results/iks_error.h"
#include "results/src/string_property.h"
#include "results/src/xml_element.h"

namespace kserr {

class KSError final : public ks::ComObject<KSError, ks::Dual<IKSError>> {
 public:
  static constexpr bool kAggregatable = true;

  HRESULT STDMETHODCALLTYPE get_Code(INT* code) override;
  HRESULT STDMETHODCALLTYPE put_Code(INT code) override;
  HRESULT STDMETHODCALLTYPE get_Type(INT* type) override;
  HRESULT STDMETHODCALLTYPE put_Type(INT type) override;
  HRESULT STDMETHODCALLTYPE get_ModuleName(BSTR* name) override { return moduleName_.Get(name); }
  HRESULT STDMETHODCALLTYPE put_ModuleName(BSTR name) override { return moduleName_.Put(name); }
  HRESULT STDMETHODCALLTYPE get_Title(BSTR* title) override { return title_.Get(title); }
  HRESULT STDMETHODCALLTYPE put_Title(BSTR title) override { return title_.Put(title); }
  HRESULT STDMETHODCALLTYPE get_Description(BSTR* text) override { return description_.Get(text); }
  HRESULT STDMETHODCALLTYPE put_Description(BSTR text) override { return description_.Put(text); }
  HRESULT STDMETHODCALLTYPE GetXmlNode(IUnknown* fatherDoc, IUnknown** xmlNode) override;
  HRESULT STDMETHODCALLTYPE SetErrorXmlText(BSTR xmlText) override;

  // Fills the error from a KSERROR-form element (its name plays no part):
  // Code and Type (0 when missing), ModuleName and Title (none when
  // missing), the Description from the element's text content.
  void ReadElement(const XmlElement& element);
  // Fills the error from an entry of the error-list form, whose description
  // is an attribute.
  void ReadListEntry(const XmlElement& entry);

 private:
  INT code_ = 0;
  INT type_ = 1;
  StringProperty moduleName_;
  StringProperty title_;
  StringProperty description_;
};

}  // namespace kserr
