/*
 * Drives a modeless dialog that edits one reference frame of the 3D control and keeps a single
 * instance alive between openings. Show and ShowNew both lead to SetUp, which binds the control
 * and frame, fills the fields and takes the snapshot that Cancel restores. After that, most events
 * end in UpdateControls, which first calls ReadControls to copy the window's state into members
 * and then derives enabling, visibility and prompt from them. Changes reach the frame either
 * through Apply, from the members ReadControls filled, or through a pick mode that works on the
 * frame directly. m_picking and m_mode describe the running pick, and m_quiet keeps the dialog's
 * own text changes from counting as user edits. Close and CloseWindow undo or keep the edit and
 * reset this state for the next opening.
 */
#include "ui/src/dialogs/ref_frame/ref_frame_dialog.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/registry/registry.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input_state.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/up_down.h"
#include "platform/ui/window.h"
#include "ui/src/dialogs/transform/transform_page.h"
#include "ui/src/helpers/dialog_placement.h"
#include "ui/src/helpers/item_texts.h"
#include "ui/src/helpers/unit_scale.h"
#include "ui/src/helpers/views_and_frames.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/vel_com_error.h"
#include "utility/vel_res_string.h"
#include "viewer3d/iks_orbis_private.h"

namespace ksui {

namespace {

// Created on demand by GetInstance and deleted only by DestroyInstance. The object outlives its
// window, so the chosen pick methods survive closing and reopening.
RefFrameDlg* frameDialog = nullptr;

// Indexed by component, not by axis: the X, Y and Z columns share one colour across the origin and
// axis fields.
constexpr COLORREF kFieldColours[3] = {RGB(215, 175, 175), RGB(175, 215, 175), RGB(215, 215, 175)};
constexpr UINT kFrameTabTexts[3] = {89, 90, 105};
constexpr UINT kFrameWorldName = 62;
constexpr size_t kNameLength = 260;
constexpr int kFrameFieldLimit = 16;
// UDM_SETRANGE takes two signed 16-bit limits, the upper in the low word and the lower in the high
// word: 0x423F is 16959 and 0xBDC1 is -16959.
constexpr LPARAM kOriginSpinRange = static_cast<LPARAM>(0xBDC1423F);
constexpr double kDegreesToRadians = 0.017453292519943295;
// In degrees. ApplyRotation ignores an angle whose size doesn't exceed this.
constexpr double kSmallestAngle = 0.00001;

// The controls of each tab's group (shown on that tab only).
constexpr int kRelativeControls[] = {1001, 1050, 1020};
constexpr int kOriginControls[] = {1053, 1012, 1013, 1014, 1047, 1048, 1049, 1032, 1033, 1034, 1044, 1045, 1046};
// Holds the nine axis fields as well; UpdateControls enables this list first and then narrows
// those fields to the chosen axis.
constexpr int kAxisControls[] = {1054, 1015, 1016, 1017, 1022, 1023, 1024, 1025, 1026, 1027, 1028,
                                 1029, 1030, 1021, 1035, 1036, 1037, 1038, 1039, 1040, 1041, 1042};
constexpr int kRotationControls[] = {1088, 1089, 1090, 1091, 1092, 1093};

// Turns a failed HRESULT into a VelComError, which Show, OnPick, OnNotify, OnOK and OnCancel
// catch. ShowNew has no handler, so there it reaches the caller.
void CheckFrameCall(HRESULT hr) {
  if (FAILED(hr)) throw VelComError(hr, ks::IidOf<IKS_ReferenceFrame>());
}
void CheckFrameControl(HRESULT hr) {
  if (FAILED(hr)) throw VelComError(hr, ks::IidOf<IOrbis>());
}

void SetFrameRunningMode(bool on) { KsuiSettings::GetInstance().put_RunningMode(on ? VARIANT_TRUE : VARIANT_FALSE); }

// Works for points and vectors alike. A null object gives (0, 0, 0), and the getters' results are
// not checked.
template <class Object>
Vec3 FrameXyz(Object* object) {
  Vec3 v{};
  if (!object) return v;
  object->get_x(&v[0]);
  object->get_y(&v[1]);
  object->get_z(&v[2]);
  return v;
}

// Axis numbers are 1-based here, as in m_axis. Any other number makes no call and returns null,
// which is why callers test the vector or pass it to FrameXyz.
ks::ComPtr<IKS_Vector> FrameAxisOf(IKS_ReferenceFrame* frame, int axis, IKS_ReferenceFrame* relative) {
  ks::ComPtr<IKS_Vector> vector;
  if (axis == 1) CheckFrameCall(frame->GetXAxis(relative, vector.Put()));
  if (axis == 2) CheckFrameCall(frame->GetYAxis(relative, vector.Put()));
  if (axis == 3) CheckFrameCall(frame->GetZAxis(relative, vector.Put()));
  return vector;
}

void SetFrameAxis(IKS_ReferenceFrame* frame, int axis, IKS_Vector* vector, IKS_ReferenceFrame* relative) {
  if (axis == 1) CheckFrameCall(frame->SetXAxis(vector, relative));
  if (axis == 2) CheckFrameCall(frame->SetYAxis(vector, relative));
  if (axis == 3) CheckFrameCall(frame->SetZAxis(vector, relative));
}

// std::to_chars ignores the locale, so the decimal sign is a point. With precision 3 and fixed, 1
// gives "1.000"; with 15 and general, 25.4 gives "25.4". A number too long for the buffer, such as
// 1e300 in fixed form, comes back as "0".
ks::wstring FormatFrameNumber(double value, int precision, bool fixed) {
  char buffer[256];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer - 1, value,
                                     fixed ? std::chars_format::fixed : std::chars_format::general, precision);
  return written.ec == std::errc() ? ks::ToUtf16(std::string(buffer, written.ptr)) : ks::wstring(u"0");
}

std::optional<double> ReadFrameNumber(HWND dialog, int id) {
  WCHAR text[kNameLength + 1] = {};
  GetDlgItemTextW(dialog, id, text, static_cast<int>(kNameLength));
  return transform_text::ParseNumber(text);
}

// The data goes to the index CB_ADDSTRING returns, since a sorted list may not put the entry last.
// A negative result means that nothing was added.
void AddFrameListEntry(HWND list, UINT text, LPARAM data) {
  const ks::wstring caption(VelResString(UiResourceModule(), text).Text());
  const LRESULT at = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(caption.c_str()));
  if (at >= 0) SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(at), data);
}

