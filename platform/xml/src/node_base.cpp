/*
 * Carries out the DOM operations that element and document objects share, working directly on a
 * libxml2 tree. A method takes its raw node from Native(), reads or edits the tree, and hands
 * nodes back through NodeObject::Wrap, which reuses a live wrapper. Nodes taken out of the tree,
 * and fresh copies, go to the document through AddOrphan instead of being freed, because wrappers
 * and node lists hold raw pointers to them. Insertions end in InsertChild and text changes in
 * SetNodeText, which work on raw nodes and so also serve callers that have no wrapper.
 */
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include "platform/xml/native.h"
#include "platform/xml/src/dom_objects.h"
#include "platform/xml/src/entity_expansion.h"
#include "platform/xml/src/tree_edit.h"
#include "platform/xml/src/written_name_query.h"
#include "platform/xml/src/xml_text.h"

namespace ks::xml {
namespace {

// A missing node is not a failure: the caller gets null and S_FALSE, so FAILED() stays false at
// the end of a child or sibling walk.
HRESULT ReturnNode(xmlNode* node, IKsXmlNode** out) {
  if (!out) return E_POINTER;
  *out = node ? NodeObject::Wrap(node) : nullptr;
  return node ? S_OK : S_FALSE;
}

// Nodes that the DOM shows: entity declarations, DTD internals and
// namespace nodes stay hidden behind their owners.
bool IsShown(const xmlNode* node) { return node->type != XML_NAMESPACE_DECL; }

LONG TypeOf(const xmlNode* node) {
  switch (node->type) {
    case XML_ELEMENT_NODE: return KSXML_ELEMENT_NODE;
    case XML_ATTRIBUTE_NODE: return KSXML_ATTRIBUTE_NODE;
    case XML_TEXT_NODE: return KSXML_TEXT_NODE;
    case XML_CDATA_SECTION_NODE: return KSXML_CDATA_SECTION_NODE;
    case XML_PI_NODE: return KSXML_PROCESSING_INSTRUCTION_NODE;
    case XML_COMMENT_NODE: return KSXML_COMMENT_NODE;
    case XML_DOCUMENT_NODE: case XML_HTML_DOCUMENT_NODE: return KSXML_DOCUMENT_NODE;
    case XML_DTD_NODE: case XML_DOCUMENT_TYPE_NODE: return KSXML_DOCUMENT_TYPE_NODE;
    default: return KSXML_OTHER_NODE;
  }
}

// The name of a kind of node that has none of its own; null for the others.
const char* FixedName(const xmlNode* node) {
  switch (node->type) {
    case XML_TEXT_NODE: return "#text";
    case XML_CDATA_SECTION_NODE: return "#cdata-section";
    case XML_COMMENT_NODE: return "#comment";
    case XML_DOCUMENT_NODE: return "#document";
    default: return nullptr;
  }
}

// The prefix an element or attribute is written with; null without one.
const xmlChar* WrittenPrefix(const xmlNode* node) {
  // The type is tested before ns is read, because other libxml2 structures, such as the document,
  // do not have that field in the same place.
  const bool named = node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE;
  return named && node->ns ? node->ns->prefix : nullptr;
}

std::string QualifiedName(const xmlNode* node) {
  if (const char* fixed = FixedName(node)) return fixed;
  std::string name = FromX(node->name);
  if (const xmlChar* prefix = WrittenPrefix(node)) name = FromX(prefix) + ":" + name;
  return name;
}

// Every prefix declared in scope of `node`, plus the document's selection
// namespaces, registered for XPath.
void RegisterNamespaces(xmlXPathContext* ctx, xmlNode* node, DocumentObject* owner) {
  // In-scope declarations can only be collected from an element, so a document stands for its root
  // and an attribute for its owner. An empty document leaves node null, and only the selection
  // namespaces are registered.
  if (node && node->type == XML_DOCUMENT_NODE) node = xmlDocGetRootElement(reinterpret_cast<xmlDoc*>(node));
  if (node && node->type == XML_ATTRIBUTE_NODE) node = node->parent;
  if (node && node->type == XML_ELEMENT_NODE) {
    // The returned array is ours to free, but the xmlNs entries in it belong to the tree. Default
    // declarations are skipped, since XPath 1.0 has no way to bind an empty prefix.
    if (xmlNs** list = xmlGetNsList(node->doc, node)) {
      for (xmlNs** ns = list; *ns; ++ns)
        if ((*ns)->prefix) xmlXPathRegisterNs(ctx, (*ns)->prefix, (*ns)->href);
      xmlFree(list);
    }
  }
  // Registered last, so these win over the document: if the tree binds p to urn:a and the
  // selection namespaces bind p to urn:b, p:x selects names in urn:b.
  for (const auto& [prefix, uri] : owner->SelectionNamespaces()) xmlXPathRegisterNs(ctx, X(prefix), X(uri));
}

// Runs `query` from `node`; E_INVALIDARG for an expression that does not
// compile or does not give a node set.
HRESULT Select(xmlNode* node, DocumentObject* owner, BSTR query, std::vector<xmlNode*>& found) {
  if (!query) return E_INVALIDARG;
  xmlDoc* doc = node->type == XML_DOCUMENT_NODE ? reinterpret_cast<xmlDoc*>(node) : node->doc;
  xmlXPathContext* ctx = xmlXPathNewContext(doc);
  if (!ctx) return E_OUTOFMEMORY;
  ctx->node = node;
  RegisterNamespaces(ctx, node, owner);
  // Messages about a bad expression are swallowed here; the caller learns of it only through the
  // HRESULT.
  xmlSetStructuredErrorFunc(nullptr, [](void*, xmlError*) {});
  std::string text = Utf8(query);
  // Unless the owner selects by XPath, the query is rewritten first, so the text evaluated can
  // differ from what the caller passed.
  if (!owner->SelectsByXPath()) text = MatchNamesAsWritten(text);
  xmlXPathObject* result = xmlXPathEvalExpression(X(text), ctx);
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  HRESULT hr = E_INVALIDARG;
  // A query such as count(//a) yields a number and ends as E_INVALIDARG, while a node set without
  // matches is S_OK with nothing added. The set pointer itself may be null for an empty result.
  if (result && result->type == XPATH_NODESET) {
    hr = S_OK;
    if (xmlNodeSet* set = result->nodesetval)
      for (int i = 0; i < set->nodeNr; ++i)
        if (IsShown(set->nodeTab[i])) found.push_back(set->nodeTab[i]);
  }
  // The collected pointers outlive this call because they point into the tree. Namespace nodes
  // would not: libxml2 keeps copies of them in the result and frees them here, so the IsShown
  // filter must stay.
  xmlXPathFreeObject(result);
  xmlXPathFreeContext(ctx);
  return hr;
}

}  // namespace

// Compares with the qualified name without building it. For "p:item" the sizes are 1 + 1 + 4 = 6,
// then the start, the colon at index 1 and the end are checked. The size test comes first, which
// keeps the colon's index within the name.
bool NodeNameIs(const xmlNode* node, std::string_view name) {
  if (!node) return false;
  if (const char* fixed = FixedName(node)) return name == fixed;
  const std::string_view local = node->name ? reinterpret_cast<const char*>(node->name) : "";
  const xmlChar* prefix = WrittenPrefix(node);
  if (!prefix) return name == local;
  const std::string_view written = reinterpret_cast<const char*>(prefix);
  return name.size() == written.size() + 1 + local.size() && name.starts_with(written) &&
         name[written.size()] == ':' && name.ends_with(local);
}

std::string ReadNodeText(xmlNode* node) {
  if (!node) return {};
  // An element of one text, the usual case, is read in place.
  if (const xmlNode* only = node->type == XML_ELEMENT_NODE ? node->children : nullptr;
      only && !only->next && only->type == XML_TEXT_NODE)
    return FromX(only->content);
  // The general path joins the text of all descendants into a buffer that libxml2 allocates, so it
  // is copied and then freed here.
  xmlChar* text = xmlNodeGetContent(node);
  std::string content = FromX(text);
  xmlFree(text);
  return content;
}

// Gets from a COM object to its tree node. Null means the object is null or does not answer
// INativeNode, as a foreign implementation of the interface would not. The result carries no
// reference and must not be used after the caller lets go of the object.
INativeNode* FindNative(IUnknown* object) {
  if (!object) return nullptr;
  INativeNode* native = nullptr;
  if (FAILED(object->QueryInterface(IidOf<INativeNode>(), reinterpret_cast<void**>(&native)))) return nullptr;
  native->Release();  // the caller holds the object; a borrowed pointer is enough
  return native;
}

// IUnknown and IKsXmlNode give the same pointer, as COM identity needs. Interfaces that only some
// nodes have are left to FindInterface, which returns an uncounted pointer; the one AddRef below
// covers every branch.
template <class I>
HRESULT NodeBase<I>::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (riid == IID_IUnknown || riid == IidOf<IKsXmlNode>()) {
    *out = static_cast<IKsXmlNode*>(static_cast<I*>(this));
  } else if (riid == IidOf<INativeNode>()) {
    *out = static_cast<INativeNode*>(this);
  } else {
    *out = FindInterface(riid);
  }
  if (!*out) return E_NOINTERFACE;
  this->AddRef();
  return S_OK;
}

