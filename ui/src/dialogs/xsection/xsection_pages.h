// The three pages of the cross-section dialog, modeless child dialogs in
// its page area: Movement (template 170: a step along the normal, back and
// forward), Position (146: the plane's point, typed or picked as a point or
// a frame's origin) and Orientation (147: its normal, typed or picked from
// two points, a straight edge or a frame's axis).
//
//   XSectionPositionPage page(dialog, control);
//   page.CreateIn(pageArea);    // OnInit runs: fields limited, list filled, units
//   page.Refresh();             // the control's point in the fields
//   page.Apply();               // the fields to the control (only once filled)
//
// Numbers are read with "%lf" (a field that holds none reads as 0) and
// written with "%.*lf" at precision 10, in the C locale.
#pragma once

#include <array>
#include <optional>

#include "platform/com/comptr.h"
#include "platform/ui/window.h"
#include "ui/src/pickers/pick_modes.h"
#include "utility/ui/vel_dialog.h"
#include "viewer3d/iorbis.h"

namespace ksui {

class XSectionDlg;

// "%lf" of a field's text (at most 259 characters) in the C locale; 0 when
// it holds no number.
double ReadFieldDouble(HWND field);
// "%.*lf" (fixed) or "%.*lg" in the C locale, at most 255 characters.
void WriteFieldDouble(HWND field, double value, int precision, bool fixed);
// The unit's scale and name of the control (1.0 and "" without one).
double ControlUnitScale(IOrbis* control);

class XSectionPage : public VelDialog<XSectionPage> {
 public:
  XSectionPage(XSectionDlg& dialog, IOrbis* control, UINT templateId);

  bool CreateIn(HWND pageArea);
  virtual void OnInit() = 0;
  virtual void Refresh() {}
  virtual void Apply() {}
  // The page's pick check button; null for none.
  virtual HWND GetPickButton() const { return nullptr; }
  // The mode of the selected list entry, null for none.
  virtual PickMode* SelectedPickMode() { return nullptr; }
  // Whether the fields have held the control's values since the window
  // opened (a page never filled is not applied).
  bool Filled() const { return m_filled; }
  void MarkFilled() { m_filled = true; }

  // IDOK and Escape inside a page belong to the dialog.
  void OnOK() override;
  void OnCancel() override;
  // A handler's refused call ends that handler, never the window procedure.
  void OnNotify(HWND control, int code, LPARAM data) override;

  HWND Window() const { return m_hwnd; }
  double UnitScale() const { return m_unitScale; }

  // The control map's handlers: a field typed into, the pick list's
  // selection changed, the pick button clicked.
  void FieldChanged(LPARAM = 0);
  void ListChanged(LPARAM = 0);
  void PickClicked(LPARAM = 0);

 protected:
  void LimitField(int id);
  void WriteUnitName(int id);

  XSectionDlg& m_dialog;
  ks::ComPtr<IOrbis> m_control;
  double m_unitScale = 1.0;
  bool m_filled = false;
};

class XSectionMovementPage final : public XSectionPage {
 public:
  static constexpr UINT kTemplate = 170;
  static constexpr int kStep = 1094, kUnit = 1095, kBack = 1096, kForward = 1097;
  XSectionMovementPage(XSectionDlg& dialog, IOrbis* control) : XSectionPage(dialog, control, kTemplate) {}
  void OnInit() override;
  // p -/+ step x unit scale x n; then Refresh and the length.
  void Step(bool forward);

 private:
  void OnBack(LPARAM) { Step(false); }
  void OnForward(LPARAM) { Step(true); }
  void OnStepChanged(LPARAM);
  using Handler = void (XSectionPage::*)(LPARAM);
};

class XSectionPositionPage final : public XSectionPage {
 public:
  static constexpr UINT kTemplate = 146;
  static constexpr int kFields[3] = {1052, 1053, 1054};
  static constexpr int kUnits[3] = {1070, 1071, 1072};
  static constexpr int kList = 1068, kPick = 1000;
  XSectionPositionPage(XSectionDlg& dialog, IOrbis* control);
  void OnInit() override;
  void Refresh() override;
  void Apply() override;
  HWND GetPickButton() const override { return GetDlgItem(m_hwnd, kPick); }
  PickMode* SelectedPickMode() override;
  // The plane's point when the dialog opened.
  std::array<double, 3> m_atOpen{};

 private:
  XSectionPointPick m_pointPick;
  XSectionFrameOriginPick m_framePick;
};

class XSectionOrientationPage final : public XSectionPage {
 public:
  static constexpr UINT kTemplate = 147;
  static constexpr int kFields[3] = {1055, 1062, 1064};
  static constexpr int kList = 1069, kPick = 1001;
  XSectionOrientationPage(XSectionDlg& dialog, IOrbis* control);
  void OnInit() override;
  void Refresh() override;
  void Apply() override;
  HWND GetPickButton() const override { return GetDlgItem(m_hwnd, kPick); }
  PickMode* SelectedPickMode() override;
  // The plane's normal when the dialog opened.
  std::array<double, 3> m_atOpen{};

 private:
  XSectionTwoPointPick m_twoPointPick;
  XSectionEdgePick m_edgePick;
  XSectionFrameAxisPick m_axisPick;
};

}  // namespace ksui
