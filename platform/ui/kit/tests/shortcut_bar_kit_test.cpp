// The kit's shortcut bar and caption strip in ActiveX host windows, driven
// late bound as the navigation panes drive them: items with their windows,
// the image list from a GDI bitmap and an icon, item icons, the selection
// with its events (one a sink refuses), the expand button's cancel, the
// caption's text and font, and the global settings' resource file.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "platform/com/apartment.h"
#include "platform/com/ax_host_window.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/input.h"
#include "platform/ui/kit/ishortcut_bar.h"
#include "platform/ui/kit/kit_classes.h"
#include "platform/ui/kit/kit_ids.h"
#include "platform/ui/kit/tests/late_bound.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/shortcut_bar.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/hosted_control.h"
#include "testing/recording_sink.h"

namespace {

class ShortcutBarKit : public ::testing::Test {
 protected:
  void SetUp() override {
    ks::ui::kit::RegisterKitClasses();
    AtlAxWinInit();
    frame_ = CreateWindowExW(0, u"Static", u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 500, nullptr, nullptr,
                             nullptr, nullptr);
    bar_ = Host(kKsShortcutBarName, {0, 24, 200, 400}, ks::IidOf<IShortcutBar>());
    caption_ = Host(kKsShortcutCaptionName, {0, 0, 200, 24}, ks::IidOf<IShortcutCaption>());
    for (HWND& tree : trees_)
      tree = CreateWindowExW(0, u"Static", u"tree", WS_CHILD, 0, 0, 0, 0, frame_, nullptr, nullptr, nullptr);
    sink_ = ks::MakeComObject<ks::testing::RecordingSink>(ks::IidOf<_DShortcutBarEvents>());
    ASSERT_EQ(sink_->Connect(bar_.Get()), S_OK);
  }
  void TearDown() override {
    if (sink_) sink_->Disconnect();
    bar_ = nullptr;
    caption_ = nullptr;
    DestroyWindow(frame_);
  }
  ks::ComPtr<IDispatch> Host(const WCHAR* name, RECT at, REFIID iid) {
    ks::ComPtr<IDispatch> control;
    ks::testing::HostControl(frame_, name, at, iid, control.PutVoid());
    return control;
  }
  ks::Variant AddItem(LONG id, const char16_t* caption, HWND window) {
    return kit_test::Call(bar_.Get(), 2, DISPATCH_METHOD,
                        {ks::Variant(id), ks::Variant(caption), ks::Variant(static_cast<LONG>(reinterpret_cast<intptr_t>(window)))});
  }
  HWND FindBarWindow() { return ks::testing::FindChildOfClass(frame_, ks::ui::kShortcutBarClass); }

