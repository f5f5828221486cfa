/*
 * Moves the dialog's parts along a vector typed into three fields or stepped with the up-down
 * controls. Both Apply and Preview read the fields through ReadVector, which also refreshes
 * m_stored, the values a step starts from, and hand the vector to Translate. Field values are in
 * the viewer's unit; only Translate scales them.
 */
#include "ui/src/dialogs/transform/move_page.h"

#include "platform/base/wintime.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit_limit.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/up_down.h"
#include "platform/ui/window.h"
#include "ui/src/helpers/item_texts.h"

namespace ksui {

namespace {

constexpr double kMoveLimit = 1e18;
// UDM_SETRANGE's lParam: upper 16959, lower -16959.
constexpr LPARAM kSpinRange = static_cast<LPARAM>(0xBDC1423F);
constexpr size_t kStepTextLength = 47;

}  // namespace

void MovePage::OnInitDialog() {
  for (int axis = 0; axis < 3; ++axis) {
    HWND field = GetDlgItem(m_hwnd, kFields[axis]);
    SendMessageW(field, EM_LIMITTEXT, kFieldLength, 0);
    SetQuietText(kFields[axis], u"0");
    HWND spin = GetDlgItem(m_hwnd, kSpins[axis]);
    SendMessageW(spin, UDM_SETRANGE, 0, kSpinRange);
    AddControl(spin, static_cast<int>(UDN_DELTAPOS), &MovePage::OnStep);
    AddControl(field, EN_SETFOCUS, &MovePage::Announce);
    AddControl(field, EN_KILLFOCUS, &MovePage::Announce);
  }
  // The change handlers are attached after the loop has written the initial zeros, so that text
  // does not reach them.
  AddControl(GetDlgItem(m_hwnd, kFields[0]), EN_CHANGE, &MovePage::OnFirstFieldChanged);
  AddControl(GetDlgItem(m_hwnd, kFields[1]), EN_CHANGE, &MovePage::InputChanged);
  AddControl(GetDlgItem(m_hwnd, kFields[2]), EN_CHANGE, &MovePage::InputChanged);
  AddControl(GetDlgItem(m_hwnd, kFrameList), CBN_SELCHANGE, &MovePage::InputChanged);
  AddControl(GetDlgItem(m_hwnd, kPreview), BN_CLICKED, &MovePage::OnPreview);
  FillFrames(kFrameList);
}

void MovePage::OnFirstFieldChanged(LPARAM) {
  InputChanged();
  Announce();
}

// Each valid field becomes its axis's stored value, up to the first invalid one.
bool MovePage::ReadVector(double vector[3]) {
  for (int axis = 0; axis < 3; ++axis) {
    const std::optional<double> value = Field(kFields[axis], -kMoveLimit, kMoveLimit);
    // With 5, abc and 7 in the fields, x is stored as 5 while y and z keep their old values, and
    // vector is filled only up to x; callers may use it only on true.
    if (!value) return false;
    vector[axis] = m_stored[axis] = *value;
  }
  return true;
}

// A step that finds the fields invalid still steps the value its axis held
// last (the warning has been shown).
void MovePage::OnStep(LPARAM data) {
  const auto* step = reinterpret_cast<const NMUPDOWN*>(data);
  if (!step) return;
  int axis = 0;
  while (axis < 3 && GetDlgItem(m_hwnd, kSpins[axis]) != step->hdr.hwndFrom) ++axis;
  if (axis == 3) return;
  double vector[3];
  // Called for its update of m_stored alone, so the result is ignored.
  ReadVector(vector);
  // Only the sign of iDelta counts, as its size can grow while the arrow is held: 2.5 with a delta
  // of 5 becomes 3.5.
  m_stored[axis] += step->iDelta >= 0 ? 1 : -1;
  ks::wstring text = transform_text::FormatStep(m_stored[axis]);
  if (text.size() > kStepTextLength) text.resize(kStepTextLength);
  SetWindowTextW(GetDlgItem(m_hwnd, kFields[axis]), text.c_str());
}

void MovePage::Translate(double x, double y, double z) const {
  const double scale = m_owner.UnitScale();
  ks::ComPtr<IKS_ReferenceFrame> frame = SelectedFrame(kFrameList);
  // With a scale of 10, x = 2 moves a part by 20 along the frame's x.
  ForEachPart([&](IKS_Node& node) { node.RelTranslate(x * scale, y * scale, z * scale, frame.Get()); });
}

bool MovePage::Apply() {
  double v[3];
  if (!ReadVector(v) || (v[0] == 0 && v[1] == 0 && v[2] == 0)) return false;
  Translate(v[0], v[1], v[2]);
  Applied();
  return true;
}

void MovePage::OnPreview(LPARAM) {
  double v[3];
  if (!ReadVector(v)) return;
  Translate(v[0], v[1], v[2]);
  Sleep(kPreviewMilliseconds);
  // Relative moves add up, so the negated vector takes the parts back.
  Translate(-v[0], -v[1], -v[2]);
}

void MovePage::Reset() {
  LONG unit = 1;
  if (!m_owner.Viewer() || FAILED(m_owner.Viewer()->GetUnit(&unit))) unit = 1;
  WCHAR unitName[64] = {};
  GetUnitName(unit, unitName, 64);
  for (int axis = 0; axis < 3; ++axis) {
    SetQuietText(kFields[axis], u"0");
    SetQuietText(kUnitLabels[axis], unitName);
    m_stored[axis] = 0;
  }
  EnablePreview(false);
}

bool MovePage::Activate() {
  TransformPageDialog::Activate();
  Announce();
  return true;
}

}  // namespace ksui
