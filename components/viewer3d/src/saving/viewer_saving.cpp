// Saving: "Save" through the document's descriptor (the control writes the
// document to its own path, under the wait dialog), "SaveAs" to a path or
// through the name dialog, and the three files a workspace keeps of each
// document in its folder: the scene description "plv_<uid>.xml", the
// geometry binaries and the thumbnail "BirdEye.bmp". Folders are joined to
// the names as text: a folder ends with its separator.
#include <memory>

#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "components/viewer3d/src/dialogs/viewer_name_dialog.h"
#include "components/viewer3d/src/saving/preview_image.h"
#include "components/viewer3d/src/saving/whole_file_copy.h"
#include "components/viewer3d/src/saving/path_parts.h"
#include "components/viewer3d/src/viewer_texts.h"
#include "components/viewer3d/src/window/module_pictures.h"
#include "components/viewer3d/src/window/wait_cursor.h"
#include "framework/src/documents/ks3_view_obj_descriptor.h"
#include "platform/base/file.h"
#include "platform/com/bstr.h"
#include "platform/base/resources.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdiplus/bitmap.h"
#include "utility/ui/vel_wait_dialog.h"
#include "utility/vel_error.h"
#include "utility/vel_system_error.h"
#include "viewer3d/iorbis.h"

namespace ksviewer {
namespace {

constexpr DWORD kSaveWaitDelay = 2000;
constexpr const WCHAR* kPreviewName = u"BirdEye.bmp";
constexpr const WCHAR* kFullPreviewName = u"BirdEyeFull.bmp";

// Deletes the file when the scope ends, whichever way it ends.
class RemovedAtExit {
 public:
  explicit RemovedAtExit(ks::wstring path) : path_(std::move(path)) {}
  ~RemovedAtExit() { DeleteFileW(path_.c_str()); }
  RemovedAtExit(const RemovedAtExit&) = delete;
  RemovedAtExit& operator=(const RemovedAtExit&) = delete;

