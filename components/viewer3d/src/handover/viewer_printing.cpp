// Printing: the UI library's print options over the component window, then
// the control's print of its view with the host's file name and the
// document's name in its comment line; the print preview; a file opened
// and printed.
#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "components/viewer3d/src/viewer_texts.h"
#include "platform/com/activation.h"
#include "platform/com/bstr.h"
#include "ui/iksui_printing.h"
#include "utility/vel_com_error.h"
#include "utility/vel_error.h"
#include "viewer3d/iorbis.h"

namespace ksviewer {
namespace {

constexpr const WCHAR* kPrintOptionsProgId = u"Orvane.UI.PrintOptions";
constexpr const WCHAR* kPrintPreviewProgId = u"Orvane.UI.PrintPreview";
constexpr UINT kTextPrintFailed = 1088;

void CheckPrint(HRESULT hr) {
  if (FAILED(hr)) throw VelComError(hr);
}

template <class Interface>
ks::ComPtr<Interface> CreateByProgId(const WCHAR* progId) {
  CLSID clsid{};
  CheckPrint(CLSIDFromProgID(progId, &clsid));
  ks::ComPtr<Interface> object;
  CheckPrint(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, ks::IidOf<Interface>(), object.PutVoid()));
  if (!object) throw VelComError(E_NOINTERFACE);
  return object;
}

}  // namespace

void KS3_ViewerComponent::SetPrintComment() {
  if (!m_orbis) return;
  ks::Bstr current;
  if (auto host = Host()) host->GetCurrentFilename(current.Out());
  m_orbis->SetPrintCommentData(current.Get() ? current.Get() : ks::Bstr(u"").Get(),
                               ks::Bstr(DocumentName()).Get());
}

bool KS3_ViewerComponent::PrintDocument() {
  auto options = CreateByProgId<IKsuiPrintOptions>(kPrintOptionsProgId);
  CheckPrint(options->SetViewerControl(m_orbis.Get()));
  CheckPrint(options->ShowDialog(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(GetHwnd()))));
  VARIANT_BOOL confirmed = VARIANT_FALSE;
  CheckPrint(options->ClickedOK(&confirmed));
  // Cancelled: nothing is printed, and that is no failure.
  if (confirmed == VARIANT_FALSE) return true;
  SetPrintComment();
  VARIANT_BOOL printed = VARIANT_FALSE;
  if (m_orbis) m_orbis->ScenePrint(&printed);
  return printed != VARIANT_FALSE;
}

bool KS3_ViewerComponent::PrintPreviewDocument() {
  SetPrintComment();
  auto preview = CreateByProgId<IKsuiPrintPreview>(kPrintPreviewProgId);
  CheckPrint(preview->SetViewerControl(m_orbis.Get()));
  CheckPrint(preview->ShowDialog(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(GetHwnd()))));
  return true;
}

bool KS3_ViewerComponent::PrintFileDocument(const ks::wstring& path) {
  // What the control showed before is not the file asked for: only an
  // opened file is printed.
  if (!OpenFromPath(path, false)) throw VelError(ViewerText(kTextPrintFailed).c_str());
  if (m_deferredLoad) DemandLoadDocument();
  return PrintDocument();
}

}  // namespace ksviewer
