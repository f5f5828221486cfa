// The verbs of saving and handing the view on, as DoPerform runs them:
// each takes its path or folder from the task's first parameter, and the
// ones that name a folder do nothing and answer false without one.
#include "components/viewer3d/src/clipboard/markup_paste.h"
#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "components/viewer3d/src/handover/export_formats.h"
#include "framework/src/ks3_task.h"

namespace ksviewer {

bool KS3_ViewerComponent::CanPasteMarkup() {
  if (m_browserMode) return true;
  return m_document && ClipboardHoldsMarkup();
}

bool KS3_ViewerComponent::RunHandoverVerb(KS3_Task& task, bool* result) {
  ks::wstring first;
  // An empty parameter names no file: it counts as none.
  const bool has = task.FirstParameter(first) && !first.empty();
  for (size_t format = kExportBmp; format < kExportSection; ++format)
    if (task.Is(kExportFormats[format].verb)) {
      *result = has ? ExportTo(first) : ExportWithDialog(format);
      return true;
    }
  if (task.Is(u"Save")) {
    *result = SaveDocument();
  } else if (task.Is(u"SaveAs")) {
    *result = SaveDocumentAs(has ? first : ks::wstring());
  } else if (task.Is(u"SaveXML")) {
    *result = has && DoSaveXML(first);
  } else if (task.Is(u"SaveBinaries")) {
    *result = has && SaveBinariesTo(first);
  } else if (task.Is(u"SavePreview")) {
    *result = has && SavePreviewTo(first);
  } else if (task.Is(u"Print")) {
    *result = PrintDocument();
  } else if (task.Is(u"PrintFile")) {
    *result = PrintFileDocument(first);
  } else if (task.Is(u"SendMail")) {
    *result = SendOrShare();
  } else if (task.Is(u"ClpCopy")) {
    *result = CopyToClipboard();
  } else if (task.Is(u"ClpPaste")) {
    // A paste that fails pastes nothing; the verb reports no failure.
    try {
      if (!m_browserMode) PasteMarkup(m_orbis.Get(), GetHwnd(), 0);
    } catch (...) {
    }
    *result = true;
  } else if (task.Is(u"DisplayHelp")) {
    *result = ShowHelp();
  } else if (task.Is(u"Stop")) {
    *result = StopCurrent();
  } else {
    return false;
  }
  return true;
}

}  // namespace ksviewer
