// The page set-up dialog (template 152): paper size (45 standard sizes or a
// custom one), unit system, orientation, the four margins, the grid spacing
// and snapping. It edits its own fields only; the page-size command fills
// them from the 2D control and writes them back after OK.
//
//   KS_2DPageSetupDlg dialog(owner, parentWindow);
//   dialog.m_unitSystem = unit == 12 ? 0 : 1;
//   dialog.DetectPaper(pageWidth, pageHeight);
//   dialog.m_leftMargin = ...; dialog.m_gridSpacing = gridX; dialog.m_snapToGrid = snap;
//   if (dialog.DoModal() == IDOK) ... dialog.m_width, dialog.m_height, ...
//
// Numbers are read with "%lf" and written with "%g"; a text that does not
// parse keeps the value the field had, for a step too. The portrait and
// landscape pictures are bitmaps 337 and 338 of the module holding the
// component, their top-left colour transparent.
#pragma once

#include <memory>

#include "platform/gdiplus/bitmap.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_dialog.h"

namespace ks2dviewer {

class KS_2DViewerOwner;

class KS_2DPageSetupDlg : public VelDialog<KS_2DPageSetupDlg> {
 public:
  static constexpr UINT kTemplate = 152;
  enum Control : int {
    kPaperList = 1027, kWidthEdit = 1030, kHeightEdit = 1031, kTopEdit = 1037, kBottomEdit = 1038,
    kLeftEdit = 1035, kRightEdit = 1036, kPortrait = 1032, kLandscape = 1034, kWidthSpin = 1040,
    kHeightSpin = 1039, kTopSpin = 1047, kBottomSpin = 1048, kLeftSpin = 1044, kRightSpin = 1046,
    kUnitList = 1043, kPreview = 1045, kSnapBox = 1049, kGridEdit = 1041, kGridSpin = 1050,
    kFirstUnitLabel = 1054, kSecondUnitLabel = 1055,
  };
  static constexpr int kInches = 0;
  static constexpr int kMillimetres = 1;
  static constexpr int kPaperCount = 46;  // custom, then the 45 standard sizes
  static constexpr UINT kPortraitPicture = 337;
  static constexpr UINT kLandscapePicture = 338;

  struct Paper {
    UINT text;
    int unitSystem;
    double width;
    double height;
  };
  // Index 0 is the custom paper (no size).
  static const Paper kPapers[kPaperCount];

  KS_2DPageSetupDlg(KS_2DViewerOwner* owner, HWND parent);

  // The first standard paper of the dialog's unit system whose size is
  // within 1 % of (width, height), either way round (the direct match
  // first); the dialog takes its size. Without one the paper is custom and
  // the size the one given.
  void DetectPaper(double width, double height);
  // Inches as millimetres; millimetres as they are.
  double ToMillimetres(double value) const { return m_unitSystem == kInches ? value * 25.4 : value; }

  void OnInitDialog() override;
  void OnOK() override;
  void OnDrawItem(int id, DRAWITEMSTRUCT* item) override;

  void OnPaperChanged(LPARAM = 0);
  void OnUnitsChanged(LPARAM = 0);
  void OnPortrait(LPARAM = 0);
  void OnLandscape(LPARAM = 0);
  void OnSnapClicked(LPARAM = 0);
  void OnWidthStep(LPARAM data);
  void OnHeightStep(LPARAM data);
  void OnTopStep(LPARAM data);
  void OnBottomStep(LPARAM data);
  void OnLeftStep(LPARAM data);
  void OnRightStep(LPARAM data);
  void OnGridStep(LPARAM data);

  // A field's number, or `previous` when its text does not parse.
  double ReadNumber(int field, double previous) const;
  void WriteNumber(int field, double value);
  void ReadFields();
  // The field's value moved by a step of `delta` (5 mm or 0.05 in, from the
  // step below the value) and kept within the bounds; written and kept.
  void StepField(int field, double* value, int delta, double lower, double upper);

  int m_paperIndex = 1;
  double m_width = 0;
  double m_height = 0;
  int m_unitSystem = kInches;
  double m_leftMargin = 0.75;
  double m_rightMargin = 0.75;
  double m_topMargin = 0.75;
  double m_bottomMargin = 0.75;
  bool m_landscape = false;
  bool m_snapToGrid = false;
  double m_gridSpacing = 1.0;

 private:
  void FillControls();
  void ShowValues(bool unitsChanged);
  void UpdateUnitLabels();
  void ShowOrientation();
  void ApplyOrientationRule();
  void ShowMessage(UINT message, UINT title, UINT details, const WCHAR* first, const WCHAR* second);
  HWND Item(int id) const { return GetDlgItem(m_hwnd, id); }

  KS_2DViewerOwner* m_owner;
  std::unique_ptr<Gdiplus::Bitmap> m_portraitPicture;
  std::unique_ptr<Gdiplus::Bitmap> m_landscapePicture;
  Gdiplus::Bitmap* m_currentPicture = nullptr;
};

}  // namespace ks2dviewer