template <class I>
HRESULT NodeBase<I>::get_nodeType(LONG* type) {
  if (!type) return E_POINTER;
  *type = TypeOf(this->Native());
  return S_OK;
}

template <class I>
HRESULT NodeBase<I>::get_nodeName(BSTR* name) {
  return ReturnText(QualifiedName(this->Native()), name);
}

// For an element written "p:item" this is "item", and for a processing instruction its target.
// Kinds without a name of their own fall back to the fixed one, such as "#text".
template <class I>
HRESULT NodeBase<I>::get_baseName(BSTR* name) {
  xmlNode* n = this->Native();
  if (n->type == XML_ELEMENT_NODE || n->type == XML_ATTRIBUTE_NODE || n->type == XML_PI_NODE)
    return ReturnText(FromX(n->name), name);
  return ReturnText(QualifiedName(n), name);
}

template <class I>
HRESULT NodeBase<I>::get_prefix(BSTR* prefix) {
  xmlNode* n = this->Native();
  const bool named = n->type == XML_ELEMENT_NODE || n->type == XML_ATTRIBUTE_NODE;
  return ReturnText(named && n->ns ? FromX(n->ns->prefix) : std::string(), prefix);
}

template <class I>
HRESULT NodeBase<I>::get_namespaceURI(BSTR* uri) {
  xmlNode* n = this->Native();
  const bool named = n->type == XML_ELEMENT_NODE || n->type == XML_ATTRIBUTE_NODE;
  return ReturnText(named && n->ns ? FromX(n->ns->href) : std::string(), uri);
}

