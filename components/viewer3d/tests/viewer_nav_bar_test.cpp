// The 3D viewer's navigation bar over the kit's caption strip and shortcut
// bar and the UI library's trees: what Create builds, the pictures by
// "SBNoIcon", the kit's language file, attaching and detaching the control
// (the selection and its caption), and the sizes its hosts take.
#include <memory>
#include <string>

#include "components/viewer3d/src/navigation/ks3_viewer_nav_bar.h"
#include "components/viewer3d/src/viewer_texts.h"
#include "components/viewer3d/tests/viewer_fixture.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/kit/ishortcut_bar.h"
#include "platform/ui/kit/kit_ids.h"
#include "platform/ui/paint.h"
#include "platform/ui/shortcut_bar.h"
#include "testing/hosted_control.h"

namespace {

using ksviewer::KS3_ViewerNavBar;
using viewer_test::ViewerTest;

// The tests below write the product's settings under this machine-wide key, and their expectations
// hold only if the bar reads SBNoIcon and LanguageID from the same place.
constexpr const char16_t* kProduct = u"Software\\Orvane\\InstallApps\\Kestrane Professional";

class ViewerNavBar : public ViewerTest {
 protected:
  // A null `value` deletes the entry instead of writing it, which is how a case sets up a missing
  // setting. RegCreateKeyExW opens the key if it already exists, so the other values under it
  // stay.
  static void SetProductNumber(const char16_t* name, const DWORD* value) {
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, kProduct, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (value)
      RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(value), sizeof *value);
    else
      RegDeleteValueW(key, name);
    RegCloseKey(key);
  }
  // A bar of its own in the component's window, at 200 x `height`.
  std::unique_ptr<KS3_ViewerNavBar> Make(int height = 400) {
    auto bar = std::make_unique<KS3_ViewerNavBar>(component.Get(), component.Get());
    // Create comes first because MoveWindow needs the window it makes. The pump at the end handles
    // the messages still waiting, so callers measure and count pixels on a bar that is laid out
    // and shown.
    bar->Create();
    MoveWindow(bar->GetHwnd(), 0, 0, 200, height, TRUE);
    bar->Show(true);
    component_host::ComponentHost::Pump();
    return bar;
  }
  // Gives an empty pointer for a null item or one without the interface. Callers use the result
  // directly, so they must pass an item the bar has built.
  static ks::ComPtr<IShortcutBarItem> Item(IDispatch* item) {
    ks::ComPtr<IShortcutBarItem> face;
    if (item) item->QueryInterface(ks::IidOf<IShortcutBarItem>(), face.PutVoid());
    return face;
  }
  // Starts from VARIANT_FALSE, so an item whose state cannot be read counts as disabled.
  static bool Enabled(IDispatch* item) {
    VARIANT_BOOL on = VARIANT_FALSE;
    Item(item)->get_Enabled(&on);
    return on == VARIANT_TRUE;
  }
  static std::string CaptionOf(const KS3_ViewerNavBar& bar) {
    ks::ComPtr<IShortcutCaption> caption;
    bar.GetCaption()->QueryInterface(ks::IidOf<IShortcutCaption>(), caption.PutVoid());
    ks::Bstr text;
    caption->get_Caption(text.Out());
    return ks::ToUtf8(text.Str());
  }
  static long PixelsOf(const KS3_ViewerNavBar& bar, COLORREF colour) {
    HWND window = ks::testing::FindChildOfClass(bar.GetBarHost(), ks::ui::kShortcutBarClass);
    // The whole client area is marked dirty and UpdateWindow paints it before returning, so
    // GetPixel reads the current drawing. Only exact matches of the colour count.
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    RECT r{};
    GetClientRect(window, &r);
    HDC dc = GetDC(window);
    long n = 0;
    for (int y = 0; y < r.bottom; ++y)
      for (int x = 0; x < r.right; ++x) n += GetPixel(dc, x, y) == colour;
    ReleaseDC(window, dc);
    return n;
  }
  // Screen coordinates, so positions inside the bar are found by subtracting the top of the bar's
  // own window.
  static RECT RectOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
  }
};

