/*
 * Implements the pages' side of the dialog: numbers travel between edit fields and the control's
 * section, scaled by the control's unit where they are lengths. Position and Orientation hold
 * typed values until Apply sends them, while Movement has no Apply of its own and moves the plane
 * at once. Edits, list choices and pick clicks end in calls to the owning dialog, which runs picks
 * and updates the length and the Apply button. OnInit must come before Refresh or Apply, because
 * it reads the unit scale. Refused control calls travel as VelComError.
 */
#include "ui/src/dialogs/xsection/xsection_pages.h"

#include <charconv>

#include "platform/ui/combo_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "ui/src/dialogs/transform/transform_page.h"
#include "ui/src/dialogs/xsection/xsection_dialog.h"
#include "ui/src/helpers/item_texts.h"
#include "ui/src/helpers/unit_scale.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/vel_com_error.h"
#include "utility/vel_res_string.h"

namespace ksui {

namespace {

// EM_LIMITTEXT restrains typing only, so a longer text set by the program, such as
// 123456.0000000000 with its 17 characters, still appears whole.
constexpr int kPageFieldLimit = 16;

// The exception ends the handler that made the call; for a page's own notifications
// XSectionPage::OnNotify catches it.
void CheckPageCall(HRESULT hr) {
  if (FAILED(hr)) throw VelComError(hr, ks::IidOf<IOrbis>());
}

// x, y, z of the IKS_Point the control answers; false for none.
bool ReadPageSectionValue(IOrbis* control, bool direction, std::array<double, 3>& out) {
  // There are two kinds of failure here: a refused call throws, while an answer that is missing or
  // is no IKS_Point returns false with `out` untouched.
  ks::ComPtr<IUnknown> answer;
  CheckPageCall(direction ? control->SceneGetXSectionDir(answer.Put()) : control->SceneGetXSectionPos(answer.Put()));
  ks::ComPtr<IKS_Point> point;
  if (!answer || FAILED(answer->QueryInterface(ks::IidOf<IKS_Point>(), point.PutVoid())) || !point) return false;
  CheckPageCall(point->get_x(&out[0]));
  CheckPageCall(point->get_y(&out[1]));
  CheckPageCall(point->get_z(&out[2]));
  return true;
}

void AddPageListEntry(HWND list, UINT text, LPARAM data) {
  // The caption is copied because the temporary VelResString is gone by the end of this statement.
  const ks::wstring caption(VelResString(UiResourceModule(), text).Text());
  const LRESULT at = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(caption.c_str()));
  // The data goes to the index CB_ADDSTRING returned, so it stays with its caption wherever the
  // list put it; a negative result is an error and gets no data.
  if (at >= 0) SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(at), data);
}

// No selection gives 0, which no entry uses as its data, so both SelectedPickMode switches fall to
// their null default.
LPARAM SelectedPageData(HWND list) {
  const LRESULT at = SendMessageW(list, CB_GETCURSEL, 0, 0);
  return at < 0 ? 0 : static_cast<LPARAM>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
}

// Unlike the section calls this one doesn't throw: no control or a refused GetUnit both give -1,
// which is handed on to the unit helpers.
LONG PageControlUnit(IOrbis* control) {
  LONG unit = -1;
  if (!control || FAILED(control->GetUnit(&unit))) return -1;
  return unit;
}

}  // namespace

double ReadFieldDouble(HWND field) {
  WCHAR text[260] = {};
  GetWindowTextW(field, text, 260);
  return transform_text::ParseNumber(text).value_or(0.0);
}

void WriteFieldDouble(HWND field, double value, int precision, bool fixed) {
  // std::to_chars ignores the locale and writes no terminator, so the text is built from the range
  // up to written.ptr. Digits that don't fit the buffer make it fail, and the field then shows
  // "0".
  char buffer[256];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer - 1, value,
                                     fixed ? std::chars_format::fixed : std::chars_format::general, precision);
  const ks::wstring text = written.ec == std::errc() ? ks::ToUtf16(std::string(buffer, written.ptr)) : u"0";
  SetWindowTextW(field, text.c_str());
}

double ControlUnitScale(IOrbis* control) {
  const LONG unit = PageControlUnit(control);
  return GetUnitScale(static_cast<unsigned long>(unit));
}

XSectionPage::XSectionPage(XSectionDlg& dialog, IOrbis* control, UINT templateId)
    : VelDialog<XSectionPage>(UiResourceModule(), templateId, static_cast<HWND>(nullptr)),
      m_dialog(dialog),
      m_control(control) {}

