// The main program's add-ins: their list from the registry and its
// values, the certification by the catalogue, the real sample add-in
// connected, told of the start, set up and disconnected, and the
// add-ins that cannot be made.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/src/addins/ks3_addin.h"
#include "app/src/frame/ks3_frame_window.h"
#include "app/tests/app_fixture.h"
#include "examples/sample-addin/sample_addin_ids.h"
#include "testing/fresh_registry.h"
#include "testing/recording_sink.h"

namespace {

using kestrane::KS3_Addin;
using kestrane::KS3_App;
using kestrane_test::AppTest;

constexpr const char16_t* kSample = kSampleAddinVersionIndependentProgId;

// A file that cannot be opened reads as empty text, so a missing log or catalogue shows up as a
// failed comparison.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AddinsTest : public AppTest {
 protected:
  // The product folders are shared by all tests of the process, so a working copy made by an
  // earlier test would still be there and be read in place of the catalogue written here.
  AddinsTest() {
    // Each test starts from the installed catalogue of its own.
    std::filesystem::remove(Working());
    std::filesystem::create_directories(kestrane_test::ProductFolders::Get().install + "/Kernel");
    WriteCatalogue(R"(<?xml version="1.0"?>
<KSPLUGINS>
  <PLUGIN CLSID="KestraneSampleAddin.Connect" CERTIFIED="Yes"/>
</KSPLUGINS>
)");
  }
  static std::string Working() { return kestrane_test::ProductFolders::Get().CommonAppFolder() + "/KSPlugins.xml"; }
  static void WriteCatalogue(const std::string& xml) {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the application reads it. An earlier catalogue is overwritten.
    std::ofstream(kestrane_test::ProductFolders::Get().install + "/Kernel/KSPlugins.xml", std::ios::binary) << xml;
  }
  static ks::wstring AddinKey(const char16_t* name) { return ks::wstring(KS3_Addin::kAddinsKey) + u"\\" + name; }
  // The key is created before the values are written, so an add-in with an empty list of texts
  // still has its key. Without a loadBehavior the LoadBehavior value is left out altogether.
  static void PutAddin(const char16_t* name, std::initializer_list<std::pair<const char16_t*, const char16_t*>> texts,
                       std::optional<DWORD> loadBehavior = std::nullopt) {
    const ks::wstring key = AddinKey(name);
    HKEY handle = nullptr;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr);
    for (const auto& [value, text] : texts) kestrane_test::PutValue(HKEY_LOCAL_MACHINE, key, value, text);
    if (loadBehavior)
      RegSetValueExW(handle, u"LoadBehavior", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*loadBehavior),
                     sizeof(DWORD));
    RegCloseKey(handle);
  }
  // Answers 0xFFFFFFFF when the key or the value is missing, which differs from the values the
  // tests expect.
  static DWORD LoadBehaviorIn(const char16_t* name) {
    HKEY key = nullptr;
    DWORD value = 0xFFFFFFFF, size = sizeof value;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, AddinKey(name).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return value;
    RegQueryValueExW(key, u"LoadBehavior", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return value;
  }
  // An add-in whose class is registered by ProgID with an InprocServer32 of
  // the values given (none of them loaded).
  static void PutClass(const char16_t* progId, const char16_t* clsid, const char16_t* assembly) {
    // The ProgID leads to the class id, and the class id to its InprocServer32 key, so both
    // entries are needed for the lookup. A null assembly leaves the "Assembly" value out.
    kestrane_test::PutValue(HKEY_CLASSES_ROOT, ks::wstring(progId) + u"\\CLSID", nullptr, clsid);
    const ks::wstring server = ks::wstring(u"CLSID\\") + clsid + u"\\InprocServer32";
    kestrane_test::PutValue(HKEY_CLASSES_ROOT, server, nullptr, u"/nowhere/libAddin.so");
    if (assembly) kestrane_test::PutValue(HKEY_CLASSES_ROOT, server, u"Assembly", assembly);
  }
  // Compares the key name exactly, case included. The add-in still belongs to the application's
  // list, so look it up again after the list is reloaded.
  static const KS3_Addin* Find(const KS3_App& app, const char16_t* name) {
    for (const auto& addin : app.Addins())
      if (addin->KeyName() == name) return addin.get();
    return nullptr;
  }
  // The sample's log file, named by its key.
  std::string SampleLog() {
    const std::string log = scratch_.File("addin.log");
    // Writing the value creates the sample's key if it is not there yet.
    kestrane_test::PutValue(HKEY_LOCAL_MACHINE, AddinKey(kSample), u"LogFile", ks::ToUtf16(log));
    return log;
  }
};

