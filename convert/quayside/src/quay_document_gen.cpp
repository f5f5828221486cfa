// The holder of any other document (web content and the like): it keeps
// the document's location, copies the document into the working folder
// when saved and writes a ks:GENDOC file that names the copy. It shows
// nothing: its viewer is an inert object of its own, which nothing calls.
#include <memory>

#include "convert/quayside/src/quay_document.h"
#include "convert/quayside/src/quay_errors.h"
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/com/comobject.h"
#include "platform/net/url_download.h"
#include "platform/xml/dom.h"
#include "utility/vel_xml_namespace.h"
#include "utility/vel_xml_serializer.h"

namespace quayside {
namespace quay_document_gen_detail {

// The viewer object a generic document is given: an IDispatch that answers
// every call with E_NOTIMPL.
class QuayInertViewer final : public ks::ComObject<QuayInertViewer, IDispatch> {
 public:
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
};

bool QuayIsWebAddress(ks::wstring_view path) {
  return ks::WCompareNoCase(path.substr(0, 7), u"http://") == 0 ||
         ks::WCompareNoCase(path.substr(0, 8), u"https://") == 0;
}

// A name that stays beside the file naming it: no folder part, no "..",
// nothing absolute, no scheme.
bool QuayIsPlainName(ks::wstring_view name) {
  if (name.empty() || name == u"." || name == u"..") return false;
  for (char16_t c : name)
    if (c == u'/' || c == u'\\' || c == u':' || c == 0) return false;
  return true;
}

class QuayDocumentGen final : public QuayDocument {
 public:
  using QuayDocument::QuayDocument;

  ks::wstring GetControlName() const override { return u"Quayside.InertViewer"; }

  bool CreateControl() override {
    ks::ComPtr<QuayInertViewer> viewer = ks::MakeComObject<QuayInertViewer>();
    if (!viewer) {
      controlFailure_ = QuayString(101, GetControlName());
      return false;
    }
    control_ = ks::ComPtr<IDispatch>(static_cast<IDispatch*>(viewer.Get()));
    return true;
  }

  bool OpenFile(const ks::wstring& path) override {
    if (ks::WCompareNoCase(ks::PathExtension(path), u".xml") != 0) return Locate(path);
    ks::ComPtr<IKsXmlDocument> document;
    VARIANT_BOOL loaded = VARIANT_FALSE;
    if (FAILED(KsXmlCreateDocument(document.Put())) || !document ||
        FAILED(document->load(ks::Bstr(path), &loaded)) || !loaded)
      return false;
    ks::ComPtr<IKsXmlElement> root;
    ks::Bstr rootName;
    if (FAILED(document->get_documentElement(root.Put())) || !root || FAILED(root->get_baseName(rootName.Out())) ||
        rootName.View() != u"GENDOC")
      return false;
    const ks::wstring name = DocumentName(root.Get());
    // The document lies beside its description, never elsewhere.
    if (!QuayIsPlainName(name)) return false;
    return Locate(ks::PathJoin(ks::PathFolder(path), name));
  }

  bool SaveBinaries(const ks::wstring&) override {
    if (location_.empty()) return false;
    const ks::wstring target = Host().WorkingFolderPath() + UidText() + ks::PathExtension(ks::PathName(location_));
    if (target.size() >= MAX_PATH) return false;
    if (location_ != target && !CopyFileW(location_.c_str(), target.c_str(), FALSE)) return false;
    location_ = target;
    return true;
  }

  bool SaveXml(const ks::wstring& path) override {
    VelXmlSerializer out(path.c_str());
    if (!out.BeginElement(u"ks:GENDOC", kVelXmlNamespaceUri)) return true;
    out.BeginElement(u"ks:DOCUMENT");
    out.SetNodeText(ks::PathName(location_).c_str());
    out.EndElement();
    out.EndElement();
    return true;
  }

 private:
  // The text of the root's first ks:DOCUMENT child.
  static ks::wstring DocumentName(IKsXmlElement* root) {
    ks::ComPtr<IKsXmlNode> child;
    for (root->get_firstChild(child.Put()); child;) {
      ks::Bstr name;
      child->get_nodeName(name.Out());
      if (name.View() == u"ks:DOCUMENT") {
        ks::Bstr text;
        child->get_text(text.Out());
        return text.Str();
      }
      ks::ComPtr<IKsXmlNode> next;
      child->get_nextSibling(next.Put());
      child = std::move(next);
    }
    return {};
  }

  // A local file as it is; a web address fetched into the cache, only
  // when the host allows downloads.
  bool Locate(const ks::wstring& path) {
    if (QuayIsWebAddress(path)) {
      if (!Host().AllowDownloads()) return false;
      WCHAR cached[MAX_PATH] = {};
      if (FAILED(URLDownloadToCacheFileW(nullptr, path.c_str(), cached, MAX_PATH, 0, nullptr))) return false;
      location_ = ks::WView(cached);
      return true;
    }
    if (path.size() >= MAX_PATH || GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    location_ = path;
    return true;
  }

  ks::wstring location_;
};

}  // namespace quay_document_gen_detail

std::unique_ptr<QuayDocument> MakeQuayDocumentGen(QuayDocumentHost& host) {
  return std::make_unique<quay_document_gen_detail::QuayDocumentGen>(host);
}

}  // namespace quayside
