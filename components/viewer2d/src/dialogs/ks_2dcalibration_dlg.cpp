/*
 * Turns two picked points and a typed number into a drawing's calibration factor, with m_state
 * deciding which events count. Start reads the units, the factor and both multipliers from the
 * control; OnPointPicked then stores the scaled points, and ComputeDistance derives m_measured and
 * m_real from them. After that the edits, the mode buttons and the unit list each change one
 * value, and UpdateTexts writes the dependent texts. Lengths stay multiplied in the members and
 * are divided by a multiplier when shown or drawn. Handlers make their control calls inside
 * Guarded, while Start passes a failure on to its caller.
 */
#include "components/viewer2d/src/dialogs/ks_2dcalibration_dlg.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>

#include "components/viewer2d/src/ks_2dviewer_owner.h"
#include "import/sdkapp/iks_2d_model.h"
#include "platform/com/bstr.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "utility/vel_com_error.h"
#include "utility/vel_res_string.h"
#include "viewer2d/iplover.h"
#include "viewer2d/iplv_drawing.h"

namespace ks2dviewer {

namespace {

// A format with one number ignores `b`; a text longer than 127 characters is cut.
std::u16string CalibrationText(const char* format, double a, double b = 0) {
  char text[128];
  std::snprintf(text, sizeof text, format, a, b);
  return ks::ToUtf16(text);
}

const IID& PloverIid() { return ks::IidOf<IPlover>(); }

}  // namespace

// The row order is the list order: OnUnitChanged uses the selected index directly as a row here.
// The ids are not the indexes; the third row, for example, has id 0.
const KS_2DCalibrationDlg::Unit KS_2DCalibrationDlg::kUnits[kUnitCount] = {
    {327, 1}, {328, 12}, {329, 0}, {330, 2}, {331, 3}, {332, 4}, {333, 10}, {335, 13}, {334, 11}, {336, 14},
};

// The brushes live as long as the object, not the window, because one object serves several Start
// calls.
KS_2DCalibrationDlg::KS_2DCalibrationDlg(KS_2DViewerOwner* owner, HWND parent)
    : VelDialog<KS_2DCalibrationDlg>(owner ? owner->LanguageModule() : nullptr, kTemplate, parent),
      m_highlightBrush(CreateSolidBrush(kHighlight)),
      m_whiteBrush(CreateSolidBrush(kWhite)),
      m_owner(owner) {}

// The window goes first, so that no colour request can still be answered with a deleted brush.
KS_2DCalibrationDlg::~KS_2DCalibrationDlg() {
  if (m_hwnd) CloseWindow();
  m_drawing = nullptr;
  m_control = nullptr;
  DeleteObject(m_highlightBrush);
  DeleteObject(m_whiteBrush);
}

void KS_2DCalibrationDlg::Start(IPlover* control, IPlvDrawing* drawing) {
  if (m_active) return;
  m_control = control;
  m_state = 0;
  if (!m_control || !CreateModeless()) throw VelComError(E_POINTER, PloverIid());
  // A failure from here on destroys the window and goes on to the caller. m_active is set after
  // the block, so a failed Start leaves the dialog inactive and ready for another try.
  try {
    LONG pageUnit = 1, measurementUnit = 1;
    VelCheck(m_control->GetUnit(&pageUnit), PloverIid());
    const ks::wstring unitText = m_owner ? m_owner->PageUnitText(pageUnit).substr(0, 255) : ks::wstring();
    SetDlgItemTextW(m_hwnd, kPageUnitLabel, unitText.c_str());
    VelCheck(m_control->GetMeasurementUnit(&measurementUnit), PloverIid());
    // Kept because the unit list changes the control's own unit while the dialog is open; Apply
    // and OnCancel put this one back.
    m_initialUnit = measurementUnit;
    // Stays -1 for a unit id that the table lacks, which leaves the list without a selection.
    int selected = -1;
    for (int i = 0; i < kUnitCount; ++i)
      if (kUnits[i].id == measurementUnit) selected = i;
    SendMessageW(Item(kUnitList), CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    m_drawing = drawing;
    if (!m_drawing) throw VelComError(E_POINTER, ks::IidOf<IPlvDrawing>());
    double factor = 1;
    VelCheck(m_drawing->GetCalibrationFactor(&factor), ks::IidOf<IPlvDrawing>());
    m_factor = m_initialFactor = static_cast<float>(factor);
    // Writing the edit raises EN_CHANGE, which OnFactorChanged ignores because the state is still
    // 0.
    SetDlgItemTextW(m_hwnd, kFactorEdit, CalibrationText("%f", m_factor).c_str());
    ks::ComPtr<IPloverPrivate> privateFace;
    VelCheck(m_control->QueryInterface(ks::IidOf<IPloverPrivate>(), privateFace.PutVoid()), PloverIid());
    VelCheck(privateFace->GetMeasurementUnitMultiplier(&m_measurementUnitMultiplier), ks::IidOf<IPloverPrivate>());
    VelCheck(privateFace->GetPageUnitMultiplier(&m_pageUnitMultiplier), ks::IidOf<IPloverPrivate>());
    // Picking starts last, when the multipliers that scale the points are known.
    SetPicking(true);
  } catch (...) {
    CloseWindow();
    throw;
  }
  ShowWindow(m_hwnd, SW_SHOW);
  m_active = true;
}

void KS_2DCalibrationDlg::OnInitDialog() {
  ShowText(kFirstPointField, kFirstPointPrompt);
  SetDlgItemTextW(m_hwnd, kSecondPointField, u"");
  SetDlgItemTextW(m_hwnd, kMeasuredField, u"");
  using D = KS_2DCalibrationDlg;
  AddControl(Item(kKnownDistanceEdit), EN_CHANGE, &D::OnRealDistanceChanged);
  AddControl(Item(kFactorEdit), EN_CHANGE, &D::OnFactorChanged);
  AddControl(Item(kFirstPointField), BN_CLICKED, &D::RepickFirstPoint);
  AddControl(Item(kSecondPointField), BN_CLICKED, &D::RepickSecondPoint);
  AddControl(Item(kApplyButton), BN_CLICKED, &D::OnApply);
  // The three buttons share one handler, which tells them apart by the window handle it is given.
  for (int radio : {kStraightMode, kXMode, kYMode}) AddControl(Item(radio), BN_CLICKED, &D::OnModeChanged);
  AddControl(Item(kUnitList), CBN_SELCHANGE, &D::OnUnitChanged);
  CheckDlgButton(m_hwnd, kStraightMode, BST_CHECKED);
  CheckDlgButton(m_hwnd, kXMode, BST_UNCHECKED);
  CheckDlgButton(m_hwnd, kYMode, BST_UNCHECKED);
  m_mode = 0;
  HMODULE texts = m_owner ? m_owner->LanguageModule() : nullptr;
  for (const Unit& u : kUnits)
    SendMessageW(Item(kUnitList), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(VelResString(texts, u.text).Text()));
  // Disabled until both points are known, since OnUnitChanged recomputes the distance from them.
  EnableWindow(Item(kUnitList), FALSE);
}

template <class Work>
void KS_2DCalibrationDlg::Guarded(Work work) {
  // Nothing is rolled back: what `work` changed before the throw stays, so the order of steps
  // inside a handler matters. Without an owner the failure is dropped silently.
  try {
    work();
  } catch (...) {
    if (m_owner) m_owner->ReportError(kCalibrationFailedText);
  }
}

// Takes stored, already multiplied coordinates and shows them in the page unit: with a multiplier
// of 25.4, a stored 50.8 reads 2.000000.
void KS_2DCalibrationDlg::ShowPoint(int field, float x, float y) {
  SetDlgItemTextW(m_hwnd, field, CalibrationText("[%f , %f]", x / m_pageUnitMultiplier, y / m_pageUnitMultiplier).c_str());
}

void KS_2DCalibrationDlg::ShowText(int field, UINT text) {
  SetDlgItemTextW(m_hwnd, field, VelResString(m_owner ? m_owner->LanguageModule() : nullptr, text).Text());
}

// The drawing's paper space is handed over when picking starts. The query's result is not checked,
// so a drawing without that interface passes null; switching off passes null as well.
void KS_2DCalibrationDlg::SetPicking(bool on) {
  ks::ComPtr<IKS_PaperSpace> sheet;
  if (on && m_drawing) m_drawing->QueryInterface(ks::IidOf<IKS_PaperSpace>(), sheet.PutVoid());
  VelCheck(m_control->PickingType(ks::Bstr(on ? u"Points" : u"None"), on ? sheet.Get() : nullptr), PloverIid());
}

// The points go back to the page unit before the call. Hiding uses the same call with zeros and
// VARIANT_FALSE.
void KS_2DCalibrationDlg::RenderLine(bool show) {
  ks::ComPtr<IPloverPrivate> privateFace;
  VelCheck(m_control->QueryInterface(ks::IidOf<IPloverPrivate>(), privateFace.PutVoid()), PloverIid());
  const float m = m_pageUnitMultiplier;
  if (show)
    VelCheck(privateFace->RenderLine(m_firstX / m, m_firstY / m, m_secondX / m, m_secondY / m, m_mode, VARIANT_TRUE),
             ks::IidOf<IPloverPrivate>());
  else
    VelCheck(privateFace->RenderLine(0, 0, 0, 0, m_mode, VARIANT_FALSE), ks::IidOf<IPloverPrivate>());
}

// Needs both points. For (10, 20) and (40, 60) mode 0 gives 50, mode 1 gives 30 and mode 2 gives
// 40; a factor of 2 makes m_real 100, 60 or 80. Modes 1 and 2 keep the sign, so the same points
// picked in reverse give -30 and -40.
void KS_2DCalibrationDlg::ComputeDistance() {
  if (m_mode == 1) m_measured = m_secondX - m_firstX;
  else if (m_mode == 2) m_measured = m_secondY - m_firstY;
  else m_measured = std::sqrt((m_secondX - m_firstX) * (m_secondX - m_firstX) + (m_secondY - m_firstY) * (m_secondY - m_firstY));
  m_real = m_factor * m_measured;
}

// An edit sends EN_CHANGE before SetDlgItemTextW returns. State 3 keeps that from running the
// change handlers, which would parse the rounded text and overwrite the value just computed. In
// the other states those handlers are idle anyway, so the state is left alone.
void KS_2DCalibrationDlg::UpdateTexts(bool factor, bool distance) {
  const bool guarded = m_state == 2;
  if (guarded) m_state = 3;
  if (factor) SetDlgItemTextW(m_hwnd, kFactorEdit, CalibrationText("%f", m_factor).c_str());
  if (distance)
    SetDlgItemTextW(m_hwnd, kKnownDistanceEdit, CalibrationText("%f", m_real / m_measurementUnitMultiplier).c_str());
  if (guarded) m_state = 2;
}

// Example with a page multiplier of 25.4: picks at (1, 1) and (4, 5) are stored as (25.4, 25.4)
// and (101.6, 127). The straight distance is 127, shown as 5.000000.
void KS_2DCalibrationDlg::OnPointPicked() {
  if (!m_active || m_state == 2 || m_state == 3) return;
  Guarded([&] {
    float x = 0, y = 0;
    VARIANT_BOOL picked = VARIANT_FALSE;
    VelCheck(m_control->PickGetPoint(&x, &y, &picked), PloverIid());
    x *= m_pageUnitMultiplier;
    y *= m_pageUnitMultiplier;
    if (m_state == 0) {
      std::tie(m_firstX, m_firstY) = std::pair(x, y);
      ShowPoint(kFirstPointField, x, y);
      m_state = 1;
      ShowText(kSecondPointField, kSecondPointPrompt);
      return;
    }
    // States 1 and 5 wait for the second point; what remains here is 4, the first point picked
    // again. In both cases the other point is kept, so the distance can be computed at once.
    const bool second = m_state == 1 || m_state == 5;
    if (second) std::tie(m_secondX, m_secondY) = std::pair(x, y);
    else std::tie(m_firstX, m_firstY) = std::pair(x, y);
    ComputeDistance();
    SetDlgItemTextW(m_hwnd, kMeasuredField, CalibrationText("%f", m_measured / m_pageUnitMultiplier).c_str());
    // Runs before the state becomes 2, so the change handlers ignore the texts written here.
    UpdateTexts(true, true);
    m_state = 2;
    SetPicking(false);
    RenderLine(true);
    ShowPoint(second ? kSecondPointField : kFirstPointField, x, y);
    EnableWindow(Item(kUnitList), TRUE);
  });
}

// Works from state 2, where both points are known. The second point is kept and its coordinates
// are written again, while the unit list is locked until the new pick arrives.
void KS_2DCalibrationDlg::RepickFirstPoint(LPARAM) {
  if (m_state != 2) return;
  Guarded([&] {
    m_state = 4;
    SetPicking(true);
    ShowText(kFirstPointField, kFirstPointPrompt);
    ShowPoint(kSecondPointField, m_secondX, m_secondY);
    EnableWindow(Item(kUnitList), FALSE);
  });
}

void KS_2DCalibrationDlg::RepickSecondPoint(LPARAM) {
  if (m_state != 2) return;
  Guarded([&] {
    m_state = 5;
    SetPicking(true);
    ShowText(kSecondPointField, kSecondPointPrompt);
    ShowPoint(kFirstPointField, m_firstX, m_firstY);
    EnableWindow(Item(kUnitList), FALSE);
  });
}

namespace {

// The edit's number as "%f" reads it; false when the text has none.
bool ReadFloat(HWND dialog, int id, float* value) {
  WCHAR text[256] = {};
  GetDlgItemTextW(dialog, id, text, 256);
  // Reads the leading number and ignores what follows, so "12 mm" gives 12. On failure `value` is
  // left untouched.
  return std::sscanf(ks::ToUtf8(text).c_str(), "%f", value) == 1;
}

}  // namespace

// Derives the factor from the typed distance: with 50 measured, a typed 2 and a unit multiplier of
// 1000, the real length is 2000 and the factor 40.
void KS_2DCalibrationDlg::OnRealDistanceChanged(LPARAM) {
  if (m_state != 2) return;
  float typed = 0;
  if (!ReadFloat(m_hwnd, kKnownDistanceEdit, &typed) || m_measured == 0) return;
  const float real = typed * m_measurementUnitMultiplier;
  const float factor = real / m_measured;
  // Tested before either member is set, so m_real and m_factor keep matching each other.
  if (!std::isfinite(factor)) return;
  m_real = real;
  m_factor = factor;
  // The edit being typed in is not rewritten, which would disturb the user's input.
  UpdateTexts(true, false);
}

void KS_2DCalibrationDlg::OnFactorChanged(LPARAM) {
  if (m_state != 2) return;
  float typed = 0;
  if (!ReadFloat(m_hwnd, kFactorEdit, &typed)) return;
  m_factor = typed;
  m_real = m_factor * m_measured;
  UpdateTexts(false, true);
}

// The button's index in `radios` is the mode ComputeDistance tests. Before both points are known
// the mode is just remembered for the next pick; in state 2 the factor stays and the real length
// follows the new distance.
void KS_2DCalibrationDlg::OnModeChanged(LPARAM clicked) {
  const HWND button = reinterpret_cast<HWND>(clicked);
  const int radios[] = {kStraightMode, kXMode, kYMode};
  for (int i = 0; i < 3; ++i) {
    const bool on = Item(radios[i]) == button;
    CheckDlgButton(m_hwnd, radios[i], on ? BST_CHECKED : BST_UNCHECKED);
    if (on) m_mode = i;
  }
  if (m_state != 2) return;
  Guarded([&] {
    ComputeDistance();
    SetDlgItemTextW(m_hwnd, kMeasuredField, CalibrationText("%f", m_measured / m_pageUnitMultiplier).c_str());
    UpdateTexts(true, true);
    RenderLine(true);
    VelCheck(m_control->Refresh(), PloverIid());
  });
}

void KS_2DCalibrationDlg::OnUnitChanged(LPARAM) {
  const LRESULT selected = SendMessageW(Item(kUnitList), CB_GETCURSEL, 0, 0);
  if (selected < 0 || selected >= kUnitCount || !m_control) return;
  Guarded([&] {
    VelCheck(m_control->SetMeasurementUnit(kUnits[selected].id), PloverIid());
    ks::ComPtr<IPloverPrivate> privateFace;
    VelCheck(m_control->QueryInterface(ks::IidOf<IPloverPrivate>(), privateFace.PutVoid()), PloverIid());
    VelCheck(privateFace->GetMeasurementUnitMultiplier(&m_measurementUnitMultiplier), ks::IidOf<IPloverPrivate>());
    ComputeDistance();
    UpdateTexts(true, true);
  });
}

// Throws when a control call fails, so the handlers call it inside Guarded. The state remains 2,
// so after the Apply button the user can go on editing.
bool KS_2DCalibrationDlg::Apply() {
  // The finite test is needed here because "%f" also reads "inf" and "nan", which OnFactorChanged
  // stores.
  if (m_state != 2 || !std::isfinite(m_factor)) return false;
  VelCheck(m_control->SetMeasurementUnit(m_initialUnit), PloverIid());
  SetPicking(false);
  RenderLine(false);
  VelCheck(m_drawing->SetCalibrationFactor(m_factor), ks::IidOf<IPlvDrawing>());
  return true;
}

void KS_2DCalibrationDlg::OnApply(LPARAM) {
  Guarded([&] { Apply(); });
}

// Before both points are known, or while one is being picked again, OK acts as Cancel. A refused
// or failed Apply leaves the window open.
void KS_2DCalibrationDlg::OnOK() {
  if (m_state != 2) {
    OnCancel();
    return;
  }
  bool applied = false;
  Guarded([&] { applied = Apply(); });
  if (!applied) return;
  CloseWindow();
  m_state = 0;
}

// Puts back the factor read by Start, so Cancel also undoes an earlier use of the Apply button.
// The window closes even when a restoring call fails, because CloseWindow stands outside the
// guarded work.
void KS_2DCalibrationDlg::OnCancel() {
  m_state = 0;
  if (m_control && m_drawing) {
    Guarded([&] {
      SetPicking(false);
      RenderLine(false);
      VelCheck(m_drawing->SetCalibrationFactor(m_initialFactor), ks::IidOf<IPlvDrawing>());
      VelCheck(m_control->SetMeasurementUnit(m_initialUnit), PloverIid());
    });
  }
  CloseWindow();
}

// Can be called again without harm once the window is gone. m_active is cleared first, so a pick
// arriving during destruction is ignored.
void KS_2DCalibrationDlg::CloseWindow() {
  m_active = false;
  if (!m_hwnd) return;
  NotifyModelessActive(false);
  DestroyWindow(m_hwnd);
  m_hwnd = nullptr;
  m_ended = true;
}

// Marks the field the user should act on next: the awaited point, or both edits in state 2. The
// background colour and the brush must match, as one lies behind the text and the other fills the
// rest. The brush stays owned by the dialog. Null is returned for other controls and while texts
// are being written.
HBRUSH KS_2DCalibrationDlg::ColourOf(HDC dc, HWND control) const {
  if (m_state == 3) return nullptr;
  const int fields[] = {kFirstPointField, kSecondPointField, kMeasuredField, kKnownDistanceEdit, kFactorEdit};
  int id = 0;
  for (int f : fields)
    if (Item(f) == control) id = f;
  if (id == 0) return nullptr;
  bool highlighted = false;
  if (m_state == 0 || m_state == 4) highlighted = id == kFirstPointField;
  else if (m_state == 1 || m_state == 5) highlighted = id == kSecondPointField;
  else if (m_state == 2) highlighted = id == kKnownDistanceEdit || id == kFactorEdit;
  SetBkColor(dc, highlighted ? kHighlight : kWhite);
  return highlighted ? m_highlightBrush : m_whiteBrush;
}

}  // namespace ks2dviewer
