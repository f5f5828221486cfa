/*
 * Writes a document back to its library and keeps its check-out state in step with the service.
 * The owning library must first hand over the workspace, then itself, then the name and
 * identifier; taking the library also finds the site and builds the client for that site's server.
 * Updates and saving check-ins both pass through Send, which opens a transfer, streams the file in
 * chunks and finishes it. A step that fails usually records its text through Fail, and the
 * check-in and check-out outcomes are passed on to the site, which fires them as events.
 */
#include "docserver/kssplink/src/sharepoint_doc.h"

#include <algorithm>

#include "docserver/kssplink/src/temporary_copy.h"
#include "platform/base/path.h"
#include "docserver/kssplink/src/out_text.h"
#include "platform/com/com_guard.h"

namespace kssplink {

namespace {

constexpr char16_t kNoError[] = u"No Error";
constexpr char16_t kCannotSaveTemporary[] = u"Cannot save the file to the temporary directory";
constexpr char16_t kInitFailed[] = u"Upload to SharePoint initialization failed";
constexpr char16_t kCannotOpen[] = u"Cannot save file on temporary directory";
constexpr char16_t kEmptyFile[] = u"File size is ZERO";
constexpr char16_t kCannotRead[] = u"Cannot read the file from the temporary directory";
constexpr char16_t kDataFailed[] = u"Uploading data to SharePoint failed";
constexpr char16_t kFinishFailed[] = u"Updating the file content in the document library failed";
constexpr char16_t kCheckInFailed[] = u"Checking In the file content in the document library failed";
// Only a prefix: CheckOut appends the service's own message to it.
constexpr char16_t kCheckOutFailed[] = u"SharePoint Check Out error: ";

// The most UTF-16 units of a workspace path that PackagePath hands on.
constexpr size_t kMaxPackagePath = 260;

onyx::Text Utf8(const ks::wstring& text) { return ks::ToUtf8(text); }

// Runs an operation with its result set false first; its outcome is the
// result and the error text, never the HRESULT.
template <class Body>
HRESULT Operation(VARIANT_BOOL* result, Body&& body) {
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  return ks::Guarded([&] {
    *result = ks::ToVariantBool(body());
    return S_OK;
  });
}

}  // namespace

// Until SetKSSPLibrary runs, the client has an empty address and no server to talk to.
KSSharePointDoc::KSSharePointDoc()
    : error_(kNoError), client_(std::make_unique<onyx::OnyxFileClient>(std::string())) {}

HRESULT KSSharePointDoc::get_Name(BSTR* pVal) { return CopyText(name_, pVal); }
HRESULT KSSharePointDoc::get_DocumentLibrary(BSTR* pVal) { return CopyText(libraryId_, pVal); }
HRESULT KSSharePointDoc::CheckOutUser(BSTR* pVal) { return CopyText(checkOutUser_, pVal); }

HRESULT KSSharePointDoc::get_CheckOutStatus(CheckOutStatus* pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = status_;
  return S_OK;
}

HRESULT KSSharePointDoc::GetLastError(BSTR* pVal) {
  const HRESULT hr = CopyText(error_, pVal);
  // Reading the error clears it, so a second call answers "No Error". A failed copy keeps the text
  // for another try.
  if (SUCCEEDED(hr)) error_ = kNoError;
  return hr;
}

// The short forms ask for saving: Update sends a fresh copy of the viewer's content, CheckIn sends
// the package before checking in.
HRESULT KSSharePointDoc::Update(VARIANT_BOOL* result) { return Update2(VARIANT_TRUE, result); }
HRESULT KSSharePointDoc::CheckIn(VARIANT_BOOL* result) { return CheckIn2(VARIANT_TRUE, result); }

// Returns false so that a failing step can record its text and leave in one statement.
bool KSSharePointDoc::Fail(ks::wstring_view text) {
  error_ = ks::wstring(text);
  return false;
}

// Takes the event as a member pointer so that check-in and check-out share one lookup. When the
// site can no longer be reached, the call does nothing.
void KSSharePointDoc::TellSite(HRESULT (STDMETHODCALLTYPE IKSSharePointSitePrivate::*fire)(VARIANT_BOOL),
                               bool value) const {
  if (const ks::ComPtr<IKSSharePointSitePrivate> site = site_.Private()) (site.Get()->*fire)(ks::ToVariantBool(value));
}

ks::wstring KSSharePointDoc::PackagePath() const {
  ks::Bstr full;
  // No workspace or a refused name gives an empty path, which SendChunks turns into the
  // cannot-open error.
  if (!workspace_ || FAILED(workspace_->get_FullName(full.Out()))) return {};
  const ks::wstring_view path = full.View();
  return ks::wstring(path.substr(0, std::min(path.size(), kMaxPackagePath)));
}

HRESULT KSSharePointDoc::Update2(VARIANT_BOOL vbSave, VARIANT_BOOL* result) {
  return Operation(result, [&] {
    // Only VARIANT_TRUE, which is -1, saves first; any other value, even 1, sends the package as
    // it stands on disk.
    if (vbSave != VARIANT_TRUE) return Send(PackagePath(), false);
    // The viewer's content goes through a copy of its own, gone once sent.
    TemporaryCopy copy;
    VARIANT_BOOL saved = VARIANT_FALSE;
    const ks::Bstr path(copy.Path());
    // SaveAs must both succeed and set its flag, since a successful HRESULT alone does not say the
    // file was written.
    if (!copy.Made() || !workspace_ || FAILED(workspace_->SaveAs(path.Get(), 0, &saved)) || saved != VARIANT_TRUE)
      return Fail(kCannotSaveTemporary);
    // Send finishes before the copy goes out of scope, so the temporary file is there for the
    // whole upload.
    return Send(copy.Path(), false);
  });
}

HRESULT KSSharePointDoc::CheckIn2(VARIANT_BOOL vbSave, VARIANT_BOOL* result) {
  return Operation(result, [&] {
    // When the content cannot be sent, the document is not checked in and keeps its status and
    // Send's error text; the site still hears of a failed check-in. Any value but VARIANT_TRUE
    // checks in without sending anything.
    if (vbSave == VARIANT_TRUE && !Send(PackagePath(), true)) {
      TellSite(&IKSSharePointSitePrivate::Fire_OnCheckIn, false);
      return false;
    }
    const onyx::Result r = client_->CheckIn(Utf8(libraryId_), Utf8(name_), std::string());
    if (r.success)
      status_ = CheckOutNone;
    else
      Fail(kCheckInFailed);
    TellSite(&IKSSharePointSitePrivate::Fire_OnCheckIn, r.success);
    return r.success;
  });
}

HRESULT KSSharePointDoc::CheckOut(VARIANT_BOOL* result) {
  return Operation(result, [&] {
    const onyx::Result r = client_->CheckOut(Utf8(libraryId_), Utf8(name_));
    if (r.success)
      status_ = CheckOutSelf;
    else
      Fail(kCheckOutFailed + ks::ToUtf16(onyx::Result::Text(r.errorMsg)));
    // Told after the status and error text are set, so a sink that asks the document sees the new
    // state.
    TellSite(&IKSSharePointSitePrivate::Fire_OnCheckOut, r.success);
    return r.success;
  });
}

HRESULT KSSharePointDoc::IsCheckedOut(VARIANT_BOOL* result) {
  return Operation(result, [&] {
    const onyx::Result r = client_->IsCheckedOut(Utf8(libraryId_), Utf8(name_));
    // A failed query leaves the last known user and status as they were and sets no error text.
    if (!r.success) return false;
    checkOutUser_ = ks::ToUtf16(onyx::Result::Text(r.retValue));
    // A successful answer without a user name is taken as checked out by this user; a name means
    // somebody else holds the document.
    status_ = checkOutUser_.empty() ? CheckOutSelf : CheckOutOther;
    return true;
  });
}

// The order matters: the service's id from the first call ties the chunks and the finish together,
// and the finish is sent only when all chunks were taken. The first failing step sets the error
// text.
bool KSSharePointDoc::Send(const ks::wstring& path, bool tellSite) {
  const onyx::Result init = client_->InitializeFileTransfer(Utf8(libraryId_), std::string(), Utf8(name_));
  if (!init.success) return Fail(kInitFailed);
  const onyx::Text guid = onyx::Result::Text(init.retValue);
  const bool sent = SendChunks(path, guid, tellSite);
  file_.Close();  // the upload ends with its file
  if (!sent) return false;
  if (!client_->FinishFileTransfer(guid).success) return Fail(kFinishFailed);
  return true;
}

bool KSSharePointDoc::SendChunks(const ks::wstring& path, const onyx::Text& guid, bool tellSite) {
  std::string local;
  // The tests run left to right, so the file is opened only with a path that was converted.
  if (path.empty() || ks::ToLocalPath(path, local) != ERROR_SUCCESS || !file_.Open(local)) return Fail(kCannotOpen);
  if (file_.Size() == 0) return Fail(kEmptyFile);
  double sent = 0;
  for (;;) {
    const std::span<const uint8_t> chunk = file_.Next();
    // Asked before the empty-chunk test, so that a read error is not taken for the end of the file
    // and a cut-off document is not finished as complete.
    if (file_.Failed()) return Fail(kCannotRead);
    if (chunk.empty()) return true;
    if (!client_->TransferData(std::string(), std::string(), guid, chunk).success) return Fail(kDataFailed);
    // Adds up the share of each accepted chunk, so the site is told the running total and not the
    // size of the last step.
    sent += file_.Share(chunk.size());
    // The site is looked up again for each chunk, as it may go away during the upload.
    if (tellSite)
      if (const ks::ComPtr<IKSSharePointSitePrivate> site = site_.Private()) site->Fire_OnUpload(sent);
  }
}

HRESULT KSSharePointDoc::SetWorkspace(IDispatch* reader) {
  workspace_ = nullptr;
  // An object without the workspace interface leaves none set; the caller still gets S_OK and
  // learns of it when a later upload fails.
  if (reader) reader->QueryInterface(IID_IKSReaderWorkspace, workspace_.PutVoid());
  return S_OK;
}

HRESULT KSSharePointDoc::SetKSSPLibrary(IDispatch* spSite) {
  return ks::Guarded([&] {
    library_ = nullptr;
    // Despite the parameter's name, the object is asked for the library interface, and the site is
    // then fetched from that library.
    if (spSite) spSite->QueryInterface(IID_IKSSharePointDocumentLibrary, library_.PutVoid());
    ks::ComPtr<IDispatch> site;
    if (library_) library_->GetSite(site.Put());
    site_.Set(site.Get());
    ks::Bstr server;
    if (const ks::ComPtr<IKSSharePointSite> s = site_.Get()) s->get_ServerURL(server.Out());
    serverAddress_ = ks::wstring(server.View());
    serviceAddress_ = ks::ToUtf16(onyx::FileServiceUrl(ks::ToUtf8(serverAddress_)));
    // The old client is bound to the former server, so a change of library always makes a new one.
    client_ = std::make_unique<onyx::OnyxFileClient>(ks::ToUtf8(serviceAddress_));
    return S_OK;
  });
}

HRESULT KSSharePointDoc::SetName(BSTR docName, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  // The name is accepted only once a library with a site was set; E_PENDING tells the caller that
  // SetKSSPLibrary must come first.
  if (!site_.IsSet()) return E_PENDING;
  return ks::Guarded([&] {
    name_ = ks::wstring(ks::BstrView(docName));
    if (result) *result = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT KSSharePointDoc::SetID(BSTR docLibID, VARIANT_BOOL* result) {
  return ks::Guarded([&] {
    libraryId_ = ks::wstring(ks::BstrView(docLibID));
    if (result) *result = VARIANT_TRUE;
    return S_OK;
  });
}

}  // namespace kssplink