TEST_F(AddinsTest, TheListTakesEachKeysValuesAndBuild) {
  PutAddin(kSample, {{u"FriendlyName", u"Sample"}, {u"Description", u"Writes its calls"}, {u"ID", u"3"}}, 0x21);
  PutAddin(u"Dotnet.Addin", {{u"ID", u""}});
  PutAddin(u"Long.Addin", {{u"ID", u"abc"}}, 1);
  // The ID is read as a leading number: " -12x" gives -12, with the space skipped and the x ending
  // it, and "abc" gives 0.
  PutAddin(u"Signed.Addin", {{u"ID", u" -12x"}}, 0x20);
  PutClass(u"Dotnet.Addin", u"{0D0E0F10-1112-4314-9516-171819202122}", u"Dotnet.Addin, Version=2.0.5.17, Culture=neutral");
  // An "Assembly" too long for its 130 characters counts as missing; the
  // server file then has no version resource.
  PutClass(u"Long.Addin", u"{0D0E0F10-1112-4314-9516-171819202123}",
           (u"Long.Addin, Version=1.2.3.9, Culture=neutral, PublicKeyToken=" + ks::wstring(80, u'0')).c_str());
  PutClass(u"Signed.Addin", u"{0D0E0F10-1112-4314-9516-171819202124}", u"Signed.Addin,Version=1.2.3.4, Version=5.6.7.8");

  // The application is constructed but not initialised, so LoadAddins only reads the list and no
  // add-in is expected to be connected.
  KS3_App& app = MakeApp();
  app.LoadAddins();
  struct Expected {
    const char16_t* name;
    DWORD loadBehavior;
    bool loadsAtStartup;
    int id;
    int build;
  };
  for (const Expected& e : {Expected{kSample, 0x21, false, 3, 0}, Expected{u"Dotnet.Addin", 0, false, -1, 17},
                            Expected{u"Long.Addin", 1, true, 0, 0}, Expected{u"Signed.Addin", 0x20, false, -12, 8}}) {
    const KS3_Addin* addin = Find(app, e.name);
    ASSERT_NE(addin, nullptr) << ks::ToUtf8(e.name);
    EXPECT_EQ(addin->LoadBehavior(), e.loadBehavior) << ks::ToUtf8(e.name);
    EXPECT_EQ(addin->LoadsAtStartup(), e.loadsAtStartup) << ks::ToUtf8(e.name);
    EXPECT_EQ(addin->Id(), e.id) << ks::ToUtf8(e.name);
    EXPECT_EQ(addin->Build(), e.build) << ks::ToUtf8(e.name);
    EXPECT_FALSE(addin->Connected());
  }
  EXPECT_EQ(Find(app, kSample)->FriendlyName(), u"Sample");
  EXPECT_EQ(Find(app, kSample)->Description(), u"Writes its calls");
  EXPECT_TRUE(Find(app, kSample)->Company().empty());
}