TEST_F(ViewerNavBar, CreateBuildsFourDisabledItemsAndAttachSelectsTheAssemblyTree) {
  Start();
  ASSERT_TRUE(Perform(u"Open", Quote(Grid("grid.qvm"))));
  auto bar = Make();
  EXPECT_TRUE(answers.texts.empty()) << answers.texts.front();
  ASSERT_NE(bar->GetAssemblyTree(), nullptr);
  EXPECT_NE(bar->GetAnnotationTree(), nullptr);
  EXPECT_NE(bar->GetViewTree(), nullptr);
  // Every item starts disabled, because no control is attached yet. Attach turns them all on and
  // sets the caption to text 73; Detach turns the item off again but leaves the caption.
  for (int i = 0; i < KS3_ViewerNavBar::kTreeCount; ++i) EXPECT_FALSE(Enabled(bar->GetItem(i))) << i;
  bar->Attach(component->GetOrbis());
  for (int i = 0; i < KS3_ViewerNavBar::kTreeCount; ++i) EXPECT_TRUE(Enabled(bar->GetItem(i))) << i;
  EXPECT_EQ(CaptionOf(*bar), ks::ToUtf8(ksviewer::ViewerText(73)));
  bar->Detach();
  EXPECT_FALSE(Enabled(bar->GetItem(0)));
  EXPECT_EQ(CaptionOf(*bar), ks::ToUtf8(ksviewer::ViewerText(73))) << "detaching keeps the caption";
}

TEST_F(ViewerNavBar, PicturesFollowTheNoIconSetting) {
  Start();
  // The item pictures' face (item 1's) and the icons' (res/nav_*.png).
  const COLORREF kPicture = RGB(40, 90, 200), kIcon = RGB(200, 40, 40);
  // A missing value acts as 0: item pictures, no icons. 1 swaps them for the icons, and 2 shows
  // neither.
  const struct {
    bool given;
    DWORD value;
    bool pictures, icons;
  } cases[] = {{false, 0, true, false}, {true, 0, true, false}, {true, 1, false, true}, {true, 2, false, false}};
  for (const auto& c : cases) {
    SetProductNumber(u"SBNoIcon", c.given ? &c.value : nullptr);
    EXPECT_EQ(KS3_ViewerNavBar::ReadNoIconSetting(), c.value);
    auto bar = Make();
    EXPECT_TRUE(answers.texts.empty()) << answers.texts.front();
    // Attach is not called here, so the items, disabled since Create, are enabled by hand before
    // the pixels are counted.
    for (int i = 0; i < KS3_ViewerNavBar::kTreeCount; ++i) Item(bar->GetItem(i))->put_Enabled(VARIANT_TRUE);
    EXPECT_EQ(PixelsOf(*bar, kPicture) > 0, c.pictures) << c.given << " " << c.value;
    EXPECT_EQ(PixelsOf(*bar, kIcon) > 0, c.icons) << c.given << " " << c.value;
  }
}

TEST_F(ViewerNavBar, TheKitsLanguageFileFollowsTheProductsLanguage) {
  Start();
  // With 1031 the bar names the German resource file; with 1033 it leaves the name empty.
  const struct {
    DWORD language;
    const char* file;
  } cases[] = {{1031, "SuitePro.ResourceDe.dll"}, {1033, ""}};
  for (const auto& c : cases) {
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, kProduct, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    // LanguageID is stored as text, not as a number. The size counts the closing null: "1031"
    // takes (4 + 1) * 2 = 10 bytes.
    const std::u16string text = ks::ToUtf16(std::to_string(c.language));
    RegSetValueExW(key, u"LanguageID", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
    RegCloseKey(key);
    ks::ComPtr<IShortcutBarGlobalSettings> settings;
    ASSERT_EQ(CoCreateInstance(CLSID_KsShortcutBarGlobalSettings, nullptr, CLSCTX_ALL,
                               ks::IidOf<IShortcutBarGlobalSettings>(), settings.PutVoid()),
              S_OK);
    // Cleared before each bar is made; otherwise the file name set for 1031 could still be there
    // when 1033 expects none. The name is read back through this separate settings object, so the
    // bar's change must be visible outside the bar.
    settings->put_ResourceFile(ks::Bstr(u""));
    auto bar = Make();
    ks::Bstr file;
    settings->get_ResourceFile(file.Out());
    EXPECT_EQ(ks::ToUtf8(file.Str()), c.file) << c.language;
  }
}

TEST_F(ViewerNavBar, TheCaptionKeepsItsHeightAndTheBarEndsAPixelAboveTheBottom) {
  Start();
  // The bar gets what is left under the 24 pixel caption less one pixel, never below zero: 400 -
  // 24 - 1 = 375, 25 - 24 - 1 = 0, and 24 would give -1 but stays at 0.
  const struct {
    int height;
    int barHeight;
  } cases[] = {{24, 0}, {25, 0}, {400, 375}};
  for (const auto& c : cases) {
    auto bar = Make(c.height);
    const RECT caption = RectOf(bar->GetCaptionHost()), tools = RectOf(bar->GetBarHost()), whole = RectOf(bar->GetHwnd());
    EXPECT_EQ(caption.bottom - caption.top, 24) << c.height;
    EXPECT_EQ(caption.right - caption.left, 200) << c.height;
    EXPECT_EQ(tools.top - whole.top, 24) << c.height;
    EXPECT_EQ(tools.bottom - tools.top, c.barHeight) << c.height;
  }
}

}  // namespace
