// TransformPage: what every page of the part transform dialog does (in this
// order: Apply, OnFramePicked, OnPartTransformed, Reset, Activate,
// Deactivate), and TransformPageDialog<T>, the modeless child dialog each
// page is: created in the dialog's page area, IDOK doing nothing, Escape
// running Reset, and the shared steps of activation and deactivation.
//
//   class MovePage final : public TransformPageDialog<MovePage> {
//     MovePage(PartTransformDlg& owner) : TransformPageDialog(owner, 287) {}
//     bool Apply() override;  ...
//   };
//
// The helpers below read and write the pages' numbers in the C locale
// ("%lf" to read; "%4.5lf" and "%4.3f" to write) whatever the user's locale,
// fill and read the frame lists, and show the warning of a field that holds
// no valid number (text 564) before giving it the focus.
#pragma once

#include <optional>

#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "ui/src/dialogs/transform/part_transform_dialog.h"
#include "platform/ui/window.h"
#include "ui/src/helpers/views_and_frames.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/ui/vel_dialog.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/iks_reference_frame.h"

namespace ksui {

class TransformPage {
 public:
  virtual ~TransformPage() = default;
  // Moves every part; false when the page's input does not allow it.
  virtual bool Apply() = 0;
  // A frame was picked (while a pick button is armed) or right-clicked.
  virtual void OnFramePicked(LONG frameId) = 0;
  // The control's manipulator moved a part.
  virtual void OnPartTransformed(LONG partId, BSTR movement, float value) = 0;
  // The page's controls back to their defaults.
  virtual void Reset() = 0;
  virtual bool Activate() = 0;
  virtual void Deactivate(bool closing) = 0;

  // The page's window, made in `pageArea` (false when it cannot be made).
  virtual bool CreateIn(HWND pageArea) = 0;
  virtual HWND Window() const = 0;
};

// The pages' number fields and frame lists.
namespace transform_text {

// The first number "%lf" reads from the text, in the C locale; none when it
// reads none.
std::optional<double> ParseNumber(ks::wstring_view text);
// "%4.5lf" in the C locale.
ks::wstring FormatStep(double value);
// "%4.3f" in the C locale.
ks::wstring FormatLogValue(double value);

}  // namespace transform_text

// The text of a dialog control.
ks::wstring ControlText(HWND dialog, int id);
// The number of a field within [low, high]: a signalling NaN and a number
// outside the range are invalid; an invalid field shows the warning (text
// 564) over `warningOwner` and takes the focus.
std::optional<double> ReadField(HWND page, int id, double low, double high, HWND warningOwner);
// The id of the frame list's selection (its item data); none without one.
std::optional<LONG> SelectedFrameId(HWND combo);
// The position of the entry whose item data is `frameId`, -1 for none.
LRESULT FrameIndex(HWND combo, LONG frameId);
// Selects the entry whose item data is `frameId`; false when none has it.
bool SelectFrameId(HWND combo, LONG frameId);
// The control's frame of that id, null when there is none.
ks::ComPtr<IKS_ReferenceFrame> FrameById(IOrbis* control, std::optional<LONG> id);

template <class T>
class TransformPageDialog : public VelDialog<T>, public TransformPage {
 public:
  TransformPageDialog(PartTransformDlg& owner, UINT templateId);

  bool CreateIn(HWND pageArea) override;
  HWND Window() const override { return this->m_hwnd; }
  // IDOK inside a page does nothing; Escape resets the page.
  void OnOK() override {}
  void OnCancel() override { Reset(); }

  // Reset, the Reset button off, the control's events connected.
  bool Activate() override;
  // The events disconnected, picking off; closing with the Reset flag clear
  // disables Reset.
  void Deactivate(bool closing) override;
  void OnFramePicked(LONG) override {}
  void OnPartTransformed(LONG, BSTR, float) override {}

  // The handlers' signature for the control map.
  void Announce(LPARAM = 0) { this->NotifyModelessActive(true); }

 protected:
  // The frame list and Preview button of the move, rotate and mirror pages.
  static constexpr int kPreview = 1000;
  static constexpr int kFrameList = 1001;

  // Calls `move(node)` on every part; a part that refuses keeps its place.
  template <class Move>
  void ForEachPart(Move&& move) const;
  // An input changed: Apply and Preview enabled (not for the page's own writes).
  void InputChanged(LPARAM = 0) {
    if (m_quiet) return;
    m_owner.SetApply(true);
    EnablePreview(true);
  }
  // After a page's Apply: Apply and Preview off, Reset on.
  void Applied() {
    m_owner.SetApply(false);
    EnablePreview(false);
    m_owner.SetReset(true);
  }
  void EnablePreview(bool on) const { EnableWindow(GetDlgItem(this->m_hwnd, kPreview), on ? TRUE : FALSE); }
  // The list filled with the control's frames in the scene, the active one selected.
  void FillFrames(int list) const;
  // The frame selected in a list of the page, null when none.
  ks::ComPtr<IKS_ReferenceFrame> SelectedFrame(int list) const {
    return FrameById(m_owner.Viewer(), SelectedFrameId(GetDlgItem(this->m_hwnd, list)));
  }
  // The number of a field, its warning shown over the dialog when invalid.
  std::optional<double> Field(int id, double low, double high) const {
    return ReadField(this->m_hwnd, id, low, high, m_owner.GetHwnd());
  }

  // Writes a control's text as the page's own, which changes no input.
  void SetQuietText(int id, const WCHAR* text) {
    m_quiet = true;
    SetWindowTextW(GetDlgItem(this->m_hwnd, id), text);
    m_quiet = false;
  }

  PartTransformDlg& m_owner;
  bool m_quiet = false;
};

template <class T>
TransformPageDialog<T>::TransformPageDialog(PartTransformDlg& owner, UINT templateId)
    : VelDialog<T>(UiResourceModule(), templateId, static_cast<HWND>(nullptr)), m_owner(owner) {}

template <class T>
bool TransformPageDialog<T>::CreateIn(HWND pageArea) {
  this->m_parentHwnd = pageArea;
  return this->CreateModeless();
}

template <class T>
bool TransformPageDialog<T>::Activate() {
  Reset();
  m_owner.SetReset(false);
  m_owner.AdviseEvents();
  return true;
}

template <class T>
void TransformPageDialog<T>::Deactivate(bool closing) {
  m_owner.UnadviseEvents();
  m_owner.SetPicking(false);
  if (closing && !m_owner.ResetFlag()) m_owner.DisableResetButton();
}

template <class T>
void TransformPageDialog<T>::FillFrames(int list) const {
  FillReferenceFrameCombo(m_owner.Viewer(), GetDlgItem(this->m_hwnd, list), -1, -1);
}

template <class T>
template <class Move>
void TransformPageDialog<T>::ForEachPart(Move&& move) const {
  for (const auto& node : m_owner.Parts()) move(*node.Get());
}

}  // namespace ksui
