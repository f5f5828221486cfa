// The navigation bar over the control kit's caption strip and shortcut bar
// in the one-component host's frame, with stand-ins for the UI library's
// two trees (ActiveX controls of the test's own, registered under the
// trees' names, that keep the control they are given): what Create builds
// and reports, the icons by "SBNoIcon", attaching and detaching a viewer,
// the selection and its caption, the layout, the event receiver's answers,
// Disconnect, and the kit's language file.
#include "components/viewer2d/src/navigation/ks_2dviewer_nav_bar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "components/viewer2d/src/navigation/ks_2dviewer_nav_bar_events.h"
#include "components/common/shortcut_bar_resource_file.h"
#include "components/viewer2d/tests/viewer2d_fixture.h"
#include "platform/com/activation.h"
#include "platform/com/activex_control.h"
#include "platform/com/classfactory.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/kit/ishortcut_bar.h"
#include "platform/ui/kit/kit_classes.h"
#include "platform/ui/kit/kit_ids.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/shortcut_bar.h"

// Builds the navigation bar in a host frame and reads the outcome back through the kit's COM
// interfaces, window calls and painted pixels. Tests that need the trees register them before
// Make, which creates, places and shows the bar, because the trees are found by their registered
// names. COM creates the tree objects, so a test holds no pointer to them; what they receive goes
// into static members that SetUp resets. Failures in Create arrive as entries in the owner's
// reports, and TearDown destroys the bar before it revokes the tree classes.
struct _IStandInTreeEvents : IDispatch {};
KS_DECLARE_IID(_IStandInTreeEvents, "{2B7E4C10-9A51-4F63-8D2E-71C0A5B3E9F4}");

namespace {

using ks2dviewer::KS_2DViewerNavBar;
using NavBar = KS_2DViewerNavBar;

// Two distinct ids let both trees be registered at the same time.
constexpr CLSID kStandInTreeClasses[] = {ks::GuidLiteral("{2B7E4C11-9A51-4F63-8D2E-71C0A5B3E9F4}"),
                                         ks::GuidLiteral("{2B7E4C12-9A51-4F63-8D2E-71C0A5B3E9F4}")};

// A tree of the UI library as the bar needs one: an ActiveX control with a
// SetViewerControl method, which keeps the control it was last given.
template <int N>
class StandInTree final : public ks::ComObject<StandInTree<N>, IDispatch, ks::ActiveXControl> {
 public:
  // N counts from 1 and the array from 0, so StandInTree<2> takes the second id.
  static inline const CLSID kClass = kStandInTreeClasses[N - 1];
  // The starting value 1 tells a tree that was never called from one that was given null, which is
  // what detaching leaves. The pointer holds no reference, so use it for comparing addresses and
  // never call through it.
  static inline IUnknown* viewer = reinterpret_cast<IUnknown*>(1);  // 1: never set
  static inline int calls = 0;

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    *n = 0;
    // With no type information on offer, a caller has to find the method by name through
    // GetIDsOfNames.
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* id) override {
    // Looks at the first name alone and matches its case exactly. The id handed out below is this
    // class's own choice and must stay the one that Invoke tests for.
    if (ks::wstring_view(names[0]) != u"SetViewerControl") return DISP_E_UNKNOWNNAME;
    *id = 7;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    // The null test comes before cArgs is read, so a call without parameters is refused and not
    // followed into a null pointer.
    if (id != 7 || !params || params->cArgs != 1) return DISP_E_MEMBERNOTFOUND;
    const VARIANT& v = params->rgvarg[0];
    // Both object types can be read through punkVal, since the members of the VARIANT share their
    // storage and IDispatch derives from IUnknown. A variant of another type counts as no viewer.
    viewer = (v.vt == VT_UNKNOWN || v.vt == VT_DISPATCH) ? v.punkVal : nullptr;
    ++calls;
    return S_OK;
  }

 protected:
  const CLSID& ControlClassId() const override { return kClass; }
  const IID& ControlEventsIid() const override { return ks::IidOf<_IStandInTreeEvents>(); }
  bool ProcessWindowMessage(HWND, UINT, WPARAM, LPARAM, LRESULT*) override { return false; }
  HRESULT OnDraw(ks::DrawInfo&) override { return S_OK; }
};

