// The kit's command-bars control in an ActiveX host window, driven late
// bound by the dispatch ids its callers use: layouts loaded from a module
// named in either argument, the bars, controls and options with their
// defaults and errors, the kinds' interfaces, images, the free client
// rectangle, and the events a click, an idle thread and a size change
// raise.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/resources.h"
#include "platform/com/apartment.h"
#include "platform/com/ax_host_window.h"
#include "platform/com/errorinfo.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/input.h"
#include "platform/ui/kit/icommand_bars.h"
#include "platform/ui/kit/kit_classes.h"
#include "platform/ui/kit/kit_ids.h"
#include "platform/ui/kit/tests/late_bound.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/hosted_control.h"
#include "testing/recording_sink.h"

namespace {

using kit_test::Call;
using kit_test::Failure;
using kit_test::Get;
using kit_test::Method;
using kit_test::Missing;
using kit_test::Object;
using kit_test::Put;

// A layout of two bars, registered as a data module's resources at id 1000.
struct KitLayoutModule {
  // The row points into the encoded bytes and the table at the row, so the bytes must be ready
  // first and must not change or move afterwards.
  KitLayoutModule() : bytes(ks::ui::EncodeCommandBarLayout(Layout())) {
    row = {1000, nullptr, ks::ui::kCommandBarsResourceType, nullptr, reinterpret_cast<const unsigned char*>(bytes.data()),
           bytes.size()};
    table = std::make_unique<ks::ModuleResourceTable>(ks::DataModule{Handle()}, &row, 1);
  }
  // Uses the address of a member as the module handle: no library is loaded, and no other object
  // has that address while this one lives.
  HMODULE Handle() { return reinterpret_cast<HMODULE>(&anchor); }
  // Keeps the low half of the handle, as a caller with only a 32-bit LONG would pass it:
  // 0x7FF612345678 becomes 0x12345678. A low half with its top bit set comes out negative.
  LONG Low32() { return static_cast<LONG>(reinterpret_cast<uintptr_t>(Handle()) & 0xFFFFFFFFu); }
  // The tests count on this tree: bar 1 holds a File popup with Open inside, and bar 2 holds Open,
  // a split button with one child, and a combo box with three entries. Open has the id 57601 in
  // both bars.
  static ks::ui::CommandBarLayout Layout() {
    ks::ui::CommandBarLayout layout;
    ks::ui::CommandBarLayoutBar menu(1, u"Menu Bar", ks::ui::CommandBarKind::kMenuBar);
    ks::ui::CommandBarLayoutControl file(ks::ui::CommandBarControlType::kPopup, 0, u"&File");
    file.controls.emplace_back(ks::ui::CommandBarControlType::kButton, 57601, u"&Open...");
    // push_back stores a copy, so the popup's children have to be added before this line; the
    // split button and the combo box below follow the same order.
    menu.controls.push_back(file);
    ks::ui::CommandBarLayoutBar tools(2, u"Standard", ks::ui::CommandBarKind::kToolBar);
    tools.controls.emplace_back(ks::ui::CommandBarControlType::kButton, 57601, u"Open");
    ks::ui::CommandBarLayoutControl split(ks::ui::CommandBarControlType::kSplitButtonPopup, 1080, u"Vertex");
    split.controls.emplace_back(ks::ui::CommandBarControlType::kButton, 1043, u"Vertex");
    tools.controls.push_back(split);
    ks::ui::CommandBarLayoutControl units(ks::ui::CommandBarControlType::kComboBox, 1189, u"Units");
    units.items = {u"Microns", u"Millimeters", u"Centimeters"};
    tools.controls.push_back(units);
    layout.bars = {menu, tools};
    return layout;
  }
  std::string bytes;
  ks::ModuleResource row{};
  int anchor = 0;
  // Declared last so that it is destroyed first, while the row and bytes it refers to still exist.
  std::unique_ptr<ks::ModuleResourceTable> table;
};

// Each test gets a new frame, hosted control, event sink and layout module, and talks to the
// control by dispatch id.
class CommandBarsKit : public ::testing::Test {
 protected:
  void SetUp() override {
    // The classes must be registered before HostControl can create the control by its name.
    ks::ui::kit::RegisterKitClasses();
    AtlAxWinInit();
    frame_ = CreateWindowExW(0, u"Static", u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700, 300, nullptr, nullptr,
                             nullptr, nullptr);
    // The control is 600 wide inside a 700 wide frame, so the free rectangle's right edge of 600
    // tested later comes from the control and not from the frame.
    host_ = ks::testing::HostControl(frame_, kKsCommandBarsName, {0, 0, 600, 100}, ks::IidOf<ICommandBars>(),
                                     bars_.PutVoid());
    // Stops here if the control wasn't created, before the sink would connect through a null
    // pointer.
    ASSERT_TRUE(bars_);
    sink_ = ks::MakeComObject<ks::testing::RecordingSink>(ks::IidOf<_DCommandBarsEvents>());
    ASSERT_EQ(sink_->Connect(bars_.Get()), S_OK);
  }
  void TearDown() override {
    // The sink is null when SetUp stopped early. It is disconnected while the control is still
    // held, and the control is released before its host window goes.
    if (sink_) sink_->Disconnect();
    bars_ = nullptr;
    DestroyWindow(frame_);
  }
  // Handles the messages already queued and returns once the queue is empty, without waiting for
  // more.
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  // A failed ASSERT inside a helper returns only from the helper, so the calling test runs on
  // after the failure is recorded.
  void Load() { ASSERT_EQ(Failure(Method(bars_.Get(), 15, {ks::Variant(1000L), ks::Variant(module_.Low32())})), S_OK); }
  // The window of the model inside the control.
  HWND BarsWindow() { return ks::testing::FindChildOfClass(frame_, ks::ui::kCommandBarsClass); }

