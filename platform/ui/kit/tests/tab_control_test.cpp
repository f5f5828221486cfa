// The kit's tab strip control in an ActiveX host window, as a host drives
// it: items and their values, the image list, the selection shown, user
// clicks heard as events, and the global settings' face colour.
#include <gtest/gtest.h>

#include "platform/base/resources.h"
#include "platform/com/apartment.h"
#include "platform/com/ax_host_window.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/input.h"
#include "platform/ui/kit/itab_control.h"
#include "platform/ui/kit/kit_classes.h"
#include "platform/ui/kit/kit_ids.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/tab_strip.h"
#include "platform/ui/window.h"
#include "testing/hosted_control.h"
#include "testing/recording_sink.h"

namespace {

class TabStripKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ks::ui::kit::RegisterKitClasses();
    AtlAxWinInit();
    frame_ = CreateWindowExW(0, u"Static", u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700, 500, nullptr, nullptr,
                             nullptr, nullptr);
    host_ = ks::testing::HostControl(frame_, kKsTabStripName, {0, 0, 600, 400}, ks::IidOf<IKsTabControl>(),
                                     tabs_.PutVoid());
    ASSERT_TRUE(tabs_);
    LONGLONG strip = 0;
    tabs_->get_hWnd(&strip);
    strip_ = reinterpret_cast<HWND>(strip);
    for (HWND& pane : panes_)
      pane = CreateWindowExW(0, u"Static", u"", WS_CHILD, 0, 0, 1, 1, strip_, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    tabs_ = nullptr;
    DestroyWindow(frame_);
  }
  ks::ComPtr<IKsTabItem> Insert(LONG at, const char16_t* caption, int pane, LONG image = -1) {
    ks::ComPtr<IKsTabItem> item;
    EXPECT_EQ(tabs_->InsertItem(at, ks::Bstr(caption).Get(), reinterpret_cast<LONGLONG>(panes_[pane]), image,
                                item.Put()),
              S_OK);
    return item;
  }
  static LONG IndexOf(IKsTabItem* item) {
    LONG index = -2;
    item->get_Index(&index);
    return index;
  }
  POINT CentreOf(int index) {
    RECT r{};
    SendMessageW(strip_, TSM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }

  ks::ComInit com_;
  HWND frame_ = nullptr, host_ = nullptr, strip_ = nullptr;
  HWND panes_[3] = {};
  ks::ComPtr<IKsTabControl> tabs_;
};

TEST_F(TabStripKitTest, ItemsKeepTheirValuesAndFollowTheStrip) {
  ks::ComPtr<IKsTabItem> home = Insert(0, u"Home", 0), library = Insert(1, u"Library", 1), docs = Insert(9, u"Docs", 2);
  LONG count = 0;
  tabs_->get_ItemCount(&count);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(IndexOf(docs.Get()), 2);

  // Tag by name through IDispatch, as a host reads and writes it.
  ks::ComPtr<IDispatch> late;
  ASSERT_EQ(library.As(std::addressof(late)), S_OK);
  LPOLESTR name = const_cast<LPOLESTR>(u"Tag");
  DISPID tag = 0;
  ASSERT_EQ(late->GetIDsOfNames(IID_NULL, &name, 1, 0, &tag), S_OK);
  ks::Variant five(5);
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS putArgs{&five, &put, 1, 1};
  ASSERT_EQ(late->Invoke(tag, IID_NULL, 0, DISPATCH_PROPERTYPUT, &putArgs, nullptr, nullptr, nullptr), S_OK);
  ks::Variant read;
  DISPPARAMS none{};
  ASSERT_EQ(late->Invoke(tag, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &read, nullptr, nullptr), S_OK);
  EXPECT_EQ(read.vt, VT_I4);
  EXPECT_EQ(read.lVal, 5);

  // Selected shows the item's window in the client area, with no event.
  auto sink = ks::MakeComObject<ks::testing::RecordingSink>(ks::IidOf<_DKsTabControlEvents>());
  ASSERT_EQ(sink->Connect(tabs_.Get()), S_OK);
  EXPECT_EQ(library->put_Selected(VARIANT_TRUE), S_OK);
  VARIANT_BOOL selected = VARIANT_FALSE;
  library->get_Selected(&selected);
  EXPECT_EQ(selected, VARIANT_TRUE);
  home->get_Selected(&selected);
  EXPECT_EQ(selected, VARIANT_FALSE);
  EXPECT_TRUE(IsWindowVisible(panes_[1]));
  EXPECT_TRUE(sink->events.empty());

  EXPECT_EQ(tabs_->MoveItem(0, 99), S_OK);  // Home goes last
  EXPECT_EQ(IndexOf(home.Get()), 2);
  EXPECT_EQ(IndexOf(library.Get()), 0);
  ks::ComPtr<IKsTabItem> hit;
  const POINT centre = CentreOf(0);
  EXPECT_EQ(tabs_->HitTest(centre.x, centre.y, hit.Put()), S_OK);
  EXPECT_EQ(hit.Get(), library.Get());
  EXPECT_EQ(tabs_->HitTest(590, 390, hit.Put()), S_OK);
  EXPECT_EQ(hit.Get(), nullptr);

  EXPECT_EQ(tabs_->RemoveItem(0), S_OK);
  EXPECT_EQ(IndexOf(library.Get()), -1);  // removed, still readable
  ks::Bstr caption;
  library->get_Caption(caption.Out());
  EXPECT_EQ(ks::BstrView(caption.Get()), u"Library");
  EXPECT_EQ(library->put_Selected(VARIANT_TRUE), E_UNEXPECTED);
  ks::ComPtr<IKsTabItem> selectedItem;
  tabs_->get_SelectedItem(selectedItem.Put());
  EXPECT_EQ(selectedItem.Get(), nullptr);
  EXPECT_EQ(tabs_->RemoveItem(5), E_INVALIDARG);
  EXPECT_EQ(tabs_->get_Item(2, selectedItem.Put()), E_INVALIDARG);
  EXPECT_EQ(tabs_->RemoveAllItems(), S_OK);
  EXPECT_EQ(IndexOf(home.Get()), -1);
  sink->Disconnect();
}

TEST_F(TabStripKitTest, UserClicksAreHeardAsEvents) {
  ks::ComPtr<IKsTabItem> home = Insert(0, u"Home", 0), library = Insert(1, u"Library", 1);
  home->put_Selected(VARIANT_TRUE);
  auto sink = ks::MakeComObject<ks::testing::RecordingSink>(ks::IidOf<_DKsTabControlEvents>());
  ASSERT_EQ(sink->Connect(tabs_.Get()), S_OK);
  const POINT second = CentreOf(1);
  ks::ui::PostMouse(strip_, WM_LBUTTONDOWN, second.x, second.y, MK_LBUTTON);
  ks::ui::PostMouse(strip_, WM_RBUTTONUP, second.x, second.y, MK_SHIFT);
  Pump();
  ASSERT_EQ(sink->Ids(), (std::vector<DISPID>{kKsTabEventSelectedChanged, kKsTabEventMouseUp}));
  ASSERT_EQ(sink->events[0].args.size(), 1u);
  ks::ComPtr<IKsTabItem> heard;
  ASSERT_EQ(sink->events[0].args[0].vt, VT_DISPATCH);
  sink->events[0].args[0].pdispVal->QueryInterface(ks::IidOf<IKsTabItem>(), heard.PutVoid());
  EXPECT_EQ(heard.Get(), library.Get());
  const auto& up = sink->events[1].args;
  ASSERT_EQ(up.size(), 4u);
  EXPECT_EQ(up[0].iVal, 2);  // right
  EXPECT_EQ(up[1].iVal, 1);  // Shift
  EXPECT_EQ(up[2].lVal, second.x);
  EXPECT_EQ(up[3].lVal, second.y);
  EXPECT_TRUE(IsWindowVisible(panes_[1]));
  EXPECT_FALSE(IsWindowVisible(panes_[0]));
  sink->Disconnect();
}

TEST_F(TabStripKitTest, MarginsImagesAndTheKitFaceColour) {
  LONG header = 0;
  tabs_->get_HeaderHeight(&header);
  EXPECT_EQ(tabs_->put_Margin(kKsTabMarginHeader, kKsTabSideTop, 10), S_OK);
  LONG top = 0, taller = 0;
  tabs_->get_Margin(kKsTabMarginHeader, kKsTabSideTop, &top);
  tabs_->get_HeaderHeight(&taller);
  EXPECT_EQ(top, 10);
  EXPECT_GT(taller, header);
  EXPECT_EQ(tabs_->put_Margin(3, kKsTabSideTop, 1), E_INVALIDARG);
  EXPECT_EQ(tabs_->put_Margin(kKsTabMarginButton, 4, 1), E_INVALIDARG);
  EXPECT_EQ(tabs_->put_Margin(kKsTabMarginButton, kKsTabSideLeft, -1), E_INVALIDARG);

  // An icon added under an index shows on the item that names it.
  ks::ComPtr<IKsTabItem> home = Insert(0, u"Home", 0, 15);
  static const int anchor = 0;
  HICON icon = LoadIconW(ks::ModuleHandleOf(&anchor), KsIntResource(1));
  ASSERT_NE(icon, nullptr);
  const LONG plain = [&] {
    RECT r{};
    SendMessageW(strip_, TSM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    return r.right - r.left;
  }();
  EXPECT_EQ(tabs_->AddIcon(reinterpret_cast<LONGLONG>(icon), 15), S_OK);
  RECT withIcon{};
  SendMessageW(strip_, TSM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&withIcon));
  EXPECT_GT(withIcon.right - withIcon.left, plain);  // room for the icon

  ks::ComPtr<IKsTabGlobalSettings> settings;
  ASSERT_EQ(CoCreateInstance(CLSID_KsTabGlobalSettings, nullptr, CLSCTX_ALL, ks::IidOf<IKsTabGlobalSettings>(),
                             settings.PutVoid()),
            S_OK);
  OLE_COLOR face = 0;
  EXPECT_EQ(settings->get_Color(15, &face), S_OK);
  EXPECT_EQ(face, 0x8000000Fu);  // the system's button face
  EXPECT_EQ(settings->put_Color(15, 0x00E7DBDB), S_OK);
  EXPECT_EQ(settings->put_Color(32, 0), E_INVALIDARG);
  UpdateWindow(strip_);
  HDC dc = GetDC(strip_);
  EXPECT_EQ(GetPixel(dc, 590, 1), static_cast<COLORREF>(0x00E7DBDB));  // the header beside the tabs
  ReleaseDC(strip_, dc);
  settings->put_Color(15, 0x8000000F);
  DestroyIcon(icon);
}

}  // namespace