TEST_F(AddinsTest, OnlyTheCataloguesFourWordsCertifyAndNamesAreLiteralsOfTheQuery) {
  // Names that would select another element if they were query text.
  const char16_t* injected = u"Nobody\" or @CERTIFIED=\"Yes";
  // This name holds an apostrophe and double quotes, so neither kind of quote alone can enclose it
  // in a query, yet its element must be found. The name above, placed between double quotes, would
  // turn the condition into one that also matches any element with CERTIFIED="Yes".
  const char16_t* quoted = u"It's \"Quoted\"";
  for (const char16_t* name : {kSample, u"Upper.Addin", u"One.Addin", u"Lower.Addin", injected, quoted})
    PutAddin(name, {});
  WriteCatalogue(R"(<?xml version="1.0"?>
<KSPLUGINS>
  <PLUGIN CLSID="KestraneSampleAddin.Connect" CERTIFIED="Yes"/>
  <PLUGIN CLSID="Upper.Addin" CERTIFIED="TRUE"/>
  <PLUGIN CLSID="One.Addin" CERTIFIED="1"/>
  <PLUGIN CLSID="Lower.Addin" CERTIFIED="true"/>
  <PLUGIN CLSID="It's &quot;Quoted&quot;" CERTIFIED="yes"/>
</KSPLUGINS>
)");
  KS3_App& app = MakeApp();
  app.LoadAddins();
  EXPECT_TRUE(Find(app, kSample)->Certified());
  // The case of the word counts: "true" certifies, but "TRUE" does not, and neither does "1".
  EXPECT_FALSE(Find(app, u"Upper.Addin")->Certified());
  EXPECT_FALSE(Find(app, u"One.Addin")->Certified());
  EXPECT_TRUE(Find(app, u"Lower.Addin")->Certified());
  EXPECT_FALSE(Find(app, injected)->Certified());
  EXPECT_TRUE(Find(app, quoted)->Certified());
  // The installed catalogue was copied for all users; a copy there is kept.
  EXPECT_EQ(ReadFile(Working()).find("One.Addin") != std::string::npos, true);
  // The installed catalogue now lists no plug-ins, so a certificate seen after the reload can only
  // come from the working copy.
  WriteCatalogue("<KSPLUGINS/>");
  app.LoadAddins();
  EXPECT_TRUE(Find(app, kSample)->Certified()) << "the working copy is read";
}

TEST_F(AddinsTest, WithoutACatalogueNoneIsCertified) {
  PutAddin(kSample, {});
  // The constructor has already removed the working copy, so this leaves no catalogue in either
  // place.
  std::filesystem::remove(kestrane_test::ProductFolders::Get().install + "/Kernel/KSPlugins.xml");
  KS3_App& app = MakeApp();
  app.LoadAddins();
  ASSERT_NE(Find(app, kSample), nullptr);
  EXPECT_FALSE(Find(app, kSample)->Certified());
  // A missing catalogue is not reported to the user.
  EXPECT_TRUE(Messages().empty());
}

TEST_F(AddinsTest, EnablingFindsTheAddinWithoutCaseAndWritesItsLoadBit) {
  PutAddin(kSample, {}, 0x20);
  KS3_App& app = MakeApp();
  app.LoadAddins();
  EXPECT_TRUE(app.SetAddinEnabled(u"kestranesampleaddin.CONNECT", true));
  // Only the lowest bit changes: 0x20 becomes 0x21 when enabled and 0x20 again when disabled.
  EXPECT_EQ(LoadBehaviorIn(kSample), 0x21u);
  EXPECT_TRUE(app.SetAddinEnabled(kSample, false));
  EXPECT_EQ(LoadBehaviorIn(kSample), 0x20u);
  EXPECT_FALSE(app.SetAddinEnabled(u"Nobody.Addin", true));
  EXPECT_FALSE(app.ShowAddinDialog(kSample)) << "not connected";
  // A key gone since the list was read: the system's error, the kept value changed.
  ASSERT_EQ(RegDeleteTreeW(HKEY_LOCAL_MACHINE, AddinKey(kSample).c_str()), ERROR_SUCCESS);
  KS3_Addin* addin = app.Addins().front().get();
  // 0x80070002 is the HRESULT form of ERROR_FILE_NOT_FOUND. The bit is set in memory even though
  // the write fails, so the kept value goes from 0x20 to 0x21.
  EXPECT_EQ(addin->SetLoadBit(KS3_Addin::kLoadAtStartup), static_cast<HRESULT>(0x80070002));
  EXPECT_EQ(addin->LoadBehavior(), 0x21u);
}

// The Application object an add-in is handed (the automation model's);
// it reads the add-in's log when the start page is written.
class ApplicationModel : public kestrane::KS3_AutomationModel {
 public:
  explicit ApplicationModel(std::string log) : log_(std::move(log)) {}
  ks::ComPtr<ks::testing::RecordingSink> application = ks::MakeComObject<ks::testing::RecordingSink>(ks::IidOf<IDispatch>());
  std::string logAtStartPage;
  // Hands out a borrowed pointer; the model's own reference keeps the object alive.
  IDispatch* ApplicationDispatch() const override { return application.Get(); }
  // Takes a copy of the log at this moment, so that a test can tell which calls came before the
  // start page and which after.
  void WriteStartPageData() override { logAtStartPage = ReadFile(log_); }

