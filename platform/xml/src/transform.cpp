// XSLT for IKsXmlDocument2::transformNode on libxslt. The stylesheet and
// the document are copied into trees of their own for the transform (a
// libxslt tree is its own, and the DOM's wrappers stay untouched); the
// transform runs under security settings that refuse writing files,
// making folders and any network access, and every document the
// stylesheet reads goes through the safe loader below.
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <memory>
#include <mutex>

#include "platform/xml/native.h"
#include "platform/xml/src/dom_objects.h"
#include "platform/xml/src/xml_text.h"

namespace ks::xml {
namespace {

void Silent(void*, const char*, ...) {}

// Documents a stylesheet reads (document(), xsl:include, xsl:import) are
// read as outside text is: no network, no DTD, no entities. The dictionary
// is the stylesheet's, as libxslt expects of an included tree.
xmlDoc* SafeLoader(const xmlChar* uri, xmlDict* dict, int, void*, xsltLoadType) {
  xmlParserCtxt* parser = xmlNewParserCtxt();
  if (!parser) return nullptr;
  if (dict) {
    if (parser->dict) xmlDictFree(parser->dict);
    parser->dict = dict;
    xmlDictReference(dict);
  }
  const int options = XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  xmlDoc* doc = xmlCtxtReadFile(parser, reinterpret_cast<const char*>(uri), nullptr, options);
  if (doc && !parser->wellFormed) {
    xmlFreeDoc(doc);
    doc = nullptr;
  }
  xmlFreeParserCtxt(parser);
  return doc;
}

void EnsureLibxslt() {
  static std::once_flag once;
  std::call_once(once, [] {
    EnsureLibxml();
    xsltInit();
    xsltSetLoaderFunc(SafeLoader);
    xsltSetGenericErrorFunc(nullptr, Silent);
  });
}

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct StyleFree {
  void operator()(xsltStylesheet* style) const { xsltFreeStylesheet(style); }
};
struct ContextFree {
  void operator()(xsltTransformContext* context) const { xsltFreeTransformContext(context); }
};
struct PrefsFree {
  void operator()(xsltSecurityPrefs* prefs) const { xsltFreeSecurityPrefs(prefs); }
};
using OwnedDoc = std::unique_ptr<xmlDoc, DocFree>;

// A tree of the document's own, parsed from its saved text.
OwnedDoc CopyOf(DocumentObject& document) {
  std::string bytes;
  if (FAILED(document.SaveBytes(bytes))) return nullptr;
  int line = 0;
  std::string message;
  return OwnedDoc(ParseSafely(bytes.data(), bytes.size(), true, line, message));
}

std::unique_ptr<xsltSecurityPrefs, PrefsFree> Refusals() {
  std::unique_ptr<xsltSecurityPrefs, PrefsFree> prefs(xsltNewSecurityPrefs());
  if (!prefs) return prefs;
  for (const xsltSecurityOption refused :
       {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY, XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
    xsltSetSecurityPrefs(prefs.get(), refused, xsltSecurityForbid);
  return prefs;
}

// The result tree in UTF-8 text, as the stylesheet's xsl:output asks.
bool Serialise(xmlDoc* result, xsltStylesheet* style, std::string& text) {
  xmlBuffer* buffer = xmlBufferCreate();
  if (!buffer) return false;
  xmlOutputBuffer* output = xmlOutputBufferCreateBuffer(buffer, nullptr);
  if (!output) {
    xmlBufferFree(buffer);
    return false;
  }
  const int written = xsltSaveResultTo(output, result, style);
  xmlOutputBufferClose(output);
  text.assign(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
  xmlBufferFree(buffer);
  return written >= 0;
}

}  // namespace

HRESULT DocumentObject::transformNode(IKsXmlNode* stylesheet, BSTR* result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  INativeNode* native = FindNative(stylesheet);
  if (!native) return E_INVALIDARG;
  EnsureLibxslt();
  OwnedDoc styleTree = CopyOf(*native->Owner());
  if (!styleTree) return E_INVALIDARG;
  std::unique_ptr<xsltStylesheet, StyleFree> style(xsltParseStylesheetDoc(styleTree.get()));
  if (!style) return E_INVALIDARG;
  styleTree.release();  // the stylesheet owns its tree now
  if (!xmlDocGetRootElement(doc_)) return ReturnText("", result);
  OwnedDoc source = CopyOf(*this);
  if (!source) return E_FAIL;
  std::unique_ptr<xsltTransformContext, ContextFree> context(xsltNewTransformContext(style.get(), source.get()));
  const auto prefs = Refusals();
  if (!context || !prefs || xsltSetCtxtSecurityPrefs(prefs.get(), context.get()) != 0) return E_OUTOFMEMORY;
  xsltSetTransformErrorFunc(context.get(), nullptr, Silent);
  OwnedDoc out(xsltApplyStylesheetUser(style.get(), source.get(), nullptr, nullptr, nullptr, context.get()));
  std::string text;
  if (!out || context->state != XSLT_STATE_OK || !Serialise(out.get(), style.get(), text)) return E_FAIL;
  return ReturnText(text, result);
}

}  // namespace ks::xml