  ks::ComInit com_;
  HWND frame_ = nullptr;
  HWND trees_[2] = {};
  ks::ComPtr<IDispatch> bar_, caption_;
  ks::ComPtr<ks::testing::RecordingSink> sink_;
};

TEST_F(ShortcutBarKit, ItemsShowTheirWindowsWhenSelectedAndTheEventsSaySo) {
  ASSERT_TRUE(bar_ && caption_);
  ks::Variant drawings = AddItem(1, u"Drawings", trees_[0]);
  ks::Variant markups = AddItem(2, u"Markups", trees_[1]);
  ASSERT_NE(kit_test::Object(drawings), nullptr);
  ks::ComPtr<IUnknown> face;
  EXPECT_EQ(kit_test::Object(drawings)->QueryInterface(ks::IidOf<IShortcutBarItem>(), face.PutVoid()), S_OK);
  EXPECT_EQ(kit_test::Failure(AddItem(3, u"Gone", reinterpret_cast<HWND>(intptr_t{0x7FFFF}))), E_INVALIDARG);
  for (IDispatch* item : {kit_test::Object(drawings), kit_test::Object(markups)})
    EXPECT_EQ(kit_test::Failure(kit_test::Call(item, 5, DISPATCH_PROPERTYPUT, {ks::Variant(false)})), S_OK);
  EXPECT_EQ(kit_test::Call(kit_test::Object(markups), 5, DISPATCH_PROPERTYGET).boolVal, VARIANT_FALSE);
  EXPECT_EQ(kit_test::Failure(kit_test::Call(bar_.Get(), 5, DISPATCH_PROPERTYPUT, {ks::Variant(4L)})), S_OK);

  // Selected by program: SelectedChanging then SelectedChanged with the item.
  EXPECT_EQ(kit_test::Failure(kit_test::Call(bar_.Get(), 4, DISPATCH_PROPERTYPUTREF, {drawings})), S_OK);
  EXPECT_TRUE(IsWindowVisible(trees_[0]));
  ASSERT_EQ(sink_->Ids(), std::vector<DISPID>({3, 1}));
  IDispatch* changed = kit_test::Object(sink_->events[1].args[0]);
  EXPECT_EQ(kit_test::Call(changed, 2, DISPATCH_PROPERTYGET).lVal, 1);
  EXPECT_EQ(ks::BstrView(kit_test::Call(changed, 1, DISPATCH_PROPERTYGET).bstrVal), u"Drawings");

  // A sink that refuses keeps the selection.
  sink_->events.clear();
  sink_->onEvent = [](DISPID id, DISPPARAMS* params) {
    if (id == 3) *params->rgvarg[0].pboolVal = VARIANT_TRUE;
  };
  EXPECT_EQ(kit_test::Failure(kit_test::Call(bar_.Get(), 4, DISPATCH_PROPERTYPUTREF, {markups})), S_OK);
  EXPECT_EQ(sink_->Ids(), std::vector<DISPID>({3}));
  EXPECT_EQ(kit_test::Call(kit_test::Object(kit_test::Call(bar_.Get(), 4, DISPATCH_PROPERTYGET)), 2, DISPATCH_PROPERTYGET).lVal, 1);
  EXPECT_FALSE(IsWindowVisible(trees_[1]));
  // A click releases report the button, the keys and the place.
  sink_->onEvent = nullptr;
  sink_->events.clear();
  ks::ui::PostMouse(FindBarWindow(), WM_RBUTTONUP, 12, 30, 0);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  ASSERT_EQ(sink_->Ids(), std::vector<DISPID>({-607}));
  EXPECT_EQ(sink_->events[0].args[0].iVal, 2);
  EXPECT_EQ(sink_->events[0].args[2].lVal, 12);
}

TEST_F(ShortcutBarKit, TheImageListTakesBitmapsAndIconsAndItemsTheirOwnIcon) {
  ks::Variant drawings = AddItem(1, u"Drawings", trees_[0]);
  ks::Variant images = kit_test::Call(bar_.Get(), 10, DISPATCH_PROPERTYGET);
  ASSERT_NE(kit_test::Object(images), nullptr);
  // A 24-pixel GDI bitmap (pointer-wide) for the row and a 16-pixel icon (32 bits) for the strip.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 24;
  info.bmiHeader.biHeight = -24;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  std::fill_n(static_cast<uint32_t*>(bits), 24 * 24, 0xFF00C000u);
  std::vector<uint32_t> blue(16 * 16, 0xFF0000FF);
  HICON icon = ks::ui::CreateIconFromPixels(16, 16, blue.data());
  ks::Variant itemId;
  itemId.vt = VT_INT;
  itemId.intVal = 1;
  EXPECT_EQ(kit_test::Failure(kit_test::Call(kit_test::Object(images), 8, DISPATCH_METHOD,
                                         {ks::Variant(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(bitmap))),
                                          itemId, ks::Variant(0L), ks::Variant(true)})),
            S_OK);
  EXPECT_EQ(kit_test::Failure(kit_test::Call(kit_test::Object(images), 8, DISPATCH_METHOD,
                                         {ks::Variant(static_cast<LONG>(reinterpret_cast<intptr_t>(icon))), itemId,
                                          ks::Variant(0L), ks::Variant(true)})),
            S_OK);
  EXPECT_EQ(kit_test::Failure(kit_test::Call(kit_test::Object(images), 8, DISPATCH_METHOD,
                                         {ks::Variant(12345L), itemId, ks::Variant(0L), ks::Variant(true)})),
            E_INVALIDARG);
  std::shared_ptr<ks::ui::ShortcutBar> model = ks::ui::ShortcutBarOf(FindBarWindow());
  ASSERT_TRUE(model);
  EXPECT_TRUE(model->HasImage(1, true));
  EXPECT_TRUE(model->HasImage(1, false));
  EXPECT_EQ(kit_test::Failure(kit_test::Call(kit_test::Object(drawings), 6, DISPATCH_PROPERTYPUT,
                                         {ks::Variant(static_cast<LONG>(reinterpret_cast<intptr_t>(icon)))})),
            S_OK);
  EXPECT_TRUE(model->Item(1)->HasIcon());
  EXPECT_EQ(kit_test::Failure(kit_test::Call(kit_test::Object(drawings), 6, DISPATCH_PROPERTYPUT, {ks::Variant(99L)})),
            E_INVALIDARG);
  DestroyIcon(icon);
  DeleteObject(bitmap);
}

