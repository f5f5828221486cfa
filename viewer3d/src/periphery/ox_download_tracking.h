// OX_DownloadTracking: the status callback the document loader hands to
// the URL download, turning the transfer's progress into the control's
// load progress (96 x progress / total; the steps after the download own
// the rest) and stopping the transfer once the control is inactive.
//
//   OX_DownloadTracking tracking(&control);        // on the loader's stack
//   URLDownloadToCacheFileW(nullptr, url, local, size, 0, &tracking);
//
// It lives on its caller's stack: Release counts down but never deletes.
// A total of 0 (size not known) computes no percentage and leaves the
// progress as it is.
#pragma once

#include <atomic>

#include "platform/net/bind_status_callback.h"

namespace orbis3d {

// What the callback asks of its control.
struct DownloadProgressTarget {
  virtual bool DownloadActive() = 0;
  virtual void SetDownloadProgress(float percent) = 0;

 protected:
  ~DownloadProgressTarget() = default;
};

}  // namespace orbis3d

class OX_DownloadTracking final : public ks::ProgressCallback<> {
 public:
  // A null control stops every transfer.
  explicit OX_DownloadTracking(orbis3d::DownloadProgressTarget* control) : control_(control) {}
  OX_DownloadTracking(const OX_DownloadTracking&) = delete;
  OX_DownloadTracking& operator=(const OX_DownloadTracking&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs_; }
  HRESULT STDMETHODCALLTYPE OnProgress(ULONG progress, ULONG progressMax, ULONG status, const WCHAR* text) override;

  ULONG References() const { return refs_; }

 private:
  std::atomic<ULONG> refs_{1};
  orbis3d::DownloadProgressTarget* control_;
};
