// What the active document's viewer does for the component: printing, the
// clipboard, stopping, the tool-bar size and the exports, each a member of
// the viewer called by name (a member the viewer lacks answers false);
// printing a file named on the command line; the product's help.
#include "components/mdoc/src/md_comp_host.h"
#include "components/mdoc/src/md_comp_host_mgr.h"
#include "components/mdoc/src/md_member_call.h"
#include "components/mdoc/src/mdoc_component.h"
#include "platform/com/bstr.h"
#include "platform/com/guid.h"
#include "utility/vel_language.h"
#include "utility/ui/vel_show_help.h"

namespace mdoc {
namespace {

constexpr WCHAR kViewerHelpTopic[] = u"/html/UI_Viewer.htm";
// The application interfaces of Word, Excel and PowerPoint, in the order they are asked for.
constexpr IID kOfficeApplications[] = {ks::GuidLiteral("{00020970-0000-0000-C000-000000000046}"),
                                       ks::GuidLiteral("{000208D5-0000-0000-C000-000000000046}"),
                                       ks::GuidLiteral("{91493442-5A91-11CF-8700-00AA0060263B}")};

}  // namespace

bool KS_MDocComponent::PrintDocument() {
  KS_MDCompHost* active = GetActiveHost();
  return active && IsTrue(CallByName(active->GetComponent(), u"Print"));
}

bool KS_MDocComponent::PrintDocumentRegion() {
  KS_MDCompHost* active = GetActiveHost();
  return active && IsTrue(CallByName(active->GetComponent(), u"PrintRegion"));
}

bool KS_MDocComponent::PrintDocumentPreview(bool region) {
  KS_MDCompHost* active = GetActiveHost();
  return active && IsTrue(CallByNameWith(active->GetComponent(), u"PrintPreview",
                                         {ks::Variant(region ? VARIANT_TRUE : VARIANT_FALSE)}));
}

bool KS_MDocComponent::CopyToClipboard() {
  if (KS_MDCompHost* active = GetActiveHost()) CallByName(active->GetComponent(), u"ClpCopy");
  return false;
}

bool KS_MDocComponent::PasteFromClipboard() {
  if (KS_MDCompHost* active = GetActiveHost()) CallByName(active->GetComponent(), u"ClpPaste");
  return false;
}

bool KS_MDocComponent::StopCommand() {
  if (KS_MDCompHost* active = GetActiveHost()) CallByName(active->GetComponent(), u"Stop");
  return false;
}

bool KS_MDocComponent::SetLargeToolbars(bool large) {
  if (!m_hosts) return false;
  for (KS_MDCompHost* host = m_hosts->First(); host; host = m_hosts->Next())
    CallByNameWith(host->GetComponent(), u"LargeToolbars", {ks::Variant(large ? VARIANT_TRUE : VARIANT_FALSE)});
  return false;
}

bool KS_MDocComponent::PrintFileTask(KS3_Task& task) {
  if (!OpenDocument(task)) return false;
  if (KS_MDCompHost* active = GetActiveHost()) CallByName(active->GetComponent(), u"Print");
  return true;
}

bool KS_MDocComponent::ShowHelp() {
  // A missing help page opens nothing; the help is still answered.
  const ks::wstring file = VelProductHelpFile(VelGetProductLanguageId(u"Kestrane Professional"));
  VelShowHelp(file.c_str(), kViewerHelpTopic);
  return true;
}

HRESULT KS_MDocComponent::PutExternalApplication(IDispatch* application) {
  m_officeApplication = application;
  // Each application that answers would get its inserter, which comes with
  // the Office insertion; the picture mode is what stands of it here.
  bool office = false;
  for (const IID& iid : kOfficeApplications) {
    ks::ComPtr<IUnknown> answer;
    if (application && SUCCEEDED(application->QueryInterface(iid, answer.PutVoid())) && answer) office = true;
  }
  if (office) m_officePictureMode = true;
  return office ? S_OK : E_FAIL;
}

void KS_MDocComponent::UpdateOfficeDialog() {
  if (ks::ComPtr<IKS_AppPrivate> host = AppPrivate()) host->UpdateKestraneOfficeDialog();
}

bool KS_MDocComponent::ExportActive(const WCHAR* member, const WCHAR* path) {
  KS_MDCompHost* active = GetActiveHost();
  return active && IsTrue(CallByNameWith(active->GetComponent(), member, {ks::Variant(ks::WView(path ? path : u""))}));
}

HRESULT KS_MDocComponent::ExportMember(BSTR type, BSTR path, VARIANT_BOOL* result, bool section) {
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  const ks::wstring target = path ? ks::wstring(ks::BstrView(path)) : ks::wstring();
  try {
    const ks::wstring_view kind = type ? ks::BstrView(type) : ks::wstring_view();
    auto is = [&](ks::wstring_view name) { return ks::WCompareNoCase(kind, name) == 0; };
    const WCHAR* member = nullptr;
    if (section) member = is(u"EMF") ? u"ExportSectionEMF" : nullptr;
    else if (is(u"BMP")) member = u"ExportBMP";
    else if (is(u"JPG")) member = u"ExportJPG";
    else if (is(u"EMF")) member = u"ExportEMF";
    else if (is(u"U3D")) member = u"ExportU3D";
    if (member && ExportActive(member, target.c_str())) *result = VARIANT_TRUE;
  } catch (...) {
    ReportError(target.empty() ? MDocText(kTextSaveFailed).c_str() : MDocFormat(kTextExportFailed, target.c_str()).c_str());
  }
  return S_OK;
}

}  // namespace mdoc
