// The page as the browser hands it out (get_Document): the document
// (IHTMLDocument2), its elements (IHTMLElement; an <embed> also
// IHTMLEmbedElement, a <script> IHTMLScriptElement) and element
// collections, each also answering IDispatch for callers that go by name
// ("body", "execCommand", "innerHTML", "insertAdjacentHTML",
// "scrollIntoView").
//
// They live on the page's tree; a document whose browser has moved on or
// gone still reads its own page, and its editing commands do nothing.
#pragma once

#include <memory>

#include "platform/com/browser_host.h"
#include "platform/com/comobject.h"
#include "platform/com/dispatchtable.h"
#include "platform/web/src/page.h"

// The names a late-bound caller reaches on a document and an element.
struct IHTMLDocumentAutomation : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_body(IDispatch** body) = 0;
  virtual HRESULT STDMETHODCALLTYPE execCommand(BSTR command, VARIANT_BOOL showUI, VARIANT value,
                                                VARIANT_BOOL* result) = 0;
};
KS_DECLARE_IID(IHTMLDocumentAutomation, "{3A0C5E70-7F2B-4D8E-9C14-6B2E8F0D4A71}");
KS_DISPATCH_TABLE(IHTMLDocumentAutomation, ks::DispPropGet<&IHTMLDocumentAutomation::get_body>(u"body", 1004),
                  ks::DispMethod<&IHTMLDocumentAutomation::execCommand>(u"execCommand", 1079, 2))

struct IHTMLElementAutomation : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_innerHTML(BSTR* html) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_innerHTML(BSTR html) = 0;
  virtual HRESULT STDMETHODCALLTYPE insertAdjacentHTML(BSTR where, BSTR html) = 0;
  virtual HRESULT STDMETHODCALLTYPE scrollIntoView(VARIANT alignToTop) = 0;
};
KS_DECLARE_IID(IHTMLElementAutomation, "{3A0C5E71-7F2B-4D8E-9C14-6B2E8F0D4A71}");
KS_DISPATCH_TABLE(IHTMLElementAutomation,
                  ks::DispPropGet<&IHTMLElementAutomation::get_innerHTML>(u"innerHTML", 1010),
                  ks::DispPropPut<&IHTMLElementAutomation::put_innerHTML>(u"innerHTML", 1010),
                  ks::DispMethod<&IHTMLElementAutomation::insertAdjacentHTML>(u"insertAdjacentHTML", 1016),
                  ks::DispMethod<&IHTMLElementAutomation::scrollIntoView>(u"scrollIntoView", 1017, 1))

namespace ks::web {

// What the document asks of the browser that shows it.
class DocumentHost {
 public:
  virtual void CopySelection() = 0;
  // The page's tree changed (markup put into an element).
  virtual void PageChanged() = 0;

 protected:
  ~DocumentHost() = default;
};

class HtmlDocument final : public ComObject<HtmlDocument, Dual<IHTMLDocumentAutomation>, IHTMLDocument2> {
 public:
  HtmlDocument(std::shared_ptr<Page> page, DocumentHost* host) : page_(std::move(page)), host_(host) {}
  // The browser no longer shows this document (or is gone).
  void Detach() { host_ = nullptr; }
  const std::shared_ptr<Page>& PageOf() const { return page_; }
  // An element changed the page's tree: the browser shows it again.
  void Changed() {
    if (host_) host_->PageChanged();
  }

  HRESULT STDMETHODCALLTYPE get_body(IHTMLElement** body) override;
  HRESULT STDMETHODCALLTYPE get_body(IDispatch** body) override;
  HRESULT STDMETHODCALLTYPE get_embeds(IHTMLElementCollection** embeds) override;
  HRESULT STDMETHODCALLTYPE get_scripts(IHTMLElementCollection** scripts) override;
  HRESULT STDMETHODCALLTYPE execCommand(BSTR command, VARIANT_BOOL showUI, VARIANT value,
                                        VARIANT_BOOL* result) override;

 private:
  HRESULT Collection(const char* name, IHTMLElementCollection** out);

  std::shared_ptr<Page> page_;
  DocumentHost* host_;
};

class HtmlElement final
    : public ComObject<HtmlElement, Dual<IHTMLElementAutomation>, IHTMLElement, IHTMLEmbedElement, IHTMLScriptElement> {
 public:
  HtmlElement(std::shared_ptr<Page> page, xmlNode* node, ComPtr<HtmlDocument> document)
      : page_(std::move(page)), node_(node), document_(std::move(document)) {}

  HRESULT STDMETHODCALLTYPE get_innerHTML(BSTR* html) override;
  HRESULT STDMETHODCALLTYPE put_innerHTML(BSTR html) override;
  HRESULT STDMETHODCALLTYPE insertAdjacentHTML(BSTR where, BSTR html) override;
  HRESULT STDMETHODCALLTYPE scrollIntoView(VARIANT alignToTop) override;
  HRESULT STDMETHODCALLTYPE get_hidden(BSTR* hidden) override;
  HRESULT STDMETHODCALLTYPE put_hidden(BSTR hidden) override;
  HRESULT STDMETHODCALLTYPE put_htmlFor(BSTR elementId) override;
  HRESULT STDMETHODCALLTYPE put_event(BSTR event) override;

 private:
  HRESULT Changed(HRESULT hr);

  std::shared_ptr<Page> page_;
  xmlNode* node_;
  ComPtr<HtmlDocument> document_;  // tells the browser of changes
};

}  // namespace ks::web