bool XSectionPage::CreateIn(HWND pageArea) {
  // The constructor passes a null parent, so the page area must be set before the window is
  // created. OnInit follows creation because it looks up child controls through m_hwnd.
  m_parentHwnd = pageArea;
  if (!CreateModeless()) return false;
  OnInit();
  return true;
}

void XSectionPage::OnOK() {}

void XSectionPage::OnNotify(HWND control, int code, LPARAM data) {
  try {
    VelDialog<XSectionPage>::OnNotify(control, code, data);
  } catch (const VelComError&) {
    // The control refused a call: the handler ends there.
  }
}
void XSectionPage::OnCancel() {}

void XSectionPage::LimitField(int id) {
  SendMessageW(GetDlgItem(m_hwnd, id), EM_LIMITTEXT, kPageFieldLimit, 0);
}

void XSectionPage::WriteUnitName(int id) {
  // Starting from an empty text clears the label if GetUnitName writes nothing.
  WCHAR name[256] = {};
  GetUnitName(PageControlUnit(m_control.Get()), name, 256);
  SetDlgItemTextW(m_hwnd, id, name);
}

// A running pick ends first, so that it doesn't compete with the typed value. A single-line edit
// also sends EN_CHANGE when its text is set by the program, not only for typing.
void XSectionPage::FieldChanged(LPARAM) {
  m_dialog.CancelPick();
  m_dialog.UpdateLength(true);
  m_dialog.UpdateApplyButton();
}

// Choosing an entry starts its pick straight away. BM_SETCHECK sends no BN_CLICKED, so PickClicked
// is called directly, and it must find the button already checked or it would cancel instead.
void XSectionPage::ListChanged(LPARAM) {
  m_dialog.CancelPick();
  SendMessageW(GetPickButton(), BM_SETCHECK, BST_CHECKED, 0);
  PickClicked();
}

// Reads the button's state after the click: checked starts the selected mode, unchecked ends the
// running pick.
void XSectionPage::PickClicked(LPARAM) {
  if (SendMessageW(GetPickButton(), BM_GETCHECK, 0, 0) != BST_CHECKED) {
    m_dialog.CancelPick();
    return;
  }
  if (PickMode* mode = SelectedPickMode()) m_dialog.StartPick(mode);
}

// --- Movement -------------------------------------------------------------------------

void XSectionMovementPage::OnInit() {
  HWND step = GetDlgItem(m_hwnd, kStep);
  SendMessageW(step, EM_LIMITTEXT, kPageFieldLimit, 0);
  // The starting text is set before EN_CHANGE is connected, so it isn't handled as a change by the
  // user.
  SetWindowTextW(step, u"1.0");
  // AddControl is given handlers typed on XSectionPage, hence the casts; they hold because the
  // object is a movement page.
  AddControl(step, EN_CHANGE, static_cast<Handler>(&XSectionMovementPage::OnStepChanged));
  AddControl(GetDlgItem(m_hwnd, kBack), BN_CLICKED, static_cast<Handler>(&XSectionMovementPage::OnBack));
  AddControl(GetDlgItem(m_hwnd, kForward), BN_CLICKED, static_cast<Handler>(&XSectionMovementPage::OnForward));
  WriteUnitName(kUnit);
  m_unitScale = ControlUnitScale(m_control.Get());
}

// Position and normal are read anew for each step, so steps build on wherever the plane is now.
// With step 2, unit scale 10, point (0,0,5) and normal (0,0,1), s is 20: forward moves z to 25,
// back to -15. The distance equals s only for a normal of length 1.
void XSectionMovementPage::Step(bool forward) {
  std::array<double, 3> p{}, n{};
  ReadPageSectionValue(m_control.Get(), false, p);
  ReadPageSectionValue(m_control.Get(), true, n);
  const double s = ReadFieldDouble(GetDlgItem(m_hwnd, kStep)) * m_unitScale * (forward ? 1.0 : -1.0);
  CheckPageCall(m_control->SceneSetXSectionPos(p[0] + s * n[0], p[1] + s * n[1], p[2] + s * n[2]));
  CheckPageCall(m_control->Refresh());
  m_dialog.UpdateLength(true);
  m_dialog.UpdateApplyButton();
}

void XSectionMovementPage::OnStepChanged(LPARAM) {
  m_dialog.UpdateLength(true);
  m_dialog.UpdateApplyButton();
}

// --- Position -------------------------------------------------------------------------

XSectionPositionPage::XSectionPositionPage(XSectionDlg& dialog, IOrbis* control)
    : XSectionPage(dialog, control, kTemplate) {}

