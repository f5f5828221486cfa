// The COM objects behind the DOM interfaces (internal to the xml library).
//
// One NodeObject exists per libxml2 node at most (cached in node->_private)
// and holds a reference on the DocumentObject that owns the tree, so the
// tree outlives every wrapper. Nodes are never freed before the document:
// a node made without a parent, and every node that removal unlinks, is
// recorded as an orphan, and the document frees the orphans still without a
// parent with itself. That keeps every handed-out node valid.
#pragma once

#include <string>
#include <vector>

#include <libxml/tree.h>

#include "platform/base/wholefile.h"
#include "platform/com/refcounted.h"
#include "platform/xml/dom.h"

namespace ks::xml {

class DocumentObject;
class Utf8Text;

// Private interface through which the library finds its own objects.
struct INativeNode : IUnknown {
  virtual xmlNode* Native() = 0;
  virtual DocumentObject* Owner() = 0;

 protected:
  ~INativeNode() = default;
};

// The IKsXmlNode members, shared by elements, other nodes and documents.
template <class Interface>
class NodeBase : public RefCounted<Interface, INativeNode> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;

  HRESULT STDMETHODCALLTYPE get_nodeType(LONG* type) override;
  HRESULT STDMETHODCALLTYPE get_nodeName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_baseName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_prefix(BSTR* prefix) override;
  HRESULT STDMETHODCALLTYPE get_namespaceURI(BSTR* uri) override;
  HRESULT STDMETHODCALLTYPE get_text(BSTR* text) override;
  HRESULT STDMETHODCALLTYPE put_text(BSTR text) override;
  HRESULT STDMETHODCALLTYPE get_xml(BSTR* xml) override;
  HRESULT STDMETHODCALLTYPE get_parentNode(IKsXmlNode** node) override;
  HRESULT STDMETHODCALLTYPE get_firstChild(IKsXmlNode** node) override;
  HRESULT STDMETHODCALLTYPE get_lastChild(IKsXmlNode** node) override;
  HRESULT STDMETHODCALLTYPE get_previousSibling(IKsXmlNode** node) override;
  HRESULT STDMETHODCALLTYPE get_nextSibling(IKsXmlNode** node) override;
  HRESULT STDMETHODCALLTYPE get_childNodes(IKsXmlNodeList** list) override;
  HRESULT STDMETHODCALLTYPE get_ownerDocument(IKsXmlDocument** doc) override;
  HRESULT STDMETHODCALLTYPE appendChild(IKsXmlNode* newChild, IKsXmlNode** outChild) override;
  HRESULT STDMETHODCALLTYPE insertBefore(IKsXmlNode* newChild, IKsXmlNode* refChild,
                                         IKsXmlNode** outChild) override;
  HRESULT STDMETHODCALLTYPE removeChild(IKsXmlNode* child, IKsXmlNode** outChild) override;
  HRESULT STDMETHODCALLTYPE cloneNode(VARIANT_BOOL deep, IKsXmlNode** clone) override;
  HRESULT STDMETHODCALLTYPE selectNodes(BSTR query, IKsXmlNodeList** list) override;
  HRESULT STDMETHODCALLTYPE selectSingleNode(BSTR query, IKsXmlNode** node) override;

 protected:
  NodeBase() = default;
  virtual ~NodeBase() = default;
  // Asked by QueryInterface for the interfaces beyond IUnknown/IKsXmlNode.
  virtual void* FindInterface(REFIID riid) = 0;
};

// Every node that is not the document itself.
class NodeObject final : public NodeBase<IKsXmlElement> {
 public:
  // The wrapper of `node` with a new reference (created when missing).
  static IKsXmlNode* Wrap(xmlNode* node);

  xmlNode* Native() override { return node_; }
  DocumentObject* Owner() override { return owner_; }

  HRESULT STDMETHODCALLTYPE get_tagName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE getAttribute(BSTR name, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE setAttribute(BSTR name, BSTR value) override;
  HRESULT STDMETHODCALLTYPE removeAttribute(BSTR name) override;
  HRESULT STDMETHODCALLTYPE get_attributeCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE getAttributeAt(LONG index, BSTR* name, BSTR* value) override;

 private:
  explicit NodeObject(xmlNode* node);
  ~NodeObject() override;
  void* FindInterface(REFIID riid) override;
  bool IsElement() const { return node_->type == XML_ELEMENT_NODE; }

  xmlNode* node_;
  DocumentObject* owner_;
};

class DocumentObject final : public NodeBase<IKsXmlDocument2> {
 public:
  DocumentObject();

  xmlNode* Native() override { return reinterpret_cast<xmlNode*>(doc_); }
  DocumentObject* Owner() override { return this; }
  xmlDoc* Doc() const { return doc_; }

  // Records a node that has no parent (new, or just unlinked), to be freed
  // with the document unless it has a parent by then.
  void AddOrphan(xmlNode* node) {
    orphans_.push_back(node);
    if (orphans_.size() >= pruneOrphansAt_) PruneOrphans();
  }
  // A namespace declaration that tidying dropped, kept for the next element
  // made in the same namespace: a built tree declares its namespace on each
  // element until it joins its parent, so one declaration is made and
  // dropped for every element otherwise.
  void KeepDeclaration(xmlNs* ns);
  // A kept declaration of `href` and `prefix` (null: none) for a new
  // element's own use; null when there is none.
  xmlNs* TakeDeclaration(const xmlChar* href, const xmlChar* prefix);
  const std::vector<std::pair<std::string, std::string>>& SelectionNamespaces() const { return namespaces_; }
  // False in the default language, where unprefixed names match as written.
  bool SelectsByXPath() const { return selectByXPath_; }