template <class I>
HRESULT NodeBase<I>::get_text(BSTR* text) {
  if (!text) return E_POINTER;
  return ReturnOwnedText(xmlNodeGetContent(this->Native()), text);
}

// Moves or adds a node under parent, in front of before, or at the end when before is null.
// CanAdopt is asked first, so a refused node stays where it was. The node leaves its old place
// before it is linked into the new one, and its namespaces are tidied once it has its new
// ancestors.
HRESULT InsertChild(xmlNode* parent, xmlNode* node, xmlNode* before) {
  if (!CanAdopt(parent, node)) return E_INVALIDARG;
  if (node->parent || node->prev || node->next) xmlUnlinkNode(node);
  LinkChild(parent, node, before);
  TidyNamespaces(node);
  return S_OK;
}

HRESULT SetNodeText(xmlNode* n, const Utf8Text& utf8) {
  switch (n->type) {
    case XML_ELEMENT_NODE: {
      // Takes the first child until none is left. The children are kept as orphans because a
      // wrapper or a node list may still point to them.
      while (xmlNode* child = n->children) {
        xmlUnlinkNode(child);
        OwnerOf(n)->AddOrphan(child);
      }
      // Empty text leaves the element with no children at all, not with an empty text node.
      if (utf8.empty()) return S_OK;
      xmlNode* content = NewText(n->doc, utf8.x(), utf8.size());
      if (!content) return E_OUTOFMEMORY;
      LinkChild(n, content, nullptr);
      return S_OK;
    }
    // For these kinds xmlNodeSetContent stores the string as it is. For an element it would read
    // entity references in it, which is why the element case builds a text node instead.
    case XML_TEXT_NODE: case XML_CDATA_SECTION_NODE: case XML_COMMENT_NODE: case XML_PI_NODE:
      xmlNodeSetContent(n, utf8.x());
      return S_OK;
    // Attributes and documents end up here, so their text cannot be set this way.
    default:
      return E_FAIL;
  }
}

