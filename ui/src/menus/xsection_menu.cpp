#include "ui/src/menus/xsection_menu.h"

#include <algorithm>

#include "framework/src/dialogs/ks3_get_export_file_dialog.h"
#include "platform/com/bstr.h"
#include "ui/src/dialogs/xsection/xsection_dialog.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/vel_com_error.h"
#include "utility/vel_language.h"
#include "utility/vel_res_string.h"

namespace ksui {

namespace {

void CheckSectionCall(HRESULT hr) {
  if (FAILED(hr)) throw VelComError(hr, ks::IidOf<IOrbis>());
}

CommandState SectionEnabledState() { return CommandState(); }

CommandState CheckedWhenTrue(VARIANT_BOOL value) {
  return CommandState(value == VARIANT_TRUE ? kCommandChecked : 0, 0, nullptr);
}

// The framework's export dialog owned by a window rather than a component.
class SectionExportDialog final : public KS3_GetExportFileDialog {
 public:
  explicit SectionExportDialog(HWND owner) : KS3_GetExportFileDialog(nullptr) { m_owner = owner; }
};

}  // namespace

XSectionMenuCommands::XSectionMenuCommands(const MenuContext* context, IOrbis* control)
    : CommandMap(u"XSECTION"), control_(control), context_(context ? *context : MenuContext{}) {
  Register(42830, [this] {
    CheckSectionCall(control_->SceneEnableXSectionPlaneDrawing(PlaneDrawing() != 0 ? VARIANT_FALSE : VARIANT_TRUE));
  }, [this] { return CheckedWhenTrue(PlaneDrawing()); });
  Register(42832, [this] {
    CheckSectionCall(control_->SceneEnableXSectionCapping(Capping() != 0 ? VARIANT_FALSE : VARIANT_TRUE));
  }, [this] { return CheckedWhenTrue(Capping()); });
  Register(42831, [this] { CheckSectionCall(control_->SceneXSectionFlip()); }, SectionEnabledState);
  Register(42833, [this] { CheckSectionCall(control_->SceneSetRelXSectionDir(0.0, 0.0, 1.0, nullptr)); }, SectionEnabledState);
  Register(42834, [this] { CheckSectionCall(control_->SceneSetRelXSectionDir(0.0, 1.0, 0.0, nullptr)); }, SectionEnabledState);
  Register(42835, [this] { CheckSectionCall(control_->SceneSetRelXSectionDir(1.0, 0.0, 0.0, nullptr)); }, SectionEnabledState);
  Register(32798, [this] { ShowDialog(0); }, SectionEnabledState);
  Register(32799, [this] { ShowDialog(1); }, SectionEnabledState);
  Register(32800, [this] { ShowDialog(2); }, SectionEnabledState);
  Register(32839, [this] { ExportSection(); }, SectionEnabledState);
}

VARIANT_BOOL XSectionMenuCommands::PlaneDrawing() const {
  VARIANT_BOOL value = VARIANT_FALSE;
  CheckSectionCall(control_->SceneGetXSectionPlaneDrawing(&value));
  return value;
}

VARIANT_BOOL XSectionMenuCommands::Capping() const {
  VARIANT_BOOL value = VARIANT_FALSE;
  CheckSectionCall(control_->SceneGetXSectionCapping(&value));
  return value;
}

void XSectionMenuCommands::ShowDialog(int tab) { XSectionDlg::GetInstance(&context_)->Show(control_.Get(), tab); }

void XSectionMenuCommands::ExportSection() {
  // The framework's dialog takes its template from its language file of the
  // process's language, which a host that never set one leaves open: the
  // library's own language then.
  if (!VelGetUiLanguage()) VelSetUiLanguage(UiLanguageId());
  SectionExportDialog dialog(OwnerWindowOf(&context_));
  WCHAR filterText[1024] = {};
  VelResString text(UiResourceModule(), 5150);
  ks::wstring_view loaded = text.Text();
  loaded.copy(filterText, std::min<size_t>(loaded.size(), 1023));
  dialog.AddExtraFilter(filterText, u"*.EMF;*.");
  dialog.SetDefaultExtension(u"EMF");
  if (!dialog.Run()) return;
  WCHAR path[KS3_GetFileDialogBase::kFileLength] = {};
  dialog.GetFileName(path);
  VARIANT_BOOL ok = VARIANT_FALSE;
  CheckSectionCall(control_->SceneSaveXSectionEMF(ks::Bstr(path).Get(), &ok));
}

}  // namespace ksui
