/*
 * Provides an element that holds only its markup until a DOM member needs a tree. Reading the
 * markup through get_xml or PendingMarkup costs no parse; the other DOM members go through On,
 * which has Built parse the text once and then forwards the call to the resulting element. From
 * then on the built element is the single source of truth and the text is gone. A failed parse is
 * remembered, and those members then return E_FAIL.
 */
#include "platform/xml/markup_element.h"

#include <new>

#include "platform/com/comptr.h"
#include "platform/com/refcounted.h"
#include "platform/xml/src/dom_objects.h"
#include "platform/xml/src/xml_text.h"

namespace ks::xml {

// Private interface through which PendingMarkup finds the markup.
struct IMarkupElement : IUnknown {
  // Null once the element is built, because the tree may have changed since and the text is no
  // longer kept.
  virtual const std::string* Pending() = 0;

 protected:
  ~IMarkupElement() = default;
};

}  // namespace ks::xml

KS_DECLARE_IID(ks::xml::IMarkupElement, "{7F7B4841-02AE-4C44-9409-6D6FC1C28F78}");

namespace ks::xml {
namespace {

// Has two states: either `markup_` holds the text and `built_` is null, or `built_` holds the
// element and `markup_` is empty. The change happens once, at the end of a successful Build, and
// never goes back.
class MarkupElementObject final : public RefCounted<IKsXmlElement, IMarkupElement> {
 public:
  MarkupElementObject(std::string markup, bool documentElement)
      : markup_(std::move(markup)), documentElement_(documentElement) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (riid == IID_IUnknown || riid == IidOf<IKsXmlNode>() || riid == IidOf<IKsXmlElement>()) {
      *out = static_cast<IKsXmlElement*>(this);
    } else if (riid == IidOf<IMarkupElement>()) {
      *out = static_cast<IMarkupElement*>(this);
    } else if (riid == IidOf<INativeNode>()) {
      // The library's own interface comes from the built element, so that
      // the DOM's members take this element as the node it stands for.
      IKsXmlElement* built = Built();
      // The reference taken here is on the built element's object, not on this one, hence the
      // return ahead of AddRef below. Asking for this interface forces the parse, and markup that
      // does not parse looks like an object foreign to the library.
      return built ? built->QueryInterface(riid, out) : E_NOINTERFACE;
    }
    if (!*out) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

  // After a failed build this still gives the text, since Build leaves `markup_` alone until it
  // has succeeded.
  const std::string* Pending() override { return built_ ? nullptr : &markup_; }

  HRESULT STDMETHODCALLTYPE get_xml(BSTR* xml) override {
    // Before the build the text comes back exactly as it was given, even if it would not parse;
    // afterwards it is written anew from the tree, so changes show.
    if (built_) return built_->get_xml(xml);
    return ReturnText(markup_, xml);
  }

  HRESULT STDMETHODCALLTYPE get_nodeType(LONG* type) override { return On([&](auto* e) { return e->get_nodeType(type); }); }
  HRESULT STDMETHODCALLTYPE get_nodeName(BSTR* name) override { return On([&](auto* e) { return e->get_nodeName(name); }); }
  HRESULT STDMETHODCALLTYPE get_baseName(BSTR* name) override { return On([&](auto* e) { return e->get_baseName(name); }); }
  HRESULT STDMETHODCALLTYPE get_prefix(BSTR* prefix) override { return On([&](auto* e) { return e->get_prefix(prefix); }); }
  HRESULT STDMETHODCALLTYPE get_namespaceURI(BSTR* uri) override {
    return On([&](auto* e) { return e->get_namespaceURI(uri); });
  }
  HRESULT STDMETHODCALLTYPE get_text(BSTR* text) override { return On([&](auto* e) { return e->get_text(text); }); }
  HRESULT STDMETHODCALLTYPE put_text(BSTR text) override { return On([&](auto* e) { return e->put_text(text); }); }
  HRESULT STDMETHODCALLTYPE get_parentNode(IKsXmlNode** node) override {
    return On([&](auto* e) { return e->get_parentNode(node); });
  }
  HRESULT STDMETHODCALLTYPE get_firstChild(IKsXmlNode** node) override {
    return On([&](auto* e) { return e->get_firstChild(node); });
  }
  HRESULT STDMETHODCALLTYPE get_lastChild(IKsXmlNode** node) override {
    return On([&](auto* e) { return e->get_lastChild(node); });
  }
  HRESULT STDMETHODCALLTYPE get_previousSibling(IKsXmlNode** node) override {
    return On([&](auto* e) { return e->get_previousSibling(node); });
  }
  HRESULT STDMETHODCALLTYPE get_nextSibling(IKsXmlNode** node) override {
    return On([&](auto* e) { return e->get_nextSibling(node); });
  }
  HRESULT STDMETHODCALLTYPE get_childNodes(IKsXmlNodeList** list) override {
    return On([&](auto* e) { return e->get_childNodes(list); });
  }
  HRESULT STDMETHODCALLTYPE get_ownerDocument(IKsXmlDocument** doc) override {
    return On([&](auto* e) { return e->get_ownerDocument(doc); });
  }
  HRESULT STDMETHODCALLTYPE appendChild(IKsXmlNode* child, IKsXmlNode** out) override {
    return On([&](auto* e) { return e->appendChild(child, out); });
  }
  HRESULT STDMETHODCALLTYPE insertBefore(IKsXmlNode* child, IKsXmlNode* ref, IKsXmlNode** out) override {
    return On([&](auto* e) { return e->insertBefore(child, ref, out); });
  }
  HRESULT STDMETHODCALLTYPE removeChild(IKsXmlNode* child, IKsXmlNode** out) override {
    return On([&](auto* e) { return e->removeChild(child, out); });
  }
  HRESULT STDMETHODCALLTYPE cloneNode(VARIANT_BOOL deep, IKsXmlNode** clone) override {
    return On([&](auto* e) { return e->cloneNode(deep, clone); });
  }
  HRESULT STDMETHODCALLTYPE selectNodes(BSTR query, IKsXmlNodeList** list) override {
    return On([&](auto* e) { return e->selectNodes(query, list); });
  }
  HRESULT STDMETHODCALLTYPE selectSingleNode(BSTR query, IKsXmlNode** node) override {
    return On([&](auto* e) { return e->selectSingleNode(query, node); });
  }
  HRESULT STDMETHODCALLTYPE get_tagName(BSTR* name) override { return On([&](auto* e) { return e->get_tagName(name); }); }
  HRESULT STDMETHODCALLTYPE getAttribute(BSTR name, BSTR* value) override {
    return On([&](auto* e) { return e->getAttribute(name, value); });
  }
  HRESULT STDMETHODCALLTYPE setAttribute(BSTR name, BSTR value) override {
    return On([&](auto* e) { return e->setAttribute(name, value); });
  }
  HRESULT STDMETHODCALLTYPE removeAttribute(BSTR name) override {
    return On([&](auto* e) { return e->removeAttribute(name); });
  }
  HRESULT STDMETHODCALLTYPE get_attributeCount(LONG* count) override {
    return On([&](auto* e) { return e->get_attributeCount(count); });
  }
  HRESULT STDMETHODCALLTYPE getAttributeAt(LONG index, BSTR* name, BSTR* value) override {
    return On([&](auto* e) { return e->getAttributeAt(index, name, value); });
  }