  // Declared first so that COM is shut down last, after the interface pointers below have been
  // released.
  ks::ComInit com_;
  HWND frame_ = nullptr, host_ = nullptr;
  ks::ComPtr<ICommandBars> bars_;
  ks::ComPtr<ks::testing::RecordingSink> sink_;
  KitLayoutModule module_;
};

// The control has to work out which argument is the module. The pair 1000 and 1001 names none and
// gives E_INVALIDARG, while a real module without layout 1001 gives E_FAIL.
TEST_F(CommandBarsKit, AModuleNamedInEitherArgumentLoadsItsLayout) {
  struct Case {
    const char* what;
    ks::Variant first, second;
    HRESULT expected;
  } cases[] = {
      {"id first, the module cut to 32 bits", ks::Variant(1000L), ks::Variant(module_.Low32()), S_OK},
      {"the module first, as a pointer-wide value",
       ks::Variant(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(module_.Handle()))), ks::Variant(1000L), S_OK},
      {"no module", ks::Variant(1000L), ks::Variant(1001L), E_INVALIDARG},
      {"a layout the module lacks", ks::Variant(module_.Low32()), ks::Variant(1001L), E_FAIL},
      {"an id past 65535", ks::Variant(module_.Low32()), ks::Variant(70000L), E_INVALIDARG},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Failure(Method(bars_.Get(), 15, {c.first, c.second})), c.expected) << c.what;
  }
  Load();
  // Two cases above loaded the layout and Load did so again, yet there are 2 bars and not 6: a
  // load replaces the bars instead of adding to them.
  EXPECT_EQ(Get(bars_.Get(), 1).lVal, 2) << "the two bars of the layout";
  // Indexes count from 1, so 2 is the last bar, and 0 and 3 are refused on either side of the
  // range.
  ks::Variant tools = Get(bars_.Get(), 0, {ks::Variant(2L)});
  EXPECT_EQ(ks::BstrView(Get(Object(tools), 1).bstrVal), u"Standard");
  EXPECT_EQ(Failure(Get(bars_.Get(), 0, {ks::Variant(0L)})), E_INVALIDARG);
  EXPECT_EQ(Failure(Get(bars_.Get(), 0, {ks::Variant(3L)})), E_INVALIDARG);
}

