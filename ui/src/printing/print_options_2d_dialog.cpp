#include "ui/src/printing/print_options_2d_dialog.h"

#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "ui/src/printing/print_numbers.h"
#include "ui/src/settings/ksui_settings.h"

namespace ksui {

namespace {

using Plover2DGetter = HRESULT (STDMETHODCALLTYPE IKSPloverPrintOptions::*)(VARIANT_BOOL*, int*, int*);
using Plover2DSetter = HRESULT (STDMETHODCALLTYPE IKSPloverPrintOptions::*)(VARIANT_BOOL, int, int);
constexpr Plover2DGetter kPloverGetters[] = {&IKSPloverPrintOptions::GetFilenameComment, &IKSPloverPrintOptions::GetDocnameComment,
                               &IKSPloverPrintOptions::GetDateTimeComment, &IKSPloverPrintOptions::GetUserComment,
                               &IKSPloverPrintOptions::GetScalingComment};
constexpr Plover2DSetter kPloverSetters[] = {&IKSPloverPrintOptions::SetFilenameComment, &IKSPloverPrintOptions::SetDocnameComment,
                               &IKSPloverPrintOptions::SetDateTimeComment, &IKSPloverPrintOptions::SetUserComment,
                               &IKSPloverPrintOptions::SetScalingComment};

}  // namespace

PrintOptions2DDlg::PrintOptions2DDlg(HWND owner, IPlover* control)
    : VelDialog<PrintOptions2DDlg>(UiResourceModule(), kTemplate, owner), m_control(control) {}

ks::ComPtr<IKSPloverPrintOptions> PrintOptions2DDlg::Options() const {
  ks::ComPtr<IUnknown> unknown;
  if (!m_control || FAILED(m_control->GetPrintOptions(unknown.Put())) || !unknown) return nullptr;
  ks::ComPtr<IKSPloverPrintOptions> options;
  unknown.As(std::addressof(options));
  return options;
}

void PrintOptions2DDlg::Bind(int id, void (PrintOptions2DDlg::*handler)(LPARAM)) {
  AddControl(GetDlgItem(m_hwnd, id), BN_CLICKED, handler);
}

void PrintOptions2DDlg::OnInitDialog() {
  if (ks::ComPtr<IKSPloverPrintOptions> options = Options()) {
    for (size_t i = 0; i < m_rows.size(); ++i) {
      VARIANT_BOOL show = VARIANT_FALSE;
      if (SUCCEEDED((options.Get()->*kPloverGetters[i])(&show, &m_rows[i].location, &m_rows[i].justification)))
        m_rows[i].shown = show == VARIANT_TRUE;
    }
    int dotsPerInch = 150;
    VARIANT_BOOL blackAndWhite = VARIANT_FALSE, fit = VARIANT_TRUE;
    if (SUCCEEDED(options->GetOptions(&m_printType, &dotsPerInch, &blackAndWhite, &fit, &m_scale))) {
      m_resolution = ResolutionIndexOf(dotsPerInch);
      m_blackAndWhite = blackAndWhite == VARIANT_TRUE;
      m_fitToPage = fit == VARIANT_TRUE;
    }
  }
  FillResolutionList(GetDlgItem(m_hwnd, kResolutionList));
  CheckDlgButton(m_hwnd, m_printType != 0 ? kPrintTypeRaster : kPrintTypeVector, BST_CHECKED);
  EnableItem(m_hwnd, kResolutionList, m_printType == 1);
  EnableItem(m_hwnd, kResolutionLabel, m_printType == 1);
  SendMessageW(GetDlgItem(m_hwnd, kResolutionList), CB_SETCURSEL, m_resolution, 0);
  EnableItem(m_hwnd, kBlackAndWhite, true);
  EnableItem(m_hwnd, kScale, !m_fitToPage);
  EnableItem(m_hwnd, kScaleLabel, !m_fitToPage);
  SetDlgItemTextW(m_hwnd, kScale, FormatTwoDecimals(m_scale).c_str());
  Bind(kPrintTypeVector, &PrintOptions2DDlg::OnVector);
  Bind(kPrintTypeRaster, &PrintOptions2DDlg::OnRaster);
  for (size_t i = 0; i < m_rows.size(); ++i) Bind(kCommentRowControls[i].check, &PrintOptions2DDlg::OnCommentCheck);
  Bind(kBlackAndWhite, &PrintOptions2DDlg::OnBlackAndWhite);
  Bind(kFitToPage, &PrintOptions2DDlg::OnFitToPage);
  CheckDlgButton(m_hwnd, kBlackAndWhite, m_blackAndWhite ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(m_hwnd, kFitToPage, m_fitToPage ? BST_CHECKED : BST_UNCHECKED);
  FillCommentLists(m_hwnd, m_rows);
  ApplyCommentRows(m_hwnd, m_rows);
}

void PrintOptions2DDlg::OnVector(LPARAM) {
  m_printType = 0;
  EnableItem(m_hwnd, kResolutionList, false);
  EnableItem(m_hwnd, kResolutionLabel, false);
  EnableItem(m_hwnd, kBlackAndWhite, true);
}

void PrintOptions2DDlg::OnRaster(LPARAM) {
  m_printType = 1;
  EnableItem(m_hwnd, kResolutionList, true);
  EnableItem(m_hwnd, kResolutionLabel, true);
  EnableItem(m_hwnd, kBlackAndWhite, true);
}

void PrintOptions2DDlg::OnCommentCheck(LPARAM) {
  ReadCommentChecks(m_hwnd, m_rows);
  ApplyCommentRows(m_hwnd, m_rows);
}

void PrintOptions2DDlg::OnBlackAndWhite(LPARAM) {
  m_blackAndWhite = IsDlgButtonChecked(m_hwnd, kBlackAndWhite) == BST_CHECKED;
}

void PrintOptions2DDlg::OnFitToPage(LPARAM) {
  m_fitToPage = IsDlgButtonChecked(m_hwnd, kFitToPage) == BST_CHECKED;
  EnableItem(m_hwnd, kScale, !m_fitToPage);
  EnableItem(m_hwnd, kScaleLabel, !m_fitToPage);
}

void PrintOptions2DDlg::OnOK() {
  if (const std::optional<double> scale = ReadPositiveNumber(m_hwnd, kScale)) m_scale = *scale;
  m_resolution = static_cast<int>(SendMessageW(GetDlgItem(m_hwnd, kResolutionList), CB_GETCURSEL, 0, 0));
  ReadCommentLists(m_hwnd, m_rows);
  if (ks::ComPtr<IKSPloverPrintOptions> options = Options()) {
    for (size_t i = 0; i < m_rows.size(); ++i)
      (options.Get()->*kPloverSetters[i])(AsVariantBool(m_rows[i].shown), m_rows[i].location, m_rows[i].justification);
    options->SetOptions(m_printType, DotsPerInchOf(m_resolution), AsVariantBool(m_blackAndWhite),
                        AsVariantBool(m_fitToPage), m_scale);
  }
  EndWith(IDOK);
}

}  // namespace ksui
