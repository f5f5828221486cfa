// KSSharePointDoc ("Orvane.KSSharePointDoc"): one document of a library,
// checked out and in and written back from the viewer's workspace through
// the file-transfer service of its site. Failures leave VARIANT_FALSE and
// the last failure's text for GetLastError.
#pragma once

#include <memory>

#include "app/iks_reader_workspace.h"
#include "docserver/kssplink/iks_sharepoint.h"
#include "docserver/kssplink/src/chunk_reader.h"
#include "docserver/kssplink/src/site_ref.h"
#include "docserver/transfer/onyx_file_client.h"
#include "platform/com/comobject.h"

namespace kssplink {

class KSSharePointDoc : public ks::ComObject<KSSharePointDoc, ks::Dual<IKSSharePointDoc>, IKSSharePointDocPrivate> {
 public:
  static constexpr bool kApartmentThreaded = true;
  KSSharePointDoc();

  // IKSSharePointDoc
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE get_DocumentLibrary(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE CheckIn(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE CheckOut(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE GetLastError(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE Update(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE IsCheckedOut(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE CheckOutUser(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE get_CheckOutStatus(CheckOutStatus* pVal) override;
  HRESULT STDMETHODCALLTYPE Update2(VARIANT_BOOL vbSave, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE CheckIn2(VARIANT_BOOL vbSave, VARIANT_BOOL* result) override;

  // IKSSharePointDocPrivate
  HRESULT STDMETHODCALLTYPE SetWorkspace(IDispatch* reader) override;
  HRESULT STDMETHODCALLTYPE SetKSSPLibrary(IDispatch* spSite) override;
  HRESULT STDMETHODCALLTYPE SetName(BSTR docName, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE SetID(BSTR docLibID, VARIANT_BOOL* result) override;

 private:
  // Sends the file at `path` into the library as the document, each stored
  // chunk told to the site's OnUpload when `tellSite`; false with the
  // error text set when anything fails.
  bool Send(const ks::wstring& path, bool tellSite);
  bool SendChunks(const ks::wstring& path, const onyx::Text& guid, bool tellSite);
  // The workspace's package as it stands on disk; empty when none.
  ks::wstring PackagePath() const;
  bool Fail(ks::wstring_view text);
  void TellSite(HRESULT (STDMETHODCALLTYPE IKSSharePointSitePrivate::*fire)(VARIANT_BOOL), bool value) const;

  ks::wstring name_;
  ks::wstring libraryId_;
  ks::wstring checkOutUser_;
  CheckOutStatus status_ = CheckOutNone;
  ks::wstring error_;
  SiteRef site_;
  ks::ComPtr<IKSSharePointDocumentLibrary> library_;
  ks::ComPtr<IKSReaderWorkspace> workspace_;
  ks::wstring serverAddress_;
  ks::wstring serviceAddress_;
  std::unique_ptr<onyx::OnyxFileClient> client_;
  ChunkReader file_;
};

}  // namespace kssplink