class ViewerNavBar : public viewer2d_test::Viewer2DTest {
 protected:
  // The kit's window classes and the ActiveX host class must be registered before a bar creates
  // windows of them. The static members outlive a test, so they go back to "never set" and 0 here.
  void SetUp() override {
    ks::ui::kit::RegisterKitClasses();
    AtlAxWinInit();
    StandInTree<1>::viewer = StandInTree<2>::viewer = reinterpret_cast<IUnknown*>(1);
    StandInTree<1>::calls = StandInTree<2>::calls = 0;
  }
  void TearDown() override {
    // Goes first, so that the trees the bar holds are released while their classes are still
    // registered.
    bar.reset();
    for (DWORD cookie : cookies) CoRevokeClassObject(cookie);
  }
  template <int N>
  void RegisterTree(const char16_t* progId) {
    ks::ComPtr<IClassFactory> factory;
    ASSERT_EQ(ks::ClassFactory<StandInTree<N>>::GetClassObject(IID_IClassFactory, factory.PutVoid()), S_OK);
    DWORD cookie = 0;
    // The registration stays in force until it is revoked by its cookie, so the cookie is kept for
    // TearDown once the call has succeeded.
    ASSERT_EQ(CoRegisterClassObject(StandInTree<N>::kClass, factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                    &cookie),
              S_OK);
    cookies.push_back(cookie);
    WCHAR text[64] = {};
    // The text form is 38 characters with braces and hyphens, plus the terminator, so 64 is
    // enough.
    StringFromGUID2(StandInTree<N>::kClass, text, 64);
    // Writes the unnamed value of the CLSID key under the program id, which is where COM looks up
    // the class for a name.
    ks::testing::PutText(HKEY_CLASSES_ROOT, (ks::wstring(progId) + u"\\CLSID").c_str(), nullptr, text);
  }
  void RegisterTrees() {
    RegisterTree<1>(NavBar::kDrawingTreeName);
    RegisterTree<2>(NavBar::kMarkupTreeName);
  }
  void SetNoIcon(const char16_t* value) {
    // Null leaves the registry as it is. It does not remove a value written earlier, so a case for
    // the absent setting has to run before the others.
    if (!value) return;
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\InstallApps\\Kestrane Professional", 0, nullptr, 0,
                    KEY_ALL_ACCESS, nullptr, &key, nullptr);
    const DWORD n = static_cast<DWORD>(std::stoul(ks::ToUtf8(value)));
    RegSetValueExW(key, u"SBNoIcon", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), sizeof n);
    RegCloseKey(key);
  }
  void Make() {
    bar = std::make_unique<NavBar>(host.Frame(), &owner);
    // Nothing is checked here, so that a test can also look at a bar whose creation stopped
    // halfway. Tests that expect a whole bar check owner.reports themselves.
    bar->Create();
    MoveWindow(bar->GetHwnd(), 0, 0, 200, 400, TRUE);  // placed and shown after Create, as the component does
    bar->Show(true);
    component_host::ComponentHost::Pump();
  }
  // A null item gives an empty pointer. Callers such as Enabled go straight through the result, so
  // they may be used just on items that were built.
  static ks::ComPtr<IShortcutBarItem> Item(IDispatch* item) {
    ks::ComPtr<IShortcutBarItem> face;
    if (item) item->QueryInterface(ks::IidOf<IShortcutBarItem>(), face.PutVoid());
    return face;
  }
  static bool Enabled(IDispatch* item) {
    VARIANT_BOOL on = VARIANT_FALSE;
    Item(item)->get_Enabled(&on);
    // VARIANT_TRUE is -1, not 1, so the value is compared with the constant.
    return on == VARIANT_TRUE;
  }
  std::u16string CaptionText() const {
    ks::ComPtr<IShortcutCaption> caption;
    bar->Caption()->QueryInterface(ks::IidOf<IShortcutCaption>(), caption.PutVoid());
    ks::Bstr text;
    caption->get_Caption(text.Out());
    return text.Str();
  }
  ks::ComPtr<IShortcutBar> Bar() const {
    ks::ComPtr<IShortcutBar> face;
    bar->Bar()->QueryInterface(ks::IidOf<IShortcutBar>(), face.PutVoid());
    return face;
  }
  // Gives 0 when nothing is selected, which cannot be mistaken for an item, as the two items have
  // the ids 1 and 2.
  LONG SelectedId() const {
    ks::ComPtr<IShortcutBarItem> selected;
    Bar()->get_Selected(selected.Put());
    LONG id = 0;
    if (selected) selected->get_Id(&id);
    return id;
  }
  // How many pixels of the bar's window show `colour`.
  long PixelsOf(COLORREF colour) const {
    // The shortcut bar is a control inside its host window, so its own window is looked up by
    // class below BarHost.
    HWND window = ks::testing::FindChildOfClass(bar->BarHost(), ks::ui::kShortcutBarClass);
    // Invalidating and then updating makes the window paint at once, so the pixels read below show
    // the items' present state and not an earlier picture.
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

  // Declared before the bar, so it is destroyed after it and the frame outlives the window placed
  // in it.
  component_host::ComponentHost host{300, 500};
  std::unique_ptr<NavBar> bar;
  std::vector<DWORD> cookies;
};

