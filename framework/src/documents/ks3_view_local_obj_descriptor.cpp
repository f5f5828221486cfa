#include "framework/src/documents/ks3_view_local_obj_descriptor.h"

#include "framework/src/documents/ks3_document_texts.h"
#include "framework/src/documents/ks3_link_analizer.h"
#include "platform/base/file.h"
#include "platform/base/shell_path.h"
#include "platform/base/tempfile.h"

ks::wstring KS3_SystemTempFolder(size_t length) {
  WCHAR folder[MAX_PATH] = {};
  const DWORD written = GetTempPathW(MAX_PATH, folder);
  return written > 0 && written <= length ? ks::wstring(folder, written) : ks::wstring();
}

KS3_ViewLocalObjDescriptor::KS3_ViewLocalObjDescriptor(const WCHAR* name, KS3_BaseComponent* owner)
    : KS3_ViewObjDescriptor(name), m_tempFolder(KS3_SystemTempFolder(kTempFolderLength)) {
  SetOwner(owner);
}

void KS3_ViewLocalObjDescriptor::RetargetTo3D() {
  KS3_ViewObjDescriptor::RetargetTo3D();
  m_path += u".3D";
}

const WCHAR* KS3_ViewLocalObjDescriptor::GetTitle() { return MakeTitle(m_name); }

bool KS3_ViewLocalObjDescriptor::Save(IUnknown* component) {
  return CallOrvSaving(component, OrvSave::kSaveAs, m_path.c_str()) == VARIANT_TRUE;
}

KS3_ViewObjDescriptor* KS3_ViewLocalObjDescriptor::SaveAs(IUnknown* component, const WCHAR* path) {
  return SaveAsLocal(component, path);
}

bool KS3_ViewLocalObjDescriptor::SaveBinaries(IUnknown* component, const WCHAR* folder) {
  return CallOrvSaving(component, OrvSave::kBinaries, folder) == VARIANT_TRUE;
}

bool KS3_ViewLocalObjDescriptor::SaveXml(IUnknown* component, const WCHAR* file) {
  return CallOrvSaving(component, OrvSave::kXml, file) == VARIANT_TRUE;
}

void KS3_ViewLocalObjDescriptor::SetPath(const WCHAR* path) {
  m_path = path ? ks::wstring(ks::WView(path)) : ks::wstring();
  m_name = ks::wstring(ks::WView(PathFindFileNameW(m_path.c_str())));
  if (m_path.size() >= kPathBufferLength) {
    SetMessage(KS3_DocumentTexts::PathTooLong(Resources(), m_path));
    return;
  }
  const DWORD attributes = GetFileAttributesW(m_path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) m_readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  KS3_LinkAnalizer analyser(GetOwner(), m_path.c_str());
  if (analyser.IsLocalPath() && analyser.IsXmlFile()) m_xmlScene = true;
  else m_native = analyser.IsNative3D();
  m_picture = analyser.IsPicture();
  m_importerAvailable = analyser.IsImporterAvailable(m_path.c_str());
  if (ks::WView(analyser.GetMessage()).size() > 1) SetMessage(analyser.GetMessage());
}