// Selects the first entry carrying this data and leaves the selection alone when there is none.
// CB_SETCURSEL sends no CBN_SELCHANGE, so no handler runs.
void SelectFrameData(HWND list, LPARAM data) {
  const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i)
    if (SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == data) {
      SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return;
    }
}

// CB_GETCURSEL is negative when nothing is selected. The empty result lets ReadControls keep the
// member's previous value.
std::optional<LPARAM> SelectedFrameData(HWND list) {
  const LRESULT at = SendMessageW(list, CB_GETCURSEL, 0, 0);
  if (at < 0) return std::nullopt;
  return static_cast<LPARAM>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
}

// Checks `chosen` of a group of radio buttons and unchecks the others.
void CheckOneOf(HWND dialog, const int (&buttons)[3], int chosen) {
  for (int id : buttons) CheckDlgButton(dialog, id, id == chosen ? BST_CHECKED : BST_UNCHECKED);
}

// Row-vector 4 x 4 matrices: a point p maps to p x M.
using FrameMatrix = std::array<std::array<double, 4>, 4>;

// With row vectors the left factor acts first: p x (a x b) applies a, then b. The sums accumulate
// in m, so it has to start at zero.
FrameMatrix MultiplyFrameMatrices(const FrameMatrix& a, const FrameMatrix& b) {
  FrameMatrix m{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) m[i][j] += a[i][k] * b[k][j];
  return m;
}

Vec3 TransformFramePoint(const FrameMatrix& m, const Vec3& p) {
  double r[4] = {};
  const double h[4] = {p[0], p[1], p[2], 1.0};
  for (int j = 0; j < 4; ++j)
    for (int k = 0; k < 4; ++k) r[j] += h[k] * m[k][j];
  // A zero fourth component can't be divided by, so the first three are returned undivided.
  if (r[3] == 0) return {r[0], r[1], r[2]};
  return {r[0] / r[3], r[1] / r[3], r[2] / r[3]};
}

double FrameDot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

// Moves the tip of the turned axis into the frame's own coordinates, rotates it there and moves it
// back. The axes must be unit length and mutually perpendicular, because w uses their transpose as
// the inverse of l. Example: origin (5, 0, 0), world-aligned axes, 90 degrees about 3. The tip (6,
// 0, 0) becomes (1, 0, 0) locally, then (0, 1, 0), then (5, 1, 0); less the origin, that is (0, 1,
// 0).
Vec3 RotatedAxis(const Vec3& origin, const std::array<Vec3, 3>& axes, int about, double degrees) {
  const Vec3& x = axes[0];
  const Vec3& y = axes[1];
  const Vec3& z = axes[2];
  FrameMatrix w{};
  for (int i = 0; i < 3; ++i) {
    w[i][0] = x[i];
    w[i][1] = y[i];
    w[i][2] = z[i];
  }
  // The translation row takes the origin to local (0, 0, 0): for a point p the first component
  // becomes x·p - x·origin.
  w[3] = {-FrameDot(x, origin), -FrameDot(y, origin), -FrameDot(z, origin), 1.0};
  FrameMatrix l{};
  for (int j = 0; j < 3; ++j) {
    l[0][j] = x[j];
    l[1][j] = y[j];
    l[2][j] = z[j];
  }
  l[3] = {origin[0], origin[1], origin[2], 1.0};
  const double t = degrees * kDegreesToRadians, c = std::cos(t), s = std::sin(t);
  FrameMatrix r{};
  r[3][3] = 1.0;
  if (about == 1) {
    r[0] = {1, 0, 0, 0};
    r[1] = {0, c, -s, 0};
    r[2] = {0, s, c, 0};
  } else if (about == 2) {
    r[0] = {c, 0, s, 0};
    r[1] = {0, 1, 0, 0};
    r[2] = {-s, 0, c, 0};
  } else {
    r[0] = {c, s, 0, 0};
    r[1] = {-s, c, 0, 0};
    r[2] = {0, 0, 1, 0};
  }
  // The order is world to local, rotate, local to world; swapping factors would rotate about the
  // wrong point or axes.
  const FrameMatrix transform = MultiplyFrameMatrices(MultiplyFrameMatrices(w, r), l);
  // About X the Y axis turns, about Y the Z axis, about Z the X axis.
  const Vec3& turned = axes[static_cast<size_t>(about % 3)];
  // The axis is a direction, so it is carried through the matrices as a point one axis length from
  // the origin; subtracting the origin afterwards makes it a direction again.
  const Vec3 tip{origin[0] + turned[0], origin[1] + turned[1], origin[2] + turned[2]};
  return Subtract(TransformFramePoint(transform, tip), origin);
}