TEST_F(ViewerNavBar, CreateBuildsTheCaptionTheBarAndTwoDisabledItems) {
  RegisterTrees();
  Make();
  EXPECT_TRUE(owner.reports.empty()) << owner.reports.front();
  WCHAR title[64] = {};
  GetWindowTextW(bar->GetHwnd(), title, 64);
  EXPECT_EQ(ks::wstring(title), u"KS_2DViewerNavBar");
  EXPECT_EQ(GetDlgCtrlID(bar->CaptionHost()), 100);
  EXPECT_EQ(GetDlgCtrlID(bar->BarHost()), 101);
  RECT placed{};
  GetWindowRect(bar->BarHost(), &placed);
  RECT frame{};
  GetWindowRect(bar->GetHwnd(), &frame);
  // Both rectangles are in screen coordinates, so their difference is the bar's offset below the
  // top of the navigation window: the caption's 24 pixels.
  EXPECT_EQ(placed.top - frame.top, 24);
  LONG count = 0, lines = 0;
  Bar()->get_ItemCount(&count);
  Bar()->get_ExpandedLinesCount(&lines);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(lines, 4);
  const struct {
    IDispatch* item;
    LONG id;
    const char16_t* caption;
    int host;
  } kItems[] = {{bar->DrawingsItem(), 1, u"Drawings", 102}, {bar->MarkupsItem(), 2, u"Markups", 103}};
  for (const auto& i : kItems) {
    ks::Bstr caption;
    LONG id = 0;
    LONGLONG client = 0;
    Item(i.item)->get_Caption(caption.Out());
    Item(i.item)->get_Id(&id);
    // The item reports its client window as a 64-bit integer, which is cast back to a handle and
    // compared with the tree's host, found by its control id.
    Item(i.item)->get_Handle(&client);
    EXPECT_EQ(caption.Str(), i.caption);
    EXPECT_EQ(id, i.id);
    EXPECT_EQ(reinterpret_cast<HWND>(client), GetDlgItem(bar->GetHwnd(), i.host));
    EXPECT_FALSE(Enabled(i.item)) << "no document yet";
  }
  ks::ComPtr<IShortcutCaption> caption;
  bar->Caption()->QueryInterface(ks::IidOf<IShortcutCaption>(), caption.PutVoid());
  ks::ComPtr<IDispatch> font;
  // The font comes back as a plain IDispatch and has to be asked for IKitFont before its name,
  // size and weight can be read.
  caption->get_Font(font.Put());
  ks::ComPtr<IKitFont> kitFont;
  font->QueryInterface(ks::IidOf<IKitFont>(), kitFont.PutVoid());
  ks::Bstr face;
  double size = 0;
  SHORT weight = 0;
  kitFont->get_Name(face.Out());
  kitFont->get_Size(&size);
  kitFont->get_Weight(&weight);
  // The expected face is read from the same string resource, so the test does not depend on one
  // font name.
  EXPECT_EQ(face.Str(), VelResString(owner.module, 231).Text());
  EXPECT_EQ(size, 12.0);
  EXPECT_EQ(weight, 700);
}

