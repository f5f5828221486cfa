// The font dialog: the start taken from the caller's logical font, the
// choice written back (face, style, size in tenths and pixels, effects,
// colour), a face no family has kept, the effects left out without
// CF_EFFECTS, and the failures that change nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/window.h"

namespace font_dialog_test {

std::u16string TextOf(HWND dialog, int id) {
  WCHAR text[64] = {};
  GetDlgItemTextW(dialog, id, text, 64);
  return text;
}

// Gives CB_ERR (-1) when nothing is selected.
LRESULT Selected(HWND dialog, int id) { return SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0); }

std::u16string SelectedText(HWND dialog, int id) {
  WCHAR text[64] = {};
  // CB_GETLBTEXT is told no buffer size, so the items read here must be shorter than 64
  // characters.
  SendDlgItemMessageW(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(Selected(dialog, id)), reinterpret_cast<LPARAM>(text));
  return text;
}

// A request ready to pass to ChooseFontW, which each test then alters. Its cf points at its own
// lf, so a copy of a run would still read and write the font of the original.
struct FontDialogRun {
  LOGFONTW lf{};
  CHOOSEFONTW cf{};
  // A negative height is the character height in pixels, without the internal leading.
  explicit FontDialogRun(const char16_t* face = u"DejaVu Sans", LONG height = -16) {
    lf.lfHeight = height;
    lf.lfWeight = FW_BOLD;
    lf.lfUnderline = 1;
    lf.lfCharSet = 1;
    std::u16string name(face);
    // The copy writes no terminator; the zeroed lf supplies it, provided the name is shorter than
    // LF_FACESIZE.
    name.copy(lf.lfFaceName, name.size());
    cf.lStructSize = sizeof cf;
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
    cf.nFontType = SCREEN_FONTTYPE;
    cf.rgbColors = RGB(255, 0, 0);
  }
};

TEST(FontDialog, StartsAtTheLogicalFontAndWritesTheChoiceBack) {
  FontDialogRun run;
  ks::ui::ModalScript script;
  std::u16string face, style, size, colour;
  // Both start as the opposite of what is expected, so a step that never ran would fail the
  // checks.
  bool underline = false, strikeOut = true;
  script
      .Inspect([&](HWND d) {
        // The starting values are read before anything below changes them.
        face = SelectedText(d, kFontFaceList);
        style = SelectedText(d, kFontStyleList);
        size = TextOf(d, kFontSizeEdit);
        colour = SelectedText(d, kFontColorList);
        underline = IsDlgButtonChecked(d, kFontUnderlineCheck) == BST_CHECKED;
        strikeOut = IsDlgButtonChecked(d, kFontStrikeOutCheck) == BST_CHECKED;
        SendDlgItemMessageW(d, kFontStyleList, CB_SETCURSEL, 1, 0);  // italic
        SetDlgItemTextW(d, kFontSizeEdit, u"10.5");
        CheckDlgButton(d, kFontUnderlineCheck, BST_UNCHECKED);
        CheckDlgButton(d, kFontStrikeOutCheck, BST_CHECKED);
        // The -1 starts the search at the first item. Looking the colour up by its text keeps the
        // test independent of its place in the list.
        const LRESULT blue = SendDlgItemMessageW(d, kFontColorList, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                 reinterpret_cast<LPARAM>(u"Blue"));
        SendDlgItemMessageW(d, kFontColorList, CB_SETCURSEL, static_cast<WPARAM>(blue), 0);
      })
      .Click(IDOK);
  // The steps run only inside this call, so the captured values mean nothing before it returns.
  ASSERT_TRUE(ChooseFontW(&run.cf));
  EXPECT_EQ(face, u"DejaVu Sans");
  EXPECT_EQ(style, u"Bold");
  EXPECT_EQ(size, u"12");  // 16 pixels at 96 per inch
  EXPECT_EQ(colour, u"Red");
  EXPECT_TRUE(underline);
  EXPECT_FALSE(strikeOut);
  // The size is given in tenths of a point, 10.5 * 10 = 105. In pixels it is 10.5 * 96 / 72 = 14,
  // written back as the negative height below.
  EXPECT_EQ(run.cf.iPointSize, 105);
  EXPECT_EQ(run.lf.lfHeight, -14);
  // The run began bold. Choosing the plain italic style replaces the weight as well as setting the
  // italic flag.
  EXPECT_EQ(run.lf.lfWeight, FW_NORMAL);
  EXPECT_EQ(run.lf.lfItalic, 1);
  EXPECT_EQ(run.lf.lfUnderline, 0);
  EXPECT_EQ(run.lf.lfStrikeOut, 1);
  EXPECT_EQ(run.lf.lfCharSet, 1);  // not the dialog's to change
  EXPECT_EQ(run.cf.rgbColors, RGB(0, 0, 255));
  EXPECT_EQ(run.cf.nFontType, SCREEN_FONTTYPE | REGULAR_FONTTYPE | ITALIC_FONTTYPE);
}