TEST_F(CommandBarsKit, OptionsAndSettingsStartAtTheirDefaultsAndKeepWhatIsSet) {
  ks::Variant options = Get(bars_.Get(), 12);
  ASSERT_NE(Object(options), nullptr);
  struct Option {
    DISPID id;
    // The value expected before anything is set; the loop then writes its opposite and reads that
    // back, so each option is seen in both states.
    bool initial;
  } table[] = {{5, true}, {6, false}, {7, true}, {11, false}, {13, true}};
  for (const Option& o : table) {
    EXPECT_EQ(Get(Object(options), o.id).boolVal, o.initial ? VARIANT_TRUE : VARIANT_FALSE) << o.id;
    EXPECT_EQ(Put(Object(options), o.id, ks::Variant(!o.initial)), S_OK);
    EXPECT_EQ(Get(Object(options), o.id).boolVal, o.initial ? VARIANT_FALSE : VARIANT_TRUE) << o.id;
  }
  ks::Variant tips = Get(bars_.Get(), 25);
  EXPECT_EQ(Get(Object(tips), 1).boolVal, VARIANT_FALSE);
  EXPECT_EQ(Put(Object(tips), 1, ks::Variant(true)), S_OK);

  // Starts at 0 and accepts 2, while 5 lies outside the accepted values.
  EXPECT_EQ(Get(bars_.Get(), 5).lVal, 0);
  EXPECT_EQ(Put(bars_.Get(), 5, ks::Variant(2L)), S_OK);
  EXPECT_EQ(Get(bars_.Get(), 5).lVal, 2);
  EXPECT_EQ(Put(bars_.Get(), 5, ks::Variant(5L)), E_INVALIDARG);
  EXPECT_EQ(Failure(Method(bars_.Get(), 26, {ks::Variant(false)})), S_OK);
  EXPECT_EQ(Put(bars_.Get(), 30, ks::Variant(1L)), S_OK);
  EXPECT_EQ(Get(bars_.Get(), 30).lVal, 1);
  EXPECT_EQ(Put(bars_.Get(), 30, ks::Variant(3L)), E_INVALIDARG);

  // The global settings' paint settings are the process's, as the bars' are.
  ks::ComPtr<IUnknown> global;
  ASSERT_EQ(CoCreateInstance(CLSID_KsCommandBarsGlobalSettings, nullptr, CLSCTX_ALL,
                             ks::IidOf<ICommandBarsGlobalSettings>(), global.PutVoid()),
            S_OK);
  // Written through the global object and read through the bars, which shows that both reach the
  // same setting. The value stays in the process for tests that run later.
  EXPECT_EQ(Put(Object(Get(global.Get(), 103)), 3, ks::Variant(3L)), S_OK);
  EXPECT_EQ(Get(Object(Get(bars_.Get(), 103)), 3).lVal, 3);
}

