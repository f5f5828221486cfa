/*
 * Turns the address of a page into a site with a current library and document, and fires the
 * events its documents report. Init asks the web service which site the page belongs to, then asks
 * that site's file service for the library identifier and document name, and uses both to build
 * the objects. Callers may later choose another library or document; each choice builds on the one
 * above it, so changing the library drops the document. The workspace is passed down when a
 * library is made and should therefore be set before Init.
 */
#include "docserver/kssplink/src/sharepoint_site.h"

#include "docserver/kssplink/src/sharepoint_library.h"
#include "docserver/kssplink/src/site_address.h"
#include "docserver/transfer/onyx_file_client.h"
#include "docserver/transfer/webs_client.h"
#include "docserver/kssplink/src/out_text.h"
#include "platform/com/com_guard.h"

namespace kssplink {

namespace {

constexpr char16_t kTranslationFailed[] = u"- Error translating page url";
constexpr char16_t kNotLibraryFile[] = u"File is not a document library file.";
constexpr char16_t kPageTooLong[] = u"- The page url is longer than 2083 characters";

// The caller gets a reference of its own; with no current object the output is null and the call
// still succeeds.
template <class I>
HRESULT CopyObject(const ks::ComPtr<I>& object, IDispatch** out) {
  if (!out) return E_INVALIDARG;
  *out = object ? static_cast<IDispatch*>(object.Get()) : nullptr;
  if (*out) (*out)->AddRef();
  return S_OK;
}

}  // namespace

// The link holds a plain pointer to this site and no COM reference, so holding the link does not
// keep the site alive.
KSSharePointSite::KSSharePointSite()
    : link_(std::make_shared<SiteLink>(SiteLink{this})), events_(AddConnectionPoint(DIID__IKSSharePointSiteEvents)) {}

// Holders of the link may outlive the site; clearing the pointer lets them find no site instead of
// a destroyed one.
KSSharePointSite::~KSSharePointSite() { link_->site = nullptr; }

HRESULT KSSharePointSite::get_ServerURL(BSTR* pVal) { return CopyText(address_, pVal); }
HRESULT KSSharePointSite::get_Path(BSTR* pVal) { return CopyText(path_, pVal); }
HRESULT KSSharePointSite::get_Name(BSTR* pVal) { return CopyText(name_, pVal); }
HRESULT KSSharePointSite::GetLastError(BSTR* pVal) { return CopyText(error_, pVal); }
HRESULT KSSharePointSite::GetCurrentDocument(IDispatch** pVal) { return CopyObject(document_, pVal); }
HRESULT KSSharePointSite::GetCurrentLibrary(IDispatch** pVal) { return CopyObject(library_, pVal); }

HRESULT KSSharePointSite::get_Initialized(VARIANT_BOOL* pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = ks::ToVariantBool(initialized_);
  return S_OK;
}

HRESULT KSSharePointSite::SetCurrentLibrary(BSTR libraryName, VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  return ks::Guarded([&] {
    ks::ComPtr<KSSharePointDocumentLibrary> library = ks::MakeComObject<KSSharePointDocumentLibrary>();
    if (!library) return E_OUTOFMEMORY;
    // Must come before the name and identifier, which the library refuses while it has no site.
    library->SetSite(static_cast<IKSSharePointSite*>(this));
    VARIANT_BOOL named = VARIANT_FALSE;
    library->SetName(libraryName, &named);
    const ks::Bstr id(libraryId_);
    library->SetID(id.Get());
    // The old library and document are replaced only when the new name was accepted. The document
    // is dropped because it belongs to the library that is leaving.
    if (named == VARIANT_TRUE) {
      library->SetWorkspace(workspace_.Get());
      document_ = nullptr;
      library_ = library;
    }
    *result = named;
    return S_OK;
  });
}

HRESULT KSSharePointSite::SetCurrentDocument(BSTR documentName, VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  // With no current library there is nowhere to look: the result stays VARIANT_FALSE, but the call
  // is no error.
  if (!library_) return S_OK;
  return ks::Guarded([&] {
    ks::ComPtr<IDispatch> found;
    library_->GetDocument(documentName, found.Put());
    ks::ComPtr<IKSSharePointDoc> document = found ? found.As<IKSSharePointDoc>() : nullptr;
    // When no document comes back, the current one and its name stay as they are.
    if (document) {
      document_ = document;
      documentName_ = ks::wstring(ks::BstrView(documentName));
      *result = VARIANT_TRUE;
    }
    return S_OK;
  });
}

HRESULT KSSharePointSite::Init(BSTR server_url, VARIANT_BOOL* result) {
  // Cleared before anything else, so a refused or failed call never leaves the site marked as
  // initialised from an earlier one.
  initialized_ = false;
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  return ks::Guarded([&] {
    initialized_ = Initialize(ks::BstrView(server_url));
    *result = ks::ToVariantBool(initialized_);
    return S_OK;
  });
}

bool KSSharePointSite::Initialize(ks::wstring_view pageUrl) {
  // An address of exactly the maximum length is still accepted; the test comes before any server
  // is contacted.
  if (pageUrl.size() > kMaxAddress) {
    AddError(kPageTooLong);
    return false;
  }
  const std::optional<ks::wstring> root = ServerRoot(pageUrl);
  std::optional<ks::wstring> site;
  // A page without a server root and a service without an answer both leave the site empty and end
  // in the same translation error.
  if (root) {
    onyx::WebsClient webs(ks::ToUtf8(*root));
    if (const std::optional<std::string> answer = webs.WebUrlFromPageUrl(ks::ToUtf8(pageUrl)))
      site = SiteAddress(ks::ToUtf16(*answer), pageUrl);
  }
  if (!site) {
    AddError(kTranslationFailed);
    return false;
  }
  // The path comes from the address and the name from the path, so the three are set in this
  // order. They already describe the new page if the file lookup below fails.
  address_ = *site;
  serviceAddress_ = ks::ToUtf16(onyx::SiteFileServiceUrl(ks::ToUtf8(address_)));
  path_ = AddressPath(address_);
  name_ = SiteName(path_);

  onyx::OnyxFileClient files(ks::ToUtf8(serviceAddress_));
  const onyx::Result info = files.GetFileInfo(ks::ToUtf8(pageUrl));
  if (!info.success) {
    AddError(kNotLibraryFile);
    return false;
  }
  // The identifier must be stored before SetCurrentLibrary runs, which reads it from this field.
  libraryId_ = ks::ToUtf16(onyx::Result::Text(info.retValue));
  documentName_ = ks::ToUtf16(onyx::Result::Text(info.data));
  // Dropped first, so that nothing of the former page remains if the new library or document
  // cannot be made.
  library_ = nullptr;
  document_ = nullptr;
  VARIANT_BOOL done = VARIANT_FALSE;
  if (!name_.empty()) {
    const ks::Bstr libraryName(name_);
    SetCurrentLibrary(libraryName.Get(), &done);
  }
  // The name goes in as a separate copy, because SetCurrentDocument writes the same field it would
  // otherwise be reading. Its outcome is not looked at: the site counts as initialised once the
  // file is known to the service.
  const ks::Bstr documentName(documentName_);
  SetCurrentDocument(documentName.Get(), &done);
  return true;
}

// Affects libraries made from now on; the current one keeps the workspace it was given.
HRESULT KSSharePointSite::SetWorkspace(IDispatch* reader) {
  workspace_ = nullptr;
  if (reader) reader->QueryInterface(IID_IKSReaderWorkspace, workspace_.PutVoid());
  return S_OK;
}

HRESULT KSSharePointSite::Fire_OnCheckIn(VARIANT_BOOL res) {
  events_.FireDispatch(kOnCheckInDispId, {ks::Variant(res)});
  return S_OK;
}

HRESULT KSSharePointSite::Fire_OnCheckOut(VARIANT_BOOL res) {
  events_.FireDispatch(kOnCheckOutDispId, {ks::Variant(res)});
  return S_OK;
}

// Called by a document after each accepted chunk of a check-in, with the total sent so far.
HRESULT KSSharePointSite::Fire_OnUpload(double percentValue) {
  events_.FireDispatch(kOnUploadDispId, {ks::Variant(percentValue)});
  return S_OK;
}

}  // namespace kssplink
