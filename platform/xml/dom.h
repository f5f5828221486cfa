// The XML document object model of the suite: documents, elements, text,
// comments and processing instructions as COM objects, so that a document or
// a node can be handed between deliverables as an IUnknown* (for example a
// result object building its element inside the caller's document).
//
//   ks::ComPtr<IKsXmlDocument> doc;
//   KsXmlCreateDocument(doc.Out());
//   ks::ComPtr<IKsXmlElement> root;
//   doc->createElementNS(ks::Bstr(u"ks:scene"), ks::Bstr(u"urn:example"), root.Out());
//   doc->putref_documentElement(root);
//   root->setAttribute(ks::Bstr(u"version"), ks::Bstr(u"2"));
//   VARIANT_BOOL ok;  doc->loadXML(ks::Bstr(u"<a b='1'/>"), &ok);
//
// The interfaces follow the shape of the usual DOM (node, element, document,
// node list); names and BSTR rules are those of COM: out strings are new
// BSTRs owned by the caller, out interfaces carry one reference. A node
// always answers the same IUnknown, so identity comparisons work.
//
// Text from outside is parsed with network access, DTD loading and external
// entities off; a malformed text fails the load (VARIANT_FALSE) and
// getParseError gives the line and the parser's message (the second
// document interface, IKsXmlDocument2, the column too, and XSLT).
//
// Saving writes UTF-8. When the document's first node is a processing
// instruction named "xml" it is the declaration as written; otherwise
// <?xml version="1.0" encoding="UTF-8"?> is put first. Every top-level node
// is followed by one line feed; inside the root nothing is added or removed,
// so the text nodes a writer puts there are the file's layout.
//
// appendChild of a node that belongs to another document appends a deep copy
// (the copy is returned); the original stays where it was. appendChild of a
// node of the same document moves it: it leaves its place and becomes the
// last child. Removed nodes stay usable until the document goes.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/com/bstr.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

// Node types, numbered as in the DOM.
enum KsXmlNodeType : LONG {
  KSXML_ELEMENT_NODE = 1,
  KSXML_ATTRIBUTE_NODE = 2,
  KSXML_TEXT_NODE = 3,
  KSXML_CDATA_SECTION_NODE = 4,
  KSXML_PROCESSING_INSTRUCTION_NODE = 7,
  KSXML_COMMENT_NODE = 8,
  KSXML_DOCUMENT_NODE = 9,
  KSXML_DOCUMENT_TYPE_NODE = 10,
  KSXML_OTHER_NODE = 0,
};

struct IKsXmlDocument;
struct IKsXmlNodeList;
struct IStream;

