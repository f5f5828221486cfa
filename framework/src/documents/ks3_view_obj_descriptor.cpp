#include "framework/src/documents/ks3_view_obj_descriptor.h"

#include <algorithm>
#include <memory>
#include <string>

#include "framework/src/documents/ks3_document_texts.h"
#include "framework/src/documents/ks3_view_local_obj_descriptor.h"
#include "framework/src/ks3_base_texts.h"
#include "platform/com/bstr.h"
#include "viewer3d/iorv_saving.h"

KS3_ViewObjDescriptor::KS3_ViewObjDescriptor(const WCHAR* name)
    : m_name(name ? ks::wstring(ks::WView(name)) : ks::wstring()), m_resources(KS3_BaseResources::kFileName) {}

KS3_ViewObjDescriptor::~KS3_ViewObjDescriptor() = default;

void KS3_ViewObjDescriptor::RetargetTo3D() {
  m_name += u".3D";
  m_native = true;
  m_importerAvailable = true;
}

void KS3_ViewObjDescriptor::SetMessage(const WCHAR* text) {
  const ks::wstring_view view = text ? ks::WView(text) : ks::wstring_view();
  const size_t count = std::min(view.size(), kMessageLength);
  std::copy_n(view.data(), count, m_message);
  m_message[count] = 0;
}

const WCHAR* KS3_ViewObjDescriptor::MakeTitle(const ks::wstring& text) {
  m_title = m_readOnly ? KS3_FormatText(m_resources, kReadOnlyTitle, u"%1 (Read-Only)", {text.c_str()}) : text;
  return m_title.c_str();
}

VARIANT_BOOL KS3_ViewObjDescriptor::CallOrvSaving(IUnknown* component, OrvSave member, const WCHAR* path) {
  ks::ComPtr<IOrvSaving> saving;
  if (!component || FAILED(component->QueryInterface(ks::IidOf<IOrvSaving>(), saving.PutVoid())) || !saving)
    return VARIANT_FALSE;
  const ks::wstring_view given = path ? ks::WView(path) : ks::wstring_view();
  if (given.size() >= kPathBufferLength) {
    SetMessage(KS3_DocumentTexts::PathTooLong(m_resources, given));
    return VARIANT_FALSE;
  }
  WCHAR buffer[kPathBufferLength] = {};
  std::copy(given.begin(), given.end(), buffer);
  ks::Bstr text(buffer);
  VARIANT_BOOL answer = VARIANT_FALSE;
  HRESULT hr = E_FAIL;
  switch (member) {
    case OrvSave::kSaveAs: hr = saving->orvSaveAs(text, &answer); break;
    case OrvSave::kBinaries: hr = saving->orvSaveBinaries(text, &answer); break;
    case OrvSave::kXml: hr = saving->orvSaveXML(text, &answer); break;
  }
  return SUCCEEDED(hr) ? answer : VARIANT_FALSE;
}

KS3_ViewObjDescriptor* KS3_ViewObjDescriptor::SaveAsLocal(IUnknown* component, const WCHAR* path) {
  if (CallOrvSaving(component, OrvSave::kSaveAs, path) == VARIANT_FALSE) return nullptr;
  auto copy = std::make_unique<KS3_ViewLocalObjDescriptor>(u"", m_owner);
  copy->SetPath(path);
  return copy.release();
}