RefFrameDlg* RefFrameDlg::GetInstance(const MenuContext* context) {
  // The context matters only on the call that creates the dialog; later calls return the existing
  // object with its first owner window.
  if (!frameDialog) frameDialog = new RefFrameDlg(OwnerWindowOf(context));
  return frameDialog;
}

RefFrameDlg* RefFrameDlg::Existing() { return frameDialog; }

// The pointer is cleared before the destructor runs, so Existing() already returns null while the
// window is being cancelled.
void RefFrameDlg::DestroyInstance() { delete std::exchange(frameDialog, nullptr); }

RefFrameDlg::RefFrameDlg(HWND owner) : VelDialog<RefFrameDlg>(UiResourceModule(), kTemplate, owner), m_owner(owner) {
  for (int axis = 0; axis < 3; ++axis) {
    // The arrays are 0-based while FrameAxis counts from 1, so slot 0 holds the picks for axis 1.
    const auto named = static_cast<FrameAxis>(axis + 1);
    m_edgePicks[static_cast<size_t>(axis)] = std::make_unique<FrameAxisEdgePick>(named);
    m_twoPointPicks[static_cast<size_t>(axis)] = std::make_unique<FrameAxisTwoPointPick>(named);
    m_framePicks[static_cast<size_t>(axis)] = std::make_unique<FrameAxisFramePick>(named);
    m_threePointPicks[static_cast<size_t>(axis)] = std::make_unique<FrameAxisThreePointPick>(named);
    m_normalPicks[static_cast<size_t>(axis)] = std::make_unique<FrameAxisPartNormalPick>(named);
  }
  for (size_t i = 0; i < 3; ++i) m_brushes[i] = CreateSolidBrush(kFieldColours[i]);
}

// A window still open goes as Cancel takes it.
RefFrameDlg::~RefFrameDlg() {
  if (IsOpen()) OnCancel();
  // CloseWindow has already called Unadvise if the window was open, so this can be a second call.
  Unadvise();
  // Deleted last, because an open window paints its edit fields with these brushes.
  for (HBRUSH brush : m_brushes)
    if (brush) DeleteObject(brush);
}

bool RefFrameDlg::OpenWindow() {
  m_module = UiResourceModule();
  return CreateModeless();
}

// Opens the window for the frame, or switches an open window over to it. If the frame shown has
// the same id, nothing is reset and typed values stay. Switching to another frame takes a new
// snapshot without undoing what was already applied to the previous one.
void RefFrameDlg::Show(IOrbis* control, IKS_ReferenceFrame* frame) {
  if (!control || !frame) return;
  try {
    if (!IsOpen()) {
      m_newFrame = false;
      if (!OpenWindow()) return;
      SetUp(control, frame, 0);
      Advise(control);
      if (GetAsyncKeyState(VK_SHIFT) == 0) RestoreDialogPlacement(*this, kPlacementPath);
      ShowWindow(m_hwnd, SW_SHOW);
      return;
    }
    // The two start values differ, so ids that were never filled in can't compare equal.
    LONG shown = -1, asked = -2;
    if (m_frame && SUCCEEDED(m_frame->get_id(&shown)) && SUCCEEDED(frame->get_id(&asked)) && shown == asked) return;
    m_newFrame = false;
    SetUp(control, frame, 0);
  } catch (const VelComError&) {
    // A refused call leaves the dialog as far as it came.
  }
}

// Creates a frame that copies the active frame's origin and axes, adds it to the control's
// collection and opens it for editing. The fields are shown relative to the frame it was copied
// from.
void RefFrameDlg::ShowNew(IOrbis* control, const WCHAR* name) {
  if (!control) return;
  ks::ComPtr<IKS_ReferenceFrame> frame;
  CheckFrameControl(control->CreateReferenceFrame(frame.Put()));
  if (!frame) return;
  CheckFrameCall(frame->put_UserID(ks::Bstr(name ? name : u"").Get()));
  ks::ComPtr<IKS_ReferenceFrames> frames;
  CheckFrameControl(control->get_ReferenceFrames(frames.Put()));
  ks::ComPtr<IKS_ReferenceFrame> active;
  if (!frames || FAILED(frames->GetActive(active.Put())) || !active) return;
  LONG relativeId = 0;
  CheckFrameCall(active->get_id(&relativeId));
  ks::ComPtr<IKS_Point> origin;
  // Read and written with the same null relative frame, so the numbers carry over without
  // conversion.
  CheckFrameCall(active->GetOrigin(nullptr, origin.Put()));
  CheckFrameCall(frame->SetOrigin(origin.Get(), nullptr));
  for (int axis = 1; axis <= 3; ++axis) SetFrameAxis(frame.Get(), axis, FrameAxisOf(active.Get(), axis, nullptr).Get(), nullptr);
  CheckFrameControl(frames->Add(ks::Variant(static_cast<IDispatch*>(frame.Get()))));
  // Set only after Add has succeeded, because Close uses it on Cancel to remove the frame from the
  // collection.
  m_newFrame = true;
  if (!IsOpen()) {
    if (!OpenWindow()) return;
    SetUp(control, frame.Get(), relativeId);
    Advise(control);
    if (GetAsyncKeyState(VK_SHIFT) == 0) RestoreDialogPlacement(*this, kPlacementPath);
    ShowWindow(m_hwnd, SW_SHOW);
  } else {
    SetUp(control, frame.Get(), relativeId);
  }
}