TEST_F(ViewerNavBar, IconsFollowTheSetting) {
  RegisterTrees();
  // The item pictures' lines and the icons' lines (tools/make_pictures).
  const COLORREF kPictureLines = RGB(120, 140, 200), kIconLines = RGB(60, 150, 90);
  // An absent value reads as 0 and shows the pictures, 1 shows the icons, and 2 shows neither. The
  // null row must stay first, since SetNoIcon cannot take a value away again.
  const struct {
    const char16_t* setting;
    bool pictures, icons;
  } kCases[] = {{nullptr, true, false}, {u"1", false, true}, {u"2", false, false}};
  for (const auto& c : kCases) {
    SetNoIcon(c.setting);
    EXPECT_EQ(NavBar::ReadNoIconSetting(), c.setting ? std::stoul(ks::ToUtf8(c.setting)) : 0u);
    Make();
    EXPECT_TRUE(owner.reports.empty()) << owner.reports.front();
    // No viewer is attached here, so the items are still disabled. They are enabled by hand to
    // have their enabled look painted before the colours are counted.
    for (IDispatch* item : {bar->DrawingsItem(), bar->MarkupsItem()}) Item(item)->put_Enabled(VARIANT_TRUE);
    EXPECT_EQ(PixelsOf(kPictureLines) > 0, c.pictures) << (c.setting ? ks::ToUtf8(c.setting) : "absent");
    EXPECT_EQ(PixelsOf(kIconLines) > 0, c.icons) << (c.setting ? ks::ToUtf8(c.setting) : "absent");
    // Destroys this bar before the next row writes its setting and builds another in the same
    // frame.
    bar.reset();
  }
}

TEST_F(ViewerNavBar, AViewerEnablesTheItemsAndTheCaptionFollowsTheSelection) {
  RegisterTrees();
  HostControl();
  Make();
  bar->AttachViewer(control.Get());
  EXPECT_EQ(StandInTree<1>::viewer, static_cast<IUnknown*>(control.Get()));
  EXPECT_EQ(StandInTree<2>::viewer, static_cast<IUnknown*>(control.Get()));
  EXPECT_TRUE(Enabled(bar->DrawingsItem()));
  EXPECT_TRUE(Enabled(bar->MarkupsItem()));
  EXPECT_EQ(SelectedId(), 1);
  EXPECT_EQ(CaptionText(), u"Drawings");
  // The caption is not set by the test: it changes because the selection raises an event that the
  // bar's receiver answers.
  bar->SelectMarkups();
  EXPECT_EQ(CaptionText(), u"Markups");
  bar->DetachViewer();
  // Null and not the starting 1, so the tree was really called with an empty viewer.
  EXPECT_EQ(StandInTree<1>::viewer, nullptr);
  EXPECT_EQ(StandInTree<2>::viewer, nullptr);
  EXPECT_FALSE(Enabled(bar->DrawingsItem()));
  EXPECT_EQ(SelectedId(), 2) << "detaching keeps the selection";
  // From here the selection and the caption part ways: the selected id still goes from 2 to 1, but
  // with the events cut off the caption keeps "Markups".
  bar->Disconnect();
  bar->SelectDrawings();
  EXPECT_EQ(SelectedId(), 1);
  EXPECT_EQ(CaptionText(), u"Markups") << "no event after Disconnect";
}

TEST_F(ViewerNavBar, TheCaptionKeeps24PixelsAndTheBarTheRest) {
  RegisterTrees();
  Make();
  // The bar gets the height less 25, one pixel more than the caption takes, and never less than 0:
  // 400 gives 375, 25 gives 0, and 10 would give -15 but is held at 0. The caption keeps its 24
  // pixels even in a window 10 high.
  const struct {
    int height, barHeight;
  } kCases[] = {{400, 375}, {25, 0}, {10, 0}};
  for (const auto& c : kCases) {
    // The size message is handled before MoveWindow returns, so the children can be measured
    // straight away.
    MoveWindow(bar->GetHwnd(), 0, 0, 180, c.height, TRUE);
    RECT caption{}, shortcut{};
    GetClientRect(bar->CaptionHost(), &caption);
    GetClientRect(bar->BarHost(), &shortcut);
    EXPECT_EQ(caption.right, 180);
    EXPECT_EQ(caption.bottom, 24);
    EXPECT_EQ(shortcut.right, 180);
    EXPECT_EQ(shortcut.bottom, c.barHeight) << c.height;
  }
  bar->Show(false);
  EXPECT_FALSE(IsWindowVisible(bar->GetHwnd()));
  bar->Show(true);
  EXPECT_TRUE(IsWindowVisible(bar->GetHwnd()));
}

