// The calibration dialog over the real 2D control in a headless window:
// points picked by left clicks on a drawing, whose Pick events the test
// hands to the dialog as the component does; the factor read back from the
// drawing; the states' colours, modes, units, Apply and Cancel, and the
// inputs that must change nothing.
#include "components/viewer2d/src/dialogs/ks_2dcalibration_dlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "components/viewer2d/tests/viewer2d_fixture.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"

namespace {

using ks2dviewer::KS_2DCalibrationDlg;
using Calibration = KS_2DCalibrationDlg;

// Ties the hosted control, a drawing and the dialog together. The helpers work the dialog through
// window messages, as a user's input would, and read results back from its fields or from the
// drawing and the control.
class CalibrationDialog : public viewer2d_test::Viewer2DTest {
 protected:
  void SetUp() override {
    HostControl();
    drawing = ShowDrawing();
    sink = ks::MakeComObject<viewer2d_test::PickSink>();
    // Clicks made while the dialog is closed are dropped here, so a test may click before Start or
    // after OK without touching the dialog.
    sink->picked = [this] {
      if (dialog.IsActive()) dialog.OnPointPicked();
    };
    Listen(sink.Get());
  }
  void TearDown() override {
    // A test that ends early can leave the dialog open; cancelling closes it before the fixture's
    // members go away.
    if (dialog.IsActive()) dialog.OnCancel();
  }
  HWND D() const { return dialog.GetHwnd(); }
  std::u16string Text(int id) const {
    WCHAR text[256] = {};
    GetDlgItemTextW(D(), id, text, 256);
    return text;
  }
  float Number(int id) const { return std::strtof(ks::ToUtf8(Text(id)).c_str(), nullptr); }
  // The change notice is sent explicitly and synchronously, so the dialog has handled the new text
  // by the time Type returns.
  void Type(int id, const char16_t* text) {
    SetDlgItemTextW(D(), id, text);
    SendMessageW(D(), WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(GetDlgItem(D(), id)));
  }
  void Click(int id) {
    SendMessageW(D(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(D(), id)));
  }
  double DrawingFactor() const {
    double factor = 0;
    drawing->GetCalibrationFactor(&factor);
    return factor;
  }
  LONG MeasurementUnit() const {
    // Starts at -1, so a failed read does not pass for one of the units the tests expect.
    LONG unit = -1;
    control->GetMeasurementUnit(&unit);
    return unit;
  }
  // Starts the dialog and picks (x1, y1) and (x2, y2) by clicks on the drawing.
  void Measure(float x1, float y1, float x2, float y2) {
    dialog.Start(control.Get(), drawing.Get());
    ClickAt(x1, y1);
    ClickAt(x2, y2);
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(dialog.State(), 2);
  }
  // The background colour a field is painted with.
  COLORREF Background(int id, UINT message = WM_CTLCOLORSTATIC) {
    HDC dc = CreateCompatibleDC(nullptr);
    // A new device context has a white background, which could not be told from a field painted
    // white. The odd starting colour shows when the dialog sets none.
    SetBkColor(dc, RGB(1, 2, 3));
    SendMessageW(D(), message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(GetDlgItem(D(), id)));
    const COLORREF c = GetBkColor(dc);
    DeleteDC(dc);
    return c;
  }

