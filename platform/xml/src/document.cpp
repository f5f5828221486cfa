/*
 * Implements the XML document object over a libxml2 tree: parsing text, files and streams,
 * creating nodes, swapping the root, saving, and keeping the settings for selections. Loading goes
 * through one parse routine with fixed options, and AdoptParsed then either installs the new tree
 * or records the error, leaving the current tree in place. Nodes made without a parent are
 * recorded as orphans, and replaced trees as retired, so that wrappers still pointing into them
 * stay usable until the document object is destroyed. Saving runs libxml2's serialiser into a
 * string, which is emptied into a file piece by piece when there is one.
 */
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include <libxml/parser.h>
#include <libxml/xmlsave.h>

#include "platform/base/lasterror.h"
#include "platform/base/wholefile.h"
#include "platform/com/com_guard.h"
#include "platform/com/storage.h"
#include "platform/xml/native.h"
#include "platform/xml/src/dom_objects.h"
#include "platform/xml/src/entity_expansion.h"
#include "platform/xml/src/tree_edit.h"
#include "platform/xml/src/xml_text.h"

namespace ks::xml {
namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Makes an empty tree tied to `owner`, or null when memory runs out. The constructor cannot report
// that null, so KsXmlCreateDocument checks for it.
xmlDoc* NewDoc(DocumentObject* owner) {
  EnsureLibxml();
  xmlDoc* doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  if (!doc) return nullptr;
  // Element and attribute names are kept once in the document's dictionary,
  // as in a parsed document, instead of once per node.
  doc->dict = xmlDictCreate();
  if (!doc->dict) {
    xmlFreeDoc(doc);
    return nullptr;
  }
  // The link from the tree back to its DocumentObject; AdoptParsed sets the same one on a parsed
  // tree before it takes the place of doc_.
  doc->_private = owner;
  return doc;
}

struct FirstError {
  int line = 0;
  int column = 0;
  std::string message;
  bool seen = false;
};

// Only the first real error is kept, since later ones are often consequences of it; warnings,
// being below XML_ERR_ERROR, are passed over. libxml2 hands the column of a parser error in int2.
void KeepFirstError(void* context, xmlError* error) {
  auto* first = static_cast<FirstError*>(context);
  if (first->seen || !error || error->level < XML_ERR_ERROR) return;
  first->seen = true;
  first->line = error->line;
  first->column = error->int2;
  first->message = error->message ? error->message : "malformed XML";
  // libxml2 ends its messages with a line feed, which would otherwise show up in the reason given
  // to callers.
  while (!first->message.empty() && (first->message.back() == '\n' || first->message.back() == '\r'))
    first->message.pop_back();
}

// 65536 bytes. The size is looked at after each append, so a piece can be larger: 65000 bytes held
// plus 4000 arriving go out as one piece of 69000.
constexpr size_t kSavePiece = 1 << 16;

// Where saved bytes go: a string, and on from it to a file's sink in
// pieces of about kSavePiece bytes when there is one.
struct SaveTarget {
  std::string* bytes;
  const FileSink* sink = nullptr;
  bool outOfMemory = false;
  bool sinkFailed = false;