// Resets the per-frame state and fills the window. The order matters: the unit scale must be known
// before ShowValues, and the snapshot must be taken before the user can change anything.
void RefFrameDlg::SetUp(IOrbis* control, IKS_ReferenceFrame* frame, LONG relativeId) {
  SetFrameRunningMode(true);
  m_control = control;
  m_relativeId = relativeId;
  m_frame = frame;
  m_picking = 0;
  m_mode = nullptr;
  m_name.clear();
  m_axis = 1;
  m_rotationAxis = 1;
  m_frames.Reset();
  CheckFrameControl(m_control->get_ReferenceFrames(m_frames.Put()));
  LONG id = -1;
  CheckFrameCall(m_frame->get_id(&id));
  // Id 0 is the world frame; UpdateControls disables its editing controls, and StartPick, OnApply
  // and Close leave it unedited by the same flag.
  m_worldFrame = id == 0;
  // Once per window: a second run would insert the tabs again. CloseWindow clears the flag for the
  // next window.
  if (!m_controlsSetUp) SetupControls();
  CheckFrameControl(m_control->put_ReferenceFrame(kEditingDisplay));
  CheckOneOf(m_hwnd, kAxisButtons, kAxisButtons[0]);
  FillMethodLists();
  // Setting an edit's text sends EN_CHANGE at once. Without the flag, OnValueChanged would take
  // the fill for typing and mark the dialog dirty.
  m_quiet = true;
  FillReferenceFrameCombo(m_control.Get(), GetDlgItem(m_hwnd, kRelativeTo), m_relativeId, id == 0 ? -1 : id);
  ks::wstring name;
  if (m_worldFrame) {
    name = VelResString(UiResourceModule(), kFrameWorldName).Text();
  } else {
    ks::Bstr user;
    if (SUCCEEDED(m_frame->get_UserID(user.Out()))) name = user.Str();
  }
  SetDlgItemTextW(m_hwnd, kName, name.c_str());
  SendDlgItemMessageW(m_hwnd, kName, EM_SETSEL, 0, -1);
  m_quiet = false;
  LONG unit = -1;
  // If the unit can't be read, the labels and the scale stay as they were.
  if (SUCCEEDED(m_control->GetUnit(&unit)) && unit != -1) {
    WCHAR unitName[256] = {};
    GetUnitName(unit, unitName, 256);
    for (int label : kUnitLabels) SetDlgItemTextW(m_hwnd, label, unitName);
    m_unitScale = GetUnitScale(static_cast<unsigned long>(unit));
  }
  ShowValues();
  SaveOriginal();
  m_dirty = false;
  UpdateControls();
}

// Sets limits, tab captions and event handlers of a freshly created window. m_controlsSetUp is set
// at the very end, so IsOpen() stays false until the handlers are in place.
void RefFrameDlg::SetupControls() {
  // Matches the buffer in ReadControls, which has room for 260 characters and the terminator.
  SendDlgItemMessageW(m_hwnd, kName, EM_LIMITTEXT, kNameLength, 0);
  // EM_LIMITTEXT restrains typing only, so ShowValues can still write a longer number such as
  // "-0.123456789012345".
  for (int id : kOriginFields) SendDlgItemMessageW(m_hwnd, id, EM_LIMITTEXT, kFrameFieldLimit, 0);
  for (const auto& fields : kAxisFields)
    for (int id : fields) SendDlgItemMessageW(m_hwnd, id, EM_LIMITTEXT, kFrameFieldLimit, 0);
  for (int id : kOriginSpins) SendDlgItemMessageW(m_hwnd, id, UDM_SETRANGE, 0, kOriginSpinRange);
  HWND tabs = GetDlgItem(m_hwnd, kTabs);
  for (int index = 0; index < 3; ++index) {
    const ks::wstring text(VelResString(UiResourceModule(), kFrameTabTexts[index]).Text());
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    // The structure's text pointer isn't const because it also serves for reading; an insert only
    // reads it, and text outlives the SendMessage call.
    item.pszText = const_cast<WCHAR*>(text.c_str());
    SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  }
  CheckOneOf(m_hwnd, kRotationButtons, kRotationButtons[0]);
  m_quiet = true;
  SetDlgItemTextW(m_hwnd, kAngle, u"0");
  m_quiet = false;
  const auto control = [this](int id) { return GetDlgItem(m_hwnd, id); };
  AddControl(control(kApply), BN_CLICKED, &RefFrameDlg::OnApply);
  AddControl(control(kFocus), BN_CLICKED, &RefFrameDlg::OnFocus);
  AddControl(control(kName), EN_CHANGE, &RefFrameDlg::OnValueChanged);
  for (int id : kOriginFields) AddControl(control(id), EN_CHANGE, &RefFrameDlg::OnValueChanged);
  for (const auto& fields : kAxisFields)
    for (int id : fields) AddControl(control(id), EN_CHANGE, &RefFrameDlg::OnValueChanged);
  AddControl(control(kAngle), EN_CHANGE, &RefFrameDlg::OnValueChanged);
  AddControl(control(kOriginMethod), CBN_SELCHANGE, &RefFrameDlg::OnMethodChanged);
  AddControl(control(kAxisMethod), CBN_SELCHANGE, &RefFrameDlg::OnMethodChanged);
  AddControl(control(kRelativeTo), CBN_SELCHANGE, &RefFrameDlg::OnRelativeFrameChanged);
  for (int id : kAxisButtons) AddControl(control(id), BN_CLICKED, &RefFrameDlg::OnAxisChosen);
  for (int id : kRotationButtons) AddControl(control(id), BN_CLICKED, &RefFrameDlg::OnRotationAxisChosen);
  AddControl(control(kPick), BN_CLICKED, &RefFrameDlg::StartPick);
  AddControl(tabs, TCN_SELCHANGE, &RefFrameDlg::OnTabChanged);
  m_controlsSetUp = true;
}

