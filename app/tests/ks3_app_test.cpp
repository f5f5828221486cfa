// The application object: start, settings, the switch of the active
// component and its events, the title, the reset of the user's data, the
// keys of the message loop, the end.
#include <filesystem>
#include <fstream>

#include "app/src/frame/ks3_frame_window.h"
#include "app/iks_app_private.h"
#include "app/src/shell/app_texts.h"
#include "app/tests/app_fixture.h"
#include "platform/base/file.h"
#include "platform/base/wintime.h"
#include "platform/ui/dialog_template_builder.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "testing/recording_sink.h"
#include "ui/iksui_settings.h"
#include "utility/vel_error.h"
#include "utility/vel_resource_dll.h"

namespace {

using kestrane::KS3_App;
using kestrane_test::AppTest;

class KS3AppTest : public AppTest {};

TEST_F(KS3AppTest, StartWithoutDocumentEndsOnTheHomePage) {
  RegisterSample(u"Home", u"0");
  RegisterSample(u"Library", u"5");
  RegisterDocuments();
  KS3_App& app = MakeApp();
  // The UI library's settings object is told who hosts it: its command
  // window is owned by the frame, and the program's level replaces any other.
  ks::ComPtr<IKsuiSettings> settings;
  ASSERT_EQ(app.GetSettings()->QueryInterface(ks::IidOf<IKsuiSettings>(), settings.PutVoid()), S_OK);
  ASSERT_EQ(settings->put_Level(7), S_OK);
  app.Initialize();
  EXPECT_EQ(app.ActiveComponentId(), 0);
  LONG level = 0;
  EXPECT_EQ(settings->get_Level(&level), S_OK);
  EXPECT_EQ(level, 2);
  HWND commands = FindWindowW(u"KsuiContextCommandWin", nullptr);
  ASSERT_NE(commands, nullptr);
  EXPECT_EQ(GetWindow(commands, GW_OWNER), app.GetFrameWindow()->GetHwnd());
  // No component has "GoStartPage": the user hears so.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], u"No component can perform \"GoStartPage\".");
  EXPECT_FALSE(app.IsBusy());
  EXPECT_TRUE(IsWindowEnabled(app.GetFrameWindow()->GetHwnd()));
  EXPECT_EQ(ks::WView(app.GetTitle()), u"Kestrane Professional");
}

// Without the UI library's settings object the program does not start:
// its construction ends with the start's failure text.
TEST_F(KS3AppTest, WithoutTheSettingsObjectTheStartFails) {
  RegisterSample(u"Home", u"0");
  ASSERT_EQ(RegDeleteTreeW(HKEY_CLASSES_ROOT, kestrane_test::kSettingsProgId), ERROR_SUCCESS);
  kestrane::AppTexts texts;
  texts.SetModule(VelLoadResourceDll(1033, u"KestraneRes.dll"));
  const ks::wstring expected = texts.Get(kestrane::kTextStartFailed);
  ASSERT_FALSE(expected.empty());
  try {
    MakeApp();
    ADD_FAILURE() << "the program was made";
  } catch (const VelError& error) {
    EXPECT_EQ(ks::WView(error.GetMessage()), expected);
  }
}

TEST_F(KS3AppTest, StartupComponentValueIsReadAsANumber) {
  const std::pair<const char16_t*, int> cases[] = {{u"15", 15}, {u"x7", 0}, {u" 1000", 1000}, {u"", 0}};
  for (const auto& [text, id] : cases) {
    ks::testing::PutText(HKEY_LOCAL_MACHINE, kestrane_test::kProductKey, u"Startup Component", text);
    KS3_App& app = StartApp();
    EXPECT_EQ(app.StartupComponentId(), id) << ks::ToUtf8(text);
    app.Terminate();
  }
}

TEST_F(KS3AppTest, SwitchingFiresBothEventsAndRewritesTheControlCentrePages) {
  RegisterSample(u"Home", u"0");
  RegisterSample(u"Control", u"1000");
  std::vector<std::string> log;
  auto model = std::make_unique<kestrane_test::RecordingModel>(&log);
  auto sink = ks::MakeComObject<ks::testing::RecordingSink>(IID_NULL);
  model->sinks.push_back(ks::ComPtr<IDispatch>(sink.Get()));
  KS3_App& app = StartApp({u"kestrane"}, std::move(model));
  sink->events.clear();
  EXPECT_FALSE(app.SwitchComponent(7, false));  // no such id: nothing happens
  EXPECT_FALSE(app.SwitchComponent(2, true));   // nor such a position
  EXPECT_TRUE(sink->events.empty());
  EXPECT_TRUE(app.SwitchComponent(0, false));
  EXPECT_TRUE(app.SwitchComponent(0, false));  // the active one: deactivated and activated again
  EXPECT_EQ(sink->Ids(), (std::vector<DISPID>{101, 102, 101, 102}));
  EXPECT_EQ(ks::BstrView(sink->events[1].args[0].bstrVal), u"0");
  log.clear();
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(app.SwitchComponent(1, true));  // by position: the control centre
  EXPECT_EQ(app.ActiveComponentId(), 1000);
  const std::vector<std::string> pages = {"Configuration", "ViewerOptions", "PlvViewerOptions",
                                          "Importers",     "Exporters",     "Plugins"};
  std::vector<std::string> twice = pages;
  twice.insert(twice.end(), pages.begin(), pages.end());
  EXPECT_EQ(log, twice);
  // The first sink that fails ends the firing and its code is the answer.
  sink->answer = E_FAIL;
  EXPECT_EQ(app.Events().ComponentActivate(5), E_FAIL);
}

TEST_F(KS3AppTest, TitleShowsTheDocumentAndIsCutAt255) {
  RegisterSample(u"Home", u"0");
  KS3_App& app = StartApp();
  const ks::wstring longName(300, u'n');
  // A character of two units across the 255th: the cut leaves it out whole.
  const ks::wstring pairAtCut = ks::wstring(254, u'n') + u"\U0001F600" + ks::wstring(40, u'n');
  const struct {
    ks::wstring document;
    bool changed;
    ks::wstring title;
  } cases[] = {
      {u"", true, u"Kestrane Professional"},
      {u"Bracket.3D", false, u"Bracket.3D - Kestrane Professional"},
      {u"Bracket.3D", true, u"Bracket.3D* - Kestrane Professional"},
      {longName, false, longName.substr(0, 255)},
      {pairAtCut, false, pairAtCut.substr(0, 254)},
  };
  for (const auto& c : cases) {
    app.SetTitle(c.document.c_str(), c.changed);
    EXPECT_EQ(ks::WView(app.GetTitle()), c.title);
    WCHAR shown[300] = {};
    GetWindowTextW(app.GetFrameWindow()->GetHwnd(), shown, 300);
    EXPECT_EQ(ks::WView(shown), c.title);
  }
}

TEST_F(KS3AppTest, TitleFollowsTheDocumentComponent) {
  RegisterDocuments();
  KS3_App& app = StartApp();
  const std::string file = scratch_.File("Bracket.3D");
  std::ofstream(file) << "x";
  ks::Bstr open(u"Open");
  ASSERT_TRUE(app.ExecuteVerb(open.Get(), nullptr, ks::Variant(ks::wstring_view(ks::ToUtf16(file))),
                              ks::Variant(u"Bracket.3D"), ks::Variant::Missing()));
  app.UpdateTitle();
  EXPECT_EQ(ks::WView(app.GetTitle()), u"Bracket.3D - Kestrane Professional");
}

TEST_F(KS3AppTest, NewerResultFileResetsTheUsersPages) {
  RegisterSample(u"Home", u"0");
  KS3_App& first = MakeApp();  // sets up the product's folders
  first.Terminate();
  const kestrane_test::ProductFolders& folders = kestrane_test::ProductFolders::Get();
  std::filesystem::create_directories(folders.UserAppFolder());
  const std::string recent = folders.UserAppFolder() + "/LastOpenDocs1033.xml";
  const std::string options = folders.UserAppFolder() + "/ViewerOptions.xml";
  const std::string result = folders.install + "/OrvResult.txt";
  const auto age = [](const std::string& path, int seconds) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(seconds));
  };
  struct Case {
    bool resultFile, recentFile, resultNewer, reset;
  } cases[] = {
      {true, true, true, true},     // the installation is newer than the user's pages
      {true, true, false, false},   // the user's pages are newer
      {true, false, false, true},   // no pages yet
      {false, true, false, false},  // no result file: nothing to compare
  };
  for (const Case& c : cases) {
    std::filesystem::remove(result);
    std::filesystem::remove(recent);
    std::ofstream(options) << "<KSPRO/>";
    if (c.resultFile) std::ofstream(result) << "done";
    if (c.recentFile) std::ofstream(recent) << "<KSPRO/>";
    if (c.resultFile && c.recentFile) age(c.resultNewer ? recent : result, 60);
    KS3_App& app = StartApp();
    EXPECT_EQ(app.ResetUserData(), c.reset);
    EXPECT_EQ(std::filesystem::exists(options), !c.reset);  // deleted at the start
    app.Terminate();
  }
}

