// The print options over the real 3D and 2D controls: what the dialogs
// show of the controls' print options, the rules between their fields, and
// what OK and Cancel write back.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal_script.h"
#include "ui/iksui_printing.h"
#include "ui/src/printing/print_options.h"
#include "ui/src/printing/print_preview.h"
#include "ui/tests/plover_fixture.h"
#include "ui/tests/ui_fixture.h"
#include "viewer2d/iks_plover_print_options.h"
#include "viewer3d/iks_orbis_print_options.h"

namespace {

LONGLONG WindowHandle(HWND window) { return static_cast<LONGLONG>(reinterpret_cast<intptr_t>(window)); }

std::string FieldText(HWND dialog, int id) {
  WCHAR text[256] = {};
  GetDlgItemTextW(dialog, id, text, 256);
  return ks::ToUtf8(text);
}

// What a user's typing leaves: the text, then the field's EN_CHANGE.
void TypeInto(HWND dialog, int id, const WCHAR* text) {
  SetDlgItemTextW(dialog, id, text);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void ChooseInList(HWND dialog, int id, int index) {
  SendMessageW(GetDlgItem(dialog, id), CB_SETCURSEL, index, 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

LRESULT ListSelection(HWND dialog, int id) { return SendMessageW(GetDlgItem(dialog, id), CB_GETCURSEL, 0, 0); }
bool IsEnabledItem(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

struct Options3D {
  int type = 0, dpi = 0, units = 0;
  float width = 0, height = 0;
  VARIANT_BOOL aspect = VARIANT_FALSE, fit = VARIANT_FALSE;
};

class KsuiPrintOptionsTest : public ksui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(orbis.Start());
    ks::ComPtr<IUnknown> unknown;
    ASSERT_EQ(orbis.control->GetPrintOptions(unknown.Put()), S_OK);
    ASSERT_TRUE(SUCCEEDED(unknown.As(std::addressof(options3d))));
    object = ks::MakeComObject<ksui::KsuiPrintOptions>();
    ASSERT_EQ(object->SetViewerControl(orbis.control.Get()), S_OK);
  }
  Options3D Read3D() {
    Options3D o;
    options3d->GetOptions(&o.type, &o.dpi, &o.width, &o.height, &o.aspect, &o.fit, &o.units);
    return o;
  }
  HRESULT Show() { return object->ShowDialog(WindowHandle(orbis.Window())); }
  VARIANT_BOOL Clicked() {
    VARIANT_BOOL clicked = VARIANT_FALSE;
    object->ClickedOK(&clicked);
    return clicked;
  }

  ksui_test::ControlHost orbis;
  ks::ComPtr<IKSOrbisPrintOptions> options3d;
  ks::ComPtr<ksui::KsuiPrintOptions> object;
};

// 96 dpi is no entry: 150's is shown and OK writes 150. A width of
// 215.9 mm shows as 8.50 inches; 11 typed is 279.4 mm, 279.40 in millimetres.
TEST_F(KsuiPrintOptionsTest, ShowsTheControlsOptionsInItsUnitAndOKWritesThemAll) {
  options3d->SetOptions(1, 96, 215.9f, 100.0f, VARIANT_FALSE, VARIANT_FALSE, 1);
  options3d->SetUserComment(VARIANT_FALSE, 0, 2);
  std::string widthShown, heightAfter, widthInMillimetres;
  LRESULT resolutionShown = -1;
  bool userListsEnabled = true, resolutionEnabled = false;
  ks::ui::ModalScript script;
  script.Inspect([&](HWND d) {
    resolutionShown = ListSelection(d, 2008);
    resolutionEnabled = IsEnabledItem(d, 2008);
    widthShown = FieldText(d, 2030);
    userListsEnabled = IsEnabledItem(d, 2026) || IsEnabledItem(d, 2028) || IsEnabledItem(d, 2025);
    TypeInto(d, 2030, u"11");
    heightAfter = FieldText(d, 2032);
    ChooseInList(d, 2035, 0);
    widthInMillimetres = FieldText(d, 2030);
    SendMessageW(GetDlgItem(d, 2016), CB_SETCURSEL, 1, 0);
  }).Click(IDOK);
  ASSERT_EQ(Show(), S_OK);
  EXPECT_EQ(resolutionShown, 1);
  EXPECT_TRUE(resolutionEnabled) << "raster";
  EXPECT_EQ(widthShown, "8.50");
  EXPECT_EQ(heightAfter, "3.94") << "without keep aspect the other field stays";
  EXPECT_EQ(widthInMillimetres, "279.40");
  EXPECT_FALSE(userListsEnabled) << "a hidden comment greys its lists and labels";
  const Options3D o = Read3D();
  EXPECT_EQ(o.dpi, 150);
  EXPECT_NEAR(o.width, 279.4f, 1e-3);
  EXPECT_NEAR(o.height, 100.08f, 1e-3) << "3.94 inches, shown as 100.08 mm, read back as shown";
  EXPECT_EQ(o.units, 0);
  EXPECT_EQ(o.aspect, VARIANT_FALSE);
  VARIANT_BOOL show = VARIANT_TRUE;
  int location = -1, justification = -1;
  options3d->GetUserComment(&show, &location, &justification);
  EXPECT_EQ(show, VARIANT_FALSE);
  EXPECT_EQ(justification, 2);
  options3d->GetDocnameComment(&show, &location, &justification);
  EXPECT_EQ(location, 1);
  EXPECT_EQ(Clicked(), VARIANT_TRUE);
}

// The view's proportions carry one size to the other; the typed field is
// not rewritten.
TEST_F(KsuiPrintOptionsTest, KeepAspectFollowsTheViewsProportions) {
  ULONG viewWidth = 0, viewHeight = 0;
  ASSERT_EQ(orbis.control->SceneGetWidthHeight(&viewWidth, &viewHeight), S_OK);
  ASSERT_GT(viewWidth, 0u);
  options3d->SetOptions(1, 300, 100.0f, 100.0f, VARIANT_TRUE, VARIANT_FALSE, 0);
  std::string heightFromWidth, widthTyped, widthFromHeight;
  ks::ui::ModalScript script;
  script.Inspect([&](HWND d) {
    TypeInto(d, 2030, u"200");
    heightFromWidth = FieldText(d, 2032);
    widthTyped = FieldText(d, 2030);
    TypeInto(d, 2032, u"300");
    widthFromHeight = FieldText(d, 2030);
  }).Click(IDOK);
  ASSERT_EQ(Show(), S_OK);
  char expectHeight[32], expectWidth[32];
  std::snprintf(expectHeight, sizeof expectHeight, "%.2f", 200.0 * viewHeight / viewWidth);
  std::snprintf(expectWidth, sizeof expectWidth, "%.2f", 300.0 * viewWidth / viewHeight);
  EXPECT_EQ(heightFromWidth, expectHeight);
  EXPECT_EQ(widthTyped, "200");
  EXPECT_EQ(widthFromHeight, expectWidth);
  EXPECT_NEAR(Read3D().height, 300.0f, 1e-3);
}

// Fit to page greys the size controls but keeps and writes their values; a
// size that is not a positive number keeps the last good one.
TEST_F(KsuiPrintOptionsTest, FitToPageGreysTheSizesAndBadSizesKeepTheirLastGoodValue) {
  options3d->SetOptions(0, 600, 120.0f, 80.0f, VARIANT_FALSE, VARIANT_FALSE, 0);
  bool sizesBefore = false, sizesAfter = true, resolution = true;
  ks::ui::ModalScript script;
  script.Inspect([&](HWND d) {
    sizesBefore = IsEnabledItem(d, 2030) && IsEnabledItem(d, 2033) && IsEnabledItem(d, 2035);
    resolution = IsEnabledItem(d, 2008);
    TypeInto(d, 2030, u"-5");
    TypeInto(d, 2032, u"abc");
  }).Click(2034).Inspect([&](HWND d) {
    sizesAfter = IsEnabledItem(d, 2030) || IsEnabledItem(d, 2032) || IsEnabledItem(d, 2033) || IsEnabledItem(d, 2035) || IsEnabledItem(d, 2029);
  }).Click(IDOK);
  ASSERT_EQ(Show(), S_OK);
  EXPECT_TRUE(sizesBefore);
  EXPECT_FALSE(resolution) << "vector";
  EXPECT_FALSE(sizesAfter);
  const Options3D o = Read3D();
  EXPECT_EQ(o.fit, VARIANT_TRUE);
  EXPECT_NEAR(o.width, 120.0f, 1e-3);
  EXPECT_NEAR(o.height, 80.0f, 1e-3);
  EXPECT_EQ(o.dpi, 600);
  EXPECT_EQ(o.type, 0);
}

TEST_F(KsuiPrintOptionsTest, CancelWritesNothingAndBadCallsShowNoDialog) {
  options3d->SetOptions(1, 300, 50.0f, 40.0f, VARIANT_TRUE, VARIANT_TRUE, 0);
  {
    ks::ui::ModalScript script;
    script.Click(IDOK);
    ASSERT_EQ(Show(), S_OK);
  }
  EXPECT_EQ(Clicked(), VARIANT_TRUE);
  EXPECT_EQ(object->ShowDialog(0), E_INVALIDARG);
  EXPECT_EQ(Clicked(), VARIANT_TRUE) << "a refused call keeps the last outcome";
  {
    ks::ui::ModalScript script;
    script.Inspect([](HWND d) { TypeInto(d, 2030, u"90"); }).Click(2001).Click(IDCANCEL);
    ASSERT_EQ(Show(), S_OK);
  }
  EXPECT_EQ(Clicked(), VARIANT_FALSE);
  EXPECT_NEAR(Read3D().width, 50.0f, 1e-3);
  EXPECT_EQ(object->ClickedOK(nullptr), E_POINTER);

  EXPECT_EQ(object->SetViewerControl(nullptr), E_INVALIDARG);
  ksui_test::NotAContext neither;
  EXPECT_EQ(object->SetViewerControl(&neither), S_OK);
  EXPECT_EQ(Show(), E_FAIL) << "an object that is neither control clears both";
  EXPECT_EQ(ks::MakeComObject<ksui::KsuiPrintOptions>()->ShowDialog(WindowHandle(orbis.Window())), E_FAIL);
}

class KsuiPrintOptions2DTest : public ksui_test::UiTest {};

TEST_F(KsuiPrintOptions2DTest, ShowsTheScaleAndFiveRowsAndOKWritesThemAll) {
  ksui_test::PloverHost plover;
  ASSERT_TRUE(plover.Start());
  ks::ComPtr<IUnknown> unknown;
  ASSERT_EQ(plover.control->GetPrintOptions(unknown.Put()), S_OK);
  ks::ComPtr<IKSPloverPrintOptions> options = unknown.As<IKSPloverPrintOptions>();
  ASSERT_TRUE(options);
  options->SetOptions(0, 1200, VARIANT_FALSE, VARIANT_FALSE, 1.5);
  auto object = ks::MakeComObject<ksui::KsuiPrintOptions>();
  ASSERT_EQ(object->SetViewerControl(plover.control.Get()), S_OK);
  std::string scale;
  LRESULT resolution = -1;
  bool scaleEnabled = false, scalingListsAfter = true, resolutionEnabled = true;
  ks::ui::ModalScript script;
  script.Inspect([&](HWND d) {
    scale = FieldText(d, 2006);
    resolution = ListSelection(d, 2008);
    resolutionEnabled = IsEnabledItem(d, 2008);
    scaleEnabled = IsEnabledItem(d, 2006);
    SetDlgItemTextW(d, 2006, u"0.5");
    SendMessageW(GetDlgItem(d, 2008), CB_SETCURSEL, 2, 0);
  }).Click(2001).Click(2003).Click(2029).Inspect([&](HWND d) {
    scalingListsAfter = IsEnabledItem(d, 2031) || IsEnabledItem(d, 2033);
  }).Click(IDOK);
  ASSERT_EQ(object->ShowDialog(WindowHandle(ksui_test::ProcessHostWindow())), S_OK);
  EXPECT_EQ(scale, "1.50");
  EXPECT_EQ(resolution, 8);
  EXPECT_FALSE(resolutionEnabled);
  EXPECT_TRUE(scaleEnabled);
  EXPECT_FALSE(scalingListsAfter);
  int type = -1, dpi = 0;
  VARIANT_BOOL blackAndWhite = VARIANT_FALSE, fit = VARIANT_FALSE;
  double written = 0;
  options->GetOptions(&type, &dpi, &blackAndWhite, &fit, &written);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(dpi, 300);
  EXPECT_EQ(blackAndWhite, VARIANT_TRUE);
  EXPECT_EQ(fit, VARIANT_FALSE);
  EXPECT_DOUBLE_EQ(written, 0.5);
  VARIANT_BOOL show = VARIANT_TRUE;
  int location = -1, justification = -1;
  options->GetScalingComment(&show, &location, &justification);
  EXPECT_EQ(show, VARIANT_FALSE);
  EXPECT_EQ(location, 1);
  EXPECT_EQ(justification, 2);
}

// The preview keeps the controls as the options do.
TEST_F(KsuiPrintOptions2DTest, ThePreviewKeepsTheControlsAndChecksItsArguments) {
  ksui_test::ControlHost orbis;
  ASSERT_TRUE(orbis.Start());
  auto preview = ks::MakeComObject<ksui::KsuiPrintPreview>();
  EXPECT_EQ(preview->ShowDialog(WindowHandle(orbis.Window())), E_FAIL);
  EXPECT_EQ(preview->SetViewerControl(nullptr), E_INVALIDARG);
  ASSERT_EQ(preview->SetViewerControl(orbis.control.Get()), S_OK);
  EXPECT_TRUE(preview->Controls().orbis);
  EXPECT_FALSE(preview->Controls().plover);
  EXPECT_EQ(preview->ShowDialog(0), E_INVALIDARG);
}

}  // namespace
