// The image-saving options dialog on its English template over the real
// 2D control's page: the printable area's pixels at 150 dpi, the linked
// fields as they are typed and left, the largest image, a page whose
// margins leave nothing to print, and the inches of every page unit.
#include "components/viewer2d/src/dialogs/ks_saving_image_option_dlg.h"

#include <gtest/gtest.h>

#include <functional>

#include "components/viewer2d/tests/viewer2d_fixture.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit_limit.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"

namespace {

using ks2dviewer::KS_SavingImageOptionDlg;
using ImageOptions = KS_SavingImageOptionDlg;

class ImageOptionsDialog : public viewer2d_test::Viewer2DTest {
 protected:
  void SetUp() override { HostControl(); }
  // The page in `unit` with the same margin on each side.
  void Page(long unit, float width, float height, float margin) {
    control->SetUnit(unit);
    control->put_PageWidth(width);
    control->put_PageHeight(height);
    control->put_LeftBorder(margin);
    control->put_RightBorder(margin);
    control->put_TopBorder(margin);
    control->put_BottomBorder(margin);
  }
  static ks::wstring Text(HWND dialog, int id) {
    WCHAR text[64] = {};
    GetDlgItemTextW(dialog, id, text, 64);
    return text;
  }
  // Width, height and resolution as the fields show them.
  static std::u16string Fields(HWND d) {
    return Text(d, ImageOptions::kWidthField) + u" x " + Text(d, ImageOptions::kHeightField) + u" @ " + Text(d, ImageOptions::kResolutionField);
  }
  // Types a text into a field: the field changes and says so.
  static void Type(HWND d, int id, const char16_t* text) {
    SetDlgItemTextW(d, id, text);
    SendMessageW(d, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
  }
  static void Leave(HWND d, int id) {
    SendMessageW(d, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
  }
  // Runs the dialog with `steps` on it, then OK; the dialog's result.
  int Run(ImageOptions& dialog, std::function<void(HWND)> steps) {
    ks::ui::ModalScript script;
    script.Inspect(std::move(steps)).Click(IDOK);
    return dialog.DoModal();
  }
};

TEST_F(ImageOptionsDialog, OpensOnThePrintableAreaAt150Dpi) {
  Page(1, 210, 297, 10);  // A4: 190 x 277 mm printable, 7.48 x 10.91 in
  ImageOptions dialog(&owner, parent);
  dialog.SetFileName(u"/data/plan.bmp");
  EXPECT_EQ(Run(dialog,
                [](HWND d) {
                  EXPECT_EQ(Fields(d), u"1122 x 1635 @ 150");
                  EXPECT_EQ(Text(d, ImageOptions::kFileNameLabel), u"/data/plan.bmp");
                  for (int id : {ImageOptions::kWidthField, ImageOptions::kHeightField, ImageOptions::kResolutionField})
                    EXPECT_EQ(SendMessageW(GetDlgItem(d, id), EM_GETLIMITTEXT, 0, 0), 10);
                  EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, ImageOptions::kNoAreaLine)));
                }),
            IDOK);
  EXPECT_EQ(dialog.Resolution(), 150.0f);
  EXPECT_EQ(dialog.PixelWidth(), 1122);
  Page(12, 8.5f, 11, 0.5f);  // inches: 7.5 x 10 printable
  ImageOptions letter(&owner, parent);
  Run(letter, [](HWND d) { EXPECT_EQ(Fields(d), u"1125 x 1500 @ 150"); });
}