// The entry data are the method numbers StartPick switches on. The lists are emptied and refilled
// on every UpdateControls, so the members must already hold the user's choice; ReadControls sees
// to that. Neither the reset nor the reselection sends CBN_SELCHANGE.
void RefFrameDlg::FillMethodLists() {
  HWND origin = GetDlgItem(m_hwnd, kOriginMethod);
  SendMessageW(origin, CB_RESETCONTENT, 0, 0);
  AddFrameListEntry(origin, 91, 1);
  AddFrameListEntry(origin, 98, 3);
  SelectFrameData(origin, m_originMethod);
  HWND axis = GetDlgItem(m_hwnd, kAxisMethod);
  SendMessageW(axis, CB_RESETCONTENT, 0, 0);
  AddFrameListEntry(axis, 92, 1);
  AddFrameListEntry(axis, 93, 2);
  AddFrameListEntry(axis, 94, 4);
  AddFrameListEntry(axis, 99, 5);
  AddFrameListEntry(axis, 64, 6);
  SelectFrameData(axis, m_axisMethod);
}

// Null when the control is unset or no frame has this id. ShowValues then leaves the fields
// untouched and Apply skips name, origin and axis.
ks::ComPtr<IKS_ReferenceFrame> RefFrameDlg::RelativeFrame() const {
  ks::ComPtr<IKS_ReferenceFrame> relative;
  if (!m_control || !GetReferenceFrameById(m_control.Get(), m_relativeId, relative.Put())) return nullptr;
  return relative;
}

// Wraps a text change the dialog makes itself. The flag is cleared rather than restored, so a call
// inside another quiet stretch would end that stretch early.
void RefFrameDlg::SetQuiet(int id, const WCHAR* text) {
  m_quiet = true;
  SetDlgItemTextW(m_hwnd, id, text);
  m_quiet = false;
}

// Fills the origin and axis fields from the frame, measured against the "relative to" frame, and
// replaces whatever was typed there. The name isn't touched.
void RefFrameDlg::ShowValues() {
  ks::ComPtr<IKS_ReferenceFrame> relative = RelativeFrame();
  if (!relative) return;
  ks::ComPtr<IKS_Point> origin;
  CheckFrameCall(m_frame->GetOrigin(relative.Get(), origin.Put()));
  const Vec3 o = FrameXyz(origin.Get());
  // Apply multiplies by the same scale: with 25.4, a stored 50.8 shows as 2, and a typed 2 goes
  // back as 50.8.
  for (int i = 0; i < 3; ++i) SetQuiet(kOriginFields[i], FormatFrameNumber(o[i] / m_unitScale, 15, false).c_str());
  for (int axis = 0; axis < 3; ++axis) {
    const Vec3 v = FrameXyz(FrameAxisOf(m_frame.Get(), axis + 1, relative.Get()).Get());
    for (int i = 0; i < 3; ++i) SetQuiet(kAxisFields[axis][i], FormatFrameNumber(v[i], 3, true).c_str());
  }
}

// Takes the origin and axes with no relative frame, so the snapshot doesn't depend on the list's
// selection. The name isn't part of it.
void RefFrameDlg::SaveOriginal() {
  m_savedOrigin.Reset();
  CheckFrameCall(m_frame->GetOrigin(nullptr, m_savedOrigin.Put()));
  for (int axis = 0; axis < 3; ++axis) m_savedAxes[static_cast<size_t>(axis)] = FrameAxisOf(m_frame.Get(), axis + 1, nullptr);
}

void RefFrameDlg::RestoreOriginal() {
  // Without a complete snapshot nothing is written, so the frame is never half restored from
  // missing parts.
  if (!m_savedOrigin || !m_savedAxes[0] || !m_savedAxes[1] || !m_savedAxes[2]) return;
  CheckFrameCall(m_frame->SetOrigin(m_savedOrigin.Get(), nullptr));
  for (int axis = 0; axis < 3; ++axis) SetFrameAxis(m_frame.Get(), axis + 1, m_savedAxes[static_cast<size_t>(axis)].Get(), nullptr);
}

