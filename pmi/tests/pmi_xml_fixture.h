// DOM helpers of the PMI XML tests: a text parsed into an element, the
// markup of a fragment a PMI object hands out, and DOM nodes passed through
// the IDispatch slots the way the 3D importer model passes them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/xml/dom.h"

namespace pmi_test {

// The document element of `text`; white space kept when asked.
inline ks::ComPtr<IKsXmlElement> ParseElement(const std::string& text, bool keepWhiteSpace = false) {
  ks::ComPtr<IKsXmlDocument> doc;
  EXPECT_EQ(KsXmlCreateDocument(doc.Put()), S_OK);
  if (keepWhiteSpace) doc->put_preserveWhiteSpace(VARIANT_TRUE);
  VARIANT_BOOL ok = VARIANT_FALSE;
  doc->loadXML(ks::Bstr(ks::ToUtf16(text)), &ok);
  EXPECT_EQ(ok, VARIANT_TRUE) << text;
  ks::ComPtr<IKsXmlElement> root;
  doc->get_documentElement(root.Put());
  return root;
}

inline IDispatch* AsSlot(IKsXmlNode* node) { return reinterpret_cast<IDispatch*>(static_cast<IUnknown*>(node)); }

// The markup of a node handed out through an IDispatch slot (released here).
inline std::string TakeMarkup(IDispatch* slot) {
  if (!slot) return {};
  ks::ComPtr<IKsXmlNode> node;
  reinterpret_cast<IUnknown*>(slot)->QueryInterface(ks::IidOf<IKsXmlNode>(), node.PutVoid());
  reinterpret_cast<IUnknown*>(slot)->Release();
  if (!node) return {};
  ks::Bstr xml;
  node->get_xml(xml.Out());
  return ks::ToUtf8(ks::BstrView(xml.Get()));
}

// The fragment of any PMI object with GetMSXMLFragment, as markup.
template <class T>
std::string FragmentOf(T* object) {
  IDispatch* slot = nullptr;
  EXPECT_EQ(object->GetMSXMLFragment(&slot), S_OK);
  return TakeMarkup(slot);
}

}  // namespace pmi_test