 private:
  // Takes a generic callable so that each forwarding member stays one line; the arguments, null
  // ones included, reach the built element unchecked.
  template <class Call>
  HRESULT On(const Call& call) {
    IKsXmlElement* built = Built();
    return built ? call(built) : E_FAIL;
  }

  // The element parsed from the markup, made on first use; null when the
  // markup does not parse.
  IKsXmlElement* Built() {
    // `failed_` keeps markup that does not parse from being parsed again on every call.
    if (!built_ && !failed_) failed_ = FAILED(Build());
    return built_.Get();
  }

  HRESULT Build() {
    ComPtr<IKsXmlDocument> owner;
    HRESULT hr = KsXmlCreateDocument(owner.Put());
    if (FAILED(hr)) return hr;
    DocumentObject* document = FindNative(owner.Get())->Owner();
    // Has to be set before Adopt, so that white space between elements survives the parse and the
    // tree matches the text.
    document->put_preserveWhiteSpace(VARIANT_TRUE);
    VARIANT_BOOL ok = VARIANT_FALSE;
    hr = document->Adopt(markup_.data(), markup_.size(), &ok);
    // A parse error can come back as a success code with `ok` false, so both are tested.
    if (FAILED(hr) || !ok) return E_FAIL;
    ComPtr<IKsXmlElement> element;
    hr = document->get_documentElement(element.Put());
    if (FAILED(hr) || !element) return E_FAIL;
    if (!documentElement_) {
      // Unlinks the element so that it has no parent, like one fresh from createElement. The
      // document records it as an orphan and still owns its memory.
      hr = document->removeChild(element.Get(), nullptr);
      if (FAILED(hr)) return hr;
    }
    // `owner` is released on return; the element's wrapper holds its own reference on the
    // document, which keeps the tree alive.
    built_ = std::move(element);
    // Swapping with an empty string gives the buffer back, where clear() may keep the capacity.
    std::string().swap(markup_);
    return S_OK;
  }

  std::string markup_;
  // True leaves the built element as the root of its document, so its parent is the document;
  // false detaches it.
  bool documentElement_;
  ComPtr<IKsXmlElement> built_;
  bool failed_ = false;
};

}  // namespace

// The markup is not checked here: a mistake in it shows only when a member first needs the tree.
HRESULT NewMarkupElement(std::string markup, bool documentElement, IKsXmlElement** element) {
  if (!element) return E_POINTER;
  *element = new (std::nothrow) MarkupElementObject(std::move(markup), documentElement);
  return *element ? S_OK : E_OUTOFMEMORY;
}

// The pointer leads into the object's own string: it is valid only while the caller holds the
// object and no call makes it build its tree, so use or copy it at once.
const std::string* PendingMarkup(IUnknown* object) {
  if (!object) return nullptr;
  IMarkupElement* markup = nullptr;
  if (FAILED(object->QueryInterface(IidOf<IMarkupElement>(), reinterpret_cast<void**>(&markup)))) return nullptr;
  const std::string* pending = markup->Pending();
  markup->Release();  // the caller holds the object
  return pending;
}

}  // namespace ks::xml