TEST_F(ShortcutBarKit, TheCaptionKeepsItsTextAndFontAndTheSettingsTheirResourceFile) {
  EXPECT_EQ(kit_test::Failure(kit_test::Call(caption_.Get(), -518, DISPATCH_PROPERTYPUT, {ks::Variant(u"Assembly")})), S_OK);
  EXPECT_EQ(ks::BstrView(kit_test::Call(caption_.Get(), -518, DISPATCH_PROPERTYGET).bstrVal), u"Assembly");
  ks::Variant font = kit_test::Call(caption_.Get(), -512, DISPATCH_PROPERTYGET);
  ASSERT_NE(kit_test::Object(font), nullptr);
  EXPECT_EQ(kit_test::Call(kit_test::Object(font), 3, DISPATCH_PROPERTYGET).boolVal, VARIANT_TRUE) << "bold";
  EXPECT_NEAR(kit_test::Call(kit_test::Object(font), 2, DISPATCH_PROPERTYGET).dblVal, 12.0, 0.01);
  kit_test::Call(kit_test::Object(font), 2, DISPATCH_PROPERTYPUT, {ks::Variant(9.0)});
  kit_test::Call(kit_test::Object(font), 0, DISPATCH_PROPERTYPUT, {ks::Variant(u"DejaVu Sans")});
  EXPECT_EQ(kit_test::Failure(kit_test::Call(caption_.Get(), -512, DISPATCH_PROPERTYPUT, {font})), S_OK);
  ks::Variant again = kit_test::Call(caption_.Get(), -512, DISPATCH_PROPERTYGET);
  EXPECT_EQ(ks::BstrView(kit_test::Call(kit_test::Object(again), 0, DISPATCH_PROPERTYGET).bstrVal), u"DejaVu Sans");
  EXPECT_NEAR(kit_test::Call(kit_test::Object(again), 2, DISPATCH_PROPERTYGET).dblVal, 9.0, 0.5);
  EXPECT_EQ(kit_test::Failure(kit_test::Call(caption_.Get(), -512, DISPATCH_PROPERTYPUT, {ks::Variant(bar_.Get())})),
            E_INVALIDARG)
      << "an object without the font properties";

  ks::ComPtr<IUnknown> settings;
  ASSERT_EQ(CoCreateInstance(CLSID_KsShortcutBarGlobalSettings, nullptr, CLSCTX_ALL,
                             ks::IidOf<IShortcutBarGlobalSettings>(), settings.PutVoid()),
            S_OK);
  EXPECT_EQ(kit_test::Failure(kit_test::Call(settings.Get(), 100, DISPATCH_PROPERTYPUT,
                                         {ks::Variant(u"SuitePro.ResourceDe.dll")})),
            S_OK);
  EXPECT_EQ(ks::BstrView(kit_test::Call(settings.Get(), 100, DISPATCH_PROPERTYGET).bstrVal), u"SuitePro.ResourceDe.dll");
  ks::Variant paint = kit_test::Call(settings.Get(), 103, DISPATCH_PROPERTYGET);
  EXPECT_EQ(kit_test::Failure(kit_test::Call(kit_test::Object(paint), 3, DISPATCH_PROPERTYPUT, {ks::Variant(3L)})), S_OK);
}

}  // namespace
