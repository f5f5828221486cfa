// DXMLWriter: builds one dependency XML document (idependency_reader.h)
// over its lifetime, for importers answering IDependencyImporter:
//
//   writer->SetRootFile(ks::Bstr(explored));
//   writer->AddChild(ks::Bstr(part));            // once per dependent
//   writer->GetDependencyXML(xml.Out());
//
// Without an XML document object every answer is an empty text and the
// setters do nothing.
#pragma once

#include "dependencies/idependency_reader.h"
#include "platform/com/comobject.h"
#include "platform/xml/dom.h"

namespace palisade {

class DXMLWriter final : public ks::ComObject<DXMLWriter, ks::Dual<IDXMLWriter>> {
 public:
  DXMLWriter();

  HRESULT STDMETHODCALLTYPE SetRootFile(BSTR fileName) override;
  HRESULT STDMETHODCALLTYPE AddChild(BSTR childFileName) override;
  HRESULT STDMETHODCALLTYPE GetDependencyXML(BSTR* xml) override;

 private:
  HRESULT AppendElement(IKsXmlNode* parent, const char16_t* name, BSTR text, ks::ComPtr<IKsXmlElement>& element);

  ks::ComPtr<IKsXmlDocument> doc_;
  ks::ComPtr<IKsXmlElement> root_;
  ks::ComPtr<IKsXmlElement> block_;
};

}  // namespace palisade