  HRESULT STDMETHODCALLTYPE createElement(BSTR name, IKsXmlElement** element) override;
  HRESULT STDMETHODCALLTYPE createElementNS(BSTR qualifiedName, BSTR namespaceURI,
                                            IKsXmlElement** element) override;
  HRESULT STDMETHODCALLTYPE createTextNode(BSTR text, IKsXmlNode** node) override;
  HRESULT STDMETHODCALLTYPE createComment(BSTR text, IKsXmlNode** node) override;
  HRESULT STDMETHODCALLTYPE createProcessingInstruction(BSTR target, BSTR data, IKsXmlNode** node) override;
  HRESULT STDMETHODCALLTYPE get_documentElement(IKsXmlElement** element) override;
  HRESULT STDMETHODCALLTYPE putref_documentElement(IKsXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE load(BSTR path, VARIANT_BOOL* ok) override;
  HRESULT STDMETHODCALLTYPE loadXML(BSTR text, VARIANT_BOOL* ok) override;
  HRESULT STDMETHODCALLTYPE save(BSTR path) override;
  HRESULT STDMETHODCALLTYPE getParseError(LONG* line, BSTR* reason) override;
  HRESULT STDMETHODCALLTYPE get_preserveWhiteSpace(VARIANT_BOOL* preserve) override;
  HRESULT STDMETHODCALLTYPE put_preserveWhiteSpace(VARIANT_BOOL preserve) override;
  HRESULT STDMETHODCALLTYPE put_selectionNamespaces(BSTR declarations) override;
  HRESULT STDMETHODCALLTYPE put_selectionLanguage(BSTR language) override;
  HRESULT STDMETHODCALLTYPE get_selectionLanguage(BSTR* language) override;
  HRESULT STDMETHODCALLTYPE loadStream(IStream* stream, VARIANT_BOOL* ok) override;
  HRESULT STDMETHODCALLTYPE getParseErrorPosition(LONG* line, LONG* column, BSTR* reason) override;
  HRESULT STDMETHODCALLTYPE transformNode(IKsXmlNode* stylesheet, BSTR* result) override;

  HRESULT SaveBytes(std::string& bytes);
  // loadXML of UTF-8 text.
  HRESULT Adopt(const char* data, size_t size, VARIANT_BOOL* ok);

 private:
  ~DocumentObject() override;
  void* FindInterface(REFIID riid) override;
  HRESULT AdoptParsed(xmlDoc* parsed, int line, int column, const std::string& message, VARIANT_BOOL* ok);
  HRESULT NewNode(xmlNode* node, IKsXmlNode** out);
  void PruneOrphans();
  // The saved text into `bytes`, or through it to `sink` in pieces, with
  // `sinkFailed` telling a sink that refused one.
  HRESULT SaveTo(std::string& bytes, const FileSink* sink, bool* sinkFailed);

  xmlDoc* doc_;
  std::vector<xmlDoc*> retired_;  // trees replaced by a load while wrappers may live
  // A node may be recorded more than once, and a recorded node may have
  // found a parent since: unlinking it again records it again, so pruning
  // drops such entries and the repeats. Appending stays a push, however
  // many nodes a document makes.
  std::vector<xmlNode*> orphans_;
  size_t pruneOrphansAt_ = kMinOrphansToPrune;
  static constexpr size_t kMinOrphansToPrune = 1024;
  std::vector<xmlNs*> spareDeclarations_;  // unused, as many as elements open at once at most
  static constexpr size_t kMaxSpareDeclarations = 16;
  bool preserveWhiteSpace_ = false;
  LONG errorLine_ = 0;
  LONG errorColumn_ = 0;
  std::u16string errorReason_;
  bool hasError_ = false;
  std::vector<std::pair<std::string, std::string>> namespaces_;  // prefix, URI
  bool selectByXPath_ = false;
};

class NodeListObject final : public RefCounted<IKsXmlNodeList> {
 public:
  // Takes the nodes; each gets its wrapper when asked for.
  explicit NodeListObject(std::vector<xmlNode*> nodes, DocumentObject* keepAlive);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  HRESULT STDMETHODCALLTYPE get_length(LONG* length) override;
  HRESULT STDMETHODCALLTYPE get_item(LONG index, IKsXmlNode** node) override;

 private:
  ~NodeListObject();
  std::vector<xmlNode*> nodes_;
  DocumentObject* owner_;
};

// The library's own object behind an interface pointer, or null.
INativeNode* FindNative(IUnknown* object);

// The document object that owns a node's tree.
inline DocumentObject* OwnerOf(const xmlNode* node) { return static_cast<DocumentObject*>(node->doc->_private); }

// The work of the DOM members on libxml2's nodes, shared with the tree
// builder (tree_builder.h).
//
// createElementNS: a new element of `doc`, without a parent (an orphan).
HRESULT NewElement(xmlDoc* doc, const Utf8Text& qualified, const Utf8Text& uri, xmlNode** out);
// appendChild/insertBefore of `node`, a node of the parent's document.
HRESULT InsertChild(xmlNode* parent, xmlNode* node, xmlNode* before);
// IKsXmlElement::setAttribute on an element.
HRESULT SetElementAttribute(xmlNode* element, const Utf8Text& qualified, const Utf8Text& text);
// IKsXmlNode::put_text.
HRESULT SetNodeText(xmlNode* node, const Utf8Text& text);

}  // namespace ks::xml

// Not exposed: only the library asks for it.
KS_DECLARE_IID(ks::xml::INativeNode, "{2401B895-0F63-4044-951F-548DEA8CBD55}");