TEST_F(ViewerNavBar, AFailedStepIsReportedOnceAndWhatWasBuiltStays) {
  // Just the first tree is registered; the second name is removed in case the registry still holds
  // it from elsewhere.
  RegisterTree<1>(NavBar::kDrawingTreeName);
  RegDeleteTreeW(HKEY_CLASSES_ROOT, NavBar::kMarkupTreeName);  // no markup tree
  Make();
  ASSERT_EQ(owner.reports.size(), 1u);
  // The first five characters are the report's number and a space; what follows is left open.
  EXPECT_EQ(owner.reports[0].substr(0, 5), "1027 ");
  EXPECT_NE(bar->Caption(), nullptr);
  EXPECT_NE(bar->Bar(), nullptr);
  // Null although its own tree is registered: one missing tree leaves the bar without either item.
  EXPECT_EQ(bar->DrawingsItem(), nullptr);
  bar->AttachViewer(nullptr);  // with what stands
  // SetUp put the count at 0, so 1 means that the tree which was built is still told about the
  // viewer, and that Create had not called it before.
  EXPECT_EQ(StandInTree<1>::calls, 1);
  // There is no item to select, so the call has to come back without touching one.
  bar->SelectMarkups();
}

TEST_F(ViewerNavBar, TheReceiverAnswersTheFourEventsOnly) {
  // The receiver is made without a bar, so the accepted calls must also get by when there is
  // nothing to pass the event on to.
  ks::ComPtr<ks2dviewer::KS_2DViewerNavBarEvents> events = ks::MakeComObject<ks2dviewer::KS_2DViewerNavBarEvents>(nullptr);
  ks::Variant none[4];
  ks::Variant number(static_cast<int32_t>(3));
  // The count is tested for each known id, and event 1 also tests the type: an empty variant
  // passes as a null item, while a number is a mismatch. An unknown id is refused as such.
  const struct {
    DISPID id;
    UINT count;
    VARIANT* args;
    HRESULT answer;
  } kCases[] = {
      {1, 1, none, S_OK},                          // a null item is ignored
      {1, 0, nullptr, DISP_E_BADPARAMCOUNT},
      {1, 2, none, DISP_E_BADPARAMCOUNT},
      {1, 1, &number, DISP_E_TYPEMISMATCH},
      {2, 1, none, S_OK},
      {3, 2, none, S_OK},
      {3, 1, none, DISP_E_BADPARAMCOUNT},
      {-607, 4, none, S_OK},
      {-607, 3, none, DISP_E_BADPARAMCOUNT},
      {4, 0, nullptr, DISP_E_MEMBERNOTFOUND},
  };
  for (const auto& c : kCases) {
    DISPPARAMS params{c.args, nullptr, c.count, 0};
    EXPECT_EQ(events->Invoke(c.id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr), c.answer)
        << c.id << " with " << c.count;
  }
}

TEST_F(ViewerNavBar, TheKitSpeaksTheProductsLanguage) {
  const struct {
    LANGID language;
    const char16_t* file;
  } kCases[] = {{1028, u"SuitePro.ResourceZhTw.dll"}, {1029, u"SuitePro.ResourceCs.dll"},
                {1031, u"SuitePro.ResourceDe.dll"},   {1036, u"SuitePro.ResourceFr.dll"},
                {1040, u"SuitePro.ResourceIt.dll"},   {1041, u"SuitePro.ResourceJa.dll"},
                {1042, u"SuitePro.ResourceKo.dll"},   {2052, u"SuitePro.ResourceZhCn.dll"},
                {1033, nullptr},                      {3082, nullptr}};
  // "-" stands for a null file name on both sides, so a language without a file, such as 1033, is
  // compared as text and no string is built from null.
  for (const auto& c : kCases) {
    const WCHAR* file = kscommon::ShortcutBarResourceFileOf(c.language);
    EXPECT_EQ(file ? ks::wstring(file) : u"-", c.file ? ks::wstring(c.file) : u"-") << c.language;
  }
  // The language is stored as decimal text, and it must be there before SetShortcutBarResourceFile
  // runs, which picks the file by it: 1031 leads to the De file.
  ks::testing::PutText(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\InstallApps\\Kestrane Professional", u"LanguageID",
                       u"1031");
  ks::ComPtr<IShortcutBarGlobalSettings> settings;
  ASSERT_EQ(CoCreateInstance(CLSID_KsShortcutBarGlobalSettings, nullptr, CLSCTX_ALL,
                             ks::IidOf<IShortcutBarGlobalSettings>(), settings.PutVoid()),
            S_OK);
  kscommon::SetShortcutBarResourceFile(settings.Get());
  ks::Bstr file;
  settings->get_ResourceFile(file.Out());
  EXPECT_EQ(file.Str(), u"SuitePro.ResourceDe.dll");
}

}  // namespace