  ks::ComPtr<IPlvDrawing> drawing;
  ks::ComPtr<viewer2d_test::PickSink> sink;
  Calibration dialog{&owner, parent};
};

// Walks through the states 0, 1 and 2 and checks at each which field is highlighted and what can
// be edited.
TEST_F(CalibrationDialog, TwoClicksAndAKnownDistanceCalibrateTheDrawing) {
  drawing->SetCalibrationFactor(1.5);
  dialog.Start(control.Get(), drawing.Get());
  EXPECT_TRUE(dialog.IsActive());
  EXPECT_EQ(Text(Calibration::kFactorEdit), u"1.500000");
  EXPECT_EQ(Text(Calibration::kPageUnitLabel), u"Millimeters");
  EXPECT_EQ(Text(Calibration::kFirstPointField), u"Click the first point on the drawing.");
  EXPECT_EQ(SendMessageW(GetDlgItem(D(), Calibration::kUnitList), CB_GETCOUNT, 0, 0), 10);
  EXPECT_EQ(SendMessageW(GetDlgItem(D(), Calibration::kUnitList), CB_GETCURSEL, 0, 0), 0) << "millimetres";
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(D(), Calibration::kUnitList)));
  EXPECT_EQ(Background(Calibration::kFirstPointField), Calibration::kHighlight);
  EXPECT_EQ(Background(Calibration::kSecondPointField), Calibration::kWhite);
  Type(Calibration::kKnownDistanceEdit, u"100");  // before both points: nothing
  EXPECT_EQ(Text(Calibration::kFactorEdit), u"1.500000");

  ClickAt(40, 40);
  EXPECT_EQ(dialog.State(), 1);
  // Just the start is compared, because the digits after the point depend on where the click
  // lands.
  EXPECT_EQ(Text(Calibration::kFirstPointField).substr(0, 4), u"[40.");
  EXPECT_EQ(Text(Calibration::kSecondPointField), u"Click the second point on the drawing.");
  EXPECT_EQ(Background(Calibration::kSecondPointField), Calibration::kHighlight);
  ClickAt(120, 40);
  EXPECT_EQ(dialog.State(), 2);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(D(), Calibration::kUnitList)));
  const float measured = Number(Calibration::kMeasuredField);
  EXPECT_NEAR(measured, 80, 1.5);
  // With a factor of 1.5 and about 80 measured, the known distance is filled in as about 120.
  EXPECT_NEAR(Number(Calibration::kKnownDistanceEdit), 1.5f * measured, 0.01);
  EXPECT_EQ(Background(Calibration::kKnownDistanceEdit, WM_CTLCOLOREDIT), Calibration::kHighlight);
  EXPECT_EQ(Background(Calibration::kFactorEdit, WM_CTLCOLOREDIT), Calibration::kHighlight);
  EXPECT_EQ(Background(Calibration::kFirstPointField), Calibration::kWhite);

  Type(Calibration::kKnownDistanceEdit, u"160");
  // Typing the known distance works the other way: 160 over about 80 gives a factor near 2. The
  // check divides by the number actually shown, so the tolerance of the click does not enter.
  EXPECT_NEAR(Number(Calibration::kFactorEdit), 160 / measured, 1e-4);
  Click(IDOK);
  EXPECT_FALSE(dialog.IsActive());
  EXPECT_EQ(D(), nullptr);
  EXPECT_NEAR(DrawingFactor(), 160 / measured, 1e-5) << "the drawing keeps the factor";
  EXPECT_TRUE(owner.reports.empty());
}

// Goes through a zero distance, text that is no number and an infinite factor, and ends with a
// good factor to show that the dialog still works after them.
TEST_F(CalibrationDialog, InputsThatMeanNothingChangeNothing) {
  Measure(40, 40, 40, 40);  // the same point twice
  EXPECT_EQ(Number(Calibration::kMeasuredField), 0.0f);
  EXPECT_EQ(Number(Calibration::kKnownDistanceEdit), 0.0f);
  Type(Calibration::kKnownDistanceEdit, u"25");
  EXPECT_EQ(Text(Calibration::kFactorEdit), u"1.000000") << "no division by a distance of 0";
  Type(Calibration::kFactorEdit, u"abc");
  EXPECT_EQ(dialog.Factor(), 1.0f);
  Type(Calibration::kFactorEdit, u"inf");
  // The refusal must leave the dialog open in state 2, and Apply with the same text must not reach
  // the drawing either.
  Click(IDOK);
  EXPECT_TRUE(dialog.IsActive()) << "an infinite factor is refused";
  EXPECT_EQ(dialog.State(), 2);
  Click(Calibration::kApplyButton);
  EXPECT_EQ(DrawingFactor(), 1.0);
  // A factor typed directly is accepted even though the measured distance is still 0.
  Type(Calibration::kFactorEdit, u"2");
  Click(IDOK);
  EXPECT_FALSE(dialog.IsActive());
  EXPECT_EQ(DrawingFactor(), 2.0);
}

