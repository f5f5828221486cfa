/*
 * Describes a document by its path and saves it through the viewer control. SetPath derives the
 * short name and the read-only state, from which GetTitle builds the title. Both save methods go
 * through one helper that asks the control for its private interface.
 */
#include "components/viewer2d/src/documents/ks_2dview_local_obj_descriptor.h"

#include "components/viewer2d/src/ks_2dviewer_owner.h"
#include "platform/base/environment.h"
#include "platform/base/file.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "utility/vel_com_error.h"
#include "utility/vel_res_string.h"
#include "viewer2d/iplover.h"

namespace ks2dviewer {

namespace {

// The extra element holds the terminator; a failed call gives an empty name.
ks::wstring ReadUserName() {
  WCHAR name[KS_2DViewLocalObjDescriptor::kUserNameLength + 1] = {};
  DWORD size = KS_2DViewLocalObjDescriptor::kUserNameLength + 1;
  if (!GetUserNameW(name, &size)) return {};
  return name;
}

// Runs one of IPloverPrivate's two writers on the control's private face.
template <class Write>
bool WriteThroughPrivateFace(IPlover* control, Write write) {
  if (!control) return false;
  ks::ComPtr<IPloverPrivate> privateFace;
  // A control without the private interface yields false, like a null one, whereas a failed write
  // goes to VelCheck.
  if (FAILED(control->QueryInterface(ks::IidOf<IPloverPrivate>(), privateFace.PutVoid())) || !privateFace) return false;
  VARIANT_BOOL written = VARIANT_FALSE;
  VelCheck(write(privateFace.Get(), &written), ks::IidOf<IPloverPrivate>());
  return written == VARIANT_TRUE;
}

}  // namespace

// Cuts after the last separator of either kind, or after a drive colon when there is none:
// "C:a.emf" gives "a.emf". A path ending in a separator gives an empty name.
ks::wstring FileNameWithExtension(const ks::wstring& path) {
  size_t start = path.find_last_of(u"/\\");
  start = start == ks::wstring::npos ? 0 : start + 1;
  if (start == 0 && path.size() >= 2 && path[1] == u':') start = 2;
  return path.substr(start);
}

KS_2DViewLocalObjDescriptor::KS_2DViewLocalObjDescriptor(const WCHAR* source)
    : KS_2DViewObjDescriptor(source), m_userName(ReadUserName()) {}

void KS_2DViewLocalObjDescriptor::SetPath(const WCHAR* path) {
  m_fullPath = path ? path : u"";
  m_source = FileNameWithExtension(m_fullPath);
  const DWORD attributes = GetFileAttributesW(m_fullPath.c_str());
  // When the attributes cannot be read, m_readOnly keeps its earlier value.
  if (attributes != INVALID_FILE_ATTRIBUTES) m_readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// The pointer refers to m_title, so the next call, which rebuilds the title, can invalidate it.
// Without an owner no suffix is loaded.
const WCHAR* KS_2DViewLocalObjDescriptor::GetTitle() {
  m_title = m_source;
  if (m_readOnly) {
    WCHAR suffix[VelResString::kBufferLength] = {};
    if (m_owner) VelResString::Load(m_owner->LanguageModule(), kReadOnlySuffixText, suffix, VelResString::kBufferLength);
    m_title += suffix;
  }
  return m_title.c_str();
}

bool KS_2DViewLocalObjDescriptor::SaveBinaries(IPlover* control, const WCHAR* folder) {
  const ks::Bstr target(folder ? folder : u"");
  return WriteThroughPrivateFace(control, [&](IPloverPrivate* p, VARIANT_BOOL* ok) {
    return p->SaveBinaries(target.Get(), ok);
  });
}

bool KS_2DViewLocalObjDescriptor::SaveXML(IPlover* control, const WCHAR* path) {
  const ks::Bstr target(path ? path : u"");
  return WriteThroughPrivateFace(control, [&](IPloverPrivate* p, VARIANT_BOOL* ok) {
    return p->SaveXMLas(target.Get(), ok);
  });
}

}  // namespace ks2dviewer
