/*
 * Reads dependency XML through an XML document object and answers its root file and its children
 * by fixed paths. SetDependencyXML keeps the raw text and loads the document; the file queries
 * then search that document, sharing next_ as the index of the next child. The helpers for
 * creating a document and returning a text are also open to other sources.
 */
#include "dependencies/src/dxml_reader.h"

#include "platform/com/com_guard.h"

namespace palisade {
namespace {

constexpr char16_t kRootFilePath[] = u"/DependencyXML/FileBlock/RootFile";
constexpr char16_t kChildPath[] = u"/DependencyXML/FileBlock/Child";

// A missing node, a failed read and an empty element all give an empty text, so callers can't tell
// them apart.
ks::wstring TextOf(IKsXmlNode* node) {
  ks::Bstr text;
  if (!node || FAILED(node->get_text(text.Out()))) return {};
  return text.Str();
}

}  // namespace

ks::ComPtr<IKsXmlDocument> NewDependencyDocument() {
  ks::ComPtr<IKsXmlDocument> doc;
  if (FAILED(KsXmlCreateDocument(doc.Put())) || FAILED(doc->put_preserveWhiteSpace(VARIANT_TRUE))) return {};
  return doc;
}

// An empty text still becomes an allocated string, so a null result means that memory ran out.
HRESULT AnswerText(ks::wstring_view text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

DXMLReader::DXMLReader() : doc_(NewDependencyDocument()) {}

HRESULT DXMLReader::SetDependencyXML(BSTR xml) {
  return ks::Guarded([&] {
    // The text is kept before parsing, so GetDependencyXML returns it even when it is not
    // well-formed.
    text_ = ks::BstrView(xml);
    next_ = 0;
    if (!doc_) return S_OK;
    VARIANT_BOOL ok = VARIANT_FALSE;
    const HRESULT hr = doc_->loadXML(xml, &ok);
    // A failed parse keeps the old content: start again from nothing.
    if (FAILED(hr) || !ok) doc_ = NewDependencyDocument();
    return S_OK;
  });
}

HRESULT DXMLReader::GetDependencyXML(BSTR* xml) { return AnswerText(text_, xml); }

HRESULT DXMLReader::GetRootFile(BSTR* fileName) {
  if (!fileName) return E_POINTER;
  *fileName = nullptr;
  ks::ComPtr<IKsXmlNode> node;
  if (doc_) {
    const HRESULT hr = doc_->selectSingleNode(ks::Bstr(kRootFilePath), node.Put());
    if (FAILED(hr)) return hr;
  }
  return AnswerText(TextOf(node.Get()), fileName);
}

HRESULT DXMLReader::GetFirstFile(BSTR* fileName) {
  if (!fileName) return E_POINTER;
  *fileName = nullptr;
  next_ = 0;
  ks::ComPtr<IKsXmlNode> node;
  if (doc_) {
    const HRESULT hr = doc_->selectSingleNode(ks::Bstr(kChildPath), node.Put());
    if (FAILED(hr)) return hr;
  }
  // Set only after the query succeeded: the following GetNextFile answers the second Child, at
  // index 1.
  next_ = 1;
  return AnswerText(TextOf(node.Get()), fileName);
}

HRESULT DXMLReader::GetNextFile(BSTR* fileName) {
  if (!fileName) return E_POINTER;
  *fileName = nullptr;
  ks::wstring text;
  if (doc_) {
    ks::ComPtr<IKsXmlNodeList> children;
    // The list is selected anew on each call, so next_ is the only enumeration state. It advances
    // only once a node was fetched, so a failed call can be repeated without skipping a child.
    HRESULT hr = doc_->selectNodes(ks::Bstr(kChildPath), children.Put());
    if (FAILED(hr)) return hr;
    LONG count = 0;
    if (children) children->get_length(&count);
    if (next_ < count) {
      ks::ComPtr<IKsXmlNode> node;
      if (FAILED(hr = children->get_item(next_, node.Put()))) return hr;
      text = TextOf(node.Get());
      ++next_;
    }
  }
  return AnswerText(text, fileName);
}

}  // namespace palisade
