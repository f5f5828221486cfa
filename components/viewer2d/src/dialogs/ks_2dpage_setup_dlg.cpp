/*
 * Edits a page's paper size, orientation, margins and grid spacing, keeping the field texts and
 * the numeric members in step. ReadFields takes typed text into the members before a change is
 * worked out, and ShowValues turns the sides to fit m_landscape and writes the numbers back. The
 * numbers are in the unit m_unitSystem names and are converted when it changes. Row 0 of the paper
 * table stands for a custom size, the one case where size and unit can be edited. OnOK checks the
 * result and leaves it in the members.
 */
#include "components/viewer2d/src/dialogs/ks_2dpage_setup_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "components/viewer2d/src/ks_2dviewer_owner.h"
#include "platform/base/resources.h"
#include "platform/gdiplus/graphics.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/up_down.h"
#include "platform/ui/window.h"
#include "utility/cgdiplus_bitmap_resource.h"
#include "utility/ui/vel_gray_bitmap.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/vel_res_string.h"

namespace ks2dviewer {

namespace {

constexpr int I = KS_2DPageSetupDlg::kInches;
constexpr int M = KS_2DPageSetupDlg::kMillimetres;
constexpr UINT kInchesText = 135;
constexpr UINT kMillimetresText = 134;
constexpr UINT kMillimetreNameText = 169;
constexpr UINT kFirstUnitLabelText = 167;
constexpr UINT kSecondUnitLabelText = 168;
// Upper limit for stepping the width and height, which no other value bounds.
constexpr double kLargest = 3.4e38;

std::u16string PageText(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return ks::ToUtf16(text);
}

// Accepts less than one percent off the target: for 210, values between 207.9 and 212.1. A target
// of 0 matches nothing.
bool Near(double value, double target) { return std::fabs(value - target) < target * 0.01; }

}  // namespace

// The row order is the list order, so a selected index is a row here. Row 0 has no size of its
// own. Sizes may repeat: 8.5 by 11 inches is in rows 1 and 40, and DetectPaper finds the first.
const KS_2DPageSetupDlg::Paper KS_2DPageSetupDlg::kPapers[kPaperCount] = {
    {154, I, 0, 0},        {113, I, 8.5, 11},     {148, I, 8.5, 14},     {163, I, 17, 11},      {164, I, 5.5, 8.5},
    {171, M, 841, 1189},   {172, M, 594, 841},    {173, M, 420, 594},    {149, M, 297, 420},    {153, M, 210, 297},
    {156, M, 148, 210},    {157, M, 105, 148},    {174, M, 74, 105},     {175, M, 52, 74},      {176, M, 37, 52},
    {177, M, 26, 37},      {197, M, 1189, 1682},  {198, M, 1682, 2378},  {178, M, 1000, 1414},  {179, M, 707, 1000},
    {180, M, 500, 707},    {181, M, 353, 500},    {158, M, 250, 353},    {159, M, 176, 250},    {160, M, 125, 176},
    {182, M, 88, 125},     {183, M, 62, 88},      {184, M, 44, 62},      {185, M, 31, 44},      {186, M, 917, 1297},
    {187, M, 648, 917},    {188, M, 458, 648},    {189, M, 324, 458},    {190, M, 229, 324},    {191, M, 162, 229},
    {192, M, 114, 162},    {193, M, 81, 114},     {194, M, 57, 81},      {195, M, 40, 57},      {196, M, 28, 40},
    {237, I, 8.5, 11},     {238, I, 11, 17},      {239, I, 17, 22},      {161, I, 22, 34},      {162, I, 34, 44},
    {136, I, 8, 10},
};

KS_2DPageSetupDlg::KS_2DPageSetupDlg(KS_2DViewerOwner* owner, HWND parent)
    : VelDialog<KS_2DPageSetupDlg>(owner ? owner->LanguageModule() : nullptr, kTemplate, parent), m_owner(owner) {}

// m_unitSystem must be set before the call, as rows in the other unit are skipped. A match in
// either orientation replaces the given size by the table's exact one: 298 by 211 millimetres
// becomes row 9 turned, 297 by 210. Without a match the size is kept as custom, row 0.
void KS_2DPageSetupDlg::DetectPaper(double width, double height) {
  m_paperIndex = 0;
  m_width = width;
  m_height = height;
  for (int i = 1; i < kPaperCount; ++i) {
    const Paper& p = kPapers[i];
    if (p.unitSystem != m_unitSystem) continue;
    if (Near(width, p.width) && Near(height, p.height)) {
      std::tie(m_paperIndex, m_width, m_height) = std::tuple(i, p.width, p.height);
      return;
    }
    if (Near(width, p.height) && Near(height, p.width)) {
      std::tie(m_paperIndex, m_width, m_height) = std::tuple(i, p.height, p.width);
      return;
    }
  }
}

void KS_2DPageSetupDlg::OnInitDialog() {
  // The pictures come from the module that holds MakeGrayBitmap, not from the language module that
  // gives the texts.
  HMODULE own = ks::ModuleHandleOf(reinterpret_cast<const void*>(&MakeGrayBitmap));
  for (auto [id, picture] : {std::pair{kPortraitPicture, &m_portraitPicture}, {kLandscapePicture, &m_landscapePicture}}) {
    CGdiPlusBitmapResource loaded(KsIntResource(id), RT_BITMAP, own);
    // The dialog owns the gray bitmap; the loaded one lasts just for this pass of the loop.
    picture->reset(MakeGrayBitmap(loaded.Bitmap(), true));
  }
  using D = KS_2DPageSetupDlg;
  const std::pair<int, void (D::*)(LPARAM)> kSteps[] = {
      {kWidthSpin, &D::OnWidthStep}, {kHeightSpin, &D::OnHeightStep}, {kTopSpin, &D::OnTopStep},
      {kBottomSpin, &D::OnBottomStep}, {kLeftSpin, &D::OnLeftStep}, {kRightSpin, &D::OnRightStep},
      {kGridSpin, &D::OnGridStep}};
  // A spin reports a step through UDN_DELTAPOS, and the handler receives its NMUPDOWN.
  for (const auto& [spin, handler] : kSteps) AddControl(Item(spin), static_cast<int>(UDN_DELTAPOS), handler);
  AddControl(Item(kPaperList), CBN_SELCHANGE, &D::OnPaperChanged);
  AddControl(Item(kUnitList), CBN_SELCHANGE, &D::OnUnitsChanged);
  AddControl(Item(kPortrait), BN_CLICKED, &D::OnPortrait);
  AddControl(Item(kLandscape), BN_CLICKED, &D::OnLandscape);
  AddControl(Item(kSnapBox), BN_CLICKED, &D::OnSnapClicked);
  FillControls();
}

void KS_2DPageSetupDlg::FillControls() {
  HMODULE texts = m_owner ? m_owner->LanguageModule() : nullptr;
  for (const Paper& p : kPapers)
    SendMessageW(Item(kPaperList), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(VelResString(texts, p.text).Text()));
  for (UINT text : {kInchesText, kMillimetresText})
    SendMessageW(Item(kUnitList), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(VelResString(texts, text).Text()));
  SendMessageW(Item(kPaperList), CB_SETCURSEL, m_paperIndex, 0);
  SendMessageW(Item(kUnitList), CB_SETCURSEL, m_unitSystem, 0);
  // A square page counts as landscape.
  m_landscape = m_width >= m_height;
  ShowOrientation();
  UpdateUnitLabels();
  CheckDlgButton(m_hwnd, kSnapBox, m_snapToGrid ? BST_CHECKED : BST_UNCHECKED);
  // The fields must be filled before OnPaperChanged, which starts by reading them back.
  ShowValues(false);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the handler is called directly to enable the right
  // fields and take a table paper's exact size.
  OnPaperChanged();
}

void KS_2DPageSetupDlg::ShowOrientation() {
  CheckDlgButton(m_hwnd, kPortrait, m_landscape ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(m_hwnd, kLandscape, m_landscape ? BST_CHECKED : BST_UNCHECKED);
  // Borrowed from one of the two owned pictures; the invalidated preview then paints it through
  // OnDrawItem.
  m_currentPicture = m_landscape ? m_landscapePicture.get() : m_portraitPicture.get();
  InvalidateRect(Item(kPreview), nullptr, TRUE);
}

void KS_2DPageSetupDlg::UpdateUnitLabels() {
  HMODULE texts = m_owner ? m_owner->LanguageModule() : nullptr;
  const VelResString unit(texts, m_unitSystem == kMillimetres ? kMillimetreNameText : kInchesText);
  for (auto [label, text] : {std::pair{kFirstUnitLabel, kFirstUnitLabelText}, {kSecondUnitLabel, kSecondUnitLabelText}}) {
    VelResString line;
    line.FormatPattern(VelResString(texts, text).Text(), {unit.Text()});
    SetDlgItemTextW(m_hwnd, label, line.Text());
  }
}

// Takes the leading number of the text, so "12 mm" gives 12. An empty or unreadable field keeps
// the previous value.
double KS_2DPageSetupDlg::ReadNumber(int field, double previous) const {
  WCHAR text[261] = {};
  GetDlgItemTextW(m_hwnd, field, text, 261);
  double value = 0;
  return std::sscanf(ks::ToUtf8(text).c_str(), "%lf", &value) == 1 ? value : previous;
}

// "%g" writes six significant digits, so 0.1234567 becomes 0.123457, and the next read takes that
// rounded number into the member.
void KS_2DPageSetupDlg::WriteNumber(int field, double value) {
  SetDlgItemTextW(m_hwnd, field, PageText("%g", value).c_str());
}

// Typing in an edit has no handler of its own, so typed numbers reach the members here or when a
// spin is used.
void KS_2DPageSetupDlg::ReadFields() {
  m_width = ReadNumber(kWidthEdit, m_width);
  m_height = ReadNumber(kHeightEdit, m_height);
  m_topMargin = ReadNumber(kTopEdit, m_topMargin);
  m_bottomMargin = ReadNumber(kBottomEdit, m_bottomMargin);
  m_leftMargin = ReadNumber(kLeftEdit, m_leftMargin);
  m_rightMargin = ReadNumber(kRightEdit, m_rightMargin);
  m_gridSpacing = ReadNumber(kGridEdit, m_gridSpacing);
}

// The size follows the orientation here: 100 by 200 becomes 200 by 100 in landscape. With
// `unitsChanged`, m_unitSystem must already be the new unit; margins and grid are converted, but
// width and height must come in converted.
void KS_2DPageSetupDlg::ShowValues(bool unitsChanged) {
  if ((m_landscape && m_height > m_width) || (!m_landscape && m_height < m_width)) std::swap(m_width, m_height);
  WriteNumber(kWidthEdit, m_width);
  WriteNumber(kHeightEdit, m_height);
  if (unitsChanged) {
    // For example, a margin of 0.5 inches becomes 12.7 millimetres, and 10 millimetres become
    // 0.3937 inches.
    const double factor = m_unitSystem == kMillimetres ? 25.4 : 0.03937;
    for (double* v : {&m_leftMargin, &m_rightMargin, &m_topMargin, &m_bottomMargin, &m_gridSpacing}) *v *= factor;
    UpdateUnitLabels();
  }
  WriteNumber(kTopEdit, m_topMargin);
  WriteNumber(kBottomEdit, m_bottomMargin);
  WriteNumber(kLeftEdit, m_leftMargin);
  WriteNumber(kRightEdit, m_rightMargin);
  WriteNumber(kGridEdit, m_gridSpacing);
}

void KS_2DPageSetupDlg::OnPaperChanged(LPARAM) {
  // Read first, so that typed margins survive and the table's size then replaces the typed one.
  ReadFields();
  const LRESULT selected = SendMessageW(Item(kPaperList), CB_GETCURSEL, 0, 0);
  // Without a selection the index is -1 and the former paper stays.
  if (selected >= 0 && selected < kPaperCount) m_paperIndex = static_cast<int>(selected);
  const bool custom = m_paperIndex == 0;
  for (int id : {kWidthEdit, kHeightEdit, kUnitList}) EnableWindow(Item(id), custom ? TRUE : FALSE);
  bool unitsChanged = false;
  if (!custom) {
    const Paper& p = kPapers[m_paperIndex];
    // Compared before m_unitSystem is overwritten. Going from row 1 (inches) to row 9 sets 210 by
    // 297 from the table, while a margin of 0.5 is converted to 12.7.
    unitsChanged = p.unitSystem != m_unitSystem;
    m_unitSystem = p.unitSystem;
    m_width = p.width;
    m_height = p.height;
    SendMessageW(Item(kUnitList), CB_SETCURSEL, m_unitSystem, 0);
  }
  ShowValues(unitsChanged);
}

// Reached with a custom paper, since OnPaperChanged disables the unit list for the others.
void KS_2DPageSetupDlg::OnUnitsChanged(LPARAM) {
  ReadFields();
  const LRESULT selected = SendMessageW(Item(kUnitList), CB_GETCURSEL, 0, 0);
  if (selected != kInches && selected != kMillimetres) return;
  const bool changed = selected != m_unitSystem;
  m_unitSystem = static_cast<int>(selected);
  // Width and height are converted here and the rest in ShowValues, so each number is scaled once.
  // Choosing the current unit again scales nothing.
  if (changed) {
    const double factor = m_unitSystem == kMillimetres ? 25.4 : 0.03937;
    m_width *= factor;
    m_height *= factor;
  }
  ShowValues(changed);
}

// The flag is set before ShowValues, which swaps the sides when they do not fit it.
void KS_2DPageSetupDlg::OnPortrait(LPARAM) {
  m_landscape = false;
  ShowOrientation();
  ShowValues(false);
}

void KS_2DPageSetupDlg::OnLandscape(LPARAM) {
  m_landscape = true;
  ShowOrientation();
  ShowValues(false);
}

void KS_2DPageSetupDlg::OnSnapClicked(LPARAM) { m_snapToGrid = IsDlgButtonChecked(m_hwnd, kSnapBox) == BST_CHECKED; }

// Steps along a grid of 5 millimetres or 0.05 inches, and a negative delta raises the value. From
// 12 millimetres, -1 gives 10 + 5 = 15 and 1 gives 10 - 5 = 5; from 0.52 inches, -1 gives 0.55. A
// delta of 0 just limits the typed number.
void KS_2DPageSetupDlg::StepField(int field, double* value, int delta, double lower, double upper) {
  double v = ReadNumber(field, *value);
  if (delta != 0) {
    v = m_unitSystem == kMillimetres ? std::floor(v / 5) * 5 - delta * 5.0 : std::floor(v * 20) * 0.05 - delta * 0.05;
  }
  v = std::min(std::max(v, lower), upper);
  // The member is then read back from the field, so it equals the rounded text the user sees.
  WriteNumber(field, v);
  *value = ReadNumber(field, v);
}

namespace {

// Without notification data the delta is 0, so StepField limits the value but does not step it.
int DeltaOf(LPARAM data) { return data ? reinterpret_cast<const NMUPDOWN*>(data)->iDelta : 0; }

}  // namespace

// The reverse of ShowValues: after a step the orientation follows the size, and the sides are not
// swapped. Equal sides keep the current orientation.
void KS_2DPageSetupDlg::ApplyOrientationRule() {
  if (m_width > m_height && !m_landscape) {
    m_landscape = true;
    ShowOrientation();
  } else if (m_width < m_height && m_landscape) {
    m_landscape = false;
    ShowOrientation();
  }
}

void KS_2DPageSetupDlg::OnWidthStep(LPARAM data) {
  // A paper from the table has a fixed size, so its spins do nothing.
  if (m_paperIndex != 0) return;
  StepField(kWidthEdit, &m_width, DeltaOf(data), 0, kLargest);
  ApplyOrientationRule();
}

void KS_2DPageSetupDlg::OnHeightStep(LPARAM data) {
  if (m_paperIndex != 0) return;
  StepField(kHeightEdit, &m_height, DeltaOf(data), 0, kLargest);
  ApplyOrientationRule();
}

// The limit leaves room for the opposite margin: with a height of 297 and a bottom margin of 20,
// the top stops at 277. The other three margins work the same way.
void KS_2DPageSetupDlg::OnTopStep(LPARAM data) {
  StepField(kTopEdit, &m_topMargin, DeltaOf(data), 0, m_height - m_bottomMargin);
}

void KS_2DPageSetupDlg::OnBottomStep(LPARAM data) {
  StepField(kBottomEdit, &m_bottomMargin, DeltaOf(data), 0, m_height - m_topMargin);
}

void KS_2DPageSetupDlg::OnLeftStep(LPARAM data) {
  StepField(kLeftEdit, &m_leftMargin, DeltaOf(data), 0, m_width - m_rightMargin);
}

void KS_2DPageSetupDlg::OnRightStep(LPARAM data) {
  StepField(kRightEdit, &m_rightMargin, DeltaOf(data), 0, m_width - m_leftMargin);
}

// The spacing may reach the shorter side, the same limit OnOK tests.
void KS_2DPageSetupDlg::OnGridStep(LPARAM data) {
  StepField(kGridEdit, &m_gridSpacing, DeltaOf(data), 0, std::min(m_width, m_height));
}

void KS_2DPageSetupDlg::OnDrawItem(int, DRAWITEMSTRUCT* item) {
  if (!item || !m_currentPicture) return;
  Gdiplus::Graphics graphics(item->hDC);
  // Giving the pixel size keeps GDI+ from scaling the picture by the bitmap's own resolution.
  graphics.DrawImage(m_currentPicture, 0.0f, 0.0f, static_cast<Gdiplus::REAL>(m_currentPicture->GetWidth()),
                     static_cast<Gdiplus::REAL>(m_currentPicture->GetHeight()));
}

// `first` and `second` fill the places in the details pattern; the callers pass the same limit in
// millimetres and in inches.
void KS_2DPageSetupDlg::ShowMessage(UINT message, UINT title, UINT details, const WCHAR* first, const WCHAR* second) {
  HMODULE texts = m_owner ? m_owner->LanguageModule() : nullptr;
  VelResString detailText;
  detailText.FormatPattern(VelResString(texts, details).Text(), {first, second});
  VelMessageBox(this, VelResString(texts, message).Text(), VelResString(texts, title).Text(), detailText.Text(), 0);
}

void KS_2DPageSetupDlg::OnOK() {
  // Typed numbers have not passed StepField's limits, so they are read and tested here.
  ReadFields();
  // Tests each margin alone against its side and requires both sides to be over 5 millimetres in
  // either unit. A failure shows the message and leaves the dialog open.
  if (m_height < m_topMargin || m_height < m_bottomMargin || m_width < m_leftMargin || m_width < m_rightMargin ||
      ToMillimetres(m_height) <= 5 || ToMillimetres(m_width) <= 5) {
    char smallest[16];
    std::snprintf(smallest, sizeof smallest, "%d", 5);
    ShowMessage(203, 202, 204, ks::ToUtf16(smallest).c_str(), PageText("%#.3g", 0.19685f).c_str());
    return;
  }
  // Now the margins are tested in pairs: with a height of 297, a top of 200 and a bottom of 150
  // pass the first test but fail here, as 350 is more. Exactly filling the page is accepted.
  if (m_topMargin + m_bottomMargin <= m_height && m_leftMargin + m_rightMargin <= m_width &&
      m_gridSpacing <= std::min(m_width, m_height)) {
    EndWith(IDOK);
    return;
  }
  // The "#" keeps trailing zeros, so the second number reads 0.0039370.
  ShowMessage(200, 199, 201, PageText("%#.1g", 0.1f).c_str(), PageText("%#.5g", 0.003937f).c_str());
}

}  // namespace ks2dviewer
