#include "ui/src/printing/print_options_3d_dialog.h"

#include <cmath>

#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "ui/src/printing/print_numbers.h"
#include "ui/src/settings/ksui_settings.h"

namespace ksui {

namespace {

constexpr UINT kInchesText = 133;
constexpr UINT kMillimetresText = 134;
using Orbis3DGetter = HRESULT (STDMETHODCALLTYPE IKSOrbisPrintOptions::*)(VARIANT_BOOL*, int*, int*);
using Orbis3DSetter = HRESULT (STDMETHODCALLTYPE IKSOrbisPrintOptions::*)(VARIANT_BOOL, int, int);
constexpr Orbis3DGetter kOrbisGetters[] = {&IKSOrbisPrintOptions::GetFilenameComment, &IKSOrbisPrintOptions::GetDocnameComment,
                               &IKSOrbisPrintOptions::GetDateTimeComment, &IKSOrbisPrintOptions::GetUserComment};
constexpr Orbis3DSetter kOrbisSetters[] = {&IKSOrbisPrintOptions::SetFilenameComment, &IKSOrbisPrintOptions::SetDocnameComment,
                               &IKSOrbisPrintOptions::SetDateTimeComment, &IKSOrbisPrintOptions::SetUserComment};

}  // namespace

PrintOptions3DDlg::PrintOptions3DDlg(HWND owner, IOrbis* control)
    : VelDialog<PrintOptions3DDlg>(UiResourceModule(), kTemplate, owner), m_control(control) {}

ks::ComPtr<IKSOrbisPrintOptions> PrintOptions3DDlg::Options() const {
  ks::ComPtr<IUnknown> unknown;
  if (!m_control || FAILED(m_control->GetPrintOptions(unknown.Put())) || !unknown) return nullptr;
  ks::ComPtr<IKSOrbisPrintOptions> options;
  unknown.As(std::addressof(options));
  return options;
}

void PrintOptions3DDlg::Bind(int id, WORD code, void (PrintOptions3DDlg::*handler)(LPARAM)) {
  AddControl(GetDlgItem(m_hwnd, id), code, handler);
}

void PrintOptions3DDlg::OnInitDialog() {
  if (ks::ComPtr<IKSOrbisPrintOptions> options = Options()) {
    for (size_t i = 0; i < m_rows.size(); ++i) {
      VARIANT_BOOL show = VARIANT_FALSE;
      if (SUCCEEDED((options.Get()->*kOrbisGetters[i])(&show, &m_rows[i].location, &m_rows[i].justification)))
        m_rows[i].shown = show == VARIANT_TRUE;
    }
    int dotsPerInch = 150;
    VARIANT_BOOL aspect = VARIANT_TRUE, fit = VARIANT_TRUE;
    if (SUCCEEDED(options->GetOptions(&m_printType, &dotsPerInch, &m_width, &m_height, &aspect, &fit, &m_units))) {
      m_resolution = ResolutionIndexOf(dotsPerInch);
      m_aspect = aspect == VARIANT_TRUE;
      m_fitToPage = fit == VARIANT_TRUE;
    }
  }
  HWND units = GetDlgItem(m_hwnd, kUnits);
  AddListText(units, kMillimetresText);
  AddListText(units, kInchesText);
  FillResolutionList(GetDlgItem(m_hwnd, kResolutionList));
  CheckDlgButton(m_hwnd, m_printType != 0 ? kPrintTypeRaster : kPrintTypeVector, BST_CHECKED);
  EnableSizes();
  EnableItem(m_hwnd, kResolutionList, m_printType != 0);
  EnableItem(m_hwnd, kResolutionLabel, m_printType != 0);
  SendMessageW(GetDlgItem(m_hwnd, kResolutionList), CB_SETCURSEL, m_resolution, 0);
  ShowSize(kWidth, m_width);
  ShowSize(kHeight, m_height);
  Bind(kPrintTypeVector, BN_CLICKED, &PrintOptions3DDlg::OnVector);
  Bind(kPrintTypeRaster, BN_CLICKED, &PrintOptions3DDlg::OnRaster);
  for (size_t i = 0; i < m_rows.size(); ++i)
    Bind(kCommentRowControls[i].check, BN_CLICKED, &PrintOptions3DDlg::OnCommentCheck);
  Bind(kKeepAspect, BN_CLICKED, &PrintOptions3DDlg::OnKeepAspect);
  Bind(kFitToPage, BN_CLICKED, &PrintOptions3DDlg::OnFitToPage);
  Bind(kWidth, EN_CHANGE, &PrintOptions3DDlg::OnWidthChange);
  Bind(kHeight, EN_CHANGE, &PrintOptions3DDlg::OnHeightChange);
  Bind(kUnits, CBN_SELCHANGE, &PrintOptions3DDlg::OnUnits);
  CheckDlgButton(m_hwnd, kKeepAspect, m_aspect ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(m_hwnd, kFitToPage, m_fitToPage ? BST_CHECKED : BST_UNCHECKED);
  SendMessageW(units, CB_SETCURSEL, m_units, 0);
  FillCommentLists(m_hwnd, m_rows);
  ApplyCommentRows(m_hwnd, m_rows);
}

void PrintOptions3DDlg::EnableSizes() {
  for (int id : {kWidthLabel, kHeightLabel, kWidth, kHeight, kKeepAspect, kUnits}) EnableItem(m_hwnd, id, !m_fitToPage);
}

// The size in the current unit, written with the guard set.
void PrintOptions3DDlg::ShowSize(int field, float millimetres) {
  const double shown = m_units == 1 ? millimetres / kMillimetresPerInch : millimetres;
  const bool was = m_updating;
  m_updating = true;
  SetDlgItemTextW(m_hwnd, field, FormatTwoDecimals(shown).c_str());
  m_updating = was;
}

void PrintOptions3DDlg::ReadSizes() {
  for (auto [field, slot] : {std::pair{kWidth, &m_width}, std::pair{kHeight, &m_height}}) {
    const std::optional<double> number = ReadPositiveNumber(m_hwnd, field);
    if (number) *slot = static_cast<float>(m_units == 1 ? *number * kMillimetresPerInch : *number);
  }
  m_resolution = static_cast<int>(SendMessageW(GetDlgItem(m_hwnd, kResolutionList), CB_GETCURSEL, 0, 0));
}

void PrintOptions3DDlg::KeepAspectFrom(bool fromWidth) {
  if (!m_aspect || !m_control) return;
  ULONG viewWidth = 0, viewHeight = 0;
  if (FAILED(m_control->SceneGetWidthHeight(&viewWidth, &viewHeight)) || viewWidth == 0 || viewHeight == 0) return;
  const double ratio = static_cast<double>(viewHeight) / static_cast<double>(viewWidth);
  if (fromWidth) {
    m_height = static_cast<float>(m_width * ratio);
    ShowSize(kHeight, m_height);
  } else {
    m_width = static_cast<float>(m_height / ratio);
    ShowSize(kWidth, m_width);
  }
}

void PrintOptions3DDlg::OnVector(LPARAM) {
  m_printType = 0;
  EnableItem(m_hwnd, kResolutionList, false);
  EnableItem(m_hwnd, kResolutionLabel, false);
}

void PrintOptions3DDlg::OnRaster(LPARAM) {
  m_printType = 1;
  EnableItem(m_hwnd, kResolutionList, true);
  EnableItem(m_hwnd, kResolutionLabel, true);
}

void PrintOptions3DDlg::OnCommentCheck(LPARAM) {
  ReadCommentChecks(m_hwnd, m_rows);
  ApplyCommentRows(m_hwnd, m_rows);
}

void PrintOptions3DDlg::OnKeepAspect(LPARAM) {
  m_aspect = IsDlgButtonChecked(m_hwnd, kKeepAspect) == BST_CHECKED;
  if (m_aspect) KeepAspectFrom(true);
}

void PrintOptions3DDlg::OnFitToPage(LPARAM) {
  m_fitToPage = IsDlgButtonChecked(m_hwnd, kFitToPage) == BST_CHECKED;
  EnableSizes();
}

void PrintOptions3DDlg::OnWidthChange(LPARAM) {
  if (m_updating) return;
  ReadSizes();
  KeepAspectFrom(true);
}

void PrintOptions3DDlg::OnHeightChange(LPARAM) {
  if (m_updating) return;
  ReadSizes();
  KeepAspectFrom(false);
}

void PrintOptions3DDlg::OnUnits(LPARAM) {
  ReadSizes();
  m_units = static_cast<int>(SendMessageW(GetDlgItem(m_hwnd, kUnits), CB_GETCURSEL, 0, 0));
  ShowSize(kWidth, m_width);
  ShowSize(kHeight, m_height);
}

void PrintOptions3DDlg::OnOK() {
  ReadSizes();
  ReadCommentLists(m_hwnd, m_rows);
  if (ks::ComPtr<IKSOrbisPrintOptions> options = Options()) {
    for (size_t i = 0; i < m_rows.size(); ++i)
      (options.Get()->*kOrbisSetters[i])(AsVariantBool(m_rows[i].shown), m_rows[i].location, m_rows[i].justification);
    options->SetOptions(m_printType, DotsPerInchOf(m_resolution), m_width, m_height, AsVariantBool(m_aspect),
                        AsVariantBool(m_fitToPage), m_units);
  }
  EndWith(IDOK);
}

}  // namespace ksui
