/*
 * Binds the view's manipulator to the first part and logs each movement it reports. A frame chosen
 * in the list or picked in the view is stored in m_frame and the page activated again; Reset looks
 * the frame up by that id, binds the manipulator and empties the log. Deactivate undoes the
 * binding, the event subscription and a pending pick.
 */
#include "ui/src/dialogs/transform/free_transform_page.h"

#include "platform/com/bstr.h"
#include "platform/ui/button_styles.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "ui/src/helpers/item_texts.h"

namespace ksui {

void FreeTransformPage::OnInitDialog() {
  FillFrames(kFrameList);
  m_frame = SelectedFrameId(GetDlgItem(m_hwnd, kFrameList)).value_or(0);
  SetQuietText(kLog, u"");
  AddControl(GetDlgItem(m_hwnd, kFrameList), CBN_SELCHANGE, &FreeTransformPage::OnFrameChanged);
  AddControl(GetDlgItem(m_hwnd, kPickFrame), BN_CLICKED, &FreeTransformPage::OnPickFrame);
}

ks::wstring FreeTransformPage::UnitName() const {
  LONG unit = 1;
  // A failed GetUnit may have written to unit, so 1 is assigned again.
  if (!m_owner.Viewer() || FAILED(m_owner.Viewer()->GetUnit(&unit))) unit = 1;
  WCHAR name[64] = {};
  GetUnitName(unit, name, 64);
  return name;
}

void FreeTransformPage::OnFrameChanged(LPARAM) {
  const std::optional<LONG> id = SelectedFrameId(GetDlgItem(m_hwnd, kFrameList));
  if (!id || *id == m_frame) return;
  m_frame = *id;
  Activate();
}

void FreeTransformPage::OnPickFrame(LPARAM) {
  if (m_owner.Viewer()) m_owner.Viewer()->PickingType(ks::Bstr(u"REFERENCEFRAME").Get());
  m_owner.SetPicking(true);
}

// Also a right click on a frame, with no pick armed, selects it.
void FreeTransformPage::OnFramePicked(LONG frameId) {
  if (!SelectFrameId(GetDlgItem(m_hwnd, kFrameList), frameId)) return;
  CheckDlgButton(m_hwnd, kPickFrame, BST_UNCHECKED);
  m_owner.SetPicking(false);
  // The button and the picking state are put back even when the frame is the current one; only the
  // reactivation is skipped.
  if (frameId == m_frame) return;
  m_frame = frameId;
  Activate();
}

void FreeTransformPage::OnPartTransformed(LONG, BSTR movement, float value) {
  const ks::wstring_view name = ks::BstrView(movement);
  ks::wstring line(name);
  line += u' ';
  line += transform_text::FormatLogValue(value);
  line += u' ';
  line += name.starts_with(u"Rot") ? ks::wstring(u"degree") : UnitName();
  // Room is kept for the line end: 253 characters plus \r\n make 255. A movement "RotX" of 12.5
  // gives "RotX 12.500 degree".
  if (line.size() > kLogLineLength - 2) line.resize(kLogLineLength - 2);
  line += u"\r\n";
  HWND log = GetDlgItem(m_hwnd, kLog);
  // A start of -1 drops the selection, so EM_REPLACESEL inserts at the caret and overwrites
  // nothing; FALSE keeps the line out of undo.
  SendMessageW(log, EM_SETSEL, static_cast<WPARAM>(-1), -1);
  SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.c_str()));
  m_owner.SetReset(true);
}

bool FreeTransformPage::Apply() {
  m_owner.SetApply(false);
  m_owner.SetReset(true);
  return true;
}

void FreeTransformPage::Reset() {
  const auto& parts = m_owner.Parts();
  if (parts.empty()) return;
  ks::ComPtr<IKS_ReferenceFrame> frame = FrameById(m_owner.Viewer(), m_frame);
  VARIANT_BOOL done = VARIANT_FALSE;
  parts.front()->Activate3DWidget(ks::Bstr(u"RotoTranslate").Get(), frame.Get(), &done);
  SetQuietText(kLog, u"");
  SetQuietText(kUnitLabel, UnitName().c_str());
}

// Runs alike for a mode change and for closing; SetPicking(false) also sets the viewer's picking
// type back to None.
void FreeTransformPage::Deactivate(bool) {
  const auto& parts = m_owner.Parts();
  if (!parts.empty()) {
    VARIANT_BOOL done = VARIANT_FALSE;
    parts.front()->Deactivate3DWidget(&done);
  }
  m_owner.UnadviseEvents();
  m_owner.SetPicking(false);
}

}  // namespace ksui
