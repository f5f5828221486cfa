// What the URL and enterprise-server descriptors share: the canonical URL
// of the document, its copy in the Internet cache fetched on the first
// GetLocalFile on the calling thread (URLDownloadToCacheFileW, the
// descriptor its own bind-status callback, the download's progress handed
// to the progress sink), and the reference count of that COM face.
//
// The first download takes one reference on the face, which is never given
// back: the download's releases cannot delete the descriptor, which its
// owner deletes directly. A failed download answers null (with a message)
// and a later call tries again; after a success the copy is handed out
// without another download.
#pragma once

#include "framework/src/documents/ks3_view_obj_descriptor.h"
#include "platform/net/bind_status_callback.h"

class KS3_DownloadingDescriptor : public KS3_ViewObjDescriptor, public ks::ProgressCallback<IBindStatusCallback> {
 public:
  KS3_DownloadingDescriptor(const WCHAR* name, KS3_BaseComponent* owner);

  const WCHAR* GetSource() override { return m_url.c_str(); }
  const WCHAR* GetLocalFile() override;
  // The document is not written back here: false, the component not called.
  bool SaveBinaries(IUnknown*, const WCHAR*) override { return false; }
  bool SaveXml(IUnknown*, const WCHAR*) override { return false; }

  // IUnknown and IBindStatusCallback: the progress goes to the sink as
  // progress / progressMax (0.0 when the maximum is 0).
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE OnProgress(ULONG progress, ULONG progressMax, ULONG statusCode,
                                       const WCHAR* statusText) override;

  bool IsDownloaded() const { return m_downloaded; }
  const WCHAR* GetCachedFile() const { return m_cachedFile.c_str(); }

 protected:
  // The URL made canonical into kPathBufferLength characters (the
  // platform's browser mode) and kept; false, with a message, when it does
  // not fit or is no address.
  bool SetCanonicalUrl(const WCHAR* url);
  // The link analyser's flags for the URL: native and importer available
  // (its message is not taken).
  void ClassifyAddress();
  // The kinds' QueryInterface: IUnknown and IBindStatusCallback.
  HRESULT AnswerBindStatus(REFIID iid, void** object);

  ks::wstring m_url;
  ks::wstring m_cachedFile;
  bool m_downloaded = false;
  ULONG m_references = 0;

 private:
  bool m_holdsOwnReference = false;
  bool m_messageIsDownloadFailure = false;
};