struct IKsXmlNode : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_nodeType(LONG* type) = 0;
  // Qualified name; "#text", "#comment", "#cdata-section", "#document" for
  // those nodes, the target for a processing instruction.
  virtual HRESULT STDMETHODCALLTYPE get_nodeName(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_baseName(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_prefix(BSTR* prefix) = 0;
  // Empty text when the node is in no namespace.
  virtual HRESULT STDMETHODCALLTYPE get_namespaceURI(BSTR* uri) = 0;
  // The text of the node and its descendants.
  virtual HRESULT STDMETHODCALLTYPE get_text(BSTR* text) = 0;
  // Elements: replaces the children by one text node. Text, comments and
  // instructions: replaces their data.
  virtual HRESULT STDMETHODCALLTYPE put_text(BSTR text) = 0;
  // The markup of the node (for a document: the saved text).
  virtual HRESULT STDMETHODCALLTYPE get_xml(BSTR* xml) = 0;
  // The navigation getters give S_FALSE and null when there is no such node.
  virtual HRESULT STDMETHODCALLTYPE get_parentNode(IKsXmlNode** node) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_firstChild(IKsXmlNode** node) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_lastChild(IKsXmlNode** node) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_previousSibling(IKsXmlNode** node) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_nextSibling(IKsXmlNode** node) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_childNodes(IKsXmlNodeList** list) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ownerDocument(IKsXmlDocument** doc) = 0;
  // newChild may be null in out parameters' place (outChild optional).
  virtual HRESULT STDMETHODCALLTYPE appendChild(IKsXmlNode* newChild, IKsXmlNode** outChild) = 0;
  // A null refChild appends.
  virtual HRESULT STDMETHODCALLTYPE insertBefore(IKsXmlNode* newChild, IKsXmlNode* refChild,
                                                 IKsXmlNode** outChild) = 0;
  // E_INVALIDARG when child is not a child of this node.
  virtual HRESULT STDMETHODCALLTYPE removeChild(IKsXmlNode* child, IKsXmlNode** outChild) = 0;
  virtual HRESULT STDMETHODCALLTYPE cloneNode(VARIANT_BOOL deep, IKsXmlNode** clone) = 0;
  // XPath 1.0 from this node. Prefixes declared in scope of the node and
  // those given to IKsXmlDocument::put_selectionNamespaces can be used.
  // E_INVALIDARG for a malformed expression.
  virtual HRESULT STDMETHODCALLTYPE selectNodes(BSTR query, IKsXmlNodeList** list) = 0;
  // S_FALSE and null when nothing matches.
  virtual HRESULT STDMETHODCALLTYPE selectSingleNode(BSTR query, IKsXmlNode** node) = 0;

 protected:
  ~IKsXmlNode() = default;
};
KS_DECLARE_IID(IKsXmlNode, "{C75F85B7-5374-4F44-A39B-FFB4AB8908C4}");

struct IKsXmlElement : IKsXmlNode {
  virtual HRESULT STDMETHODCALLTYPE get_tagName(BSTR* name) = 0;
  // S_FALSE and a null BSTR when the attribute is absent.
  virtual HRESULT STDMETHODCALLTYPE getAttribute(BSTR name, BSTR* value) = 0;
  // Replaces an attribute of the same name. "xmlns" and "xmlns:p" declare
  // namespaces; "p:name" uses the namespace in scope for p when there is one.
  virtual HRESULT STDMETHODCALLTYPE setAttribute(BSTR name, BSTR value) = 0;
  // S_FALSE when there was no such attribute.
  virtual HRESULT STDMETHODCALLTYPE removeAttribute(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_attributeCount(LONG* count) = 0;
  // Name and value of the attribute at index (0-based, document order);
  // E_INVALIDARG outside the range. Either out pointer may be null.
  virtual HRESULT STDMETHODCALLTYPE getAttributeAt(LONG index, BSTR* name, BSTR* value) = 0;

 protected:
  ~IKsXmlElement() = default;
};
KS_DECLARE_IID(IKsXmlElement, "{B3C2AB9A-3646-40E0-8962-C514C4DA6CEF}");

struct IKsXmlNodeList : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_length(LONG* length) = 0;
  // S_FALSE and null outside 0..length-1.
  virtual HRESULT STDMETHODCALLTYPE get_item(LONG index, IKsXmlNode** node) = 0;

 protected:
  ~IKsXmlNodeList() = default;
};
KS_DECLARE_IID(IKsXmlNodeList, "{C37B600D-41A2-4086-9DC8-BB8459AA3A0D}");

struct IKsXmlDocument : IKsXmlNode {
  virtual HRESULT STDMETHODCALLTYPE createElement(BSTR name, IKsXmlElement** element) = 0;
  // "p:name" with a URI puts the element in that namespace, declared on it
  // (declarations that an ancestor already makes are dropped when the
  // element is appended). An empty or null URI gives no namespace.
  virtual HRESULT STDMETHODCALLTYPE createElementNS(BSTR qualifiedName, BSTR namespaceURI,
                                                    IKsXmlElement** element) = 0;
  virtual HRESULT STDMETHODCALLTYPE createTextNode(BSTR text, IKsXmlNode** node) = 0;
  virtual HRESULT STDMETHODCALLTYPE createComment(BSTR text, IKsXmlNode** node) = 0;
  virtual HRESULT STDMETHODCALLTYPE createProcessingInstruction(BSTR target, BSTR data, IKsXmlNode** node) = 0;
  // S_FALSE and null when the document has no element.
  virtual HRESULT STDMETHODCALLTYPE get_documentElement(IKsXmlElement** element) = 0;
  // Replaces the document element in place, or appends it after the
  // prologue nodes when there is none.
  virtual HRESULT STDMETHODCALLTYPE putref_documentElement(IKsXmlElement* element) = 0;
  // Replace the document with the parsed file or text; on failure the
  // document keeps its content and *ok is VARIANT_FALSE.
  virtual HRESULT STDMETHODCALLTYPE load(BSTR path, VARIANT_BOOL* ok) = 0;
  virtual HRESULT STDMETHODCALLTYPE loadXML(BSTR text, VARIANT_BOOL* ok) = 0;
  // Writes the saved text; a failing write gives its Windows error as HRESULT.
  virtual HRESULT STDMETHODCALLTYPE save(BSTR path) = 0;
  // Line (1-based, 0 when none) and message of the last failed load; S_FALSE
  // when the last load succeeded.
  virtual HRESULT STDMETHODCALLTYPE getParseError(LONG* line, BSTR* reason) = 0;
  // Off by default: loads drop text nodes that hold only white space.
  virtual HRESULT STDMETHODCALLTYPE get_preserveWhiteSpace(VARIANT_BOOL* preserve) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_preserveWhiteSpace(VARIANT_BOOL preserve) = 0;
  // Prefixes for selectNodes: "xmlns:ks='urn:a' xmlns:x='urn:b'".
  virtual HRESULT STDMETHODCALLTYPE put_selectionNamespaces(BSTR declarations) = 0;
  // The language of selectNodes and selectSingleNode. "XSLPattern" (the
  // default): XPath syntax in which an element name without a prefix
  // matches the elements written with that name, also inside a default
  // namespace. "XPath": XPath 1.0 proper, where such a name matches only
  // elements in no namespace (use a prefix from put_selectionNamespaces for
  // the others). E_INVALIDARG for any other name.
  virtual HRESULT STDMETHODCALLTYPE put_selectionLanguage(BSTR language) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_selectionLanguage(BSTR* language) = 0;
  // The same as load, reading the text from the stream's current position
  // to its end (the stream stays open). E_INVALIDARG for a null stream.
  virtual HRESULT STDMETHODCALLTYPE loadStream(IStream* stream, VARIANT_BOOL* ok) = 0;

 protected:
  ~IKsXmlDocument() = default;
};
KS_DECLARE_IID(IKsXmlDocument, "{74EA8094-A93D-477A-96A5-B07F1C330782}");

// The document's second interface: what came after the first, whose slots
// stay as they were. Every document answers it.
//
//   ks::ComPtr<IKsXmlDocument2> page = ...;   // QueryInterface of a document
//   BSTR html = nullptr;
//   if (page->transformNode(stylesheet, &html) == S_OK) ...
struct IKsXmlDocument2 : IKsXmlDocument {
  // As getParseError, with the column (1-based, 0 when not known) of the
  // place in the line where the parser stopped.
  virtual HRESULT STDMETHODCALLTYPE getParseErrorPosition(LONG* line, LONG* column, BSTR* reason) = 0;
  // The text that the XSLT 1.0 stylesheet `stylesheet` (a document of this
  // library, or a node of one: its document is taken) makes of this
  // document, serialised as its xsl:output asks (UTF-8). The stylesheet
  // can neither write files or folders nor reach the network (xsl:document
  // and document() of a remote address fail the transform), and documents
  // it reads are parsed without DTDs or entities. E_INVALIDARG for a null
  // or foreign stylesheet, or one that is no stylesheet; E_FAIL when the
  // transform fails; an empty text for an empty document.
  virtual HRESULT STDMETHODCALLTYPE transformNode(IKsXmlNode* stylesheet, BSTR* result) = 0;

 protected:
  ~IKsXmlDocument2() = default;
};
KS_DECLARE_IID(IKsXmlDocument2, "{5E3C1A7B-8D42-4F1C-9B6E-2A7D0C4F8E13}");

// A new empty document with one reference.
extern "C" KS_PLATFORM_API HRESULT KsXmlCreateDocument(IKsXmlDocument** document);