TEST_F(CommandBarsKit, BarsAndControlsAnswerTheMembersTheirCallersUse) {
  Load();
  ks::Variant tools = Get(bars_.Get(), 0, {ks::Variant(2L)});
  IDispatch* bar = Object(tools);
  EXPECT_EQ(Get(bar, 10).lVal, 2) << "the bar id";
  EXPECT_EQ(Failure(Method(bar, 16, {ks::Variant(0x400000L), ks::Variant(0L)})), S_OK);
  EXPECT_EQ(Put(bar, 23, ks::Variant(false)), S_OK);
  EXPECT_EQ(Put(bar, 15, ks::Variant(false)), S_OK);
  EXPECT_EQ(Failure(Method(bar, 8, {ks::Variant(0x100000L)})), S_OK);
  EXPECT_GT(Get(bar, 21).lVal, 0) << "a laid-out width";
  EXPECT_EQ(Put(bar, 4, ks::Variant(false)), S_OK);
  EXPECT_EQ(Get(bar, 4).boolVal, VARIANT_FALSE);
  // Set back to true so that the rest of the test works on a bar in its loaded state.
  Put(bar, 4, ks::Variant(true));

  ks::Variant controls = Get(bar, 2);
  // The three controls are Open, the split button and the combo box; the split button's child
  // isn't counted.
  EXPECT_EQ(Get(Object(controls), 1).lVal, 3);
  // A position of -1 puts the new control at the end: after the three loaded ones its index reads
  // 4 below.
  ks::Variant added = Method(Object(controls), 2, {ks::Variant(1L), ks::Variant(500L), ks::Variant(u"Added"),
                                                   ks::Variant(-1L), ks::Variant(true)});
  IDispatch* button = Object(added);
  ASSERT_NE(button, nullptr);
  ks::ComPtr<IUnknown> face;
  EXPECT_EQ(button->QueryInterface(ks::IidOf<ICommandBarControl>(), face.PutVoid()), S_OK);
  EXPECT_EQ(button->QueryInterface(ks::IidOf<ICommandBarButton>(), face.PutVoid()), S_OK);
  // An object answers only for the interfaces of its own kind, so a button refuses the popup
  // interface besides accepting the common one.
  EXPECT_EQ(button->QueryInterface(ks::IidOf<ICommandBarPopup>(), face.PutVoid()), E_NOINTERFACE);
  EXPECT_EQ(Get(button, 6).lVal, 500);
  EXPECT_EQ(Get(button, 7).lVal, 4);
  // This is the type passed when the button was added; the split button further down reads 4.
  EXPECT_EQ(Get(button, 11).lVal, 1);
  struct Text {
    DISPID id;
  } texts[] = {{4}, {5}, {8}, {10}};
  // Each member gets a text with its own id in it, such as "text 4", so a text left over from the
  // member before can't pass the check.
  for (const Text& t : texts) {
    EXPECT_EQ(Put(button, t.id, ks::Variant(u"text " + ks::ToUtf16(std::to_string(t.id)))), S_OK);
    EXPECT_EQ(ks::BstrView(Get(button, t.id).bstrVal), u"text " + ks::ToUtf16(std::to_string(t.id)));
  }
  for (DISPID flag : {3, 12, 13, 14, 17}) {
    // Reads the flag first and writes the opposite, so the loop needs no knowledge of the
    // defaults.
    const VARIANT_BOOL before = Get(button, flag).boolVal;
    EXPECT_EQ(Put(button, flag, ks::Variant(before == VARIANT_FALSE)), S_OK);
    EXPECT_NE(Get(button, flag).boolVal, before) << flag;
  }
  EXPECT_EQ(Put(button, 15, ks::Variant(57601L)), S_OK);
  EXPECT_EQ(Get(button, 15).lVal, 57601);
  EXPECT_EQ(Put(button, 50, ks::Variant(3L)), S_OK);
  EXPECT_EQ(Put(button, 50, ks::Variant(4L)), E_INVALIDARG);
  // Type 6 is refused. The last two arguments are simply left off here, as a late-bound caller may
  // do.
  EXPECT_EQ(Failure(Method(Object(controls), 2, {ks::Variant(6L), ks::Variant(1L), ks::Variant(u"")})), E_INVALIDARG);

  // Found by id, anywhere with recursion; a popup kind's bar and its controls.
  ks::Variant vertex = Method(bars_.Get(), 16, {Missing(), ks::Variant(1043L), Missing(), ks::Variant(true)});
  ASSERT_NE(Object(vertex), nullptr);
  EXPECT_EQ(Object(Method(bars_.Get(), 16, {Missing(), ks::Variant(1043L), Missing(), ks::Variant(false)})), nullptr);
  ks::Variant split = Method(Object(controls), 4, {Missing(), ks::Variant(1080L), Missing(), ks::Variant(true)});
  ks::ComPtr<IUnknown> popup;
  ASSERT_EQ(Object(split)->QueryInterface(ks::IidOf<ICommandBarPopup>(), popup.PutVoid()), S_OK);
  EXPECT_EQ(Get(Object(split), 11).lVal, 4);
  // Member 50 of a popup is its drop-down bar. The next two checks reach the same single child,
  // once through that bar and once through the popup itself.
  ks::Variant dropDown = Get(popup.Get(), 50);
  EXPECT_EQ(Get(Object(Get(Object(dropDown), 2)), 1).lVal, 1);
  EXPECT_EQ(Get(Object(Get(Object(split), 1)), 1).lVal, 1) << "a popup's own controls are its bar's";
  EXPECT_EQ(Get(Object(Get(button, 1)), 1).lVal, 0) << "a button has none";
  // The same member succeeds on the added context bar at the end of this test, so the refusal
  // belongs to drop-downs.
  EXPECT_EQ(Failure(Method(Object(dropDown), 14)), E_FAIL) << "a drop-down goes only with its popup";

  // The combo box's list.
  ks::Variant units = Method(bars_.Get(), 16, {Missing(), ks::Variant(1189L), Missing(), ks::Variant(true)});
  ks::ComPtr<IUnknown> combo;
  ASSERT_EQ(Object(units)->QueryInterface(ks::IidOf<ICommandBarComboBox>(), combo.PutVoid()), S_OK);
  // With the position left out the text goes to the end: after the three entries of the layout,
  // Meters is number 4.
  EXPECT_EQ(Failure(Method(combo.Get(), 51, {ks::Variant(u"Meters"), Missing()})), S_OK);
  EXPECT_EQ(Put(combo.Get(), 60, ks::Variant(4L)), S_OK);
  EXPECT_EQ(ks::BstrView(Get(combo.Get(), 59).bstrVal), u"Meters");
  // The list has four entries, so 5 is one past the end.
  EXPECT_EQ(Put(combo.Get(), 60, ks::Variant(5L)), E_INVALIDARG);
  // Setting the text to that of an entry selects it, and the index moves from 4 to 1.
  EXPECT_EQ(Put(combo.Get(), 59, ks::Variant(u"Microns")), S_OK);
  EXPECT_EQ(Get(combo.Get(), 60).lVal, 1);

  // A popup bar shown with TPM_RETURNCMD: the answerer's choice comes back.
  ks::Variant context = Method(bars_.Get(), 2, {ks::Variant(u"Popup"), ks::Variant(5L)});
  EXPECT_EQ(Get(Object(context), 3).lVal, 5);
  Method(Object(Get(Object(context), 2)), 2, {ks::Variant(1L), ks::Variant(31L), ks::Variant(u"Zoom")});
  ks::ui::ModalScript script;
  // The choice must be set up before the menu is shown, because showing it doesn't return until
  // something is chosen.
  script.ChooseMenuItem(31);
  EXPECT_EQ(Method(Object(context), 6, {ks::Variant(static_cast<LONG>(TPM_RETURNCMD)), Missing(), Missing()}).lVal, 31);
  // The event list may be empty or hold other events, but the last must not be Execute, whose id
  // is 1.
  EXPECT_TRUE(sink_->Ids().empty() || sink_->Ids().back() != 1) << "returned, not executed";
  EXPECT_EQ(Failure(Method(Object(context), 14)), S_OK);
  // Deleting the context bar brings the count from 3 back to the 2 loaded bars.
  EXPECT_EQ(Get(bars_.Get(), 1).lVal, 2);
}

