/*
 * Loads XML from a file or a stream through one shared routine, which takes the actual load call
 * as a function. That routine creates the document, runs the load and, when it fails, builds the
 * message from the parser's line and reason. The reporter is called before null is returned and
 * may be empty.
 */
#include "viewer3d/scenexml/xml_dom_loader.h"

#include <cstdio>

#include "platform/com/bstr.h"

namespace orbis3d {
namespace {

// A new document loaded by `load`.
template <typename Load>
ks::ComPtr<IKsXmlDocument> LoadXmlDomWith(const XmlErrorReporter& report, bool keepLayout, Load load) {
  ks::ComPtr<IKsXmlDocument> document;
  if (FAILED(KsXmlCreateDocument(document.Put())) || !document) {
    if (report) report(kXmlParserMissing, u"Kestrane cannot read 3D File. XML Parser is not available.");
    return nullptr;
  }
  // Has to precede the load, since the parser drops or keeps white space while it builds the tree.
  if (keepLayout) document->put_preserveWhiteSpace(VARIANT_TRUE);
  VARIANT_BOOL loaded = VARIANT_FALSE;
  // A success code alone is not enough: the document counts as loaded only with VARIANT_TRUE.
  if (SUCCEEDED(load(document.Get(), &loaded)) && loaded == VARIANT_TRUE) return document;
  LONG line = 0;
  ks::Bstr reason;
  document->getParseError(&line, reason.Out());
  char head[64];
  std::snprintf(head, sizeof head, "Error: XML Syntax Error in line [%d]\n", static_cast<int>(line));
  ks::wstring text = ks::ToUtf16(head) + ks::wstring(ks::BstrView(reason.Get()));
  if (text.size() > 4095) text.resize(4095);
  if (report) report(kXmlSyntaxError, text);
  return nullptr;
}

}  // namespace

ks::ComPtr<IKsXmlDocument> LoadXmlDomFromFile(const WCHAR* path, const XmlErrorReporter& report, bool keepLayout) {
  return LoadXmlDomWith(report, keepLayout, [&](IKsXmlDocument* document, VARIANT_BOOL* loaded) {
    return document->load(ks::Bstr(path ? path : u""), loaded);
  });
}

ks::ComPtr<IKsXmlDocument> LoadXmlDomFromStream(IStream* stream, const XmlErrorReporter& report, bool keepLayout) {
  return LoadXmlDomWith(report, keepLayout, [&](IKsXmlDocument* document, VARIANT_BOOL* loaded) {
    return document->loadStream(stream, loaded);
  });
}

}  // namespace orbis3d