// Copies the window's state into the members Apply and UpdateControls work from. A list without a
// selection keeps the earlier value.
void RefFrameDlg::ReadControls() {
  WCHAR name[kNameLength + 1] = {};
  GetDlgItemTextW(m_hwnd, kName, name, static_cast<int>(kNameLength + 1));
  m_name = name;
  const LRESULT tab = SendDlgItemMessageW(m_hwnd, kTabs, TCM_GETCURSEL, 0, 0);
  // TCM_GETCURSEL gives -1 when no tab is selected; that counts as tab 0.
  m_tab = tab >= 0 && tab < 3 ? static_cast<int>(tab) : 0;
  if (auto id = SelectedFrameData(GetDlgItem(m_hwnd, kRelativeTo))) m_relativeId = static_cast<LONG>(*id);
  if (auto method = SelectedFrameData(GetDlgItem(m_hwnd, kOriginMethod))) m_originMethod = static_cast<int>(*method);
  if (auto method = SelectedFrameData(GetDlgItem(m_hwnd, kAxisMethod))) m_axisMethod = static_cast<int>(*method);
  // Valid needs numbers in the three origin fields and in the chosen axis's three fields,
  // whichever tab is showing, so a bad origin field disables Apply on tab 1 too. The angle counts
  // on tab 2 only.
  m_valid = true;
  for (int i = 0; i < 3; ++i) {
    m_origin[static_cast<size_t>(i)] = ReadFrameNumber(m_hwnd, kOriginFields[i]);
    if (!m_origin[static_cast<size_t>(i)]) m_valid = false;
  }
  m_axis = 0;
  for (int i = 0; i < 3 && m_axis == 0; ++i)
    if (IsDlgButtonChecked(m_hwnd, kAxisButtons[i]) == BST_CHECKED) m_axis = i + 1;
  m_axisValue = {};
  if (m_axis == 0) {
    m_valid = false;
  } else {
    for (int i = 0; i < 3; ++i) {
      m_axisValue[static_cast<size_t>(i)] = ReadFrameNumber(m_hwnd, kAxisFields[m_axis - 1][i]);
      if (!m_axisValue[static_cast<size_t>(i)]) m_valid = false;
    }
  }
  if (m_tab == 2) {
    for (int i = 0; i < 3; ++i)
      if (IsDlgButtonChecked(m_hwnd, kRotationButtons[i]) == BST_CHECKED) {
        m_rotationAxis = i + 1;
        break;
      }
    m_angle = ReadFrameNumber(m_hwnd, kAngle);
    if (!m_angle) m_valid = false;
  }
}

void RefFrameDlg::UpdateControls() {
  // Must come first: the rest depends on the tab, axis, name and validity read here.
  ReadControls();
  const bool editable = !m_worldFrame;
  const auto enable = [this](int id, bool on) { EnableWindow(GetDlgItem(m_hwnd, id), on ? TRUE : FALSE); };
  enable(kName, editable);
  enable(kApply, editable && !m_name.empty() && m_valid && m_dirty);
  for (int id : kRelativeControls) enable(id, editable);
  for (int id : kOriginControls) enable(id, editable);
  for (int id : kRotationControls) enable(id, editable);
  for (int id : kAxisControls) enable(id, editable);
  // Runs after the kAxisControls loop, which enabled the same fields; only the chosen axis stays
  // editable.
  for (int axis = 0; axis < 3; ++axis)
    for (int id : kAxisFields[axis]) enable(id, editable && axis + 1 == m_axis);
  const auto show = [this](const auto& ids, bool on) {
    for (int id : ids) ShowWindow(GetDlgItem(m_hwnd, id), on ? SW_SHOW : SW_HIDE);
  };
  show(kRelativeControls, m_tab != 2);
  show(kOriginControls, m_tab == 0);
  show(kAxisControls, m_tab == 1);
  show(kRotationControls, m_tab == 2);
  UINT prompt = 726;
  if (m_tab == 0) prompt = 661;
  if (m_tab == 1) prompt = m_axis == 2 ? 663 : m_axis == 3 ? 664 : 662;
  SetQuiet(kPrompt, VelResString(UiResourceModule(), prompt).Text());
  // The button follows m_picking, so a pick that ended or never started shows as released.
  CheckDlgButton(m_hwnd, kPick, m_picking != 0 ? BST_CHECKED : BST_UNCHECKED);
  FillMethodLists();
}

// Runs when the pick button is clicked and when a method is chosen. The button's state decides
// between starting and stopping. Starting switches to relative frame 0 and refills the fields from
// the frame, so typed numbers not yet applied are replaced.
void RefFrameDlg::StartPick(LPARAM) {
  if (IsDlgButtonChecked(m_hwnd, kPick) != BST_CHECKED) {
    StopPick();
    return;
  }
  if (m_worldFrame) return;
  SendDlgItemMessageW(m_hwnd, kRelativeTo, CB_SETCURSEL, 0, 0);
  m_relativeId = 0;
  ShowValues();
  ReadControls();
  // ReadControls takes the id from the selected list entry, so 0 is set again to hold whatever
  // that entry carries.
  m_relativeId = 0;
  if (m_tab == 0) {
    if (m_originMethod == 1) m_mode = &m_originPointPick;
    if (m_originMethod == 3) m_mode = &m_originArcPick;
    // 1 stands for an origin pick and 2 to 4 for axes 1 to 3, so the Y axis gives 3; 0 means no
    // pick.
    m_picking = 1;
  } else if (m_tab == 1 && m_axis >= 1) {
    const size_t axis = static_cast<size_t>(m_axis - 1);
    switch (m_axisMethod) {
      case 1: m_mode = m_twoPointPicks[axis].get(); break;
      case 2: m_mode = m_edgePicks[axis].get(); break;
      case 4: m_mode = m_framePicks[axis].get(); break;
      case 5: m_mode = m_threePointPicks[axis].get(); break;
      case 6: m_mode = m_normalPicks[axis].get(); break;
      default: break;
    }
    m_picking = m_axis + 1;
  }
  if (m_mode && m_picking) {
    m_mode->SetControl(m_control.Get());
    m_mode->SetFrame(m_frame.Get());
    m_mode->Begin();
  } else {
    m_picking = 0;
  }
  UpdateControls();
}

// Does nothing without a running pick, so handlers can call it freely. Otherwise it ends picking
// in the control and refills the fields from the frame.
void RefFrameDlg::StopPick() {
  if (m_picking == 0) return;
  CheckFrameControl(m_control->PickingType(ks::Bstr(u"None").Get()));
  m_picking = 0;
  ShowValues();
  UpdateControls();
}