TEST_F(CalibrationDialog, TheXDistanceKeepsItsSign) {
  dialog.Start(control.Get(), drawing.Get());
  Click(Calibration::kXMode);
  EXPECT_EQ(dialog.Mode(), 1);
  EXPECT_EQ(IsDlgButtonChecked(D(), Calibration::kStraightMode), BST_UNCHECKED);
  // From x 120 to x 40 the signed distance is 40 - 120 = -80; the straight distance would be about
  // 82.5 and positive. A known distance of 50 then gives 50 / -80 = -0.625.
  ClickAt(120, 40);
  ClickAt(40, 60);
  const float measured = Number(Calibration::kMeasuredField);
  EXPECT_NEAR(measured, -80, 1.5);
  Type(Calibration::kKnownDistanceEdit, u"50");
  EXPECT_LT(dialog.Factor(), 0) << "a negative factor of the X mode stays";
  // The same two points are measured again without new clicks: 60 - 40 = 20. The factor keeps its
  // negative sign, as the drawing shows after OK.
  Click(Calibration::kYMode);
  EXPECT_NEAR(Number(Calibration::kMeasuredField), 20, 1.5);
  Click(IDOK);
  EXPECT_LT(DrawingFactor(), 0);
  // The same dialog object is started again, which shows that the mode and state of the last run
  // do not carry over.
  dialog.Start(control.Get(), drawing.Get());
  EXPECT_EQ(dialog.Mode(), 0) << "every start measures straight distances";
  EXPECT_EQ(IsDlgButtonChecked(D(), Calibration::kStraightMode), BST_CHECKED);
  EXPECT_EQ(dialog.State(), 0);
}

TEST_F(CalibrationDialog, TheUnitChangesTheNumberNotTheFactor) {
  Measure(40, 40, 120, 40);
  const float measured = Number(Calibration::kMeasuredField);
  // With about 80 measured, 25.4 gives a factor of about 0.3175.
  Type(Calibration::kKnownDistanceEdit, u"25.4");
  const float factor = dialog.Factor();
  // CB_SETCURSEL sends no notification of its own, so the selection change is sent after it.
  SendMessageW(GetDlgItem(D(), Calibration::kUnitList), CB_SETCURSEL, 1, 0);
  SendMessageW(D(), WM_COMMAND, MAKEWPARAM(Calibration::kUnitList, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(D(), Calibration::kUnitList)));
  EXPECT_EQ(MeasurementUnit(), 12);
  // The known distance is converted, 25.4 becoming 1 in the new unit, while the factor must stay
  // exactly equal and not be worked out again from the rounded text.
  EXPECT_EQ(Text(Calibration::kKnownDistanceEdit), u"1.000000");
  EXPECT_EQ(dialog.Factor(), factor);
  EXPECT_NEAR(factor, 25.4f / measured, 1e-5);
}

TEST_F(CalibrationDialog, CancelRestoresTheFactorAndTheUnitAlsoAfterApply) {
  // Set before Measure, because Start is where the dialog takes the values that Cancel must bring
  // back.
  control->SetMeasurementUnit(2);
  drawing->SetCalibrationFactor(0.5);
  Measure(40, 40, 120, 40);
  SendMessageW(GetDlgItem(D(), Calibration::kUnitList), CB_SETCURSEL, 1, 0);
  SendMessageW(D(), WM_COMMAND, MAKEWPARAM(Calibration::kUnitList, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(D(), Calibration::kUnitList)));
  Type(Calibration::kFactorEdit, u"3");
  Click(Calibration::kApplyButton);
  EXPECT_EQ(DrawingFactor(), 3.0);
  EXPECT_EQ(MeasurementUnit(), 2) << "Apply puts the unit of the start back";
  // Clicking the first point's field picks that point alone. The second stays at x 120, so the new
  // click at x 60 gives 120 - 60 = 60 and goes straight back to state 2.
  Click(Calibration::kFirstPointField);  // pick the first point again
  EXPECT_EQ(dialog.State(), 4);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(D(), Calibration::kUnitList)));
  EXPECT_EQ(Background(Calibration::kFirstPointField), Calibration::kHighlight);
  ClickAt(60, 40);
  EXPECT_EQ(dialog.State(), 2);
  EXPECT_NEAR(Number(Calibration::kMeasuredField), 60, 1.5);
  // Cancel returns to the 0.5 of the start and not to the 3 that Apply had already written to the
  // drawing.
  Click(IDCANCEL);
  EXPECT_FALSE(dialog.IsActive());
  EXPECT_EQ(DrawingFactor(), 0.5);
  EXPECT_EQ(MeasurementUnit(), 2);
}

}  // namespace
