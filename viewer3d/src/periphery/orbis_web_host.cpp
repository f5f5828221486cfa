// Web-page hosting: what hosts the control (DetectHost, on the window
// thread only: at window creation and when a load is requested), the
// page's top-level browser and its status bar, and the banner page that
// replaces a control which is the whole content of its page.
#include "platform/com/com_guard.h"
#include "platform/xml/dom.h"
#include "viewer3d/src/control/orbis.h"

namespace {

constexpr LONG kOrbisBannerXmlError = static_cast<LONG>(0xC0040230);
constexpr LONG kOrbisBannerXslError = static_cast<LONG>(0xC0040410);

// The first element of a page collection, as interface I.
template <class I>
ks::ComPtr<I> OrbisFirstElement(IHTMLElementCollection* collection) {
  ks::ComPtr<I> element;
  ks::ComPtr<IDispatch> item;
  if (!collection || FAILED(collection->item(ks::Variant(int32_t{0}), ks::Variant(), item.Put())) || !item) return element;
  item->QueryInterface(ks::IidOf<I>(), element.PutVoid());
  return element;
}

ks::wstring OrbisText(const ks::Bstr& text) { return text.Get() ? ks::wstring(ks::BstrView(text.Get())) : ks::wstring(); }

// "XML Error line[%d] : character %d\r\n%s" for a failed load of `document`.
ks::wstring OrbisParseErrorText(const char16_t* kind, IKsXmlDocument2* document) {
  LONG line = 0, column = 0;
  ks::Bstr reason;
  document->getParseErrorPosition(&line, &column, reason.Out());
  return ks::wstring(kind) + u" Error line[" + ks::ToUtf16(std::to_string(line)) + u"] : character " +
         ks::ToUtf16(std::to_string(column)) + u"\r\n" + OrbisText(reason);
}

ks::ComPtr<IKsXmlDocument2> OrbisNewXmlDocument() {
  ks::ComPtr<IKsXmlDocument> document;
  if (FAILED(KsXmlCreateDocument(document.Put()))) return nullptr;
  return document.As<IKsXmlDocument2>();
}

}  // namespace

namespace orbis3d {

OrbisHostKind OrbisWebHost::Kind() const {
  switch (mode.load()) {
    case kHostPage:
    case kHostPageWithoutBanner:
    case kHostBannerPage: return OrbisHostKind::kWebPageWithBrowser;
    case kHostDocumentWithoutBrowser: return OrbisHostKind::kWebPageWithoutBrowser;
    case kHostBrowserProgram: return OrbisHostKind::kBrowserProgram;
    default: return OrbisHostKind::kOutsideBrowser;
  }
}

}  // namespace orbis3d

void Orbis::DetectHost() {
  if (web_.page) return;
  ks::ComPtr<IOleContainer> container;
  ks::ComPtr<IHTMLDocument2> page;
  if (ClientSite() && SUCCEEDED(ClientSite()->GetContainer(container.Put())) && container)
    container->QueryInterface(ks::IidOf<IHTMLDocument2>(), page.PutVoid());
  if (page) {
    FindTopLevelBrowser(ClientSite());
    // A page the banner replaced drops its browser; one whose banner failed
    // stays a page without banner (mode 4), which the browser's answer
    // must not turn back into 1.
    if (web_.mode == orbis3d::kHostBannerPage) {
      web_.browser = nullptr;
    } else if (web_.mode != orbis3d::kHostPageWithoutBanner) {
      web_.mode = web_.browser ? orbis3d::kHostPage : orbis3d::kHostDocumentWithoutBrowser;
    }
    web_.page = page;
  } else {
    web_.mode = orbis3d::HostOfProcess(processPath_) == orbis3d::OrbisHostKind::kBrowserProgram
                    ? orbis3d::kHostBrowserProgram
                    : orbis3d::kHostOther;
  }
  host_ = web_.Kind();
  reporter_.SetHost(host_);
}

void Orbis::FindTopLevelBrowser(IOleClientSite* site) {
  if (web_.browser) return;
  ks::ComPtr<IServiceProvider> services;
  ks::ComPtr<IServiceProvider> top;
  ks::ComPtr<IWebBrowser2> browser;
  if (site && SUCCEEDED(site->QueryInterface(ks::IidOf<IServiceProvider>(), services.PutVoid())) &&
      SUCCEEDED(services->QueryService(SID_STopLevelBrowser, ks::IidOf<IServiceProvider>(), top.PutVoid())) && top &&
      SUCCEEDED(top->QueryService(SID_SWebBrowserApp, ks::IidOf<IWebBrowser2>(), browser.PutVoid())) && browser) {
    web_.browser = browser;
    web_.browser->put_StatusText(ks::Bstr(u"Kestrane  (IE)"));
  }
  if (web_.browser) EmbedBanner();
}

void Orbis::ShowBrowserStatus(const ks::wstring& text) {
  if (web_.InPage() && web_.browser) web_.browser->put_StatusText(ks::Bstr(text.c_str()));
}