TEST_F(CommandBarsKit, ImagesComeFromIconsOfThe32BitHandlesCallersPass) {
  Load();
  // Each pixel is 0xAARRGGBB, so 0xFFFF0000 is opaque red.
  std::vector<uint32_t> red(16 * 16, 0xFFFF0000);
  HICON icon = ks::ui::CreateIconFromPixels(16, 16, red.data());
  // Callers keep the icon handle in a 32-bit LONG, so only its low half is passed and the control
  // must find the icon from that.
  const auto handle = static_cast<LONG>(reinterpret_cast<intptr_t>(icon));
  EXPECT_EQ(Failure(Method(bars_.Get(), 11, {ks::Variant(handle), ks::Variant(57601L), ks::Variant(0L),
                                              ks::Variant(false)})),
            S_OK);
  EXPECT_EQ(Failure(Method(bars_.Get(), 11, {ks::Variant(handle), ks::Variant(57601L), ks::Variant(1L),
                                              ks::Variant(false)})),
            E_INVALIDARG)
      << "only the normal state";
  // The number 12345 stands for no icon, so the call must fail instead of storing an empty image.
  EXPECT_EQ(Failure(Method(bars_.Get(), 11, {ks::Variant(12345L), ks::Variant(57601L), ks::Variant(0L),
                                              ks::Variant(false)})),
            E_INVALIDARG);
  // The icon is destroyed before the model is asked, so the image must be there without the
  // caller's handle.
  DestroyIcon(icon);
  std::shared_ptr<ks::ui::CommandBars> model = ks::ui::CommandBarsOf(BarsWindow());
  ASSERT_TRUE(model);
  EXPECT_TRUE(model->HasImage(57601, false));
}