TEST(FontDialog, KeepsAnUnknownFaceAndACustomColourAndLeavesEffectsOutWithoutTheFlag) {
  FontDialogRun run(u"No Such Face", 0);
  run.cf.rgbColors = RGB(1, 2, 3);
  ks::ui::ModalScript script;
  // RGB(1, 2, 3) matches no named colour, so the list shows "Custom", and accepting that gives the
  // same value back.
  script.Inspect([](HWND d) { EXPECT_EQ(SelectedText(d, kFontColorList), u"Custom"); }).Click(IDOK);
  ASSERT_TRUE(ChooseFontW(&run.cf));
  EXPECT_EQ(std::u16string(run.lf.lfFaceName), u"No Such Face");
  EXPECT_EQ(run.cf.iPointSize, 100);  // height 0: 10 points
  EXPECT_EQ(run.cf.rgbColors, RGB(1, 2, 3));

  FontDialogRun plain;
  // Without CF_EFFECTS the dialog hides the effect controls, and the underline and colour the
  // caller passed in must come back untouched.
  plain.cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
  bool effectsShown = true;
  // The same script serves the second dialog, since the first run has used up its earlier steps.
  script.Inspect([&](HWND d) { effectsShown = IsWindowVisible(GetDlgItem(d, kFontUnderlineCheck)); }).Click(IDOK);
  ASSERT_TRUE(ChooseFontW(&plain.cf));
  EXPECT_FALSE(effectsShown);
  EXPECT_EQ(plain.lf.lfUnderline, 1);  // as given
  EXPECT_EQ(plain.cf.rgbColors, RGB(255, 0, 0));
}

TEST(FontDialog, FailuresAndCancelChangeNothing) {
  ks::ui::ModalScript script;
  FontDialogRun run;
  // A size that is no positive number keeps the dialog open; Cancel then fails it.
  script.Inspect([](HWND d) { SetDlgItemTextW(d, kFontSizeEdit, u"ten"); }).Click(IDOK).Click(IDCANCEL);
  EXPECT_FALSE(ChooseFontW(&run.cf));
  // Cancelling is not an error: the call returns FALSE as a failure does, and only the 0 here
  // tells the two apart.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(run.lf.lfHeight, -16);
  // The point size is written only on success, so it keeps the 0 it was initialised with.
  EXPECT_EQ(run.cf.iPointSize, 0);

  struct Case {
    const char* name;
    DWORD size;
    bool font;
    DWORD flags;
    DWORD reason;
  };
  // Each case spoils one part of a valid request and names the error expected for it. The last
  // asks for effects but leaves out CF_SCREENFONTS.
  const Case cases[] = {
      {"wrong size", sizeof(CHOOSEFONTW) - 4, true, CF_SCREENFONTS, CDERR_STRUCTSIZE},
      {"no logical font", sizeof(CHOOSEFONTW), false, CF_SCREENFONTS, CDERR_INITIALIZATION},
      {"no screen fonts asked for", sizeof(CHOOSEFONTW), true, CF_EFFECTS, CFERR_NOFONTS},
  };
  for (const Case& c : cases) {
    // A new run for each case, so that a field spoiled in one does not carry over to the next.
    FontDialogRun failing;
    failing.cf.lStructSize = c.size;
    failing.cf.Flags = c.flags;
    if (!c.font) failing.cf.lpLogFont = nullptr;
    EXPECT_FALSE(ChooseFontW(&failing.cf)) << c.name;
    EXPECT_EQ(CommDlgExtendedError(), c.reason) << c.name;
    EXPECT_EQ(failing.lf.lfHeight, -16) << c.name;
  }
}

}  // namespace font_dialog_test