void RefFrameDlg::Activate(IKS_ReferenceFrame* frame) const {
  if (frame) CheckFrameCall(frame->put_Active(VARIANT_TRUE));
}

void RefFrameDlg::OnPick(LONG) {
  if (!IsOpen() || m_picking == 0 || !m_mode) return;
  try {
    // A false result means the pick isn't complete; the mode stays active and waits for the next
    // event.
    if (!m_mode->OnPick()) return;
    m_picking = 0;
    Activate(m_frame.Get());
    CheckFrameControl(m_control->Refresh());
    ShowValues();
    // The pick has already changed the frame, so nothing is left to apply. The snapshot isn't
    // renewed, so Cancel still undoes the pick.
    m_dirty = false;
    UpdateControls();
  } catch (const VelComError&) {
    // The pick's refused call ends it there.
  }
}

// Writes what ReadControls last read, so that must run first. Tabs 0 and 1 write name, origin and
// the one chosen axis; tab 2 only rotates. It doesn't test for the world frame; OnApply and Close
// do that before calling.
void RefFrameDlg::Apply() {
  ks::ComPtr<IKS_ReferenceFrame> relative = RelativeFrame();
  if (m_tab != 2 && relative) {
    // A field that holds no number keeps the frame's value.
    if (!m_name.empty()) CheckFrameCall(m_frame->put_UserID(ks::Bstr(m_name.c_str()).Get()));
    ks::ComPtr<IKS_Point> origin;
    // The current origin is fetched first so that a component without a typed number is written
    // back unchanged.
    CheckFrameCall(m_frame->GetOrigin(relative.Get(), origin.Put()));
    if (origin) {
      if (m_origin[0]) CheckFrameCall(origin->put_x(*m_origin[0] * m_unitScale));
      if (m_origin[1]) CheckFrameCall(origin->put_y(*m_origin[1] * m_unitScale));
      if (m_origin[2]) CheckFrameCall(origin->put_z(*m_origin[2] * m_unitScale));
      CheckFrameCall(m_frame->SetOrigin(origin.Get(), relative.Get()));
    }
    if (m_axis >= 1) {
      ks::ComPtr<IKS_Vector> vector = FrameAxisOf(m_frame.Get(), m_axis, relative.Get());
      if (vector) {
        if (m_axisValue[0]) CheckFrameCall(vector->put_x(*m_axisValue[0]));
        if (m_axisValue[1]) CheckFrameCall(vector->put_y(*m_axisValue[1]));
        if (m_axisValue[2]) CheckFrameCall(vector->put_z(*m_axisValue[2]));
        SetFrameAxis(m_frame.Get(), m_axis, vector.Get(), relative.Get());
      }
    }
  }
  if (m_tab == 2) ApplyRotation();
  ks::ComPtr<IKS_OrbisPrivate> inner;
  CheckFrameControl(m_control->QueryInterface(ks::IidOf<IKS_OrbisPrivate>(), inner.PutVoid()));
  CheckFrameControl(inner->UpdateRelativeMarkups());
  // The edited frame ends active. The "relative to" frame is not made active
  // first: only one frame is active, so the edited frame would take it back
  // at once, each change redrawing the scene.
  Activate(m_frame.Get());
  CheckFrameControl(m_control->Refresh());
}

void RefFrameDlg::ApplyRotation() {
  // Written as a negated comparison so that NaN is rejected along with tiny angles.
  if (!m_angle || !(std::fabs(*m_angle) > kSmallestAngle)) return;
  ks::ComPtr<IKS_Point> originObject;
  CheckFrameCall(m_frame->GetOrigin(nullptr, originObject.Put()));
  const Vec3 origin = FrameXyz(originObject.Get());
  std::array<Vec3, 3> axes{};
  // RotatedAxis needs unit vectors, hence the normalising.
  for (int axis = 0; axis < 3; ++axis)
    axes[static_cast<size_t>(axis)] = Normalized(FrameXyz(FrameAxisOf(m_frame.Get(), axis + 1, nullptr).Get()));
  const Vec3 turned = RotatedAxis(origin, axes, m_rotationAxis, *m_angle);
  // The 1-based counterpart of RotatedAxis's about % 3: about 1 changes axis 2, about 2 changes 3,
  // about 3 changes 1.
  const int changed = m_rotationAxis % 3 + 1;
  ks::ComPtr<IKS_Vector> vector = FrameAxisOf(m_frame.Get(), changed, nullptr);
  if (!vector) return;
  CheckFrameCall(vector->set(turned[0], turned[1], turned[2]));
  SetFrameAxis(m_frame.Get(), changed, vector.Get(), nullptr);
}

// The pick is stopped before reading, because stopping refills the fields. Afterwards the new
// values become the snapshot, so a later Cancel returns an existing frame to this point; a frame
// the dialog made is still removed.
void RefFrameDlg::OnApply(LPARAM) {
  if (m_worldFrame) return;
  StopPick();
  ReadControls();
  Apply();
  ShowValues();
  SaveOriginal();
  // Back to zero so that the next Apply on tab 2 doesn't turn the frame by the same angle again.
  SetQuiet(kAngle, u"0");
  m_dirty = false;
  UpdateControls();
}

void RefFrameDlg::OnFocus(LPARAM) {
  CheckFrameCall(m_frame->Focus());
  CheckFrameControl(m_control->Refresh());
}

void RefFrameDlg::OnValueChanged(LPARAM) {
  // EN_CHANGE also arrives for texts the dialog sets itself; those must neither stop a pick nor
  // set m_dirty.
  if (m_quiet) return;
  StopPick();
  m_dirty = true;
  UpdateControls();
}