template <class I>
HRESULT NodeBase<I>::put_text(BSTR text) {
  return SetNodeText(this->Native(), Utf8Text(text));
}

template <class I>
HRESULT NodeBase<I>::get_xml(BSTR* xml) {
  if (!xml) return E_POINTER;
  xmlNode* n = this->Native();
  if (n->type == XML_DOCUMENT_NODE) {
    std::string bytes;
    const HRESULT hr = this->Owner()->SaveBytes(bytes);
    return FAILED(hr) ? hr : ReturnText(bytes, xml);
  }
  return ReturnText(NodeMarkup(n), xml);
}

template <class I>
HRESULT NodeBase<I>::get_parentNode(IKsXmlNode** node) {
  xmlNode* n = this->Native();
  // libxml2 stores the owner element as an attribute's parent; the DOM shows an attribute as
  // having none.
  xmlNode* parent = n->type == XML_ATTRIBUTE_NODE ? nullptr : n->parent;
  if (parent && parent->type == XML_DOCUMENT_NODE) {
    if (!node) return E_POINTER;
    return this->Owner()->QueryInterface(IidOf<IKsXmlNode>(), reinterpret_cast<void**>(node));
  }
  return ReturnNode(parent, node);
}

template <class I>
HRESULT NodeBase<I>::get_firstChild(IKsXmlNode** node) {
  xmlNode* n = this->Native();
  // An attribute's value is kept as child text nodes in libxml2; these are not shown as children.
  return ReturnNode(n->type == XML_ATTRIBUTE_NODE ? nullptr : n->children, node);
}

template <class I>
HRESULT NodeBase<I>::get_lastChild(IKsXmlNode** node) {
  xmlNode* n = this->Native();
  return ReturnNode(n->type == XML_ATTRIBUTE_NODE ? nullptr : n->last, node);
}

template <class I>
HRESULT NodeBase<I>::get_previousSibling(IKsXmlNode** node) {
  xmlNode* n = this->Native();
  // The prev and next of an attribute lead to the other attributes of its element, so they are not
  // offered as siblings.
  return ReturnNode(n->type == XML_ATTRIBUTE_NODE || n->type == XML_DOCUMENT_NODE ? nullptr : n->prev, node);
}

template <class I>
HRESULT NodeBase<I>::get_nextSibling(IKsXmlNode** node) {
  xmlNode* n = this->Native();
  return ReturnNode(n->type == XML_ATTRIBUTE_NODE || n->type == XML_DOCUMENT_NODE ? nullptr : n->next, node);
}

// The list is a snapshot: children added or removed later do not change it. An attribute gives an
// empty list.
template <class I>
HRESULT NodeBase<I>::get_childNodes(IKsXmlNodeList** list) {
  if (!list) return E_POINTER;
  std::vector<xmlNode*> children;
  xmlNode* n = this->Native();
  if (n->type != XML_ATTRIBUTE_NODE)
    for (xmlNode* c = n->children; c; c = c->next) children.push_back(c);
  *list = new NodeListObject(std::move(children), this->Owner());
  return S_OK;
}

template <class I>
HRESULT NodeBase<I>::get_ownerDocument(IKsXmlDocument** doc) {
  if (!doc) return E_POINTER;
  *doc = this->Owner();
  (*doc)->AddRef();
  return S_OK;
}

template <class I>
HRESULT NodeBase<I>::appendChild(IKsXmlNode* newChild, IKsXmlNode** outChild) {
  return insertBefore(newChild, nullptr, outChild);
}

