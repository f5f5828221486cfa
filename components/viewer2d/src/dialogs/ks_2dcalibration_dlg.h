// The calibration dialog (template 641, modeless): the user picks two points
// on one drawing of the 2D control, tells the real distance between them (or
// types the factor), and the drawing keeps the factor, real length over
// drawing length, both in millimetres.
//
//   KS_2DCalibrationDlg calibration(owner, componentWindow);   // once, with the component
//   calibration.Start(plover, drawing);                        // the calibrate command
//   if (calibration.IsActive()) calibration.OnPointPicked();   // each Pick event of the control
//
// States: 0 waiting for the first point, 1 for the second, 2 both known
// (the known distance and the factor editable), 3 texts being written
// (inside 2), 4 and 5 picking the first or second point again. OK and
// Cancel close the window; the object is used again by the next Start.
//
// A known distance typed while the measured distance is 0, a text that does
// not parse and a factor that is not finite change nothing in the drawing:
// the handlers leave the factor as it was, and Apply and OK refuse a factor
// that is not finite (the dialog stays in state 2). A failed call of the
// control inside a handler is reported through the owner (text 1111).
#pragma once

#include "platform/com/comptr.h"
#include "platform/gdi/handles.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_dialog.h"

struct IPlover;
struct IPlvDrawing;

namespace ks2dviewer {

class KS_2DViewerOwner;

class KS_2DCalibrationDlg : public VelDialog<KS_2DCalibrationDlg> {
 public:
  static constexpr UINT kTemplate = 641;
  enum Control : int {
    kKnownDistanceEdit = 1060, kPageUnitLabel = 1061, kMeasuredField = 1058, kFactorEdit = 1057,
    kApplyButton = 1056, kUnitList = 1072, kFirstPointField = 1065, kSecondPointField = 1066,
    kStraightMode = 1069, kXMode = 1070, kYMode = 1071,
  };
  static constexpr COLORREF kHighlight = 0x0064FAFA;
  static constexpr COLORREF kWhite = 0x00FFFFFF;
  static constexpr UINT kFirstPointPrompt = 646;
  static constexpr UINT kSecondPointPrompt = 647;
  static constexpr UINT kCalibrationFailedText = 1111;
  static constexpr int kUnitCount = 10;
  struct Unit {
    UINT text;
    long id;
  };
  // The unit list in its order: texts and the control's unit ids.
  static const Unit kUnits[kUnitCount];

  KS_2DCalibrationDlg(KS_2DViewerOwner* owner, HWND parent);
  ~KS_2DCalibrationDlg() override;

  // Opens the dialog on `drawing` (only while it is not active) in state 0
  // and the straight-distance mode, and starts picking points. A failed
  // call of the control raises VelComError (the window is closed again).
  void Start(IPlover* control, IPlvDrawing* drawing);
  // The control's last picked point, by state.
  void OnPointPicked();
  bool IsActive() const { return m_active; }
  int State() const { return m_state; }
  int Mode() const { return m_mode; }
  float Factor() const { return m_factor; }

  void OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  HBRUSH OnCtlColorEdit(HDC dc, HWND control) override { return ColourOf(dc, control); }
  HBRUSH OnCtlColorStatic(HDC dc, HWND control) override { return ColourOf(dc, control); }

  void OnRealDistanceChanged(LPARAM = 0);
  void OnFactorChanged(LPARAM = 0);
  void RepickFirstPoint(LPARAM = 0);
  void RepickSecondPoint(LPARAM = 0);
  void OnApply(LPARAM = 0);
  void OnModeChanged(LPARAM clicked);
  void OnUnitChanged(LPARAM = 0);
  // Stores the factor in the drawing (state 2 only); false when it is refused.
  bool Apply();

 private:
  void ComputeDistance();
  void UpdateTexts(bool factor, bool distance);
  void ShowPoint(int field, float x, float y);
  void ShowText(int field, UINT text);
  void SetPicking(bool on);
  void RenderLine(bool show);
  void CloseWindow();
  // Runs a handler's calls of the control; a failure is reported, not raised.
  template <class Work>
  void Guarded(Work work);
  HBRUSH ColourOf(HDC dc, HWND control) const;
  HWND Item(int id) const { return GetDlgItem(m_hwnd, id); }

  HBRUSH m_highlightBrush;
  HBRUSH m_whiteBrush;
  int m_state = 0;
  int m_mode = 0;
  ks::ComPtr<IPlover> m_control;
  float m_firstX = 0, m_firstY = 0;
  float m_secondX = 0, m_secondY = 0;
  float m_measured = 0;
  float m_real = 0;
  float m_factor = 0;
  float m_pageUnitMultiplier = 1;
  float m_measurementUnitMultiplier = 1;
  float m_initialFactor = 0;
  long m_initialUnit = 0;
  ks::ComPtr<IPlvDrawing> m_drawing;
  KS_2DViewerOwner* m_owner;
  bool m_active = false;
};

}  // namespace ks2dviewer