// Choosing a method starts its pick at once.
void RefFrameDlg::OnMethodChanged(LPARAM) {
  StopPick();
  UpdateControls();
  // Comes after UpdateControls, which would release the button since no pick is running; StartPick
  // would take a released button as a request to stop.
  CheckDlgButton(m_hwnd, kPick, BST_CHECKED);
  StartPick();
}

// Only the view of the numbers changes: the fields are recomputed against the new frame, while the
// edited frame and m_dirty stay as they are.
void RefFrameDlg::OnRelativeFrameChanged(LPARAM) {
  StopPick();
  if (auto id = SelectedFrameData(GetDlgItem(m_hwnd, kRelativeTo))) m_relativeId = static_cast<LONG>(*id);
  ShowValues();
  UpdateControls();
}

// The clicked button of a group is the group's one checked button.
int RefFrameDlg::ChooseButton(const int (&buttons)[3], LPARAM clicked) {
  // The notification's LPARAM carries the button's window handle. The result is the 1-based
  // position in the group, or 0 for a button outside it.
  const int id = GetDlgCtrlID(reinterpret_cast<HWND>(clicked));
  for (int i = 0; i < 3; ++i)
    if (buttons[i] == id) {
      CheckOneOf(m_hwnd, buttons, id);
      return i + 1;
    }
  return 0;
}

void RefFrameDlg::OnAxisChosen(LPARAM clicked) {
  StopPick();
  if (const int axis = ChooseButton(kAxisButtons, clicked)) m_axis = axis;
  UpdateControls();
}

void RefFrameDlg::OnRotationAxisChosen(LPARAM clicked) {
  // Choosing an axis counts as an edit, so Apply becomes available without retyping the angle.
  m_dirty = true;
  StopPick();
  if (const int axis = ChooseButton(kRotationButtons, clicked)) m_rotationAxis = axis;
  UpdateControls();
}

void RefFrameDlg::OnTabChanged(LPARAM) {
  StopPick();
  UpdateControls();
}

void RefFrameDlg::OnNotify(HWND control, int code, LPARAM data) {
  try {
    // The base class dispatches to the registered handlers, so this one catch covers their failed
    // calls.
    VelDialog<RefFrameDlg>::OnNotify(control, code, data);
  } catch (const VelComError&) {
    // A call the control refused ends the handler; the dialog stays open.
  }
}

// Colours the fields by component. The background colour fills behind the characters and the brush
// fills the rest, so both are needed. The brush stays owned by the dialog, which deletes it in its
// destructor.
HBRUSH RefFrameDlg::OnCtlColorEdit(HDC dc, HWND control) {
  const int id = GetDlgCtrlID(control);
  for (size_t i = 0; i < 3; ++i) {
    const bool coloured = id == kOriginFields[i] || id == kAxisFields[i][0] || id == kAxisFields[i][1] ||
                          id == kAxisFields[i][2];
    if (coloured) {
      SetBkColor(dc, kFieldColours[i]);
      return m_brushes[i];
    }
  }
  return nullptr;
}

void RefFrameDlg::OnOK() {
  if (!IsOpen()) return;
  try {
    Close(true);
  } catch (const VelComError&) {
    // If keeping the edit fails, the window is still closed; the placement isn't saved in that
    // case.
    CloseWindow();
  }
}

void RefFrameDlg::OnCancel() {
  if (!IsOpen()) return;
  try {
    Close(false);
  } catch (const VelComError&) {
    CloseWindow();
  }
}

// Ends the edit, keeping or undoing it, then stores the placement while the window still exists
// and closes it.
void RefFrameDlg::Close(bool keep) {
  StopPick();
  if (keep) {
    if (!m_worldFrame) {
      ReadControls();
      Apply();
    }
  } else {
    if (m_newFrame) {
      LONG id = -1;
      // The id must be read before the reference is released; the test for id > 0 also keeps a
      // failed read (-1) and the world frame out of the removal.
      m_frame->get_id(&id);
      m_frame.Reset();
      if (id > 0 && m_frames) CheckFrameControl(m_frames->RemoveByID(id));
    } else {
      RestoreOriginal();
    }
    ks::ComPtr<IKS_ReferenceFrame> world;
    if (GetReferenceFrameById(m_control.Get(), 0, world.Put())) Activate(world.Get());
    // m_frame is empty if the dialog's own frame was just removed, which leaves the world frame
    // active. An existing frame is made active again, provided the control still has a frame with
    // its id.
    if (m_frame) {
      LONG id = -1;
      ks::ComPtr<IKS_ReferenceFrame> still;
      if (SUCCEEDED(m_frame->get_id(&id)) && GetReferenceFrameById(m_control.Get(), id, still.Put()))
        Activate(m_frame.Get());
    }
    CheckFrameControl(m_control->Refresh());
  }
  SaveDialogPlacement(*this, kPlacementPath);
  CloseWindow();
}

// Takes the window down without touching the frame, also after a failed Close. m_frame and
// m_control keep their references until the next SetUp.
void RefFrameDlg::CloseWindow() {
  // Cleared first, so IsOpen() is false during the teardown and OnPick, OnOK and OnCancel return
  // at once.
  m_controlsSetUp = false;
  m_picking = 0;
  m_mode = nullptr;
  RemoveAllControls();
  Unadvise();
  if (m_hwnd) DestroyWindow(m_hwnd);
  m_hwnd = nullptr;
  m_newFrame = false;
  SetFrameRunningMode(false);
}

}  // namespace ksui