template <class I>
HRESULT NodeBase<I>::insertBefore(IKsXmlNode* newChild, IKsXmlNode* refChild, IKsXmlNode** outChild) {
  if (outChild) *outChild = nullptr;
  INativeNode* source = FindNative(newChild);
  if (!source) return E_INVALIDARG;
  xmlNode* parent = this->Native();
  xmlNode* before = nullptr;
  if (refChild) {
    INativeNode* ref = FindNative(refChild);
    // The reference must sit directly under this node, or linking in front of it would change
    // another parent's children.
    if (!ref || ref->Native()->parent != parent) return E_INVALIDARG;
    before = ref->Native();
  }
  xmlNode* node = source->Native();
  // InsertChild unlinks the node first, so it cannot serve as its own anchor.
  if (node == before) return E_INVALIDARG;
  if (node->doc != parent->doc) {
    // A node of another document joins as a copy; the original stays.
    if (node->type == XML_DOCUMENT_NODE || node->type == XML_ATTRIBUTE_NODE) return E_INVALIDARG;
    // Within this block source names the original document and hides the wrapper of the same name
    // above.
    xmlDoc* source = node->doc;
    node = xmlDocCopyNode(node, parent->doc, 1);
    if (!node) return E_OUTOFMEMORY;
    ExpandEntityReferences(node, source);
    // Wrap takes a set _private for a live wrapper, so the copy must not carry any from the
    // original.
    ClearWrappers(node);
    // Done before InsertChild, so that the copy has an owner even when the insertion is refused.
    this->Owner()->AddOrphan(node);
  }
  const HRESULT hr = InsertChild(parent, node, before);
  // After a move between documents this is the copy, so callers should go on with outChild and not
  // with newChild.
  if (SUCCEEDED(hr) && outChild) ReturnNode(node, outChild);
  return hr;
}

template <class I>
HRESULT NodeBase<I>::removeChild(IKsXmlNode* child, IKsXmlNode** outChild) {
  if (outChild) *outChild = nullptr;
  INativeNode* target = FindNative(child);
  // An attribute also has this element as its parent in libxml2, so the parent test alone would
  // let it through.
  if (!target || target->Native()->parent != this->Native() || target->Native()->type == XML_ATTRIBUTE_NODE)
    return E_INVALIDARG;
  xmlNode* node = target->Native();
  xmlUnlinkNode(node);
  this->Owner()->AddOrphan(node);
  if (outChild) ReturnNode(node, outChild);
  return S_OK;
}

template <class I>
HRESULT NodeBase<I>::cloneNode(VARIANT_BOOL deep, IKsXmlNode** clone) {
  if (!clone) return E_POINTER;
  *clone = nullptr;
  xmlNode* n = this->Native();
  if (n->type == XML_DOCUMENT_NODE || n->type == XML_ATTRIBUTE_NODE) return E_NOTIMPL;
  // In libxml2, 1 copies the whole subtree and 2 only the node with its attributes and namespaces,
  // so a shallow clone of an element has no children.
  xmlNode* copy = xmlDocCopyNode(n, this->Owner()->Doc(), deep ? 1 : 2);
  if (!copy) return E_OUTOFMEMORY;
  ClearWrappers(copy);
  // The clone is not linked anywhere yet; the document holds it until it is inserted.
  this->Owner()->AddOrphan(copy);
  return ReturnNode(copy, clone);
}

template <class I>
HRESULT NodeBase<I>::selectNodes(BSTR query, IKsXmlNodeList** list) {
  if (!list) return E_POINTER;
  *list = nullptr;
  std::vector<xmlNode*> found;
  const HRESULT hr = Select(this->Native(), this->Owner(), query, found);
  if (FAILED(hr)) return hr;
  *list = new NodeListObject(std::move(found), this->Owner());
  return S_OK;
}

// Runs the whole query and keeps the first node found. No match is S_FALSE with null, while a bad
// query is E_INVALIDARG.
template <class I>
HRESULT NodeBase<I>::selectSingleNode(BSTR query, IKsXmlNode** node) {
  if (!node) return E_POINTER;
  *node = nullptr;
  std::vector<xmlNode*> found;
  const HRESULT hr = Select(this->Native(), this->Owner(), query, found);
  if (FAILED(hr)) return hr;
  return ReturnNode(found.empty() ? nullptr : found.front(), node);
}

// The template bodies are visible only here, so each interface used with NodeBase needs its own
// instantiation.
template class NodeBase<IKsXmlElement>;
template class NodeBase<IKsXmlDocument>;

}  // namespace ks::xml
