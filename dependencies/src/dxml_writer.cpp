#include "dependencies/src/dxml_writer.h"

#include "dependencies/src/dxml_reader.h"
#include "platform/com/com_guard.h"

namespace palisade {

DXMLWriter::DXMLWriter() {
  ks::ComPtr<IKsXmlDocument> doc = NewDependencyDocument();
  if (!doc) return;
  ks::ComPtr<IKsXmlNode> declaration;
  ks::ComPtr<IKsXmlElement> root;
  if (FAILED(doc->createProcessingInstruction(ks::Bstr(u"xml"), ks::Bstr(u"version=\"1.0\" encoding=\"UTF-8\""),
                                              declaration.Put())) ||
      FAILED(doc->appendChild(declaration.Get(), nullptr)) ||
      FAILED(doc->createElement(ks::Bstr(u"DependencyXML"), root.Put())) || FAILED(root->put_text(ks::Bstr(u""))) ||
      FAILED(doc->appendChild(root.Get(), nullptr)))
    return;
  doc_ = doc;
  root_ = root;
}

HRESULT DXMLWriter::AppendElement(IKsXmlNode* parent, const char16_t* name, BSTR text,
                                  ks::ComPtr<IKsXmlElement>& element) {
  HRESULT hr = doc_->createElement(ks::Bstr(name), element.Put());
  if (SUCCEEDED(hr)) hr = element->put_text(text ? text : ks::Bstr(u"").Get());
  if (SUCCEEDED(hr)) hr = parent->appendChild(element.Get(), nullptr);
  return hr;
}

HRESULT DXMLWriter::SetRootFile(BSTR fileName) {
  if (!doc_ || !root_) return S_OK;
  return ks::Guarded([&] {
    ks::ComPtr<IKsXmlElement> block, rootFile;
    HRESULT hr = doc_->createElement(ks::Bstr(u"FileBlock"), block.Put());
    if (SUCCEEDED(hr)) hr = root_->appendChild(block.Get(), nullptr);
    if (SUCCEEDED(hr)) hr = AppendElement(block.Get(), u"RootFile", fileName, rootFile);
    if (SUCCEEDED(hr)) block_ = block;
    return hr;
  });
}

HRESULT DXMLWriter::AddChild(BSTR childFileName) {
  // Before the first SetRootFile there is no block to add to.
  if (!doc_ || !block_) return S_OK;
  return ks::Guarded([&] {
    ks::ComPtr<IKsXmlElement> child;
    return AppendElement(block_.Get(), u"Child", childFileName, child);
  });
}

HRESULT DXMLWriter::GetDependencyXML(BSTR* xml) {
  if (!xml) return E_POINTER;
  *xml = nullptr;
  if (!doc_) return AnswerText(u"", xml);
  return doc_->get_xml(xml);
}

}  // namespace palisade