 private:
  std::string log_;
};

TEST_F(AddinsTest, TheSampleIsConnectedToldOfTheStartSetUpAndDisconnected) {
  RegisterSample(u"Home", u"0");
  PutAddin(kSample, {{u"FriendlyName", u"Sample"}}, 1);
  const std::string log = SampleLog();
  auto model = std::make_unique<ApplicationModel>(log);
  // Taken before the model is moved into the application. The move passes on ownership and leaves
  // the object where it is, so the reference holds as long as the application keeps the model.
  const ApplicationModel& seen = *model;
  KS3_App& app = StartApp({u"kestrane"}, std::move(model));
  const KS3_Addin* addin = Find(app, kSample);
  ASSERT_NE(addin, nullptr);
  EXPECT_TRUE(addin->Connected());
  EXPECT_EQ(ReadFile(log), "OnConnection mode 1 application yes self yes custom 0\nOnStartupComplete custom 0\n");
  // The log copied at the start page has no OnStartupComplete line yet, while the finished log
  // above does, which proves the order.
  EXPECT_EQ(seen.logAtStartPage, "OnConnection mode 1 application yes self yes custom 0\n")
      << "start-up is complete once the start page is written";

  // Counted first, so that messages from the start do not matter and exactly one new box is
  // expected.
  const size_t shown = Messages().size();
  EXPECT_TRUE(app.ShowAddinDialog(u"KESTRANESAMPLEADDIN.connect"));
  // The log gives the parent window as a 32-bit number, so the handle is narrowed to LONG before
  // the texts are compared.
  const intptr_t frame = reinterpret_cast<intptr_t>(app.GetFrameWindow()->GetHwnd());
  EXPECT_EQ(Messages().size(), shown + 1) << "its own box";
  EXPECT_NE(ReadFile(log).find("Setup parent " + std::to_string(static_cast<LONG>(frame)) + " answer 1\n"),
            std::string::npos);

  app.Terminate();
  // The add-in object is still in the application's list after Terminate, so the pointer found
  // earlier can be used here.
  EXPECT_FALSE(addin->Connected());
  const std::string all = ReadFile(log);
  // The last "On" begins the last event line, since the other "on" letters in it are lower case.
  // Comparing everything from there to the end shows that nothing was logged after the
  // disconnection.
  EXPECT_EQ(all.substr(all.rfind("On")), "OnDisconnection mode 0 custom 0\n");
}

TEST_F(AddinsTest, AnAddinIsMadeFromItsRegisteredClassOnly) {
  RegisterSample(u"Home", u"0");
  // By class id in braces: the registered class, so the sample.
  const ks::wstring byClass = ks::wstring(u"{6C2B8E14-3D7A-4F59-9A01-B7E4C2D85F63}");
  PutAddin(byClass.c_str(), {}, 1);
  // A path to the sample's own module is no ProgID: nothing is loaded by it.
  const ks::wstring byPath = ks::ToUtf16(std::string(KESTRANE_BIN_DIR) + "/libKestraneSampleAddin.so");
  PutAddin(byPath.c_str(), {}, 1);
  // This name has a key among the add-ins but no class registered for it, which makes it the
  // second expected failure.
  PutAddin(u"Unregistered.Addin", {}, 1);
  KS3_App& app = StartApp();
  EXPECT_TRUE(Find(app, byClass.c_str())->Connected());
  EXPECT_FALSE(Find(app, byPath.c_str())->Connected());
  EXPECT_FALSE(Find(app, u"Unregistered.Addin")->Connected());
  size_t failures = 0;
  // The prefix has 28 characters, so a length over 30 means that at least three characters of the
  // system's text follow it.
  for (const ks::wstring& text : Messages())
    if (text.rfind(u"An add-in cannot be loaded: ", 0) == 0 && text.size() > 30) ++failures;
  EXPECT_EQ(failures, 2u) << "each failure shown with the system's text, and the start goes on";
  // The frame window exists, so the two failed add-ins did not stop the start.
  EXPECT_NE(app.GetFrameWindow(), nullptr);
}

}  // namespace
