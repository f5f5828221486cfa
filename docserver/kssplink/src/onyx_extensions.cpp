/*
 * Uploads one local file over a single transfer session: the service is asked to start, answers
 * with an id, takes the chunks under that id and is then told to finish. The direct and the
 * publisher route follow this same path and share one client, one file reader and one cancel flag,
 * so an object carries one upload at a time. The server properties must be set before an upload,
 * because they build the client and supply the publisher's address. Success or failure comes back
 * through the VARIANT_BOOL, while progress and most failure reasons travel as events fired between
 * the steps.
 */
#include "docserver/kssplink/src/onyx_extensions.h"

#include "docserver/kssplink/src/site_address.h"
#include "platform/base/path.h"
#include "platform/base/wintime.h"
#include "docserver/kssplink/src/out_text.h"
#include "platform/com/com_guard.h"

namespace kssplink {

namespace {

constexpr int kPublisherRetries = 10;  // further tries of one refused chunk
constexpr DWORD kFinishPauseMs = 500;  // the server's time to take the last chunk

onyx::Text Utf8(BSTR text) { return ks::ToUtf8(ks::BstrView(text)); }

// Runs an upload: an exception ends it with VARIANT_FALSE, without an
// event, and with its file closed.
template <class Body>
HRESULT Upload(VARIANT_BOOL* result, Body&& body, ChunkReader& file) {
  // Without a place for the answer nothing is started, so a null result never leads to a half-done
  // transfer.
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  // No C++ exception may cross the COM boundary, so the caller sees a thrown failure as S_OK with
  // VARIANT_FALSE.
  try {
    *result = ks::ToVariantBool(body());
  } catch (...) {
    file.Close();
    *result = VARIANT_FALSE;
  }
  return S_OK;
}

}  // namespace

// The client starts with an empty address; put_SharePointServer replaces it with one that knows
// the service.
KSSharePointOnyxExtensions::KSSharePointOnyxExtensions()
    : client_(std::make_unique<onyx::OnyxFileClient>(std::string())),
      events_(AddConnectionPoint(DIID_IKSSharePointOnyxEvents)) {}

// Version and Build leave their output as it is, as the extensions specify.
HRESULT KSSharePointOnyxExtensions::get_Version(BSTR*) { return S_OK; }
HRESULT KSSharePointOnyxExtensions::get_Build(LONG*) { return S_OK; }

HRESULT KSSharePointOnyxExtensions::get_SharePointServer(BSTR* pVal) { return CopyText(sharePointServer_, pVal); }

HRESULT KSSharePointOnyxExtensions::put_SharePointServer(BSTR newVal) {
  return ks::Guarded([&] {
    sharePointServer_ = WithoutTrailingSlash(ks::BstrView(newVal));
    serviceAddress_ = ServerAddress(sharePointServer_);
    // The client gets its address when it is made, so a new server needs a new client; changing
    // the stored texts alone would leave uploads going to the old one.
    client_ = std::make_unique<onyx::OnyxFileClient>(onyx::FileServiceUrl(ks::ToUtf8(serviceAddress_)));
    return S_OK;
  });
}

HRESULT KSSharePointOnyxExtensions::get_PublisherServer(BSTR* pVal) { return CopyText(publisherServer_, pVal); }

// Leaves the client alone: the publisher's address travels as an argument of each publishing call,
// and the calls still go to the SharePoint server's service.
HRESULT KSSharePointOnyxExtensions::put_PublisherServer(BSTR newVal) {
  return ks::Guarded([&] {
    publisherServer_ = WithoutTrailingSlash(ks::BstrView(newVal));
    return S_OK;
  });
}

// Answers S_OK with VARIANT_FALSE and contacts no server, so callers must look at the result and
// not at the HRESULT.
HRESULT KSSharePointOnyxExtensions::InitDocLibraryForPublishing(BSTR, BSTR, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  return S_OK;
}

HRESULT KSSharePointOnyxExtensions::CreateAssembly(BSTR* assemblyID) {
  if (assemblyID) *assemblyID = nullptr;
  return S_OK;
}

HRESULT KSSharePointOnyxExtensions::PublishAssemblyToSharePoint(BSTR, BSTR, BSTR, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  return S_OK;
}

HRESULT KSSharePointOnyxExtensions::UploadFileToAssembly(BSTR, BSTR, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  return S_OK;
}

// Sets the flag the upload loops check after the initialise answer and
// after each chunk; a sink of the progress event may call it mid-upload.
HRESULT KSSharePointOnyxExtensions::CancelUpload() {
  cancel_ = true;
  return S_OK;
}

void KSSharePointOnyxExtensions::Progress(ProgressStatus status, int percent) {
  events_.FireDispatch(kUploadProgressDispId,
                       {ks::Variant(static_cast<int32_t>(status)), ks::Variant(static_cast<int16_t>(percent))});
}

bool KSSharePointOnyxExtensions::Canceled() {
  if (!cancel_) return false;
  // The flag stays set here; the next upload clears it when it starts.
  Progress(StatusErrorUserCanceled, file_.Percent());
  return true;
}

void KSSharePointOnyxExtensions::OpenFile(BSTR localFilepath) {
  // A file that cannot be opened is sent as an empty one.
  std::string local;
  if (ks::ToLocalPath(ks::BstrView(localFilepath), local) != ERROR_SUCCESS || !file_.Open(local)) file_.Close();
}

HRESULT KSSharePointOnyxExtensions::UploadToSharePoint(BSTR localFilepath, BSTR spSitepath, BSTR spDocLibrary,
                                                       BSTR spDocName, VARIANT_BOOL* result) {
  return Upload(result, [&] {
    // Clears a cancel left from an earlier upload, which would otherwise stop this one right after
    // the initialise answer.
    cancel_ = false;
    OpenFile(localFilepath);
    const bool sent = SendToSharePoint({Utf8(spSitepath), Utf8(spDocLibrary), Utf8(spDocName)});
    file_.Close();  // the upload ends with its file
    return sent;
  }, file_);
}

bool KSSharePointOnyxExtensions::SendToSharePoint(const Target& target) {
  Progress(StatusAuthenticate, 0);
  Progress(StatusUploadInit, 0);
  // The service takes the library before the site, the reverse of Target's order. All three are
  // the same text type, so a swap would still compile.
  const onyx::Result init = client_->InitializeFileTransfer(target.library, target.site, target.name);
  if (!init.success) {
    Progress(StatusErrorInit, 0);
    return false;
  }
  if (Canceled()) return false;
  // The id the service gave this transfer; each chunk and the finishing call must carry it to
  // reach the same upload.
  const onyx::Text guid = onyx::Result::Text(init.retValue);
  // An empty chunk ends the loop. With an empty or unopened file the body never runs and the
  // transfer goes straight to its finish.
  for (std::span<const uint8_t> chunk = file_.Next(); !chunk.empty(); chunk = file_.Next()) {
    Progress(StatusUploadProgress, file_.Percent());
    if (!client_->TransferData(std::string(), std::string(), guid, chunk).success) {
      Progress(StatusErrorData, 0);
      return false;
    }
    Progress(StatusUploadProgress, file_.Percent());
    if (Canceled()) return false;
  }
  const int last = file_.Percent();
  Progress(StatusUploadFinish, last);
  Sleep(kFinishPauseMs);
  Progress(StatusUpdateSPS, last);
  return client_->FinishFileTransfer(guid).success;
}

HRESULT KSSharePointOnyxExtensions::UploadToPublisher(BSTR localFilepath, BSTR spSitepath, BSTR spDocLibrary,
                                                      BSTR spDocName, VARIANT_BOOL* result) {
  return Upload(result, [&] {
    cancel_ = false;
    OpenFile(localFilepath);
    const bool sent = SendToPublisher({Utf8(spSitepath), Utf8(spDocLibrary), Utf8(spDocName)});
    file_.Close();
    return sent;
  }, file_);
}

bool KSSharePointOnyxExtensions::SendToPublisher(const Target& target) {
  if (publisherServer_.empty()) Progress(StatusErrorPublishServer, 0);  // and the upload is tried regardless
  Progress(StatusAuthenticate, 0);
  const onyx::Text publisher = ks::ToUtf8(publisherServer_);
  // An empty publisher is passed on as it is, and the service's answer then decides whether the
  // upload goes on.
  const onyx::Result init = client_->InitializeFileTransferForPublishing(
      publisher, std::string(), ks::ToUtf8(sharePointServer_), target.library, target.site, target.name);
  if (!init.success) {
    Progress(StatusErrorInit, 0);
    return false;
  }
  const onyx::Text guid = onyx::Result::Text(init.retValue);
  if (Canceled()) return false;
  Progress(StatusUploadInit, 0);
  for (std::span<const uint8_t> chunk = file_.Next(); !chunk.empty(); chunk = file_.Next()) {
    Progress(StatusUploadProgress, file_.Percent());
    // By now SendPublisherChunk has reported each refused try, so no further event is needed here.
    if (!SendPublisherChunk(guid, chunk)) return false;
    Progress(StatusUploadProgress, file_.Percent());
    if (Canceled()) return false;
  }
  const int last = file_.Percent();
  Progress(StatusUploadFinish, last);
  Sleep(kFinishPauseMs);
  Progress(StatusPublishFile, last);
  if (client_->FinishFileTransferForPublishing(publisher, std::string(), guid).success) return true;
  Progress(StatusErrorPublish, 0);
  // Only a failed finish asks the service to delete what was sent. The upload counts as failed
  // whether or not the deletion works; a failed deletion just adds its own event.
  if (!client_->UploadDelete(publisher, guid).success) Progress(StatusErrorDeleteFile, 0);
  return false;
}

bool KSSharePointOnyxExtensions::SendPublisherChunk(const onyx::Text& guid, std::span<const uint8_t> chunk) {
  const onyx::Text publisher = ks::ToUtf8(publisherServer_);
  // Attempt 0 is the first try and attempts 1 to 10 are the repeats, so a chunk refused throughout
  // is sent eleven times and fires eleven StatusErrorData events. The tries follow each other
  // without a pause and do not check the cancel flag; the caller does that after the chunk.
  for (int attempt = 0; attempt <= kPublisherRetries; ++attempt) {
    if (client_->TransferData(publisher, std::string(), guid, chunk).success) return true;
    Progress(StatusErrorData, 0);
  }
  return false;
}

}  // namespace kssplink
