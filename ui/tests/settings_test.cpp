// The settings object: one object per process, its fields and defaults,
// Initialize, the style parser and its options, the events, the host
// context and its routing, the command window's theme.
#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "testing/fresh_registry.h"
#include "testing/recording_sink.h"
#include "utility/vel_resource_dll.h"
#include "testing/scratch_folder.h"
#include "ui/src/settings/ksui_style_options.h"
#include "ui/src/settings/settings_class_factory.h"
#include "ui/tests/ui_fixture.h"

namespace {

using KsuiSettings = ksui_test::UiTest;

// Initialize takes the window as a 64-bit integer, so the handle goes through intptr_t, the
// integer type as wide as a pointer, before it is widened.
LONGLONG AsHandle(HWND w) { return static_cast<LONGLONG>(reinterpret_cast<intptr_t>(w)); }

// Every option back to off and the theme to office2003.
void ResetOptions(ksui::KsuiSettings& s) {
  // The settings object outlives each test and a style text leaves unnamed options alone, so this
  // text has to name each option the tests read. An option left out here would carry over from one
  // test or table row to the next.
  s.PutStyle(
      u"theme=office2003;show3dassemblytoolbar=0;show3dviewstoolbar=0;allownamechanges=0;allowdrawingselection=0;"
      u"usecontextresources=0");
}

// Shows the single object in two ways: the factory hands out equal pointers, and a name written
// through one is read through the other.
TEST_F(KsuiSettings, EveryCreationGivesTheOneObjectAndAggregationIsRefused) {
  ks::ComPtr<IClassFactory> factory;
  ASSERT_EQ(ksui::SettingsClassFactory::GetClassObject(ks::IidOf<IClassFactory>(), factory.PutVoid()), S_OK);
  ks::ComPtr<IKsuiSettings> first, second;
  ASSERT_EQ(factory->CreateInstance(nullptr, ks::IidOf<IKsuiSettings>(), first.PutVoid()), S_OK);
  ASSERT_EQ(factory->CreateInstance(nullptr, ks::IidOf<IKsuiSettings>(), second.PutVoid()), S_OK);
  EXPECT_EQ(first.Get(), second.Get());
  // The name is saved here and put back below, because the change would otherwise stay in the
  // object for later tests.
  ks::Bstr before;
  first->get_UserName(before.Out());
  ASSERT_EQ(first->put_UserName(ks::Bstr(u"Ada").Get()), S_OK);
  ks::Bstr name;
  second->get_UserName(name.Out());
  EXPECT_EQ(name.View(), u"Ada");
  first->put_UserName(before.Get());

  // IUnknown is the one interface COM lets an aggregating caller ask for, so the refusal can only
  // be about the outer object, not about the interface.
  ks::testing::FakeOuter outer;
  ks::ComPtr<IUnknown> inner;
  EXPECT_EQ(factory->CreateInstance(&outer, ks::IidOf<IUnknown>(), inner.PutVoid()), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(first->get_UserName(nullptr), E_INVALIDARG);
  EXPECT_EQ(first->get_RunningMode(nullptr), E_INVALIDARG);

  ks::ComPtr<IProvideClassInfo2> info;
  ASSERT_EQ(first->QueryInterface(ks::IidOf<IProvideClassInfo2>(), info.PutVoid()), S_OK);
  // Zeroed first, so that a match must have been written by GetGUID.
  GUID events{};
  EXPECT_EQ(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events), S_OK);
  EXPECT_EQ(events, ks::IidOf<_IKsuiSettingsEvents>());
}

TEST_F(KsuiSettings, InitializeWithNoWindowChangesNothingAndAnotherWindowIsQueued) {
  // The object may already hold windows when this test starts, so the checks compare with these
  // values and not with fixed counts.
  const HWND main = settings().GetMainWindow();
  const size_t queued = settings().HostWindows().size();
  EXPECT_EQ(settings().Initialize(0), S_OK);
  EXPECT_EQ(settings().GetMainWindow(), main);
  EXPECT_EQ(settings().HostWindows().size(), queued);
  EXPECT_EQ(settings().Initialize(AsHandle(ksui_test::ProcessHostWindow())), S_OK);
  EXPECT_EQ(settings().HostWindows().size(), queued + 1) << "duplicates are kept";
  EXPECT_EQ(settings().HostWindows().back(), ksui_test::ProcessHostWindow());
  // The command window: an invisible owned pop-up holding the control.
  HWND command = ksui::KsuiCommandWindow::Instance().Window();
  WCHAR name[64] = {};
  GetClassNameW(command, name, 64);
  EXPECT_EQ(ks::wstring(name), u"KsuiContextCommandWin");
  EXPECT_FALSE(IsWindowVisible(command));
  // GW_OWNER asks for the owner, not a parent.
  EXPECT_EQ(GetWindow(command, GW_OWNER), ksui_test::ProcessHostWindow());
  EXPECT_TRUE(settings().GetCommandBars());
}

TEST_F(KsuiSettings, StyleTextsAsTheParserCutsThem) {
  // Each row is one text and the state expected after a reset. A space separates options just as a
  // semicolon does, so "usecontextresources = true" falls into three pieces and leaves the option
  // off. The first value of a repeated name wins: officexp before winxp gives 1. "Theme" is not a
  // repeat of "theme", or the first row using both would not read 4.
  struct Case {
    const WCHAR* style;
    // In these rows officexp is 1, office2003 is 2, winxp is 3 and whidbey is 4. The unknown theme
    // reads 2, the value the reset has just set.
    int theme;
    // The words that turn an option on differ by option: "on" works for allownamechanges and
    // usecontextresources but not for show3dviewstoolbar, which takes 1, while
    // show3dassemblytoolbar also takes SHOW. allowmarkupselection sets the drawing selection too,
    // and where both names appear it decides, whichever is written first.
    bool assemblyToolbar, viewsToolbar, nameChanges, drawingSelection, contextResources;
  } const cases[] = {
      {u"theme=winxp;allownamechanges=on;show3dviewstoolbar=on", 3, false, false, true, false, false},
      {u"Theme=office2000;theme=whidbey", 4, false, false, false, false, false},
      {u"allowmarkupselection=0;allowdrawingselection=1", 2, false, false, false, false, false},
      {u"allowdrawingselection=0 allowmarkupselection=TRUE", 2, false, false, false, true, false},
      {u"theme=office2003 ; usecontextresources = true", 2, false, false, false, false, false},
      {u"show3dassemblytoolbar=SHOW;show3dviewstoolbar=1;usecontextresources=On", 2, true, true, false, false, true},
      {u"theme=officexp;;;theme=winxp", 1, false, false, false, false, false},
      {u"theme=nonsense;allownamechanges", 2, false, false, false, false, false},
      {u"", 2, false, false, false, false, false},
      {u"show3dassemblytoolbar=1;show3dviewstoolbar=1;allownamechanges=1;allowdrawingselection=1;", 2, true, true,
       true, true, false},
  };
  for (const Case& c : cases) {
    // Without this, the name changes turned on by the first row would still be on in the second,
    // which expects them off.
    ResetOptions(settings());
    settings().PutStyle(c.style);
    const std::string what = ks::ToUtf8(c.style);
    EXPECT_EQ(settings().GetTheme(), c.theme) << what;
    EXPECT_EQ(settings().ShowAssemblyToolbar(), c.assemblyToolbar) << what;
    EXPECT_EQ(settings().ShowViewsToolbar(), c.viewsToolbar) << what;
    EXPECT_EQ(settings().AllowNameChanges(), c.nameChanges) << what;
    EXPECT_EQ(settings().AllowDrawingSelection(), c.drawingSelection) << what;
    EXPECT_EQ(settings().UseContextResources(), c.contextResources) << what;
    // Read back from the control itself, so a theme that is stored but not passed on fails the
    // row.
    EXPECT_EQ(ksui::GetLong(settings().GetCommandBars().Get(), 5), c.theme) << what << ": the control's theme";
  }
  // A text leaves the options it does not name as they were.
  settings().PutStyle(u"allownamechanges=1");
  settings().PutStyle(u"theme=winxp");
  EXPECT_TRUE(settings().AllowNameChanges());
  // Leaves the shared object in the reset state for the tests that follow.
  ResetOptions(settings());
}

TEST_F(KsuiSettings, TheSplitterDropsTheRunOfDelimiters) {
  ks::wstring_view rest;
  EXPECT_EQ(ksui::KsuiStyleOptions::SplitToken(u"a=1 ;; b=2", u" ;", rest), u"a=1");
  EXPECT_EQ(rest, u"b=2");
  // With no delimiter left the whole text is the token and the rest becomes empty, which is how a
  // caller can tell that the text is used up.
  EXPECT_EQ(ksui::KsuiStyleOptions::SplitToken(u"last", u" ;", rest), u"last");
  EXPECT_TRUE(rest.empty());
  // Three pieces give two options. "a=1=x" is cut at the second equals sign, leaving the value 1;
  // "b=3" is dropped because b already has 2; and a comes out before b although b is written
  // first.
  ksui::KsuiStyleOptions options(u"b=2 a=1=x b=3");
  ks::wstring name, value;
  ASSERT_TRUE(options.Next(name, value));
  EXPECT_EQ(name + u"=" + value, u"a=1");
  ASSERT_TRUE(options.Next(name, value));
  EXPECT_EQ(name + u"=" + value, u"b=2") << "a repeated name keeps its first value";
  EXPECT_FALSE(options.Next(name, value));
}

TEST_F(KsuiSettings, EventsForEveryStyleAndForEachChangeOfRunningMode) {
  auto sink = ks::MakeComObject<ks::testing::RecordingSink>(ks::IidOf<_IKsuiSettingsEvents>());
  ASSERT_EQ(sink->Connect(static_cast<IKsuiSettings*>(&settings())), S_OK);
  settings().put_Style(ks::Bstr(u"theme=office2003").Get());
  // No event is expected for this call, so the running mode must already be false when the test
  // starts.
  settings().put_RunningMode(VARIANT_FALSE);
  settings().put_RunningMode(VARIANT_TRUE);
  // The mode is already true, so this adds no event. The three heard are the style (id 2), the
  // change to true and the change back to false (both id 1).
  settings().put_RunningMode(VARIANT_TRUE);
  settings().put_RunningMode(VARIANT_FALSE);
  // The sink is local and the settings object lives on, so the connection is ended here.
  sink->Disconnect();
  ASSERT_EQ(sink->events.size(), 3u);
  EXPECT_EQ(sink->events[0].id, 2);
  EXPECT_EQ(sink->events[1].id, 1);
  EXPECT_EQ(sink->events[1].args.at(0).boolVal, VARIANT_TRUE);
  EXPECT_EQ(sink->events[2].args.at(0).boolVal, VARIANT_FALSE);
}

TEST_F(KsuiSettings, TheHostContextIsKeptClearedAndAskedAsThePartSays) {
  ksui_test::RecordingContext host;
  host.claimed = {5};
  settings().SetAppContext(&host);
  EXPECT_TRUE(settings().RouteToHost(5));
  settings().SetAppContext(nullptr);
  EXPECT_TRUE(settings().RouteToHost(5)) << "null keeps the context";
  // VARIANT_TRUE is -1, so an answer of 1 is non-zero and still counts as not handled.
  host.answer = static_cast<VARIANT_BOOL>(1);
  EXPECT_FALSE(settings().RouteToHost(5)) << "only VARIANT_TRUE means handled";
  // The handle is just compared, so an arbitrary value will do.
  host.resources = reinterpret_cast<HMODULE>(0x1000);
  EXPECT_EQ(settings().GetHostResourceInstance(), reinterpret_cast<HMODULE>(0x1000));
  ksui_test::NotAContext other;
  // Unlike null, this replaces the context with none. It also means that the settings object no
  // longer routes to the local host when the test ends.
  settings().SetAppContext(&other);
  EXPECT_FALSE(settings().RouteToHost(5)) << "an object without the interface clears it";
  EXPECT_EQ(settings().GetHostResourceInstance(), nullptr);
}

// Every text a dialog's controls show, one after another.
ks::wstring DialogTexts(HWND dialog) {
  ks::wstring texts;
  // The callback captures nothing, so the string's address travels in the LPARAM. The enumeration
  // finishes before the call returns, so the local string is still alive throughout.
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM all) -> BOOL {
        WCHAR text[512] = {};
        GetWindowTextW(child, text, 512);
        *reinterpret_cast<ks::wstring*>(all) += ks::wstring(text) + u"|";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

TEST_F(KsuiSettings, AMissingLanguageFileIsToldThenGoesToTheLoadersHook) {
  ks::testing::ScratchFolder root;
  // Declared after the folder, so it is torn down before the folder is.
  ks::testing::ScopedRegistryRoot registry(root.File());
  ks::testing::PutText(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\InstallApps\\Nowhere", u"LanguageID", u"9999");
  // Static because the hook's lambda captures nothing and can reach no ordinary local. It is
  // cleared since it would keep its text if the test ran again in the same process.
  static ks::wstring told;
  told.clear();
  VelSetMissingResourceHook([](const WCHAR* path) { told = path; });
  ks::wstring shown;
  ks::ui::ModalScript script;
  // Prepared before SetApplicationKey, which shows the dialog and does not return until it is
  // closed. The texts are read while it is open, then Return dismisses it.
  script.Inspect([&](HWND dialog) { shown = DialogTexts(dialog); }).PressKey(VK_RETURN);
  const HMODULE before = ksui::UiResourceModule();
  EXPECT_EQ(settings().SetApplicationKey(ks::Bstr(u"Nowhere").Get()), S_OK);
  // Takes the hook away before the checks, so that later tests do not call it.
  VelSetMissingResourceHook(nullptr);
  EXPECT_NE(shown.find(u"A required language dll cannot be loaded: \"KestraneUIRes.dll\" ("), ks::wstring::npos)
      << ks::ToUtf8(shown);
  EXPECT_NE(told.find(u"9999"), ks::wstring::npos) << "the hook hears the file's path: " << ks::ToUtf8(told);
  EXPECT_EQ(ksui::UiResourceModule(), before) << "a replaced hook returns; the module stays";
  // The key is kept, and the call succeeds, although the language file could not be loaded.
  EXPECT_EQ(settings().GetApplicationKey(), u"Nowhere");
}

TEST_F(KsuiSettings, FieldsKeepWhatTheyAreGiven) {
  LONG level = 0;
  settings().put_Level(-7);
  settings().get_Level(&level);
  EXPECT_EQ(level, -7) << "no range check";
  const ks::wstring longName(300, u'n');
  ks::Bstr before;
  settings().get_UserName(before.Out());
  settings().put_UserName(ks::Bstr(longName).Get());
  // A name of 300 characters is cut to 255, not refused.
  EXPECT_EQ(settings().GetUserName().size(), 255u);
  settings().put_UserName(before.Get());
  EXPECT_EQ(settings().SetApplicationDetails(1, 2, 3), S_OK);
}

}  // namespace