TEST_F(ImageOptionsDialog, TypedValuesLinkTheFields) {
  Page(1, 210, 297, 10);
  const struct {
    int field;
    const char16_t* text;
    const char16_t* shown;
  } kCases[] = {
      {ImageOptions::kResolutionField, u"300", u"2244 x 3271 @ 300"},  // truncated, never rounded
      {ImageOptions::kWidthField, u"7", u"7 x 11 @ 1"},                // not above the printable inches: 8 pixels
      {ImageOptions::kHeightField, u"3270", u"2242 x 3270 @ 299"},
      {ImageOptions::kWidthField, u"0", u"0 x 1635 @ 150"},            // ignored
      {ImageOptions::kWidthField, u"-4", u"-4 x 1635 @ 150"},
      {ImageOptions::kResolutionField, u"many", u"1122 x 1635 @ many"},
      {ImageOptions::kResolutionField, u"9999999999", u"1122 x 1635 @ 9999999999"},  // past the largest image
      {ImageOptions::kWidthField, u"20001", u"20001 x 1635 @ 150"},
      {ImageOptions::kResolutionField, u"1833", u"13711 x 19989 @ 1833"},            // just inside
  };
  for (const auto& c : kCases) {
    ImageOptions dialog(&owner, parent);
    Run(dialog, [&](HWND d) {
      Type(d, c.field, c.text);
      EXPECT_EQ(Fields(d), c.shown) << ks::ToUtf8(c.text);
    });
  }
}

TEST_F(ImageOptionsDialog, LeavingAFieldRaisesOrRestoresIt) {
  Page(1, 210, 297, 10);
  const struct {
    int field;
    const char16_t* text;
    const char16_t* shown;
    float resolution;
  } kCases[] = {
      {ImageOptions::kWidthField, u"3", u"8 x 11 @ 1", 8 / 7.480315f},
      {ImageOptions::kHeightField, u"", u"7 x 11 @ 1", 11 / 10.905512f},
      {ImageOptions::kWidthField, u"50000", u"1122 x 1635 @ 149", 1122 / 7.480315f},  // the last accepted width
      {ImageOptions::kResolutionField, u"0", u"7 x 10 @ 1", 1},
      {ImageOptions::kResolutionField, u"5000", u"1122 x 1635 @ 150", 150},
  };
  for (const auto& c : kCases) {
    ImageOptions dialog(&owner, parent);
    Run(dialog, [&](HWND d) {
      Type(d, c.field, c.text);
      Leave(d, c.field);
      EXPECT_EQ(Fields(d), c.shown) << ks::ToUtf8(c.text);
    });
    EXPECT_FLOAT_EQ(dialog.Resolution(), c.resolution) << ks::ToUtf8(c.text);
  }
}

TEST_F(ImageOptionsDialog, MarginsThatLeaveNoAreaDisableTheFields) {
  Page(1, 210, 297, 105);
  ImageOptions dialog(&owner, parent);
  Run(dialog, [](HWND d) {
    for (int id : {ImageOptions::kWidthField, ImageOptions::kHeightField, ImageOptions::kResolutionField, IDOK})
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, id))) << id;
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, ImageOptions::kNoAreaLine)));
    Type(d, ImageOptions::kResolutionField, u"300");
    Leave(d, ImageOptions::kWidthField);
    SendMessageW(d, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(dialog.Resolution(), 150.0f);
}

TEST_F(ImageOptionsDialog, WithoutAControlTheErrorIsReported) {
  owner.control = nullptr;
  ImageOptions dialog(&owner, parent);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ASSERT_EQ(owner.reports.size(), 1u);
  EXPECT_EQ(owner.reports[0], "1110 hr " + std::to_string(static_cast<unsigned>(E_POINTER)));
}

TEST(ImageOptionsUnits, PageUnitsInInches) {
  const struct {
    long unit;
    float length;
    float inches;
  } kCases[] = {{1, 25.4f, 1},     {12, 3, 3},          {0, 254000, 1},  {2, 2.54f, 1}, {3, 0.0254f, 1},
                {4, 0.0000254f, 1}, {10, 1000000, 1},   {11, 1000, 1},   {13, 1, 12},   {14, 1, 63346.457f},
                {99, 7, 7}};
  for (const auto& c : kCases) EXPECT_FLOAT_EQ(ImageOptions::ToInches(c.length, c.unit), c.inches) << c.unit;
}

}  // namespace