void XSectionPositionPage::OnInit() {
  for (int id : kFields) {
    LimitField(id);
    AddControl(GetDlgItem(m_hwnd, id), EN_CHANGE, &XSectionPage::FieldChanged);
  }
  HWND list = GetDlgItem(m_hwnd, kList);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  AddPageListEntry(list, 91, 1);
  AddPageListEntry(list, 95, 3);
  // Index 1 is the second entry. CB_SETCURSEL sends no CBN_SELCHANGE, so this choice doesn't start
  // a pick.
  SendMessageW(list, CB_SETCURSEL, 1, 0);
  AddControl(list, CBN_SELCHANGE, &XSectionPage::ListChanged);
  AddControl(GetDlgItem(m_hwnd, kPick), BN_CLICKED, &XSectionPage::PickClicked);
  for (int id : kUnits) WriteUnitName(id);
  // Refresh divides by this scale and Apply multiplies by it, so both must use the same value for
  // a point to come back unchanged in size.
  m_unitScale = ControlUnitScale(m_control.Get());
}

// Control lengths become unit lengths: 25 at scale 10 shows as 2.5000000000. Without a point the
// fields keep their text and the page isn't marked filled, so Apply can't send blank fields as
// zeros.
void XSectionPositionPage::Refresh() {
  std::array<double, 3> p{};
  if (!ReadPageSectionValue(m_control.Get(), false, p)) return;
  for (int i = 0; i < 3; ++i) WriteFieldDouble(GetDlgItem(m_hwnd, kFields[i]), p[i] / m_unitScale, 10, true);
  MarkFilled();
}

void XSectionPositionPage::Apply() {
  if (!Filled()) return;
  double v[3];
  // The reverse of Refresh: 2.5 at scale 10 becomes 25. Untouched fields are read back from their
  // text too, so values return rounded to ten decimals.
  for (int i = 0; i < 3; ++i) v[i] = ReadFieldDouble(GetDlgItem(m_hwnd, kFields[i])) * m_unitScale;
  CheckPageCall(m_control->SceneSetXSectionPos(v[0], v[1], v[2]));
  CheckPageCall(m_control->Refresh());
}

// The cases match the data given to the list in OnInit and must change with it. The modes are
// members of the page, so the pointer is valid only while the page lives.
PickMode* XSectionPositionPage::SelectedPickMode() {
  switch (SelectedPageData(GetDlgItem(m_hwnd, kList))) {
    case 1: return &m_pointPick;
    case 3: return &m_framePick;
    default: return nullptr;
  }
}

// --- Orientation ----------------------------------------------------------------------

XSectionOrientationPage::XSectionOrientationPage(XSectionDlg& dialog, IOrbis* control)
    : XSectionPage(dialog, control, kTemplate) {}

// No unit labels or scale here: a normal is a direction, so its components are shown and sent as
// plain numbers.
void XSectionOrientationPage::OnInit() {
  for (int id : kFields) {
    LimitField(id);
    AddControl(GetDlgItem(m_hwnd, id), EN_CHANGE, &XSectionPage::FieldChanged);
  }
  HWND list = GetDlgItem(m_hwnd, kList);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  AddPageListEntry(list, 92, 1);
  AddPageListEntry(list, 93, 2);
  AddPageListEntry(list, 96, 3);
  SendMessageW(list, CB_SETCURSEL, 0, 0);
  AddControl(list, CBN_SELCHANGE, &XSectionPage::ListChanged);
  AddControl(GetDlgItem(m_hwnd, kPick), BN_CLICKED, &XSectionPage::PickClicked);
}

void XSectionOrientationPage::Refresh() {
  std::array<double, 3> n{};
  if (!ReadPageSectionValue(m_control.Get(), true, n)) return;
  for (int i = 0; i < 3; ++i) WriteFieldDouble(GetDlgItem(m_hwnd, kFields[i]), n[i], 10, true);
  MarkFilled();
}

// The components go to the control as typed, without being normalised here.
void XSectionOrientationPage::Apply() {
  if (!Filled()) return;
  double v[3];
  for (int i = 0; i < 3; ++i) v[i] = ReadFieldDouble(GetDlgItem(m_hwnd, kFields[i]));
  CheckPageCall(m_control->SceneSetXSectionDir(v[0], v[1], v[2]));
  CheckPageCall(m_control->Refresh());
}

// The numbers are this page's own: 1 and 3 stand for other modes than on the position page.
PickMode* XSectionOrientationPage::SelectedPickMode() {
  switch (SelectedPageData(GetDlgItem(m_hwnd, kList))) {
    case 1: return &m_twoPointPick;
    case 2: return &m_edgePick;
    case 3: return &m_axisPick;
    default: return nullptr;
  }
}

}  // namespace ksui
