// The command-bar host: the bars made in the frame from layout 1000, the
// tool bar image size kept in the registry, button images, the room the
// bars take.
#include <gtest/gtest.h>

#include <optional>

#include "app/kestrane_cmdid.h"
#include "app/src/components/ks3_component.h"
#include "app/src/frame/ks3_component_tabs.h"
#include "app/src/frame/ks3_frame_window.h"
#include "app/tests/commandbars/command_bars_fixture.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

namespace kestrane_test {
namespace {

// The per-user key that holds the stored image size. The tests below that depend on it delete the
// whole tree before the application starts, so that they begin from the default, and again at the
// end, so that no later test inherits their value.
constexpr const char16_t* kBarsKey =
    u"Software\\Orvane\\InstallApps\\Kestrane Professional\\Workspace\\CommandBars";

class CommandBarsHostTest : public CommandBarsTest {
 protected:
  // Gives nullopt when the key or the value is missing, so an absent setting can't pass for a
  // stored "0". The buffer is zeroed and its size is given in bytes, as the registry call expects.
  static std::optional<ks::wstring> StoredLargeIcons() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kBarsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
    WCHAR text[64] = {};
    DWORD size = sizeof text;
    const LONG read = RegQueryValueExW(key, u"LargeIcons", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS) return std::nullopt;
    return ks::wstring(text);
  }
  bool KitLargeIcons() const {
    ks::ComPtr<IDispatch> options;
    // Attach takes over the reference that comes with the returned pointer, so the options object
    // is released when the ComPtr goes.
    options.Attach(static_cast<IDispatch*>(kestrane::KitGetObject(Bars()->Kit(), kCbOptions, IID_IDispatch)));
    return KitFlag(options.Get(), kOptionsLargeIcons);
  }
};

// The setting is text read as a number: zero means small, any other number large. So "2" gives
// large images, "abc" counts as 0 and gives small ones, and a missing key gives the default,
// large.
TEST_F(CommandBarsHostTest, LargeIconsIsReadAsAnInteger) {
  struct Case {
    const char16_t* text;  // null: no key
    bool large;
  };
  for (const Case& c : {Case{nullptr, true}, Case{u"0", false}, Case{u"1", true}, Case{u"2", true},
                        Case{u"abc", false}}) {
    // Each round starts without the key, and the value is written before the application starts,
    // because the case is about what a new start reads.
    RegDeleteTreeW(HKEY_CURRENT_USER, kBarsKey);
    if (c.text) ASSERT_TRUE(PutValue(HKEY_CURRENT_USER, kBarsKey, u"LargeIcons", c.text));
    StartWithBars();
    ASSERT_TRUE(Bars());
    EXPECT_EQ(Bars()->LargeIcons(), c.large) << (c.text ? ks::ToUtf8(c.text) : "no key");
    EXPECT_EQ(KitLargeIcons(), c.large);
    VARIANT_BOOL read = VARIANT_FALSE;
    EXPECT_EQ(Bars()->get_LargeIcons(&read), S_OK);
    // VARIANT_TRUE is -1, so the value is compared with the VARIANT constants and not with a bool.
    EXPECT_EQ(read, c.large ? VARIANT_TRUE : VARIANT_FALSE);
  }
  RegDeleteTreeW(HKEY_CURRENT_USER, kBarsKey);
}

TEST_F(CommandBarsHostTest, SmallImagesAreStoredToldToComponentsAndLowerTheBars) {
  RegDeleteTreeW(HKEY_CURRENT_USER, kBarsKey);
  RegisterCommands(u"Library", u"5");
  RegisterCommands(u"Docs", u"15");
  kestrane::KS3_App& app = StartWithBars();
  // Measured while the images are still large; the later comparison needs this earlier height.
  const int largeTop = app.GetCommandBarsTop();
  EXPECT_EQ(Bars()->put_LargeIcons(VARIANT_FALSE), S_OK);
  EXPECT_EQ(StoredLargeIcons(), ks::wstring(u"0"));
  EXPECT_FALSE(KitLargeIcons());
  // Both registered components must hear of the change, not only the active one.
  for (int id : {5, 15}) EXPECT_NE(Calls(id).find(u"LargeToolbars(false);"), ks::wstring::npos) << id;
  app.LayoutMainWindows();
  EXPECT_LT(app.GetCommandBarsTop(), largeTop);
  RECT tabs{};
  GetWindowRect(app.GetComponentTabs()->Window(), &tabs);
  // GetWindowRect answers in screen coordinates. The frame's client origin, mapped to the screen,
  // is subtracted to compare the tabs with a height counted from the client area's top.
  POINT origin{0, 0};
  ClientToScreen(app.GetFrameWindow()->GetHwnd(), &origin);
  EXPECT_EQ(tabs.top - origin.y, app.GetCommandBarsTop()) << "the tabs start below the bars";
  EXPECT_EQ(Bars()->put_LargeIcons(VARIANT_TRUE), S_OK);
  EXPECT_EQ(StoredLargeIcons(), ks::wstring(u"1"));
  RegDeleteTreeW(HKEY_CURRENT_USER, kBarsKey);
}

TEST_F(CommandBarsHostTest, TheListStartsWithTheMenuBarAndTheStandardBar) {
  StartWithBars();
  LONG count = 0;
  EXPECT_EQ(Bars()->get_Count(&count), S_OK);
  EXPECT_EQ(count, 2);
  ks::ComPtr<IKSCommandBar> menu, standard;
  // Items are counted from 1. The ASSERT stops the test before a null bar would be dereferenced
  // below.
  ASSERT_EQ(Bars()->get_Item(1, menu.Put()), S_OK);
  ASSERT_EQ(Bars()->get_Item(2, standard.Put()), S_OK);
  LONG id = 0;
  menu->get_BarId(&id);
  EXPECT_EQ(id, 1);
  standard->get_BarId(&id);
  EXPECT_EQ(id, 2);
  VARIANT_BOOL visible = VARIANT_FALSE;
  menu->get_Visible(&visible);
  EXPECT_EQ(visible, VARIANT_TRUE);
}

TEST_F(CommandBarsHostTest, InsideTheReaderControlTheMenuBarIsHidden) {
  // MakeApp is used in place of StartWithBars because the hosted flag has to be set between making
  // the application and Initialize.
  kestrane::KS3_App& app = MakeApp({u"kestrane"}, std::make_unique<SinkModel>());
  app.SetHosted(true);
  app.Initialize();
  ks::ComPtr<IKSCommandBar> menu, standard;
  ASSERT_EQ(Bars()->get_Item(1, menu.Put()), S_OK);
  ASSERT_EQ(Bars()->get_Item(2, standard.Put()), S_OK);
  // Starts as the opposite of the expected answer, so a call that leaves it untouched fails the
  // check. The second check gets the same effect from the first one's VARIANT_FALSE.
  VARIANT_BOOL visible = VARIANT_TRUE;
  menu->get_Visible(&visible);
  EXPECT_EQ(visible, VARIANT_FALSE);
  standard->get_Visible(&visible);
  EXPECT_EQ(visible, VARIANT_TRUE);
}

TEST_F(CommandBarsHostTest, WithoutCommandBarsTheTopOffsetIsZero) {
  kestrane::KS3_App& app = StartApp();
  EXPECT_EQ(app.GetCommandBarsTop(), 0);
  EXPECT_EQ(kestrane::CommandBarsOf(&app), nullptr);
}

TEST_F(CommandBarsHostTest, ABitmapsTopLeftColourBecomesTransparent) {
  // Sixteen-colour pixels on a magenta ground.
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made compatible with the screen and not with dc: a new memory DC holds a monochrome bitmap,
  // and a bitmap compatible with it would lose the colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) SetPixel(dc, x, y, RGB(255, 0, 255));
  for (int x = 4; x < 12; ++x) {
    SetPixel(dc, x, 7, RGB(0, 0, 128));
    SetPixel(dc, x, 8, RGB(128, 128, 0));
  }
  // The bitmap is taken out of the DC before the DC is deleted, since a bitmap should not stay
  // selected while other code uses it.
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  HICON icon = kestrane::MakeTransparentIcon(bitmap);
  ASSERT_TRUE(icon);
  const ks::ui::CursorPicture* picture = ks::ui::CursorPictureOf(icon);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width, 16);
  EXPECT_EQ(picture->pixels[0] >> 24, 0u) << "the magenta ground is transparent";
  // Row 7, column 5 is index 7 * 16 + 5 = 117, inside the stripe drawn from x = 4 to 11. The
  // picture keeps alpha in the top byte, then red, green and blue, so RGB(0, 0, 128) reads
  // 0xFF000080.
  EXPECT_EQ(picture->pixels[7 * 16 + 5], 0xFF000080u);
  EXPECT_EQ(picture->pixels[8 * 16 + 5], 0xFF808000u);
  DestroyIcon(icon);

  StartWithBars();
  EXPECT_TRUE(Bars()->SetControlBitmap(CMDID_FILE_SAVE, bitmap));
  DeleteObject(bitmap);
  EXPECT_FALSE(Bars()->SetControlBitmap(CMDID_FILE_SAVE, nullptr)) << "no bitmap, no image";
}

}  // namespace
}  // namespace kestrane_test
