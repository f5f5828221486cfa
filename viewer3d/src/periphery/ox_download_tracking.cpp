#include "viewer3d/src/periphery/ox_download_tracking.h"

HRESULT OX_DownloadTracking::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (riid != IID_IUnknown && riid != ks::IidOf<IBindStatusCallback>()) return E_NOINTERFACE;
  *object = static_cast<IBindStatusCallback*>(this);
  AddRef();
  return S_OK;
}

HRESULT OX_DownloadTracking::OnProgress(ULONG progress, ULONG progressMax, ULONG, const WCHAR*) {
  if (!control_) return E_ABORT;
  if (!control_->DownloadActive()) {
    control_->SetDownloadProgress(-1.0f);
    return E_ABORT;
  }
  if (progressMax == 0) return S_OK;
  const float percent = static_cast<float>(96.0 * static_cast<double>(progress) / static_cast<double>(progressMax));
  control_->SetDownloadProgress(percent < 0.0f ? 0.0f : percent);
  return S_OK;
}
