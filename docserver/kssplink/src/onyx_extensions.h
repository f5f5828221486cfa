// KSSharePointOnyxExtensions ("Orvane.KSSharePointOnyxExtensions"): sends
// one local file into a SharePoint document library or to the publishing
// server through the file-transfer service, on the caller's thread, and
// tells its progress through IKSSharePointOnyxEvents::UploadProgress.
#pragma once

#include <memory>

#include "docserver/kssplink/iks_sharepoint.h"
#include "docserver/kssplink/src/chunk_reader.h"
#include "docserver/transfer/onyx_file_client.h"
#include "platform/com/comobject.h"
#include "platform/com/connectionpoints.h"

namespace kssplink {

// Holds the server settings between calls and the state of the upload now running. Uploads block
// their caller until they end, so a cancel during one comes from code that runs inside it, such as
// an event sink.
class KSSharePointOnyxExtensions
    : public ks::ComObject<KSSharePointOnyxExtensions, ks::Dual<IKSSharePointOnyxExtensions>,
                           ks::ConnectionPointContainerImpl> {
 public:
  static constexpr bool kApartmentThreaded = true;
  KSSharePointOnyxExtensions();

  HRESULT STDMETHODCALLTYPE get_Version(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE get_Build(LONG* pVal) override;
  HRESULT STDMETHODCALLTYPE get_SharePointServer(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE put_SharePointServer(BSTR newVal) override;
  HRESULT STDMETHODCALLTYPE get_PublisherServer(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE put_PublisherServer(BSTR newVal) override;
  HRESULT STDMETHODCALLTYPE InitDocLibraryForPublishing(BSTR spSitepath, BSTR spDocLibrary,
                                                        VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE UploadToSharePoint(BSTR localFilepath, BSTR spSitepath, BSTR spDocLibrary,
                                               BSTR spDocName, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE UploadToPublisher(BSTR localFilepath, BSTR spSitepath, BSTR spDocLibrary,
                                              BSTR spDocName, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE CreateAssembly(BSTR* assemblyID) override;
  HRESULT STDMETHODCALLTYPE PublishAssemblyToSharePoint(BSTR assemblyID, BSTR spSitepath, BSTR spDocLibrary,
                                                        VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE UploadFileToAssembly(BSTR localFilepath, BSTR assemblyID,
                                                 VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE CancelUpload() override;

 private:
  // Where the file goes, already in UTF-8. The upload methods fill it by position, so the order of
  // the fields is part of the contract.
  struct Target {
    onyx::Text site, library, name;
  };
  // Fires one event to the connected sinks; the percentage is narrowed to 16 bits on the way out.
  void Progress(ProgressStatus status, int percent);
  // Whether a cancel request came; then StatusErrorUserCanceled is told.
  bool Canceled();
  // Reports no failure: the reader is left closed instead, and the upload goes on.
  void OpenFile(BSTR localFilepath);
  // Both senders expect the file opened and the cancel flag cleared beforehand, and leave closing
  // the file to their caller.
  bool SendToSharePoint(const Target& target);
  bool SendToPublisher(const Target& target);
  // One chunk to the publisher, tried again up to ten times more.
  bool SendPublisherChunk(const onyx::Text& guid, std::span<const uint8_t> chunk);

  // Kept without its trailing slash and handed to the publisher route as the destination server.
  ks::wstring sharePointServer_;
  ks::wstring publisherServer_;
  // The result of ServerAddress for the server above, from which the file service's URL is built;
  // both change together.
  ks::wstring serviceAddress_;
  // Never null: the constructor makes one and put_SharePointServer swaps in another.
  std::unique_ptr<onyx::OnyxFileClient> client_;
  // Open only while an upload runs; its read position also supplies the percentages.
  ChunkReader file_;
  // Set by CancelUpload and read between steps, so a call to the service already under way is
  // finished first.
  bool cancel_ = false;
  ks::ConnectionPoint& events_;
};

}  // namespace kssplink