TEST_F(CommandBarsKit, EventsCarryTheControlAndTheFreeRectangleFollowsTheBars) {
  // The test clock is in place before the layout loads, so the delay of the update pass runs on
  // time that the test controls.
  ks::TestClock clock;
  ks::ScopedClock use(clock);
  Load();
  std::shared_ptr<ks::ui::CommandBars> model = ks::ui::CommandBarsOf(BarsWindow());
  ASSERT_TRUE(model);
  // Starting at -1 makes a value that was never written stand out, since the expected edges aren't
  // negative.
  LONG left = -1, top = -1, right = -1, bottom = -1;
  ks::Variant refs[4];
  LONG* out[4] = {&left, &top, &right, &bottom};
  for (int i = 0; i < 4; ++i) {
    // The variants carry pointers to the local variables, as a late-bound caller passes out
    // parameters, so the same four can be used again after the size change.
    refs[i].vt = VT_BYREF | VT_I4;
    refs[i].plVal = out[i];
  }
  EXPECT_EQ(Failure(Method(bars_.Get(), 8, {refs[0], refs[1], refs[2], refs[3]})), S_OK);
  // The bars are stacked from the top, so the free area starts below the menu bar plus one large
  // toolbar.
  EXPECT_EQ(top, ks::ui::kMenuBarHeight + ks::ui::kLargeToolBarHeight);
  EXPECT_EQ(right, 600);

  // Drops the events from loading, so that the list below holds only what the option change
  // raises.
  sink_->events.clear();
  // Option 5 is on by default; turning it off takes the toolbar from the large to the small
  // height, which raises exactly one Resize.
  Put(Object(Get(bars_.Get(), 12)), 5, ks::Variant(false));
  EXPECT_EQ(sink_->Ids(), std::vector<DISPID>({3})) << "Resize";
  Method(bars_.Get(), 8, {refs[0], refs[1], refs[2], refs[3]});
  EXPECT_EQ(top, ks::ui::kMenuBarHeight + ks::ui::kSmallToolBarHeight);

  sink_->events.clear();
  // Item 2 is the Standard bar and its first control is Open.
  std::shared_ptr<ks::ui::CommandBarControl> open = model->Item(2)->Controls().Item(1);
  const RECT r = open->Bounds();
  // Clicks the middle of the button: bounds from 4 to 28, for example, give 16. The messages are
  // posted, so nothing happens until Pump runs.
  ks::ui::PostMouse(BarsWindow(), WM_LBUTTONDOWN, (r.left + r.right) / 2, (r.top + r.bottom) / 2, MK_LBUTTON);
  ks::ui::PostMouse(BarsWindow(), WM_LBUTTONUP, (r.left + r.right) / 2, (r.top + r.bottom) / 2, 0);
  Pump();
  // Execute is alone in the list because the clock hasn't moved, so the delayed update pass isn't
  // due yet.
  ASSERT_EQ(sink_->Ids(), std::vector<DISPID>({1})) << "Execute";
  // Anything other than an object in the first argument becomes null, and the ASSERT below stops
  // the test before it is used.
  IUnknown* executed = sink_->events[0].args[0].vt == VT_DISPATCH ? sink_->events[0].args[0].pdispVal : nullptr;
  ks::ComPtr<IUnknown> common;
  ASSERT_NE(executed, nullptr);
  EXPECT_EQ(executed->QueryInterface(ks::IidOf<ICommandBarControl>(), common.PutVoid()), S_OK);
  EXPECT_EQ(Get(executed, 6).lVal, 57601);
  // The update pass once the thread is free: every shown control, the
  // sink setting their states through the dispatch members.
  sink_->onEvent = [](DISPID id, DISPPARAMS* params) {
    if (id != 2) return;
    // DISPPARAMS holds its arguments last to first; with a single argument, the control is at
    // index 0.
    IDispatch* control = params->rgvarg[0].pdispVal;
    Put(control, 13, ks::Variant(false));
  };
  // Moves the time on by exactly the update delay, so the pass becomes due and Pump runs it.
  clock.Advance(ks::ui::kCommandBarsUpdateDelay);
  Pump();
  // Execute is still first, as the list wasn't cleared, and four updates follow: File, Open, the
  // split button and the combo box. The controls inside the closed popups aren't shown and get
  // none.
  EXPECT_EQ(sink_->Ids(), std::vector<DISPID>({1, 2, 2, 2, 2})) << "the menu bar's popup and the three tools";
  // The sink changed the state through a dispatch member, and the model's own control shows it.
  EXPECT_FALSE(open->Enabled());
}

}  // namespace