 private:
  ks::wstring path_;
};

}  // namespace

ks::wstring KS3_ViewerComponent::DocumentName() const {
  if (!m_name.empty() || !m_document) return m_name;
  return ks::wstring(ks::WView(m_document->GetName()));
}

void KS3_ViewerComponent::FailSave(const ks::wstring& reason) {
  const ks::wstring name = DocumentName();
  SetStatusText(ViewerFormat(kTextSaveFailed, name.c_str()).c_str());
  throw VelError(ViewerFormat(kTextNotWritten, name.c_str(), reason.c_str()).c_str());
}

bool KS3_ViewerComponent::SaveDocument() {
  SetStatusText(ViewerFormat(kTextSaving, DocumentName().c_str()).c_str());
  if (!m_document) throw VelError(ViewerText(kTextNoSaveDocument).c_str());
  if (!Is3DDocument(m_document.get())) return SaveAsWithDialog();
  // The control replaces a package by renaming over it, which a file's
  // read-only mark does not stop: a read-only document is never written.
  if (m_document->IsReadOnly()) FailSave(VelFormatSystemError(ERROR_ACCESS_DENIED));
  // A workspace scene never loaded would be written empty over its own file.
  if (m_deferredLoad) DemandLoadDocument();
  PrepareStartView();
  bool saved = false;
  {
    WaitCursor cursor;
    HBITMAP picture = nullptr;
    if (std::unique_ptr<Gdiplus::Bitmap> wait = ModulePicture(kWaitBitmap, RT_BITMAP))
      wait->GetHBITMAP(Gdiplus::Color(255, 255, 255), &picture);
    {
      VelWaitDialog dialog(GetHwnd(), ViewerText(kTextSaveWait).c_str(), nullptr, picture, kSaveWaitDelay);
      saved = m_document->Save(m_orbis.Get());
    }
    if (picture) DeleteObject(picture);
  }
  if (!saved) FailSave(ks::wstring(ks::WView(m_document->GetMessage())));
  SetStatusText(ViewerText(kTextSaved).c_str());
  MarkDocumentChanged(false);
  return true;
}

bool KS3_ViewerComponent::SaveDocumentAs(const ks::wstring& path) {
  if (path.empty()) {
    const ks::wstring name = DocumentName();
    SetStatusText(ViewerFormat(kTextSaveFailed, name.c_str()).c_str());
    throw VelError(ViewerFormat(kTextNoSaveName, name.c_str()).c_str());
  }
  SetStatusText(ViewerFormat(kTextSavingAs, path.c_str()).c_str());
  if (!m_document) throw VelError(ViewerText(kTextNoSaveDocument).c_str());
  if (m_deferredLoad) DemandLoadDocument();
  PrepareStartView();
  std::unique_ptr<KS3_ViewObjDescriptor> saved;
  {
    WaitCursor cursor;
    saved.reset(m_document->SaveAs(m_orbis.Get(), path.c_str()));
  }
  if (!saved) FailSave(ks::wstring(ks::WView(m_document->GetMessage())));
  SetDocumentDescriptor(saved.release());
  SetStatusText(ViewerText(kTextSaved).c_str());
  MarkDocumentChanged(false);
  UpdateInterface();
  return true;
}

bool KS3_ViewerComponent::SaveAsWithDialog() {
  if (!Host()) throw VelError(ViewerText(kTextNoSaveHost).c_str());
  ViewerNameDialog dialog;
  if (m_document) {
    const ks::wstring source(ks::WView(m_document->GetSource()));
    const ks::wstring name = m_name.empty() ? PathStem(PathFileName(source)) : m_name;
    dialog.SetInitialPath((PathFolder(source) + name + u".3D").c_str());
  }
  WCHAR chosen[ViewerNameDialog::kFileLength] = {};
  // Cancelled: nothing is saved and the document stays changed.
  if (!dialog.RunSaveAs(GetHwnd(), chosen)) return true;
  const ks::wstring path(ks::WView(chosen));
  // A quoted parameter cannot carry a double quote: such a name would be cut.
  if (path.find(u'"') != ks::wstring::npos) FailSave(path);
  VARIANT_BOOL done = VARIANT_FALSE;
  Perform(ks::Bstr(u"SaveAs").Get(), ks::Bstr(u"\"" + path + u"\"").Get(), VARIANT_FALSE, &done);
  return true;
}

bool KS3_ViewerComponent::DoSaveXML(const ks::wstring& folder) {
  const ks::wstring file = folder + u"plv_" + m_uid + u".xml";
  if (!m_document) throw VelError(ViewerText(kTextNoSaveDocument).c_str());
  WaitCursor cursor;
  if (m_deferredLoad) {
    const ks::wstring source(ks::WView(m_document->GetLocalFile()));
    if (const DWORD error = CopyFileWhole(source, folder + PathFileName(source)))
      FailSave(ks::wstring(VelFormatSystemError(error)).substr(0, 1024));
  } else if (!m_document->SaveXml(m_orbis.Get(), file.c_str())) {
    FailSave(ks::wstring(ks::WView(m_document->GetMessage())));
  }
  SetStatusText(ViewerText(kTextSaved).c_str());
  SaveViewSettings();
  SaveLayoutSettings();
  return true;
}

bool KS3_ViewerComponent::SaveBinariesTo(const ks::wstring& folder) {
  if (!m_document) throw VelError(ViewerText(kTextNoSaveDocument).c_str());
  WaitCursor cursor;
  PrepareStartView();
  if (m_deferredLoad) {
    const ks::wstring source(ks::WView(m_document->GetLocalFile()));
    const ks::wstring binaries = PathFolder(source) + PathStem(PathFileName(source)) + u".QVM";
    if (const DWORD error = CopyFileWhole(binaries, folder + PathFileName(binaries)))
      FailSave(ks::wstring(VelFormatSystemError(error)).substr(0, 1024));
  } else if (!m_document->SaveBinaries(m_orbis.Get(), (folder + u"plv_" + m_uid + u".xml").c_str())) {
    FailSave(ks::wstring(ks::WView(m_document->GetMessage())));
  }
  return true;
}

bool KS3_ViewerComponent::SavePreviewTo(const ks::wstring& folder) {
  if (!m_document) throw VelError(ViewerText(kTextNoSaveDocument).c_str());
  WaitCursor cursor;
  const ks::wstring full = folder + kFullPreviewName;
  // The full image is only a step: it never stays, whatever fails.
  RemovedAtExit removed(full);
  std::unique_ptr<KS3_ViewObjDescriptor> image(m_document->SaveAs(m_orbis.Get(), full.c_str()));
  if (!image) FailSave(ks::wstring(ks::WView(m_document->GetMessage())));
  // Without its thumbnail the workspace still packs: a failure here is no error.
  WritePreviewImage(full, folder + kPreviewName);
  return true;
}

}  // namespace ksviewer
