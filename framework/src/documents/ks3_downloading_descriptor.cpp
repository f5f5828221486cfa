#include "framework/src/documents/ks3_downloading_descriptor.h"

#include <utility>

#include "framework/src/documents/ks3_document_texts.h"
#include "framework/src/documents/ks3_link_analizer.h"
#include "platform/base/lasterror.h"
#include "platform/base/url_canonical.h"
#include "platform/net/url_download.h"

KS3_DownloadingDescriptor::KS3_DownloadingDescriptor(const WCHAR* name, KS3_BaseComponent* owner)
    : KS3_ViewObjDescriptor(name) {
  SetOwner(owner);
}

bool KS3_DownloadingDescriptor::SetCanonicalUrl(const WCHAR* url) {
  const ks::wstring_view given = url ? ks::WView(url) : ks::wstring_view();
  WCHAR canonical[kPathBufferLength] = {};
  DWORD length = kPathBufferLength;
  if (!url || !InternetCanonicalizeUrlW(url, canonical, &length, ICU_BROWSER_MODE)) {
    const DWORD error = url ? GetLastError() : static_cast<DWORD>(ERROR_INVALID_PARAMETER);
    m_url.clear();
    SetMessage(error == ERROR_INSUFFICIENT_BUFFER ? KS3_DocumentTexts::AddressTooLong(Resources(), given)
                                                  : KS3_DocumentTexts::NotAnAddress(Resources(), given));
    return false;
  }
  m_url.assign(canonical, length);
  return true;
}

const WCHAR* KS3_DownloadingDescriptor::GetLocalFile() {
  if (m_downloaded) return m_cachedFile.c_str();
  if (m_url.empty()) return nullptr;
  if (!m_holdsOwnReference) {
    AddRef();
    m_holdsOwnReference = true;
  }
  WCHAR cached[kPathBufferLength] = {};
  const HRESULT hr = URLDownloadToCacheFileW(nullptr, m_url.c_str(), cached, kPathBufferLength, 0, this);
  if (FAILED(hr)) {
    SetMessage(KS3_DocumentTexts::DownloadFailed(Resources(), m_url, hr));
    m_messageIsDownloadFailure = true;
    return nullptr;
  }
  if (std::exchange(m_messageIsDownloadFailure, false)) SetMessage(nullptr);
  m_cachedFile = ks::wstring(ks::WView(cached));
  m_downloaded = true;
  return m_cachedFile.c_str();
}

ULONG KS3_DownloadingDescriptor::AddRef() { return ++m_references; }

ULONG KS3_DownloadingDescriptor::Release() {
  const ULONG left = --m_references;
  if (left == 0) delete this;
  return left;
}

HRESULT KS3_DownloadingDescriptor::OnProgress(ULONG progress, ULONG progressMax, ULONG, const WCHAR*) {
  if (IKS_TaskProgress* sink = GetProgressSink())
    sink->Progress(progressMax ? static_cast<float>(progress) / static_cast<float>(progressMax) : 0.0f);
  return S_OK;
}

void KS3_DownloadingDescriptor::ClassifyAddress() {
  KS3_LinkAnalizer analyser(GetOwner(), m_url.c_str());
  m_native = analyser.IsNative3D();
  m_importerAvailable = analyser.IsImporterAvailable(m_url.c_str());
}

HRESULT KS3_DownloadingDescriptor::AnswerBindStatus(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid != ks::IidOf<IUnknown>() && iid != ks::IidOf<IBindStatusCallback>()) return E_NOINTERFACE;
  *object = static_cast<IBindStatusCallback*>(this);
  AddRef();
  return S_OK;
}
