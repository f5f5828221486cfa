// KSSharePointSite ("Orvane.KSSharePointSite"): for the page address of a
// document opened from a SharePoint document library, the site that holds
// it (SharePoint's WebUrlFromPageUrl), the library and the document's name
// (the file-transfer service's GetFileInfo), and the current library and
// document objects; the source of _IKSSharePointSiteEvents.
#pragma once

#include <memory>

#include "app/iks_reader_workspace.h"
#include "docserver/kssplink/iks_sharepoint.h"
#include "docserver/kssplink/src/site_ref.h"
#include "platform/com/comobject.h"
#include "platform/com/connectionpoints.h"

namespace kssplink {

class KSSharePointSite
    : public ks::ComObject<KSSharePointSite, ks::Dual<IKSSharePointSite>, IKSSharePointSitePrivate,
                           ks::ConnectionPointContainerImpl> {
 public:
  static constexpr bool kApartmentThreaded = true;
  KSSharePointSite();
  ~KSSharePointSite() override;

  // IKSSharePointSite
  HRESULT STDMETHODCALLTYPE get_ServerURL(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE get_Path(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE GetLastError(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE GetCurrentDocument(IDispatch** pVal) override;
  HRESULT STDMETHODCALLTYPE GetCurrentLibrary(IDispatch** pVal) override;
  HRESULT STDMETHODCALLTYPE SetCurrentDocument(BSTR documentName, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE SetCurrentLibrary(BSTR libraryName, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE get_Initialized(VARIANT_BOOL* pVal) override;

  // IKSSharePointSitePrivate
  HRESULT STDMETHODCALLTYPE Init(BSTR server_url, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE SetWorkspace(IDispatch* reader) override;
  HRESULT STDMETHODCALLTYPE Fire_OnCheckIn(VARIANT_BOOL res) override;
  HRESULT STDMETHODCALLTYPE Fire_OnCheckOut(VARIANT_BOOL res) override;
  HRESULT STDMETHODCALLTYPE Fire_OnUpload(double percentValue) override;

  const std::shared_ptr<SiteLink>& Link() const { return link_; }

 private:
  bool Initialize(ks::wstring_view pageUrl);
  void AddError(ks::wstring_view text) { error_ += text; }

  ks::wstring address_;   // the site's web address
  ks::wstring path_;
  ks::wstring name_;
  ks::wstring serviceAddress_;
  ks::wstring libraryId_;
  ks::wstring documentName_;
  ks::wstring error_;
  bool initialized_ = false;
  ks::ComPtr<IKSReaderWorkspace> workspace_;
  ks::ComPtr<IKSSharePointDocumentLibrary> library_;
  ks::ComPtr<IKSSharePointDoc> document_;
  std::shared_ptr<SiteLink> link_;
  ks::ConnectionPoint& events_;
};

}  // namespace kssplink
