// The error and progress banners, read as the window's pixels, and the
// message table they show.
#include <gtest/gtest.h>

#include "viewer2d/src/control/plv_messages.h"
#include "viewer2d/tests/plover_site.h"

namespace {

using plover_test::NearColour;

constexpr HRESULT kUrlError = static_cast<HRESULT>(0xC00B02E3);

// 0x80A02222 over the slate background 0x708090.
constexpr int kBandR = (0xA0 * 128 + 0x70 * 127) / 255, kBandG = (0x22 * 128 + 0x80 * 127) / 255,
              kBandB = (0x22 * 128 + 0x90 * 127) / 255;

class PlvBanner : public plover_test::SitedPlover {
 protected:
  // Pixels of the band's colour or brighter text ink in the row range,
  // right of the left ruler.
  int InkBetween(int top, int bottom) {
    int ink = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 30; x < 200; ++x) {
        const COLORREF c = Pixel(x, y);
        if (GetRValue(c) > 200 && GetGValue(c) > 200) ++ink;
      }
    return ink;
  }
};

TEST_F(PlvBanner, AReportShowsA55PixelBandAtTheBottomWithItsTopLineAndText) {
  Site();
  const int before = control_->Frames();
  control_->ReportError(kUrlError, u"Kestrane is unable to open the requested url.");
  // One redraw from hiding the bands, 17 while sliding, one at full height,
  // one when the slide ends.
  EXPECT_EQ(control_->Frames() - before, 1 + 17 + 1 + 1);
  const plover::PlvErrorBanner& banner = control_->ErrorBanner();
  EXPECT_TRUE(banner.Visible());
  EXPECT_EQ(banner.Height(), 50);
  EXPECT_TRUE(NearColour(Pixel(320, kHeight - 1), kBandR, kBandG, kBandB));
  EXPECT_TRUE(NearColour(Pixel(630, kHeight - 54), kBandR, kBandG, kBandB));
  // The top line (0xB0FFA0A0 over the band) and the page above it.
  const COLORREF line = Pixel(320, kHeight - 55);
  EXPECT_GT(GetRValue(line), 200);
  EXPECT_TRUE(NearColour(Pixel(320, kHeight - 56), 0x70, 0x80, 0x90, 0));
  // "Error Report" on the first line, the message on the second.
  EXPECT_GT(InkBetween(kHeight - 50, kHeight - 35), 20);
  EXPECT_GT(InkBetween(kHeight - 35, kHeight - 15), 20);
  EXPECT_EQ(InkBetween(kHeight - 120, kHeight - 56), 0);
}

TEST_F(PlvBanner, ASecondReportReplacesTheTextWithoutSlidingAgain) {
  Site();
  control_->ReportError(kUrlError, u"first");
  const int before = control_->Frames();
  control_->ReportMessage(plover::PlvMessage::kDrawingUncreatable);
  EXPECT_EQ(control_->Frames() - before, 1);
  EXPECT_EQ(control_->LastErrorCode(), static_cast<HRESULT>(0xC00B02E4));
  EXPECT_EQ(control_->LastErrorText(), u"Kestrane is unable to create the requested drawing");
}

TEST_F(PlvBanner, ClearSlidesOutAndForgetsTheReport) {
  Site();
  control_->ReportError(kUrlError, u"gone soon");
  const int before = control_->Frames();
  control_->ErrorBanner().Clear();
  EXPECT_EQ(control_->Frames() - before, 20 + 1 + 1);
  EXPECT_FALSE(control_->ErrorBanner().HasReport());
  EXPECT_FALSE(control_->ErrorBanner().Visible());
  EXPECT_TRUE(NearColour(Pixel(320, kHeight - 1), 0x70, 0x80, 0x90, 0));
  // Hiding keeps a report; clearing with none changes nothing.
  control_->ReportError(kUrlError, u"kept");
  control_->HideBanners();
  EXPECT_TRUE(control_->ErrorBanner().HasReport());
  EXPECT_FALSE(control_->ErrorBanner().Visible());
}

TEST_F(PlvBanner, ClearingTheDocumentRemovesTheReport) {
  Site();
  control_->ReportError(kUrlError, u"before the clear");
  ASSERT_EQ(control_->ClearDocument(), S_OK);
  EXPECT_FALSE(control_->ErrorBanner().HasReport());
  EXPECT_TRUE(NearColour(Pixel(320, kHeight - 1), 0x70, 0x80, 0x90, 0));
  LONG page = 0;
  control_->GetCurrentPageNumber(&page);
  EXPECT_EQ(page, -1);
}

