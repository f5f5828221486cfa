// Exports: the view written by the control in the format of the path's
// extension (BMP, JPEG, U3D, EMF), the cross-section profile as EMF, and
// both through the framework's export dialog, recorded in the host's
// history when done.
#include <memory>

#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "components/viewer3d/src/handover/export_formats.h"
#include "components/viewer3d/src/saving/path_parts.h"
#include "components/viewer3d/src/viewer_texts.h"
#include "components/viewer3d/src/window/wait_cursor.h"
#include "framework/src/dialogs/ks3_get_export_file_dialog.h"
#include "framework/src/documents/ks3_view_obj_descriptor.h"
#include "framework/src/ks3_task.h"
#include "platform/base/lasterror.h"
#include "platform/com/bstr.h"
#include "utility/vel_error.h"
#include "utility/vel_system_error.h"
#include "viewer3d/iorbis.h"

namespace ksviewer {
namespace {

// Upper bound, in characters, on the system's error text quoted in a failed section export.
constexpr size_t kSystemTextLimit = 1024;

}  // namespace

// Returns true or throws VelError; it does not return false. The three early exits differ: an
// empty path and a failed save put the failure text in the status line before throwing, while a
// missing document throws with the status line left as it was.
bool KS3_ViewerComponent::ExportTo(const ks::wstring& path) {
  WaitCursor cursor;
  const ks::wstring name = DocumentName();
  if (path.empty()) {
    SetStatusText(ViewerFormat(kTextExportFailed, name.c_str()).c_str());
    throw VelError(ViewerFormat(kTextNoExportName, name.c_str()).c_str());
  }
  if (!m_document) throw VelError(ViewerText(kTextNoExportDocument).c_str());
  SetStatusText(ViewerFormat(kTextExporting, name.c_str()).c_str());
  // SaveAs hands back a descriptor this method owns. Only its presence is used: null means nothing
  // was written, and the reason is then read from the document's message.
  const std::unique_ptr<KS3_ViewObjDescriptor> written(m_document->SaveAs(m_orbis.Get(), path.c_str()));
  if (!written) {
    SetStatusText(ViewerFormat(kTextExportFailed, name.c_str()).c_str());
    throw VelError(ViewerFormat(kTextNotWritten, name.c_str(), m_document->GetMessage()).c_str());
  }
  SetStatusText(ViewerText(kTextExported).c_str());
  return true;
}

// Unlike ExportTo, this asks the control directly and takes the failure reason from the thread's
// last error. The document is still required, although it is not what does the writing.
bool KS3_ViewerComponent::ExportSectionTo(const ks::wstring& path) {
  WaitCursor cursor;
  const ks::wstring name = DocumentName();
  if (path.empty()) {
    SetStatusText(ViewerFormat(kTextExportFailed, name.c_str()).c_str());
    throw VelError(ViewerFormat(kTextNoExportName, name.c_str()).c_str());
  }
  if (!m_document) throw VelError(ViewerText(kTextNoExportDocument).c_str());
  SetStatusText(ViewerFormat(kTextExporting, name.c_str()).c_str());
  // Starting from false makes a missing control count as a failed write.
  VARIANT_BOOL written = VARIANT_FALSE;
  // Cleared so that a code left by an earlier call cannot be quoted as the reason for this
  // failure.
  SetLastError(ERROR_SUCCESS);
  if (m_orbis) m_orbis->SceneSaveXSectionEMF(ks::Bstr(path), &written);
  if (written == VARIANT_FALSE) {
    // Read before SetStatusText, whose own window calls could replace the last error.
    const ks::wstring reason = ks::wstring(VelFormatSystemError(::GetLastError())).substr(0, kSystemTextLimit);
    SetStatusText(ViewerFormat(kTextExportFailed, path.c_str()).c_str());
    throw VelError(ViewerFormat(kTextNotWritten, path.c_str(), reason.c_str()).c_str());
  }
  SetStatusText(ViewerText(kTextExported).c_str());
  return true;
}

// `path` goes in as the proposed name and comes out as the chosen one, so it must be a writable
// buffer large enough for what GetFileName writes. On cancel this method does not write to it.
bool KS3_ViewerComponent::ShowExportDialog(WCHAR* path, const ks::wstring& title, const WCHAR* filter,
                                           const WCHAR* extension) {
  KS3_GetExportFileDialog dialog(this);
  dialog.SetTitle(title.c_str());
  dialog.AddExtraFilter(filter, filter);
  dialog.SetDefaultExtension(extension);
  dialog.SetFileName(path);
  if (!dialog.Run()) return false;
  dialog.GetFileName(path);
  return true;
}

// Returns false when the user cancels; a failed export leaves as the exception of ExportTo or
// ExportSectionTo. `format` indexes the table unchecked, so it must be one of the kExport
// constants.
bool KS3_ViewerComponent::ExportWithDialog(size_t format) {
  const ExportFormat& row = kExportFormats[format];
  const ks::wstring proposed = ProposedExportName(DocumentName(), row.extension);
  WCHAR path[KS3_ViewObjDescriptor::kPathBufferLength] = {};
  // copy adds no terminator. The zeroed buffer and the limit of one less than its length guarantee
  // one.
  proposed.copy(path, KS3_ViewObjDescriptor::kPathBufferLength - 1);
  if (!ShowExportDialog(path, ViewerText(row.title), row.filter, row.defaultExtension)) return false;
  const ks::wstring chosen(ks::WView(path));
  KS3_Task task;
  task.SetVerb(u"Export");
  task.AddParameter(chosen);
  // The flag decides, not the extension: kExportEmf and kExportSection both propose ".EMF", but
  // only the latter has `section` set and goes to ExportSectionTo.
  const bool done = row.section ? ExportSectionTo(chosen) : ExportTo(chosen);
  // A throwing export never gets here, so the history holds only exports that were completed.
  if (done) AddHistoryEntry(task, PathFileName(chosen).c_str());
  return done;
}

}  // namespace ksviewer