TEST_F(KS3AppTest, KeysGoToTheActiveComponentFirstThenTheDialogThenTheFrame) {
  RegisterDocuments();
  KS3_App& app = StartApp();
  EXPECT_EQ(app.ActiveComponentId(), -1);  // no home page to start on
  ASSERT_TRUE(app.SwitchComponent(15, false));
  HWND frame = app.GetFrameWindow()->GetHwnd();
  auto key = [&](WPARAM vk, HWND to) {
    MSG msg{};
    msg.hwnd = to;
    msg.message = WM_KEYDOWN;
    msg.wParam = vk;
    return app.PreTranslateMessage(&msg);
  };
  EXPECT_TRUE(key(VK_F1 + 1, frame));  // F2 is the component's
  EXPECT_NE(kestrane_test::DocumentCalls(app).find(u"F2;"), ks::wstring::npos);
  EXPECT_FALSE(key(VK_F1 + 2, frame));  // F3 is no one's
  // Ctrl+O is the frame's (table 1048, which the loop loads).
  PostQuitMessage(0);
  EXPECT_EQ(app.Run(), 0);
  ks::ui::PostKeyDown(frame, VK_CONTROL);
  Pump();
  EXPECT_TRUE(key('O', frame));
  ks::ui::PostKeyUp(frame, VK_CONTROL);
  Pump();
  // With a modeless dialog active its keys reach it before the frame's.
  ks::ui::DialogTemplateBuilder form(WS_POPUP | WS_VISIBLE, 0, 0, 0, 100, 60, u"Find", 8, u"MS Shell Dlg");
  form.AddItem(ks::ui::kEditClass, u"", 10, 5, 5, 80, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  HWND dialog = CreateDialogIndirectParamW(nullptr, form.Template(), frame,
                                           [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
  app.SetActiveModeless(dialog);
  EXPECT_TRUE(key(VK_TAB, dialog));
  app.SetActiveModeless(nullptr);
  DestroyWindow(dialog);
}

TEST_F(KS3AppTest, MissingLanguageFileEndsTheProcessAfterTheMessage) {
  std::filesystem::remove(scratch_.File("texts/1033/KestraneRes.ksres"));
  EXPECT_EXIT(
      {
        // The child prints what the user would see.
        struct Printer final : ks::ui::ModalAnswerer {
          bool OnModalIdle(HWND dialog) override {
            WCHAR text[1024] = {};
            GetDlgItemTextW(dialog, VelMessageDlg::kMessage, text, 1024);
            std::fprintf(stderr, "%s\n", ks::ToUtf8(ks::WView(text)).c_str());
            EndDialog(dialog, IDCANCEL);
            return true;
          }
          int OnMessageBox(HWND, ks::wstring_view, ks::wstring_view, UINT) override { return IDOK; }
        } printer;
        ks::ui::SetModalAnswerer(&printer);
        KS3_App app(nullptr, u"", 1);
      },
      ::testing::ExitedWithCode(255), "A required language dll cannot be loaded: .*KestraneRes.ksres.*\\(2\\)");
}

TEST_F(KS3AppTest, TerminateLetsGoOfEverythingItMade) {
  RegisterSample(u"Home", u"0");
  KS3_App& app = StartApp();
  ks::ComPtr<IUnknown> mainFrame = app.GetMainFrameUnknown();
  app.Terminate();
  EXPECT_TRUE(app.Components().empty());
  EXPECT_EQ(app.GetFrameWindow(), nullptr);
  EXPECT_EQ(app.ActiveComponent(), nullptr);
  ks::ComPtr<IKS_AppPrivate> host;
  ASSERT_EQ(mainFrame.As(std::addressof(host)), S_OK);
  LONG active = 0;
  EXPECT_EQ(host->GetActiveComponent(&active), E_UNEXPECTED);  // held past the end: refused, not a dangling call
}

}  // namespace