  // True also when there is nothing to do: no sink, or no bytes waiting. The bytes are cleared
  // only once the sink has taken them.
  bool Flush() {
    if (!sink || bytes->empty()) return true;
    if (!(*sink)(*bytes)) {
      sinkFailed = true;
      return false;
    }
    bytes->clear();
    return true;
  }
};

// libxml2's write callback appending to the target: the bytes taken, -1
// when memory runs out or the file cannot take them.
int AppendBytes(void* context, const char* data, int size) {
  auto* target = static_cast<SaveTarget*>(context);
  // The caller is libxml2's C code, which an exception must not unwind through, so running out of
  // memory becomes a flag and -1; SaveTo turns the flag into E_OUTOFMEMORY.
  try {
    target->bytes->append(data, static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    target->outOfMemory = true;
    return -1;
  }
  if (target->bytes->size() >= kSavePiece && !target->Flush()) return -1;
  return size;
}

// Frees a node that has no parent, with its subtree.
void FreeDetached(xmlNode* node) {
  // An attribute is an xmlAttr, a struct that shares only its leading fields with xmlNode, hence
  // the cast and a free function of its own.
  if (node->type == XML_ATTRIBUTE_NODE) xmlFreeProp(reinterpret_cast<xmlAttr*>(node));
  else xmlFreeNode(node);
}

}  // namespace

namespace {

// One safe parse: `read` runs the context's read call with the options.
template <typename Read>
xmlDoc* ParseWithSafeOptions(bool keepBlanks, int& line, int& column, std::string& message, Read read) {
  EnsureLibxml();
  line = 0;
  column = 0;
  message.clear();
  // Lives on this stack frame while libxml2 holds its address, so the handler has to be taken off
  // again before the function returns.
  FirstError first;
  xmlParserCtxt* ctxt = xmlNewParserCtxt();
  if (!ctxt) {
    message = "out of memory";
    return nullptr;
  }
  // No network, no DTD loading, no entity substitution: outside text cannot
  // make the parser fetch or read anything. Short texts are kept inside
  // their nodes, as the tree builder keeps them (NewText): an attribute
  // value of a few characters costs no allocation of its own, in reading
  // the document and in freeing it.
  int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT;
  if (!keepBlanks) options |= XML_PARSE_NOBLANKS;
  xmlSetStructuredErrorFunc(&first, KeepFirstError);
  xmlDoc* doc = read(ctxt, options);
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  // A tree counts only when the whole text was well formed; a partial one is freed and reported as
  // a failure.
  if (doc && !ctxt->wellFormed) {
    xmlFreeDoc(doc);
    doc = nullptr;
  }
  // The error kept by the handler comes first, then the context's last error, then a fixed text,
  // so a failure has a message even if libxml2 gave none. `last` points into the context, so its
  // text is copied before the context is freed.
  if (!doc) {
    const xmlError* last = xmlCtxtGetLastError(ctxt);
    line = first.seen ? first.line : (last ? last->line : 0);
    column = first.seen ? first.column : (last ? last->int2 : 0);
    message = first.seen ? first.message : (last && last->message ? last->message : "malformed XML");
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  }
  xmlFreeParserCtxt(ctxt);
  return doc;
}

// libxml2's read callback over an IStream: bytes read, -1 on a failing read.
int ReadFromKsStream(void* context, char* buffer, int length) {
  ULONG read = 0;
  const HRESULT hr = static_cast<IStream*>(context)->Read(buffer, static_cast<ULONG>(length), &read);
  // Zero bytes tell libxml2 that the stream has ended. A short read that answers S_FALSE is no
  // failure, and its count is passed on.
  return FAILED(hr) ? -1 : static_cast<int>(read);
}

}  // namespace

namespace {

xmlDoc* ParseSafelyAt(const char* data, size_t size, bool keepBlanks, int& line, int& column, std::string& message) {
  // xmlCtxtReadMemory takes its length as an int, so anything over 2147483647 bytes is refused
  // before the cast could change the number.
  if (size > static_cast<size_t>(INT32_MAX)) {
    line = 0;
    column = 0;
    message = "document too large";
    return nullptr;
  }
  return ParseWithSafeOptions(keepBlanks, line, column, message, [&](xmlParserCtxt* ctxt, int options) {
    return xmlCtxtReadMemory(ctxt, data, static_cast<int>(size), nullptr, nullptr, options);
  });
}

}  // namespace

// The caller owns the tree returned and frees it with xmlFreeDoc, as put_selectionNamespaces does;
// no DocumentObject is linked to it.
xmlDoc* ParseSafely(const char* data, size_t size, bool keepBlanks, int& line, std::string& message) {
  int column = 0;
  return ParseSafelyAt(data, size, keepBlanks, line, column, message);
}

namespace {

// Parses from the stream's current position, without rewinding it, and pulls the bytes as the
// parser asks for them.
xmlDoc* ParseStreamSafely(IStream* stream, bool keepBlanks, int& line, int& column, std::string& message) {
  return ParseWithSafeOptions(keepBlanks, line, column, message, [&](xmlParserCtxt* ctxt, int options) {
    // The stream stays the caller's: no close callback.
    return xmlCtxtReadIO(ctxt, ReadFromKsStream, nullptr, stream, nullptr, nullptr, options);
  });
}

}  // namespace

DocumentObject::DocumentObject() : doc_(NewDoc(this)) {}

DocumentObject::~DocumentObject() {
  // Prune first: freeing one detached subtree frees the nodes recorded
  // inside it, which pruning has dropped as they have a parent.
  PruneOrphans();
  // Pruning has also removed duplicates, so no node is freed twice. Orphans go before the trees
  // because freeing a node looks in its document's dictionary to tell shared names from those the
  // node owns, and an orphan may belong to a retired tree.
  for (xmlNode* node : orphans_) FreeDetached(node);
  for (xmlDoc* old : retired_) xmlFreeDoc(old);
  if (doc_) xmlFreeDoc(doc_);
  for (xmlNs* ns : spareDeclarations_) xmlFreeNs(ns);
}

// Takes over `ns` in every case: it is stored for TakeDeclaration, or freed when the store is full
// or cannot grow. The caller must have unhooked it from its element.
void DocumentObject::KeepDeclaration(xmlNs* ns) {
  // NewElement makes a stored declaration the whole nsDef list of a new element, so it must not
  // drag along the declarations that once followed it.
  ns->next = nullptr;
  if (spareDeclarations_.size() >= kMaxSpareDeclarations) {
    xmlFreeNs(ns);
    return;
  }
  try {
    spareDeclarations_.push_back(ns);
  } catch (const std::bad_alloc&) {
    xmlFreeNs(ns);
  }
}

// Hands over a stored declaration with the same URI and prefix, searching from the newest, or null
// when none matches. It leaves the store, so the caller owns it and no two elements share one.
xmlNs* DocumentObject::TakeDeclaration(const xmlChar* href, const xmlChar* prefix) {
  for (auto it = spareDeclarations_.rbegin(); it != spareDeclarations_.rend(); ++it) {
    xmlNs* ns = *it;
    if (SameText(ns->href, href) && SameText(ns->prefix, prefix)) {
      // A reverse iterator's base() lies one past its element. For a match at index 2, it.base()
      // is index 3 and std::next(it).base() is index 2, the one to erase.
      spareDeclarations_.erase(std::next(it).base());
      return ns;
    }
  }
  return nullptr;
}

void DocumentObject::PruneOrphans() {
  // Reads every recorded node, so a node must not be freed elsewhere while it is still listed. One
  // that has gained a parent is now freed along with that parent's tree.
  std::erase_if(orphans_, [](const xmlNode* node) { return node->parent != nullptr; });
  std::sort(orphans_.begin(), orphans_.end());
  orphans_.erase(std::unique(orphans_.begin(), orphans_.end()), orphans_.end());
  // Twice what is left, but not below the minimum: 5000 remaining orphans give 10000. The list can
  // thus double before the next sort, which keeps the cost per added node low even when pruning
  // removes little.
  pruneOrphansAt_ = std::max(kMinOrphansToPrune, 2 * orphans_.size());
}

void* DocumentObject::FindInterface(REFIID riid) {
  if (riid == IidOf<IKsXmlDocument>()) return static_cast<IKsXmlDocument*>(this);
  return riid == IidOf<IKsXmlDocument2>() ? static_cast<IKsXmlDocument2*>(this) : nullptr;
}

HRESULT DocumentObject::NewNode(xmlNode* node, IKsXmlNode** out) {
  // Callers pass the result of the libxml2 constructor unchecked; a null is taken here as memory
  // having run out.
  if (!node) return E_OUTOFMEMORY;
  AddOrphan(node);
  *out = NodeObject::Wrap(node);
  return S_OK;
}

HRESULT DocumentObject::createElement(BSTR name, IKsXmlElement** element) {
  return createElementNS(name, nullptr, element);
}

// Makes a parentless element, with its own namespace declaration when `uri` is given, and records
// it as an orphan. E_INVALIDARG for an empty or malformed name.
HRESULT NewElement(xmlDoc* doc, const Utf8Text& qualified, const Utf8Text& uri, xmlNode** out) {
  *out = nullptr;
  if (qualified.empty() || !IsQualifiedName(qualified.view(), qualified.x())) return E_INVALIDARG;
  const size_t colon = qualified.view().find(':');
  const std::string prefix(colon == std::string_view::npos ? std::string_view() : qualified.view().substr(0, colon));
  // The local name is the rest of the qualified one, NUL-terminated with it.
  const xmlChar* local = colon == std::string_view::npos ? qualified.x() : qualified.x() + colon + 1;
  // With a URI, "ks:PAGE" has its colon at 2, giving prefix "ks" and local name "PAGE" from offset
  // 3. Without one, the node's name is the whole "ks:PAGE", as there is no namespace to carry the
  // prefix.
  xmlNode* node = xmlNewDocNode(doc, nullptr, uri.empty() ? qualified.x() : local, nullptr);
  if (!node) return E_OUTOFMEMORY;
  if (!uri.empty()) {
    // A null prefix is libxml2's form of the default namespace, xmlns="...".
    const xmlChar* prefixText = prefix.empty() ? nullptr : X(prefix);
    xmlNs* ns = OwnerOf(node)->TakeDeclaration(uri.x(), prefixText);
    if (ns) node->nsDef = ns;
    else ns = xmlNewNs(node, uri.x(), prefixText);
    if (!ns) {
      // Freed directly, which is right only because the node has not been recorded as an orphan
      // yet.
      xmlFreeNode(node);
      return E_OUTOFMEMORY;
    }
    xmlSetNs(node, ns);
  }
  OwnerOf(node)->AddOrphan(node);
  *out = node;
  return S_OK;
}

HRESULT DocumentObject::createElementNS(BSTR qualifiedName, BSTR namespaceURI, IKsXmlElement** element) {
  if (!element) return E_POINTER;
  *element = nullptr;
  xmlNode* node = nullptr;
  const HRESULT hr = NewElement(doc_, Utf8Text(qualifiedName), Utf8Text(namespaceURI), &node);
  if (FAILED(hr)) return hr;
  *element = static_cast<IKsXmlElement*>(static_cast<NodeObject*>(NodeObject::Wrap(node)));
  return S_OK;
}

HRESULT DocumentObject::createTextNode(BSTR text, IKsXmlNode** node) {
  if (!node) return E_POINTER;
  const Utf8Text utf8(text);
  return NewNode(NewText(doc_, utf8.x(), utf8.size()), node);
}

HRESULT DocumentObject::createComment(BSTR text, IKsXmlNode** node) {
  if (!node) return E_POINTER;
  return NewNode(xmlNewDocComment(doc_, X(Utf8(text))), node);
}

HRESULT DocumentObject::createProcessingInstruction(BSTR target, BSTR data, IKsXmlNode** node) {
  if (!node) return E_POINTER;
  *node = nullptr;
  const std::string name = Utf8(target);
  // xmlValidateName answers 0 for a valid name; its second argument of 0 allows no blanks around
  // it.
  if (name.empty() || xmlValidateName(X(name), 0) != 0) return E_INVALIDARG;
  return NewNode(xmlNewDocPI(doc_, X(name), X(Utf8(data))), node);
}

HRESULT DocumentObject::get_documentElement(IKsXmlElement** element) {
  if (!element) return E_POINTER;
  *element = nullptr;
  xmlNode* root = xmlDocGetRootElement(doc_);
  // An empty document is no failure: S_FALSE, with `*element` left null.
  if (!root) return S_FALSE;
  *element = static_cast<IKsXmlElement*>(static_cast<NodeObject*>(NodeObject::Wrap(root)));
  return S_OK;
}

// Makes `element` the root at the place of the old one. An element of another document is copied
// with its subtree, and the caller's object goes on standing for the original there.
HRESULT DocumentObject::putref_documentElement(IKsXmlElement* element) {
  INativeNode* native = FindNative(element);
  if (!native || native->Native()->type != XML_ELEMENT_NODE) return E_INVALIDARG;
  xmlNode* node = native->Native();
  if (node->doc != doc_) {
    // Kept now because `node` becomes the copy, whose document is already doc_, while expanding
    // the references needs the source.
    xmlDoc* source = node->doc;
    node = xmlDocCopyNode(node, doc_, 1);
    if (!node) return E_OUTOFMEMORY;
    ExpandEntityReferences(node, source);
    ClearWrappers(node);
    AddOrphan(node);
  }
  xmlNode* old = xmlDocGetRootElement(doc_);
  if (old == node) return S_OK;
  xmlNode* before = nullptr;
  if (old) {
    // Read before unlinking, which clears the link. In a document of comment, root, comment the
    // new root so lands between the two comments; without an old root `before` stays null and the
    // node goes last.
    before = old->next;
    xmlUnlinkNode(old);
    AddOrphan(old);
  }
  // Also covers an element taken from inside the old root: it leaves that subtree, which remains
  // an orphan without it.
  if (node->parent || node->prev || node->next) xmlUnlinkNode(node);
  LinkChild(reinterpret_cast<xmlNode*>(doc_), node, before);
  TidyNamespaces(node);
  return S_OK;
}

HRESULT DocumentObject::Adopt(const char* data, size_t size, VARIANT_BOOL* ok) {
  int line = 0;
  int column = 0;
  std::string message;
  xmlDoc* parsed = ParseSafelyAt(data, size, preserveWhiteSpace_, line, column, message);
  return AdoptParsed(parsed, line, column, message, ok);
}

// Takes over `parsed`. Null records the error and answers S_FALSE, a success code, so callers must
// look at `ok`; a new tree clears the error of an earlier load.
HRESULT DocumentObject::AdoptParsed(xmlDoc* parsed, int line, int column, const std::string& message,
                                    VARIANT_BOOL* ok) {
  if (!parsed) {
    hasError_ = true;
    errorLine_ = line;
    errorColumn_ = column;
    errorReason_ = ToUtf16(message);
    *ok = VARIANT_FALSE;
    return S_FALSE;
  }
  hasError_ = false;
  errorLine_ = 0;
  errorColumn_ = 0;
  errorReason_.clear();
  parsed->_private = this;
  // Wrappers of the old tree may live on; the old tree goes with the document.
  retired_.push_back(doc_);
  doc_ = parsed;
  *ok = VARIANT_TRUE;
  return S_OK;
}

HRESULT DocumentObject::load(BSTR path, VARIANT_BOOL* ok) {
  if (!ok) return E_POINTER;
  *ok = VARIANT_FALSE;
  std::string bytes;
  if (!path || !ReadWholeFile(BstrView(path), bytes)) {
    // Read at once, before another call can overwrite the last error. A file that cannot be read
    // reports line and column 0, and a null path is reported the same way.
    const DWORD error = path ? GetLastError() : ERROR_INVALID_PARAMETER;
    hasError_ = true;
    errorLine_ = 0;
    errorColumn_ = 0;
    errorReason_ = u"cannot read the file (Windows error " + ToUtf16(std::to_string(error)) + u")";
    return S_FALSE;
  }
  return Adopt(bytes.data(), bytes.size(), ok);
}

HRESULT DocumentObject::loadStream(IStream* stream, VARIANT_BOOL* ok) {
  if (!ok) return E_POINTER;
  *ok = VARIANT_FALSE;
  // Unlike a null path in load, a null stream is a failing result and leaves the recorded parse
  // error as it was.
  if (!stream) return E_INVALIDARG;
  int line = 0;
  int column = 0;
  std::string message;
  xmlDoc* parsed = ParseStreamSafely(stream, preserveWhiteSpace_, line, column, message);
  return AdoptParsed(parsed, line, column, message, ok);
}

HRESULT DocumentObject::loadXML(BSTR text, VARIANT_BOOL* ok) {
  if (!ok) return E_POINTER;
  const std::string utf8 = Utf8(text);
  return Adopt(utf8.data(), utf8.size(), ok);
}

// Serialises doc_ into `bytes`, or through `sink` in pieces, with `bytes` as the buffer.
// `sinkFailed`, which may be null, lets save tell a file error from a serialiser error.
HRESULT DocumentObject::SaveTo(std::string& bytes, const FileSink* sink, bool* sinkFailed) {
  bytes.clear();
  xmlNode* first = doc_->children;
  // A tree may hold its declaration as a processing instruction named "xml"; writing kDeclaration
  // as well would give two.
  const bool declared = first && first->type == XML_PI_NODE && FromX(first->name) == "xml";
  if (!declared) bytes = kDeclaration;
  // Straight into the string, which grows by doubling, with no buffer of
  // libxml2's to copy out of; a file takes it piece by piece.
  SaveTarget target{&bytes, sink};
  // XML_SAVE_NO_DECL because the declaration is already in `bytes` or in the tree.
  xmlSaveCtxt* save = xmlSaveToIO(AppendBytes, nullptr, &target, "UTF-8", XML_SAVE_NO_DECL);
  if (!save) return E_OUTOFMEMORY;
  const long written = xmlSaveDoc(save, doc_);
  const int closed = xmlSaveClose(save);
  // Closing pushes libxml2's last buffered output through AppendBytes, so the remainder below
  // kSavePiece can only be flushed after it. After a failed sink no further piece is offered.
  const bool flushed = !target.sinkFailed && target.Flush();
  if (sinkFailed) *sinkFailed = !flushed;
  if (target.outOfMemory) return E_OUTOFMEMORY;
  return written < 0 || closed < 0 || !flushed ? E_FAIL : S_OK;
}

HRESULT DocumentObject::SaveBytes(std::string& bytes) { return SaveTo(bytes, nullptr, nullptr); }

HRESULT DocumentObject::save(BSTR path) {
  if (!path || !*path) return E_INVALIDARG;
  // Written as it is serialised: a large document is never held whole.
  HRESULT hr = S_OK;
  const bool saved = WriteFileAtomically(BstrView(path), [&](const FileSink& sink) {
    std::string piece;
    bool sinkFailed = false;
    hr = SaveTo(piece, &sink, &sinkFailed);
    if (sinkFailed) hr = S_OK;  // the file's error, told by the last error
    return SUCCEEDED(hr) && !sinkFailed;
  });
  // `hr` holds a failure of the serialiser and `saved` one of the file. `hr` goes first, since the
  // last error says nothing about the serialiser. Access denied, error 5, comes back as
  // 0x80070005.
  if (FAILED(hr)) return hr;
  if (!saved) return HRESULT_FROM_WIN32(GetLastError());
  return S_OK;
}

// Either result may be null when it is not wanted. S_FALSE means that the last load succeeded or
// that none has failed.
HRESULT DocumentObject::getParseError(LONG* line, BSTR* reason) {
  if (line) *line = hasError_ ? errorLine_ : 0;
  if (reason) {
    const HRESULT hr = Guarded([&] {
      *reason = NewBstr(errorReason_);
      return S_OK;
    });
    if (FAILED(hr)) return hr;
  }
  return hasError_ ? S_OK : S_FALSE;
}

HRESULT DocumentObject::getParseErrorPosition(LONG* line, LONG* column, BSTR* reason) {
  if (column) *column = hasError_ ? errorColumn_ : 0;
  return getParseError(line, reason);
}

HRESULT DocumentObject::get_preserveWhiteSpace(VARIANT_BOOL* preserve) {
  if (!preserve) return E_POINTER;
  *preserve = preserveWhiteSpace_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT DocumentObject::put_preserveWhiteSpace(VARIANT_BOOL preserve) {
  // Any value but VARIANT_FALSE turns it on, so 1 works like VARIANT_TRUE, which is -1. Only later
  // loads read the setting; the current tree stays as it is.
  preserveWhiteSpace_ = preserve != VARIANT_FALSE;
  return S_OK;
}

// Replaces the whole prefix list, and only after the text has proved valid; on failure the old
// list stays. "xmlns:k='urn:a'" is parsed as "<d xmlns:k='urn:a'/>" and gives the pair k, urn:a. A
// declaration without a prefix is dropped.
HRESULT DocumentObject::put_selectionNamespaces(BSTR declarations) {
  // Parsed as the attributes of an element: xmlns:p='uri' ...
  const std::string text = "<d " + Utf8(declarations) + "/>";
  int line = 0;
  std::string message;
  xmlDoc* parsed = ParseSafely(text.data(), text.size(), false, line, message);
  if (!parsed) return E_INVALIDARG;
  std::vector<std::pair<std::string, std::string>> found;
  for (xmlNs* ns = xmlDocGetRootElement(parsed)->nsDef; ns; ns = ns->next)
    if (ns->prefix) found.emplace_back(FromX(ns->prefix), FromX(ns->href));
  // libxml2 keeps declarations in nsDef and ordinary attributes in properties, so anything in
  // properties means the text held more than declarations. This must be read before the tree is
  // freed.
  const bool onlyDeclarations = xmlDocGetRootElement(parsed)->properties == nullptr;
  xmlFreeDoc(parsed);
  if (!onlyDeclarations) return E_INVALIDARG;
  namespaces_ = std::move(found);
  return S_OK;
}

HRESULT DocumentObject::put_selectionLanguage(BSTR language) {
  // The names are compared exactly, case included; an unknown one leaves the setting unchanged.
  const wstring_view name = BstrView(language);
  if (name == u"XPath") selectByXPath_ = true;
  else if (name == u"XSLPattern") selectByXPath_ = false;
  else return E_INVALIDARG;
  return S_OK;
}

HRESULT DocumentObject::get_selectionLanguage(BSTR* language) {
  return ReturnText(selectByXPath_ ? "XPath" : "XSLPattern", language);
}

xmlNode* NativeNode(IUnknown* object) {
  INativeNode* native = FindNative(object);
  return native ? native->Native() : nullptr;
}

// A null third argument means there is no sibling to insert before, so the node goes last.
void LinkLastChild(xmlNode* parent, xmlNode* node) { LinkChild(parent, node, nullptr); }

HRESULT SaveToBytes(IKsXmlDocument* document, std::string& bytes) {
  INativeNode* native = FindNative(document);
  // Refuses objects that are not of this DOM as well as nodes that are not documents, before Owner
  // is asked to save.
  if (!native || native->Native()->type != XML_DOCUMENT_NODE) return E_INVALIDARG;
  return native->Owner()->SaveBytes(bytes);
}

}  // namespace ks::xml

HRESULT KsXmlCreateDocument(IKsXmlDocument** document) {
  if (!document) return E_POINTER;
  auto* created = new ks::xml::DocumentObject();
  // The object exists even when its tree could not be made, so Release destroys it and the
  // destructor copes with a null doc_. On success the reference it was created with passes to the
  // caller.
  if (!created->Doc()) {
    created->Release();
    *document = nullptr;
    return E_OUTOFMEMORY;
  }
  *document = created;
  return S_OK;
}
