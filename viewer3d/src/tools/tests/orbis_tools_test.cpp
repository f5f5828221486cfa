// The control's tools: the list from a registry fixture, activation of
// fake skins served in process (CoRegisterClassObject) into their slots,
// the refusals, EnableTool and the tool keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/activation.h"
#include "platform/com/guid.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal_script.h"
#include "testing/fake_unknown.h"
#include "testing/fresh_registry.h"
#include "viewer3d/iks_skin.h"
#include "viewer3d/src/menus/orbis_menu_ids.h"
#include "viewer3d/src/menus/tests/menu_outline.h"
#include "viewer3d/tests/orbis_input_fixture.h"

namespace orbis_test {
namespace {

// kFirstSkin and kSecondSkin stand for real skins, kNoSkin for an object that lacks IKS_Skin.
// kUnregistered must not be given to a ServedClass: the refusal test needs a well-formed id that
// leads to no class.
constexpr CLSID kFirstSkin = ks::GuidLiteral("{6A1B2C3D-0000-4000-8000-000000000001}");
constexpr CLSID kSecondSkin = ks::GuidLiteral("{6A1B2C3D-0000-4000-8000-000000000002}");
constexpr CLSID kNoSkin = ks::GuidLiteral("{6A1B2C3D-0000-4000-8000-000000000003}");
constexpr CLSID kUnregistered = ks::GuidLiteral("{6A1B2C3D-0000-4000-8000-000000000004}");

// What the fake skins did, in order, across all of them.
std::vector<std::string> g_skinLog;

// Tests fill this by position, so the field order matters: {"A", 1, false, false} is name A, type
// 1, not ready, not sized. Fields left out keep the defaults below, a type-1 skin that works.
struct SkinBehaviour {
  std::string name;
  // Activation chooses the slot by this number: 1 goes to Slot(1), 2 to Slot(2), and 7 is refused.
  LONG type = 1;
  // Reported through the out flag of Init, whose HRESULT stays S_OK either way.
  bool ready = true;
  // False makes GetDimension answer S_FALSE, which SUCCEEDED still accepts; only a comparison with
  // S_OK tells the two apart.
  bool sized = true;
};

// Stands in for a tool skin and writes what the control does with it to g_skinLog as "what name",
// for example "init A". The queries for type and size are not logged, so the exact log comparisons
// do not depend on how often the control asks.
class FakeSkin final : public ks::ComObject<FakeSkin, IKS_Skin, IOX_UserEventSink, IOX_KSEventSink> {
 public:
  // The skin keeps its own copy of the behaviour, so it needs nothing from the factory once it
  // exists.
  explicit FakeSkin(SkinBehaviour behaviour) : b_(std::move(behaviour)) {}
  // Logged on destruction, so "release A" marks the moment the last reference went, not a call the
  // control made.
  ~FakeSkin() override { g_skinLog.push_back("release " + b_.name); }