TEST_F(PlvBanner, WhileAReportExistsTheProgressBandIsNotDrawn) {
  Site();
  control_->ReportError(kUrlError, u"report");
  plover::PlvProgressBanner& progress = control_->ProgressBanner();
  progress.title = u"Open Document";
  const int before = control_->Frames();
  progress.Show(true);  // hides the error band, keeps its report
  EXPECT_EQ(control_->Frames() - before, 20 + 1 + 1 + 13 + 1);  // the error band out, the progress band in
  EXPECT_TRUE(progress.Visible());
  EXPECT_TRUE(NearColour(Pixel(320, kHeight - 1), 0x70, 0x80, 0x90, 0));
  // Without the report the progress band shows: 0xB00022FF over slate.
  control_->ErrorBanner().Clear();
  control_->Refresh();
  const COLORREF band = Pixel(320, kHeight - 1);
  EXPECT_GT(GetBValue(band), 200);
  EXPECT_LT(GetRValue(band), 60);
}

TEST_F(PlvBanner, ProgressStepsInSinglePrecisionWithARefreshEach) {
  Site();
  plover::PlvProgressBanner& progress = control_->ProgressBanner();
  progress.SetProgress(0.2f);
  progress.Show(true);
  int before = control_->Frames();
  progress.SetProgress(0.4f);
  EXPECT_EQ(control_->Frames() - before, 6 + 1);  // 0.2 to just under 0.4, then 0.4 shown
  EXPECT_FLOAT_EQ(progress.Progress(), 0.4f);
  before = control_->Frames();
  progress.SetProgress(0.1f);  // not above: set at once
  EXPECT_EQ(control_->Frames() - before, 1);
  progress.stepText = u"Saving ...";
  progress.SetProgress(0.4f);
  EXPECT_EQ(progress.StepLine(), u"Saving ... (40.00%)");
  progress.Reset();
  EXPECT_FALSE(progress.Visible());
  EXPECT_EQ(progress.Progress(), 0.0f);
}

// A redraw that would paint the progress band exactly as the window shows
// it paints nothing; a changed band, drawing straight on the window or a
// paint the window asks for itself paint again.
TEST_F(PlvBanner, AnUnchangedProgressBandIsNotPaintedAgain) {
  Site();
  plover::PlvProgressBanner& progress = control_->ProgressBanner();
  progress.title = u"Loading: plan.3D";
  progress.stepText = u"Loading ...";
  progress.Show(true);
  const COLORREF band = Pixel(320, kHeight - 1);
  const int before = control_->Frames();
  control_->RedrawNow();
  control_->RedrawNow();
  EXPECT_EQ(control_->Frames() - before, 0);
  EXPECT_EQ(Pixel(320, kHeight - 1), band);
  progress.stepText = u"Next step";
  control_->RedrawNow();
  EXPECT_EQ(control_->Frames() - before, 1);
  ASSERT_NE(control_->GetGraphics(), nullptr);
  control_->RedrawNow();
  EXPECT_EQ(control_->Frames() - before, 2);
  InvalidateRect(control_->ControlWindow(), nullptr, FALSE);
  UpdateWindow(control_->ControlWindow());
  EXPECT_EQ(control_->Frames() - before, 3);
  EXPECT_EQ(Pixel(320, kHeight - 1), band);
}

TEST_F(PlvBanner, AResizeMovesTheBandToTheNewBottomEdge) {
  Site();
  control_->ReportError(kUrlError, u"follows the edge");
  ASSERT_EQ(site_->Move(RECT{0, 0, 640, 300}), S_OK);
  UpdateWindow(control_->ControlWindow());
  EXPECT_TRUE(NearColour(Pixel(320, 299), kBandR, kBandG, kBandB));
  EXPECT_TRUE(NearColour(Pixel(320, 240), 0x70, 0x80, 0x90, 0));
}

TEST(PlvBannerMessages, ArgumentsFillTheTextAsPlainTextAndTheTextIsBounded) {
  EXPECT_EQ(plover::PlvFormatMessage(plover::PlvMessage::kXmlSyntax, {u"12", u"bad %s %d %n"}),
            u"Error: XML Syntax Error in line [12]\nbad %s %d %n");
  EXPECT_EQ(plover::PlvFormatMessage(plover::PlvMessage::kImageNotInPackage, {u"img/", u"a.png"}),
            u"The img/a.png image cannot be found in the .3D.");
  EXPECT_EQ(plover::PlvFormatMessage(plover::PlvMessage::kDrawingSizeRequired),
            u"<ks:DRAWING ID=\"\"> dimensions W and H are required");
  const std::u16string longName(5000, u'x');
  EXPECT_EQ(plover::PlvFormatMessage(plover::PlvMessage::kDrawingTypeUnsupported, {longName}).size(), 4095u);
  EXPECT_EQ(plover::PlvMessageCode(plover::PlvMessage::kXmlParserMissing), static_cast<HRESULT>(0xC00B006E));
  EXPECT_EQ(plover::PlvMessageCode(plover::PlvMessage::kStorageXmlUnreadable), static_cast<HRESULT>(0xC00B02E2));
}

}  // namespace
