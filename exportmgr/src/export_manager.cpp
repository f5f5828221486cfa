/*
 * Keeps one result object per manager and swaps in a fresh one whenever it is handed out.
 */
#include "exportmgr/src/export_manager.h"

#include "platform/com/activation.h"
#include "results/kserr_ids.h"
#include "utility/vel_special_folders.h"

namespace sendoff {
namespace {

// The HRESULT is dropped: a failed creation leaves null, which GetLastResult reports as S_FALSE.
ks::ComPtr<IKSResult> NewExportResult() {
  ks::ComPtr<IKSResult> result;
  CoCreateInstance(CLSID_KSResult, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKSResult>(), result.PutVoid());
  return result;
}

}  // namespace

// Empty text still yields a non-null BSTR, so null means the allocation failed.
HRESULT ReturnText(ks::wstring_view text, BSTR* out) {
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

ExportManager::ExportManager() {
  lastResult_ = NewExportResult();
  if (!VelSpecialFoldersReady()) VelInitSpecialFolders(u"Kestrane Professional", true);
}

// The application id is not used: the call does nothing.
HRESULT ExportManager::SetAppID(int) { return S_FALSE; }

HRESULT ExportManager::GetLastResult(IUnknown** lastResult) {
  if (!lastResult) return E_POINTER;
  *lastResult = nullptr;
  if (!lastResult_) return S_FALSE;
  // QueryInterface takes the caller's own reference, so replacing the member next does not destroy
  // the object.
  lastResult_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(lastResult));
  lastResult_ = NewExportResult();
  return S_OK;
}

}  // namespace sendoff
