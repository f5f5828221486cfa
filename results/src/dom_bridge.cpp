#include "results/src/dom_bridge.h"

#include "platform/com/comptr.h"
#include "platform/xml/dom.h"
#include "results/src/xml_text.h"

namespace kserr {
namespace {

ks::Bstr Text(const std::string& utf8) { return ks::Bstr::FromUtf8(XmlSafeText(utf8)); }

HRESULT Build(IKsXmlDocument* doc, const XmlElement& element, ks::ComPtr<IKsXmlElement>& out) {
  ks::ComPtr<IKsXmlElement> node;
  HRESULT hr = doc->createElement(ks::Bstr::FromUtf8(element.name), &node);
  if (FAILED(hr)) return hr;
  for (const auto& [name, value] : element.attributes) {
    hr = node->setAttribute(ks::Bstr::FromUtf8(name), Text(value));
    if (FAILED(hr)) return hr;
  }
  if (!element.text.empty()) {
    ks::ComPtr<IKsXmlNode> text;
    hr = doc->createTextNode(Text(element.text), &text);
    if (SUCCEEDED(hr)) hr = node->appendChild(text.Get(), nullptr);
    if (FAILED(hr)) return hr;
  }
  for (const XmlElement& child : element.children) {
    ks::ComPtr<IKsXmlElement> childNode;
    hr = Build(doc, child, childNode);
    if (SUCCEEDED(hr)) hr = node->appendChild(childNode.Get(), nullptr);
    if (FAILED(hr)) return hr;
  }
  out = std::move(node);
  return S_OK;
}

}  // namespace

HRESULT BuildDomElement(IUnknown* fatherDoc, const XmlElement& element, IUnknown** node) {
  *node = nullptr;
  ks::ComPtr<IKsXmlDocument> doc;
  if (!fatherDoc || FAILED(fatherDoc->QueryInterface(ks::IidOf<IKsXmlDocument>(), doc.PutVoid())) || !doc)
    return S_OK;
  ks::ComPtr<IKsXmlElement> built;
  const HRESULT hr = Build(doc.Get(), element, built);
  if (FAILED(hr)) return hr;
  return built->QueryInterface(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(node));
}

}  // namespace kserr
