// The component tabs: one per component with its name, icon and id, the
// tab of a component selected by id, the user's click making its
// component the active one, the home tab's flag.
#include <algorithm>

#include "app/src/frame/ks3_component_tabs.h"
#include "app/tests/app_fixture.h"
#include "platform/ui/input.h"
#include "platform/ui/tab_strip.h"
#include "testing/recording_sink.h"

namespace {

using kestrane::KS3_App;
using kestrane_test::AppTest;

class ComponentTabsTest : public AppTest {
 protected:
  IKsTabControl* Tabs(KS3_App& app) { return app.GetComponentTabs()->Control(); }
  ks::ComPtr<IKsTabItem> Item(KS3_App& app, LONG index) {
    ks::ComPtr<IKsTabItem> item;
    Tabs(app)->get_Item(index, item.Put());
    return item;
  }
  ks::wstring Caption(KS3_App& app, LONG index) {
    ks::Bstr caption;
    Item(app, index)->get_Caption(caption.Out());
    return ks::wstring(ks::BstrView(caption.Get()));
  }
  int Selected(KS3_App& app) {
    ks::ComPtr<IKsTabItem> item;
    Tabs(app)->get_SelectedItem(item.Put());
    LONG index = -1;
    if (item) item->get_Index(&index);
    return index;
  }
  HWND Strip(KS3_App& app) {
    LONGLONG strip = 0;
    Tabs(app)->get_hWnd(&strip);
    return reinterpret_cast<HWND>(strip);
  }
};

TEST_F(ComponentTabsTest, EachComponentHasATabWithItsIdAsTag) {
  RegisterSample(u"Home", u"0");
  RegisterDocuments();
  RegisterSample(u"Control", u"1000");
  RegisterSample(u"Again", u"5");
  Register(u"Again", {{u"ResDll", u"Same.dll"}});
  WriteTexts("Same.ksres", "<ksres version='1'><strings><string id='100'>Home</string></strings></ksres>");
  KS3_App& app = StartApp();
  LONG count = 0;
  Tabs(app)->get_ItemCount(&count);
  ASSERT_EQ(count, 4);
  // In the order read; two components of one name get two tabs.
  std::vector<std::pair<ks::wstring, int>> seen;
  for (LONG i = 0; i < count; ++i) {
    ks::Variant tag;
    Item(app, i)->get_Tag(&tag);
    ASSERT_EQ(tag.vt, VT_I4);
    LONG image = -2;
    Item(app, i)->get_Image(&image);
    EXPECT_EQ(image, tag.lVal);
    seen.emplace_back(Caption(app, i), tag.lVal);
  }
  std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  EXPECT_EQ(seen, (std::vector<std::pair<ks::wstring, int>>{{u"Home", 0}, {u"Home", 5}, {u"Docs", 15},
                                                             {u"Control", 1000}}));
  // Selection goes by id; an id no tab carries changes nothing.
  app.SelectTab(15);
  ks::Variant tag;
  Item(app, Selected(app))->get_Tag(&tag);
  EXPECT_EQ(tag.lVal, 15);
  const int before = Selected(app);
  app.SelectTab(77);
  EXPECT_EQ(Selected(app), before);
  app.GetComponentTabs()->SelectTab(0, true);
  EXPECT_EQ(Selected(app), 0);
  EXPECT_GT(app.GetTabHeaderHeight(), 0);
  EXPECT_EQ(app.GetTabHeaderMargins(), 4);  // the strip's header margins, left and right
}

TEST_F(ComponentTabsTest, ClickOnATabMakesItsComponentActive) {
  RegisterSample(u"Home", u"0");
  RegisterDocuments();
  std::vector<std::string> log;
  auto model = std::make_unique<kestrane_test::RecordingModel>(&log);
  auto sink = ks::MakeComObject<ks::testing::RecordingSink>(IID_NULL);
  model->sinks.push_back(ks::ComPtr<IDispatch>(sink.Get()));
  KS3_App& app = StartApp({u"kestrane"}, std::move(model));
  ASSERT_EQ(app.ActiveComponentId(), 0);
  sink->events.clear();
  int docs = -1;
  for (LONG i = 0; i < 2; ++i) {
    ks::Variant tag;
    Item(app, i)->get_Tag(&tag);
    if (tag.lVal == 15) docs = i;
  }
  RECT tab{};
  SendMessageW(Strip(app), TSM_GETITEMRECT, docs, reinterpret_cast<LPARAM>(&tab));
  ks::ui::PostMouse(Strip(app), WM_LBUTTONDOWN, tab.left + 5, tab.top + 5, MK_LBUTTON);
  ks::ui::PostMouse(Strip(app), WM_LBUTTONUP, tab.left + 5, tab.top + 5);
  Pump();
  EXPECT_EQ(app.ActiveComponentId(), 15);
  EXPECT_EQ(sink->Ids(), (std::vector<DISPID>{101, 102}));  // one switch, not two
  // A tab whose tag names no component, or is no integer, does nothing.
  Item(app, docs)->put_Tag(ks::Variant(u"15"));
  app.GetComponentTabs()->OnSelectedChanged(Item(app, docs).Get());
  Item(app, 1 - docs)->put_Tag(ks::Variant());
  app.GetComponentTabs()->OnSelectedChanged(Item(app, 1 - docs).Get());
  EXPECT_EQ(app.ActiveComponentId(), 15);
}

TEST_F(ComponentTabsTest, HomeTabIsTheOneNotClosable) {
  RegisterSample(u"Home", u"0");
  RegisterSample(u"Library", u"5");  // named "home" by its texts: registry keys know no case
  Register(u"Library", {{u"ResDll", u"LowerHome.dll"}});
  WriteTexts("LowerHome.ksres", "<ksres version='1'><strings><string id='100'>home</string></strings></ksres>");
  KS3_App& app = MakeApp();
  app.SetHosted(true);  // the reader control's start marks the home tab
  app.Initialize();
  for (LONG i = 0; i < 2; ++i) {
    VARIANT_BOOL closable = VARIANT_TRUE;
    Item(app, i)->get_Closable(&closable);
    EXPECT_EQ(closable, Caption(app, i) == u"Home" ? VARIANT_FALSE : VARIANT_TRUE) << ks::ToUtf8(Caption(app, i));
  }
}

}  // namespace
