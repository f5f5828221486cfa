/*
 * Hands a parsed page to COM callers as a document, its elements and collections of them, with
 * reads and edits done on the shared libxml2 tree. The document makes element objects on request,
 * and each holds the page, one node of it and its document. An element's markup edits and
 * put_hidden go through Changed, which passes a success on to the document and from there to the
 * browser, if one is still attached.
 */
#include "platform/web/src/html_document.h"

#include <vector>

#include "platform/com/com_guard.h"

namespace ks::web {
namespace {

// Holds a snapshot: the elements are gathered once, so a later edit of the page neither adds nor
// drops items and the length stays the same.
class ElementCollection final : public ComObject<ElementCollection, IHTMLElementCollection> {
 public:
  explicit ElementCollection(std::vector<ComPtr<HtmlElement>> items) : items_(std::move(items)) {}

  HRESULT STDMETHODCALLTYPE get_length(LONG* length) override {
    if (!length) return E_POINTER;
    *length = static_cast<LONG>(items_.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE item(VARIANT name, VARIANT, IDispatch** element) override {
    if (!element) return E_POINTER;
    *element = nullptr;
    Variant index;
    // The index may come as a VARIANT that converts to a number, such as the string "1". One that
    // does not convert and one out of range both give S_OK with a null element, not an error.
    if (FAILED(VariantChangeType(&index, &name, 0, VT_I4))) return S_OK;
    if (index.lVal < 0 || static_cast<size_t>(index.lVal) >= items_.size()) return S_OK;
    return items_[static_cast<size_t>(index.lVal)]->QueryInterface(IidOf<IDispatch>(), reinterpret_cast<void**>(element));
  }

 private:
  std::vector<ComPtr<HtmlElement>> items_;
};

}  // namespace

HRESULT HtmlDocument::get_body(IHTMLElement** body) {
  if (!body) return E_POINTER;
  *body = nullptr;
  return Guarded([&] {
    xmlNode* node = page_->Body();
    if (!node) return S_OK;
    // Each call makes a new object, so two calls give different pointers for the same node.
    ComPtr<HtmlElement> element = MakeComObject<HtmlElement>(page_, node, ComPtr<HtmlDocument>(this));
    return element->QueryInterface(IidOf<IHTMLElement>(), reinterpret_cast<void**>(body));
  });
}

HRESULT HtmlDocument::get_body(IDispatch** body) {
  if (!body) return E_POINTER;
  *body = nullptr;
  ComPtr<IHTMLElement> element;
  const HRESULT hr = get_body(element.Put());
  // A page without a body is a success with null, which must not be dereferenced below.
  if (FAILED(hr) || !element) return hr;
  return element->QueryInterface(IidOf<IDispatch>(), reinterpret_cast<void**>(body));
}

HRESULT HtmlDocument::Collection(const char* name, IHTMLElementCollection** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return Guarded([&] {
    std::vector<ComPtr<HtmlElement>> items;
    for (xmlNode* node : page_->ElementsNamed(name))
      items.push_back(MakeComObject<HtmlElement>(page_, node, ComPtr<HtmlDocument>(this)));
    *out = MakeComObject<ElementCollection>(std::move(items)).Detach();
    return S_OK;
  });
}

HRESULT HtmlDocument::get_embeds(IHTMLElementCollection** embeds) { return Collection("embed", embeds); }
HRESULT HtmlDocument::get_scripts(IHTMLElementCollection** scripts) { return Collection("script", scripts); }

HRESULT HtmlDocument::execCommand(BSTR command, VARIANT_BOOL, VARIANT, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  const wstring_view name = BstrView(command);
  if (WCompareNoCase(name, u"copy") == 0) {
    // A detached document reports success, with the result left at VARIANT_FALSE because nothing
    // was copied.
    if (!host_) return S_OK;
    host_->CopySelection();
    if (result) *result = VARIANT_TRUE;
    return S_OK;
  }
  // The pages hold nothing editable to paste into.
  if (WCompareNoCase(name, u"paste") == 0) return S_OK;
  return E_INVALIDARG;
}

// Takes the edit's HRESULT as its argument, so the edit has run before the browser hears of it; a
// place refused by insertAdjacentHTML is not reported.
HRESULT HtmlElement::Changed(HRESULT hr) {
  if (SUCCEEDED(hr)) document_->Changed();
  return hr;
}

HRESULT HtmlElement::get_innerHTML(BSTR* html) {
  if (!html) return E_POINTER;
  return Guarded([&] {
    *html = NewBstr(page_->InnerHtml(node_));
    return S_OK;
  });
}

HRESULT HtmlElement::put_innerHTML(BSTR html) {
  return Changed(Guarded([&] {
    page_->SetInnerHtml(node_, BstrView(html));
    return S_OK;
  }));
}

HRESULT HtmlElement::insertAdjacentHTML(BSTR where, BSTR html) {
  return Changed(Guarded([&] { return page_->InsertHtml(node_, BstrView(where), BstrView(html)) ? S_OK : E_INVALIDARG; }));
}

// The page is shown whole; there is nothing to scroll headless.
HRESULT HtmlElement::scrollIntoView(VARIANT) { return S_OK; }

HRESULT HtmlElement::get_hidden(BSTR* hidden) {
  if (!hidden) return E_POINTER;
  return Guarded([&] {
    // Presence counts: an absent attribute reads "false", an empty one "true", and a written value
    // comes back as it is.
    const std::u16string value = AttributeOf(node_, "hidden");
    *hidden = NewBstr(HasAttribute(node_, "hidden") ? (value.empty() ? u"true" : value) : u"false");
    return S_OK;
  });
}

HRESULT HtmlElement::put_hidden(BSTR hidden) {
  return Changed(Guarded([&] {
    SetAttribute(node_, "hidden", BstrView(hidden));
    return S_OK;
  }));
}

HRESULT HtmlElement::put_htmlFor(BSTR elementId) {
  return Guarded([&] {
    SetAttribute(node_, "for", BstrView(elementId));
    return S_OK;
  });
}

HRESULT HtmlElement::put_event(BSTR event) {
  return Guarded([&] {
    SetAttribute(node_, "event", BstrView(event));
    return S_OK;
  });
}

}  // namespace ks::web