  HRESULT STDMETHODCALLTYPE Draw() override { return Log("draw"); }
  HRESULT STDMETHODCALLTYPE Init(IUnknown* control, ISceneGraph2* scene, VARIANT_BOOL* ready) override {
    *ready = b_.ready ? VARIANT_TRUE : VARIANT_FALSE;
    // A missing control or scene changes the log text, so a test that expects exactly "init A"
    // fails without a check of its own.
    return Log(control && scene ? "init" : "init without control or scene");
  }
  HRESULT STDMETHODCALLTYPE GetType(LONG* type) override {
    *type = b_.type;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDimension(LONG* x, LONG* y, LONG* w, LONG* h) override {
    *x = *y = 0;
    *w = *h = 40;
    return b_.sized ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Deactivate() override { return Log("deactivate"); }

  HRESULT STDMETHODCALLTYPE OnSize(LONG, LONG, LONG, LONG, VARIANT_BOOL* res) override { return No(res); }
  // Answers that the event is handled, unlike the other mouse handlers here, which go through No.
  HRESULT STDMETHODCALLTYPE OnLButtonDown(LONG, LONG, VARIANT_BOOL* res) override {
    *res = VARIANT_TRUE;
    return Log("press");
  }
  HRESULT STDMETHODCALLTYPE OnLButtonUp(LONG, LONG, VARIANT_BOOL* res) override { return No(res); }
  HRESULT STDMETHODCALLTYPE OnLButtonDblClk(LONG, LONG, VARIANT_BOOL* res) override { return No(res); }
  HRESULT STDMETHODCALLTYPE OnRButtonDown(LONG, LONG, VARIANT_BOOL* res) override { return No(res); }
  HRESULT STDMETHODCALLTYPE OnRButtonUp(LONG, LONG, VARIANT_BOOL* res) override { return No(res); }
  HRESULT STDMETHODCALLTYPE OnMouseMove(LONG, LONG, VARIANT_BOOL* res) override { return No(res); }
  HRESULT STDMETHODCALLTYPE OnMouseMoveRay(double, double, double, double, double, double, VARIANT_BOOL* res) override {
    return No(res);
  }
  HRESULT STDMETHODCALLTYPE OnKey(LONG key, VARIANT_BOOL* res) override {
    *res = VARIANT_TRUE;
    // The cast keeps one byte, enough for the plain letters the tests post: 'q' on skin A gives
    // "key q A".
    return Log("key " + std::string(1, static_cast<char>(key)));
  }
  HRESULT STDMETHODCALLTYPE OnRPick(LONG, IDispatch*, VARIANT_BOOL* res) override { return No(res); }
  HRESULT STDMETHODCALLTYPE OnPick(LONG, IDispatch*, VARIANT_BOOL* res) override { return No(res); }
  HRESULT STDMETHODCALLTYPE OnViewportActiveChanged(LONG, IDispatch*, VARIANT_BOOL* res) override { return No(res); }
  HRESULT STDMETHODCALLTYPE OnUserDefinedCmd(LONG, IDispatch*, VARIANT_BOOL* res) override { return No(res); }
  HRESULT STDMETHODCALLTYPE OnImportModelCompleted(LONG, IDispatch*, VARIANT_BOOL* res) override { return No(res); }
  HRESULT STDMETHODCALLTYPE OnControlInitialized(IDispatch*, VARIANT_BOOL* res) override { return No(res); }
  HRESULT STDMETHODCALLTYPE OnMarkupComplete(IDispatch*, IDispatch*, VARIANT_BOOL* res) override { return No(res); }
  HRESULT STDMETHODCALLTYPE OnMarkupDelete(IDispatch*, IDispatch*, VARIANT_BOOL* res) override { return No(res); }

 private:
  HRESULT Log(const std::string& what) {
    g_skinLog.push_back(what + " " + b_.name);
    return S_OK;
  }
  // The answer for events the skin does not want: not handled, yet S_OK, and no log entry, so
  // stray mouse moves cannot disturb a comparison.
  static HRESULT No(VARIANT_BOOL* res) {
    *res = VARIANT_FALSE;
    return S_OK;
  }
  SkinBehaviour b_;
};

// An object of the class that answers no IKS_Skin. As an event sink it
// lets every event pass untouched, which is all the refusal test needs.
class NotASkin final : public ks::ComObject<NotASkin, IOX_KSEventSink> {
 public:
  HRESULT STDMETHODCALLTYPE OnRPick(LONG, IDispatch*, VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnPick(LONG, IDispatch*, VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnViewportActiveChanged(LONG, IDispatch*, VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnUserDefinedCmd(LONG, IDispatch*, VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnImportModelCompleted(LONG, IDispatch*, VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnControlInitialized(IDispatch*, VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnMarkupComplete(IDispatch*, IDispatch*, VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnMarkupDelete(IDispatch*, IDispatch*, VARIANT_BOOL*) override { return S_OK; }
};

// Serves one class in process while it lives; each creation makes a new
// object with the behaviour it holds now.
class ServedClass final : public ks::testing::FakeUnknown<IClassFactory> {
 public:
  ServedClass(const CLSID& clsid, SkinBehaviour behaviour, bool skin = true)
      : behaviour(std::move(behaviour)), skin_(skin) {
    // Registered in the body, after the members are initialised, because a creation may use them
    // from here on. REGCLS_MULTIPLEUSE lets the one registration serve repeated creations.
    ready_ = SUCCEEDED(CoRegisterClassObject(clsid, this, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_));
  }
  ~ServedClass() {
    // A test's ServedClass is a local, so this runs before TearDown. Skins that the control still
    // holds then stay valid, since they keep no pointer to the factory.
    if (ready_) CoRevokeClassObject(cookie_);
  }
  bool Ready() const { return ready_; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (outer) return CLASS_E_NOAGGREGATION;
    // The temporary pointer drops its reference at the end of the statement, so the caller is left
    // with the one from QueryInterface. If the interface is refused, the object dies right here.
    if (!skin_) return ks::MakeComObject<NotASkin>()->QueryInterface(riid, ppv);
    return ks::MakeComObject<FakeSkin>(behaviour)->QueryInterface(riid, ppv);
  }
  // The registration lives as long as the test: nothing to lock.
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
  SkinBehaviour behaviour;

 private:
  bool skin_;
  bool ready_ = false;
  DWORD cookie_ = 0;
};

class OrbisTool : public OrbisInputFixture {
 protected:
  // The registry fixture must exist before a test adds tools, and tools must be added before
  // StartInput, which each test calls itself. The log is global, so it is emptied to drop what an
  // earlier test left.
  void SetUp() override {
    OrbisInputFixture::SetUp();
    registry_ = std::make_unique<RegistryWithoutTools>();
    g_skinLog.clear();
  }
  void TearDown() override {
    // The base goes first, while the registry fixture is still in place. Skins released during
    // this may still write to the log; the next SetUp clears it.
    OrbisInputFixture::TearDown();
    registry_.reset();
  }
  // A tool subkey (subkeys are read in name order) with its values.
  static void AddTool(const char16_t* subkey, const char16_t* name, const CLSID& clsid, const char16_t* key) {
    // The formatted text is a temporary that lives until the inner call returns, so passing its
    // c_str() is fine.
    AddTool(subkey, name, ks::FormatGuid(clsid).c_str(), key);
  }
  // Takes the class id as plain text so that a test can store one that does not parse, such as
  // "{not a class id}".
  static void AddTool(const char16_t* subkey, const char16_t* name, const char16_t* clsid, const char16_t* key) {
    const ks::wstring path = ks::wstring(u"Software\\Orvane\\Skins\\") + subkey;
    // A null value name addresses the key's default value, which holds the tool's display name.
    ks::testing::PutText(HKEY_LOCAL_MACHINE, path.c_str(), nullptr, name);
    ks::testing::PutText(HKEY_LOCAL_MACHINE, path.c_str(), u"CLSID", clsid);
    ks::testing::PutText(HKEY_LOCAL_MACHINE, path.c_str(), u"FileName", u"/opt/tools/tool.so");
    ks::testing::PutText(HKEY_LOCAL_MACHINE, path.c_str(), u"KEY Access", key);
  }
  std::vector<ks::wstring> Messages() const { return events.Messages(); }

  std::unique_ptr<RegistryWithoutTools> registry_;
};

// Ids count up from 6000 in subkey order, and a rejected entry still uses its number: A is 6000, B
// is dropped but takes 6001, so C is 6002 and D is 6003.
TEST_F(OrbisTool, TheRegistryListsTheToolsInTheToolsPopup) {
  AddTool(u"A", u"Measure Tool", kFirstSkin, u"m");
  AddTool(u"B", u"X", kSecondSkin, u"x");  // one character: no tool, though it takes id 6001
  AddTool(u"C", u"Section Tool", kSecondSkin, u"S");
  AddTool(u"D", u"A name longer than twenty", kSecondSkin, u"");
  Orbis* control = StartInput(u"showtools:on");
  // The access key is shown in upper case, so "m" becomes "(M)", and an empty key adds no suffix.
  // The last name has 25 characters and is cut to 20, ending in "than t".
  EXPECT_EQ(MenuOutline(control->Menus().tools),
            "6000 \"Measure Tool (M)\"\n6002 \"Section Tool (S)\"\n6003 \"A name longer than t\"\n");
  // In the full menu the same items sit one level deeper, under the "Tools" popup, hence the
  // two-space indent.
  EXPECT_NE(MenuOutline(control->Menus().full).find("> \"Tools\"\n  6000 \"Measure Tool (M)\""), std::string::npos);
  const auto& tools = control->Tools().All();
  ASSERT_EQ(tools.size(), 3u);
  EXPECT_EQ(tools.at(6000).fileName, u"/opt/tools/tool.so");
  EXPECT_EQ(tools.at(6002).accessKey, u'S');
}

// The style decides only whether the full menu offers the popup; the popup itself is still built
// from the registry.
TEST_F(OrbisTool, WithToolsHiddenTheFullMenuHasNoToolsEntry) {
  AddTool(u"A", u"Measure Tool", kFirstSkin, u"M");
  Orbis* control = StartInput();
  EXPECT_EQ(MenuOutline(control->Menus().full).find("\"Tools\""), std::string::npos);
  EXPECT_EQ(MenuOutline(control->Menus().tools), "6000 \"Measure Tool (M)\"\n");
}

// The Skins key exists but has a value and no subkeys. That overrides the style: showTools ends up
// false although "showtools:on" was asked for, and no popup is made.
TEST_F(OrbisTool, AnEmptySkinsKeySwitchesToolsOff) {
  ks::testing::PutText(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\Skins", u"Note", u"no tools");
  Orbis* control = StartInput(u"showtools:on");
  EXPECT_FALSE(control->Style().showTools);
  EXPECT_EQ(control->Menus().tools, nullptr);
}

TEST_F(OrbisTool, ActivationPutsTheSkinInItsSlotAndASecondOneReplacesTheFirst) {
  ServedClass first(kFirstSkin, {"A"});
  ServedClass second(kSecondSkin, {"B"});
  ASSERT_TRUE(first.Ready() && second.Ready());
  AddTool(u"A", u"First Tool", kFirstSkin, u"F");
  AddTool(u"B", u"Second Tool", kSecondSkin, u"G");
  Orbis* control = StartInput(u"showtools:on");
  control->ActivateTool(6000);
  EXPECT_TRUE(control->ToolActive());
  EXPECT_EQ(control->Tools().Slot(1).id, 6000);
  // Compared as a whole, so it also proves that the skin was initialised once and had control and
  // scene.
  EXPECT_EQ(g_skinLog, (std::vector<std::string>{"init A"}));
  // The type-1 skin takes the input: the press and the key go to it.
  Mouse(WM_LBUTTONDOWN, 100, 100, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 100, 100);
  // PostChars only queues the characters; Pump has to deliver them before the log is read.
  ks::ui::PostChars(window_, u"q");
  Pump();
  // Entry 0 is "init A", so the press has to be the very next thing logged. The key is searched
  // for instead, as other entries may come between.
  EXPECT_EQ(g_skinLog.at(1), "press A");
  EXPECT_NE(std::find(g_skinLog.begin(), g_skinLog.end(), "key q A"), g_skinLog.end());
  // It is drawn after the viewports.
  g_skinLog.clear();
  control->Redraw();
  EXPECT_NE(std::find(g_skinLog.begin(), g_skinLog.end(), "draw A"), g_skinLog.end());
  // A second type-1 tool: the first skin goes before the second is initialised.
  g_skinLog.clear();
  control->ActivateTool(6001);
  // "release A" can appear only if the slot held the last reference, so this order also shows that
  // nothing else kept the first skin. Replacing a skin does not call its Deactivate.
  EXPECT_EQ(g_skinLog, (std::vector<std::string>{"release A", "init B"}));
  EXPECT_EQ(control->Tools().Slot(1).id, 6001);
  EXPECT_EQ(control->Tools().All().at(6001).skin, nullptr) << "the list never keeps a skin";
  // DeactivateSkin empties the slot and gives the input back.
  g_skinLog.clear();
  // The argument is the slot number, not the tool id. The skin is dropped without a "deactivate"
  // entry, whereas EnableTool with FALSE logs just that.
  EXPECT_EQ(control->DeactivateSkin(1), S_OK);
  EXPECT_EQ(g_skinLog, (std::vector<std::string>{"release B"}));
  EXPECT_FALSE(control->ToolActive());
  EXPECT_EQ(control->Tools().Slot(1).id, -1);
  g_skinLog.clear();
  ks::ui::PostChars(window_, u"q");
  Pump();
  EXPECT_TRUE(g_skinLog.empty()) << "the input is the control's again";
}

TEST_F(OrbisTool, AFailingInitKeepsTheSkinAndOtherTypesHaveTheirOwnSlot) {
  // Type 1, not ready, not sized: Init succeeds as a call but reports failure in its flag.
  ServedClass failing(kFirstSkin, {"A", 1, false, false});
  ServedClass other(kSecondSkin, {"B", 2});
  AddTool(u"A", u"First Tool", kFirstSkin, u"F");
  AddTool(u"B", u"Second Tool", kSecondSkin, u"G");
  // Messages() reads the recorded events, so tests that check message texts start with
  // "messageevent:on".
  Orbis* control = StartInput(u"messageevent:on");
  control->ActivateTool(6000);
  EXPECT_EQ(Messages().back(), u"Skin First Tool (6000) cannot be initialized");
  EXPECT_TRUE(control->ToolActive()) << "the skin stays in its slot";
  control->ActivateTool(6001);
  EXPECT_EQ(control->Tools().Slot(2).id, 6001);
  EXPECT_EQ(control->Tools().Slot(1).id, 6000) << "a type-2 skin leaves slot 1 alone";
}

TEST_F(OrbisTool, RefusalsAreShownWithTheToolsNameAndId) {
  // The empty behaviour is never used, because with skin false the factory makes a NotASkin.
  ServedClass noSkin(kNoSkin, {}, false);
  ServedClass seventh(kSecondSkin, {"Seven", 7});
  AddTool(u"A", u"Bad Text", u"{not a class id}", u"A");
  AddTool(u"B", u"Nowhere", kUnregistered, u"B");
  AddTool(u"C", u"No Skin", kNoSkin, u"C");
  AddTool(u"D", u"Seventh", kSecondSkin, u"D");
  Orbis* control = StartInput(u"messageevent:on");
  struct Case {
    int id;
    const char16_t* message;
  };
  // Each case gets one step further than the one before: the text is no class id, the id has no
  // class, the object has no IKS_Skin, and the skin has a type without a slot.
  for (const Case& c :
       {Case{6000, u"Skin Bad Text (6000) is not correctly registered"},
        Case{6001, u"Skin Nowhere (6001) cannot be activated"}, Case{6002, u"Tool No Skin (6002) incorrect Interface"},
        Case{6003, u"Skin Seventh (6003) cannot be activated"}}) {
    control->ActivateTool(c.id);
    // Must stop the test when nothing was recorded, since back() on an empty vector is undefined.
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), c.message);
    EXPECT_FALSE(control->ToolActive());
  }
  // There is no "init Seven", so the type is checked before Init. The NotASkin object logs
  // nothing.
  EXPECT_EQ(g_skinLog, (std::vector<std::string>{"release Seven"})) << "type 7 goes back at once";
}

TEST_F(OrbisTool, EnableToolFindsByKeyOrNameAndFalseDeactivatesSlotOne) {
  ServedClass first(kFirstSkin, {"A"});
  AddTool(u"A", u"First Tool", kFirstSkin, u"F");
  AddTool(u"B", u"Other Tool", kSecondSkin, u"O");
  Orbis* control = StartInput();
  VARIANT_BOOL done = VARIANT_FALSE;
  ASSERT_EQ(control->EnableTool(ks::Bstr(u"f"), VARIANT_TRUE, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE) << "one letter: the access key, any case";
  EXPECT_EQ(control->Tools().Slot(1).id, 6000);
  // done is still VARIANT_TRUE from the call before, so reading VARIANT_FALSE proves that
  // EnableTool wrote it. The stored name is "First Tool".
  ASSERT_EQ(control->EnableTool(ks::Bstr(u"first tool"), VARIANT_TRUE, &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE) << "a name compares exactly";
  g_skinLog.clear();
  // FALSE with any listed key stops the skin in slot 1, whichever tool that is.
  ASSERT_EQ(control->EnableTool(ks::Bstr(u"O"), VARIANT_FALSE, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  // Tool O is only looked up, never created: its class is not even served here. The entry is
  // "deactivate A" with no "release A", so the skin was told to stop but not destroyed.
  EXPECT_EQ(g_skinLog, (std::vector<std::string>{"deactivate A"}));
  ASSERT_EQ(control->EnableTool(ks::Bstr(u"Z"), VARIANT_FALSE, &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE) << "no tool has that key";
}

TEST_F(OrbisTool, KeysStartToolsAndTheSlashOpensTheToolsPopupWhenToolsAreShown) {
  ServedClass first(kFirstSkin, {"A"});
  AddTool(u"A", u"First Tool", kFirstSkin, u"F");
  // Both passes share one SetUp and the same registry; only the style of the newly started control
  // differs.
  for (const OLECHAR* style : {u"showtools:off", u"showtools:on"}) {
    SCOPED_TRACE(ks::ToUtf8(style));
    // The view compares the characters; comparing the two pointers would not be reliable.
    const bool shown = ks::wstring_view(style) == u"showtools:on";
    g_skinLog.clear();
    UseTestClock();  // the chosen command stays parked
    ks::ui::ModalScript script;
    // Queued before the slash is posted, because the answer must be waiting when the popup opens.
    script.ChooseMenuItem(6000);
    Orbis* control = StartInput(style);
    ks::ui::PostChars(window_, u"/");
    Pump();
    EXPECT_EQ(script.MenuPositions().size(), shown ? 1u : 0u);
    // With tools shown the choice waits in pending as 6000, since the test clock does not run on.
    // With tools hidden no popup opens and pending stays 0.
    EXPECT_EQ(control->Menus().pending, shown ? 6000 : 0);
    ks::ui::PostChars(window_, u"f");
    Pump();
    EXPECT_EQ(control->ToolActive(), shown);
  }
}

}  // namespace
}  // namespace orbis_test