void Orbis::EmbedBanner() {
  ks::ComPtr<IDispatch> document;
  ks::ComPtr<IHTMLDocument2> page;
  ks::ComPtr<IHTMLElement> body;
  if (FAILED(web_.browser->get_Document(document.Put())) || !document ||
      FAILED(document->QueryInterface(ks::IidOf<IHTMLDocument2>(), page.PutVoid())) ||
      FAILED(page->get_body(body.Put())) || !body)
    return;
  ks::Bstr inner;
  body->get_innerHTML(inner.Out());
  if (ks::WToLower(OrbisText(inner).substr(0, 6)) != u"<embed") return;
  ks::ComPtr<IHTMLElementCollection> embeds;
  page->get_embeds(embeds.Put());
  const ks::ComPtr<IHTMLEmbedElement> embed = OrbisFirstElement<IHTMLEmbedElement>(embeds.Get());
  if (!embed) return;
  ks::Bstr hidden;
  embed->get_hidden(hidden.Out());
  if (OrbisText(hidden) == u"true") return;
  embed->put_hidden(ks::Bstr(u"true"));
  web_.mode = orbis3d::kHostBannerPage;
  const ks::wstring banner = TransformBannerXML(BannerDescription());
  if (banner.size() > 2) {
    body->insertAdjacentHTML(ks::Bstr(u"beforeEnd"), ks::Bstr(banner.c_str()));
    body->scrollIntoView(ks::Variant(true));
    ks::ComPtr<IHTMLElementCollection> scripts;
    page->get_scripts(scripts.Put());
    if (const auto script = OrbisFirstElement<IHTMLScriptElement>(scripts.Get())) {
      script->put_htmlFor(ks::Bstr(u"ksdbody"));
      script->put_event(ks::Bstr(u"onload()"));
    }
  } else {
    web_.mode = orbis3d::kHostPageWithoutBanner;
    embed->put_hidden(ks::Bstr(u"false"));
  }
}

ks::wstring Orbis::BannerStylesheetPath() const {
  return settings_.openXsl.empty() ? kernelFolder_ + u"\\ksd\\ksd.xsl" : settings_.openXsl;
}

// The description is built as a tree with text nodes, so that no page
// address can end a CDATA section and write markup of its own.
ks::wstring Orbis::BannerDescription() {
  const ks::ComPtr<IKsXmlDocument2> doc = OrbisNewXmlDocument();
  if (!doc) return {};
  const ks::Bstr uri(periphery_.bannerNamespace.c_str());
  ks::ComPtr<IKsXmlElement> root;
  if (FAILED(doc->createElementNS(ks::Bstr(u"ksd:MAIN"), uri, root.Put()))) return {};
  doc->putref_documentElement(root.Get());
  const ks::wstring stylesheet = BannerStylesheetPath();
  const size_t slash = stylesheet.find_last_of(u"/\\");
  const ks::wstring picture =
      settings_.openBanner.empty() ? kernelFolder_ + u"\\ksd\\KS2.gif" : settings_.openBanner;
  const std::pair<const char16_t*, ks::wstring> fields[] = {
      {u"ksd:MODEL", PageAddress()},
      {u"ksd:BASEURL", u"file://" + (slash == ks::wstring::npos ? ks::wstring() : stylesheet.substr(0, slash + 1))},
      {u"ksd:BANNER", connected_ ? periphery_.bannerFolderUrl : picture},
  };
  for (const auto& [name, value] : fields) {
    ks::ComPtr<IKsXmlElement> element;
    ks::ComPtr<IKsXmlNode> text;
    if (FAILED(doc->createElementNS(ks::Bstr(name), uri, element.Put())) ||
        FAILED(doc->createTextNode(ks::Bstr(value.c_str()), text.Put())))
      return {};
    element->appendChild(text.Get(), nullptr);
    root->appendChild(element.Get(), nullptr);
  }
  ks::Bstr xml;
  root->get_xml(xml.Out());
  return OrbisText(xml);
}

ks::wstring Orbis::TransformBannerXML(const ks::wstring& text) {
  const ks::ComPtr<IKsXmlDocument2> description = OrbisNewXmlDocument();
  const ks::ComPtr<IKsXmlDocument2> stylesheet = OrbisNewXmlDocument();
  if (!description || !stylesheet) return {};
  VARIANT_BOOL ok = VARIANT_FALSE;
  description->loadXML(ks::Bstr(text.c_str()), &ok);
  if (ok != VARIANT_TRUE) {
    ReportError(kOrbisBannerXmlError, OrbisParseErrorText(u"XML", description.Get()));
    return {};
  }
  stylesheet->load(ks::Bstr(BannerStylesheetPath().c_str()), &ok);
  if (ok != VARIANT_TRUE) {
    ReportError(kOrbisBannerXslError, OrbisParseErrorText(u"XSL", stylesheet.Get()));
    return {};
  }
  ks::ComPtr<IKsXmlElement> root;
  if (description->get_documentElement(root.Put()) != S_OK) return {};
  ks::Bstr result;
  if (description->transformNode(stylesheet.Get(), result.Out()) != S_OK) return {};
  return OrbisText(result);
}
