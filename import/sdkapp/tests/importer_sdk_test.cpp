// The importers' SDK objects: the result's members, the registrar's keys and
// texts, and the progress popup's clamping, rounding, visibility and
// placement.
#include <gtest/gtest.h>

#include <functional>

#include "import/sdkapp/ks_importersdk_ids.h"
#include "import/sdkapp/src/ks_importer_progress.h"
#include "import/sdkapp/src/ks_importer_registrar.h"
#include "import/sdkapp/src/ks_importer_result.h"
#include "import/sdkapp/tests/sdkapp_fixture.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

// A snapshot of a result, taken by value so that it stays unchanged when a later call overwrites
// the result object.
struct Texts {
  int code;
  std::string title, description;
};

// Writes a null BSTR as "(null)" and an empty one as "". COM code usually treats the two as equal,
// but the tests below need to tell them apart.
Texts Read(IKS_ImporterResult* r) {
  Texts t{};
  r->get_ResultCode(&t.code);
  ks::Bstr title, description;
  r->get_Title(title.Out());
  r->get_Description(description.Out());
  t.title = title.IsNull() ? "(null)" : title.Utf8();
  t.description = description.IsNull() ? "(null)" : description.Utf8();
  return t;
}

// Returns the raw VARIANT_BOOL, whose true value is -1, so that callers can compare it exactly
// with VARIANT_TRUE.
VARIANT_BOOL Succeeded(IKS_ImporterResult* r) {
  VARIANT_BOOL s = VARIANT_FALSE;
  r->get_Succeeded(&s);
  return s;
}

// Asks the result's own Failed property instead of negating Succeeded, so the test can show that
// the two always disagree for the codes it tries.
VARIANT_BOOL Failed(IKS_ImporterResult* r) {
  VARIANT_BOOL f = VARIANT_FALSE;
  r->get_Failed(&f);
  return f;
}

TEST(ImporterAppResult, SucceedsOnlyForCodeZeroAndClearsToEmptyTexts) {
  auto result = ks::MakeComObject<sdkapp::KS_ImporterResult>();
  EXPECT_EQ(Read(result.Get()).title, "");  // empty, not null
  EXPECT_EQ(Read(result.Get()).description, "");
  // Negative and positive codes both count as failure. The loop ends on 7, which gives Clear()
  // below a nonzero code to reset.
  for (int code : {0, 1, -5, 7}) {
    result->put_ResultCode(code);
    EXPECT_EQ(Succeeded(result.Get()), code == 0 ? VARIANT_TRUE : VARIANT_FALSE) << code;
    EXPECT_EQ(Failed(result.Get()), code != 0 ? VARIANT_TRUE : VARIANT_FALSE) << code;
  }
  result->put_Title(nullptr);
  result->put_Description(ks::Bstr(u"why"));
  EXPECT_EQ(Read(result.Get()).title, "(null)");  // a null title stays null
  EXPECT_EQ(Read(result.Get()).description, "why");
  // Resets all three members: the code goes from 7 to 0, the null title becomes an empty text, not
  // null, and "why" disappears.
  result->Clear();
  const Texts cleared = Read(result.Get());
  EXPECT_EQ(cleared.code, 0);
  EXPECT_EQ(cleared.title, "");
  EXPECT_EQ(cleared.description, "");
  EXPECT_EQ(result->get_Succeeded(nullptr), E_POINTER);
}

class ImporterAppRegistrar : public sdkapp::testing::SdkAppTest {
 protected:
  void SetUp() override {
    Register({"libKS_ImporterSDK.so"});
    ASSERT_EQ(CoCreateInstance(CLSID_KS_ImporterRegistrar, nullptr, CLSCTX_INPROC_SERVER,
                               ks::IidOf<IKS_ImporterRegistrar>(), registrar_.PutVoid()),
              S_OK);
    // Fetched once and read after every later call, so these tests depend on the registrar
    // reporting into this same object and not replacing it.
    registrar_->get_Result(result_.Put());
    ASSERT_TRUE(result_);
  }
  // Builds the path of an importer's key below the list of import filters. An extension's key is
  // reached by passing "Name\\.ext".
  static std::u16string Key(const char16_t* importer) {
    return std::u16string(u"SOFTWARE\\Orvane\\Import Filters\\") + importer;
  }
  // Opens for reading and so never creates the key it asks about. Any error from the open counts
  // as "not there".
  bool KeyExists(const std::u16string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != 0) return false;
    RegCloseKey(key);
    return true;
  }

  ks::ComPtr<IKS_ImporterRegistrar> registrar_;
  ks::ComPtr<IKS_ImporterResult> result_;
};

TEST_F(ImporterAppRegistrar, WritesTheImporterItsExtensionsAndOptions) {
  registrar_->RegisterImporter(ks::Bstr(u"Demo"), ks::Bstr(u"{11111111-2222-3333-4444-555555555555}"));
  EXPECT_EQ(Read(result_.Get()).code, 0);
  // The class passed in is stored as Importer_CLSID. The value named CLSID is a different, fixed
  // class that does not follow the argument.
  EXPECT_EQ(ks::testing::ReadText(HKEY_LOCAL_MACHINE, Key(u"Demo").c_str(), u"Importer_CLSID"),
            u"{11111111-2222-3333-4444-555555555555}");
  EXPECT_EQ(ks::testing::ReadText(HKEY_LOCAL_MACHINE, Key(u"Demo").c_str(), u"CLSID"),
            u"{27EAB61F-99C6-4381-994B-98D20882A9CE}");
  registrar_->AddExtension(ks::Bstr(u"Demo"), ks::Bstr(u".ksdemo"));
  // An extension is a subkey of the importer, whereas an option is read back by name through
  // GetOption.
  EXPECT_TRUE(KeyExists(Key(u"Demo\\.ksdemo")));
  registrar_->AddOption(ks::Bstr(u"Demo"), ks::Bstr(u"Units"), ks::Bstr(u"mm"));
  ks::Bstr value;
  registrar_->GetOption(ks::Bstr(u"Demo"), ks::Bstr(u"Units"), value.Out());
  EXPECT_EQ(value.Utf8(), "mm");
  EXPECT_EQ(Read(result_.Get()).code, 0);

  // An extension for an importer never registered makes its key without a class.
  registrar_->AddExtension(ks::Bstr(u"Other"), ks::Bstr(u".oth"));
  EXPECT_TRUE(KeyExists(Key(u"Other\\.oth")));
  // ReadText gives an empty optional-like result for a missing value, so this shows that
  // AddExtension made the key but invented no class for it.
  EXPECT_FALSE(ks::testing::ReadText(HKEY_LOCAL_MACHINE, Key(u"Other").c_str(), u"Importer_CLSID"));

  // The importer's key still has the .ksdemo subkey, so unregistering must remove the extensions
  // before the key itself. The other importer next to it must survive.
  registrar_->UnregisterImporter(ks::Bstr(u"Demo"));
  EXPECT_EQ(Read(result_.Get()).code, 0);
  EXPECT_FALSE(KeyExists(Key(u"Demo")));
  EXPECT_TRUE(KeyExists(Key(u"Other")));
  registrar_->UnregisterImporter(ks::Bstr(u"Never"));  // created and deleted again
  EXPECT_EQ(Read(result_.Get()).code, 0);
  EXPECT_FALSE(KeyExists(Key(u"Never")));
}

TEST_F(ImporterAppRegistrar, GetOptionFailsOnMissingAndOverlongValues) {
  registrar_->RegisterImporter(ks::Bstr(u"Demo"), ks::Bstr(u"{x}"));
  // 300 characters, stored without complaint; the limit applies only when the option is read.
  registrar_->AddOption(ks::Bstr(u"Demo"), ks::Bstr(u"Long"), ks::Bstr(std::u16string(300, u'a')));
  struct Case {
    const char16_t* importer;
    const char16_t* option;
    // The value tells how far the read got: an empty text when the importer's key exists but the
    // option cannot be read, and null when the key itself is missing.
    const char* value;
  } cases[] = {
      {u"Demo", u"Missing", ""},
      {u"Demo", u"Long", ""},  // longer than the 254-character buffer
      {u"Nobody", u"Units", "(null)"},
  };
  for (const Case& c : cases) {
    // Starts with a text so that neither expected outcome, empty or null, is simply the initial
    // state of the variable.
    ks::Bstr value(u"stale");
    registrar_->GetOption(ks::Bstr(c.importer), ks::Bstr(c.option), value.Out());
    EXPECT_EQ(value.IsNull() ? "(null)" : value.Utf8(), c.value) << ks::ToUtf8(c.option);
    const Texts t = Read(result_.Get());
    EXPECT_EQ(t.code, 1);
    EXPECT_EQ(t.title, "ImporterRegistrar");
    EXPECT_EQ(t.description, "Registry read error");
  }
  EXPECT_FALSE(KeyExists(Key(u"Nobody")));  // reading never creates
}

TEST_F(ImporterAppRegistrar, FailuresCarryEachMembersTexts) {
  // An empty name would make the list itself the importer's key.
  struct Case {
    const char* member;
    // The lambdas capture the fixture by reference and run only in the loop below, after the
    // "Kept" importer has been registered.
    std::function<void()> call;
    // Compared exactly, capitals included: AddOption says "Error" where the other three say
    // "error".
    const char* title;
    const char* description;
  } cases[] = {
      {"RegisterImporter", [&] { registrar_->RegisterImporter(ks::Bstr(u""), ks::Bstr(u"{x}")); },
       "Importer Registration error", "Unable to open and create required registry keys"},
      {"AddExtension", [&] { registrar_->AddExtension(ks::Bstr(u""), ks::Bstr(u".x")); },
       "Importer Registration error", "Unable to open and create required registry keys"},
      {"AddOption", [&] { registrar_->AddOption(nullptr, ks::Bstr(u"A"), ks::Bstr(u"B")); },
       "Importer Registration Error", "Unable to open and add registry entries"},
      {"UnregisterImporter", [&] { registrar_->UnregisterImporter(ks::Bstr(u"")); }, "Importer Registration error",
       "Unable to open and delete required registry keys"},
  };
  // A neighbour that shows damage to the list. With an empty name the key path would end at
  // "Import Filters\\", and unregistering that would take this importer along.
  registrar_->RegisterImporter(ks::Bstr(u"Kept"), ks::Bstr(u"{x}"));
  for (const Case& c : cases) {
    c.call();
    const Texts t = Read(result_.Get());
    EXPECT_EQ(t.code, 1) << c.member;
    EXPECT_EQ(t.title, c.title) << c.member;
    EXPECT_EQ(t.description, c.description) << c.member;
  }
  // Checked after all four cases, since the last of them is the unregistering that could have
  // removed the whole list.
  EXPECT_TRUE(KeyExists(Key(u"Kept")));
}

TEST_F(ImporterAppRegistrar, AnExtensionKeyThatCannotBeDeletedEndsUnregistering) {
  registrar_->RegisterImporter(ks::Bstr(u"Demo"), ks::Bstr(u"{x}"));
  registrar_->AddExtension(ks::Bstr(u"Demo"), ks::Bstr(u".a"));
  // A registry key with subkeys cannot be deleted by a plain delete, so this child keeps the .a
  // key in place.
  ks::testing::PutText(HKEY_LOCAL_MACHINE, Key(u"Demo\\.a\\Tool").c_str(), u"v", u"1");  // another tool's key
  // Deleting "the first subkey until none is left" would find .a again each time. The failed
  // delete has to end the call, with the error in the result.
  registrar_->UnregisterImporter(ks::Bstr(u"Demo"));  // returns instead of looping
  EXPECT_EQ(Read(result_.Get()).description, "Unable to open and delete required registry keys");
  EXPECT_TRUE(KeyExists(Key(u"Demo\\.a\\Tool")));
}

class ImporterAppProgress : public sdkapp::testing::SdkAppTest {};

// Asks the progress bar control for its position, so the tests see what is displayed and not only
// what the object has stored.
LRESULT BarPosition(const sdkapp::KS_ImporterProgress& p) { return SendMessageW(p.bar(), PBM_GETPOS, 0, 0); }

TEST_F(ImporterAppProgress, StartsHiddenAndClampsAndRoundsDown) {
  auto progress = ks::MakeComObject<sdkapp::KS_ImporterProgress>();
  ASSERT_NE(progress->window(), nullptr);
  EXPECT_FALSE(IsWindowVisible(progress->window()));
  LONG quiet = 0;
  progress->get_QuietMode(&quiet);
  // A new popup is in quiet mode, which is why its window exists but is not visible.
  EXPECT_EQ(quiet, 1);
  ks::Bstr caption(u"x");
  progress->get_Caption(caption.Out());
  EXPECT_TRUE(caption.IsNull());

  struct Case {
    // The stored fraction is clamped to 0..1 and otherwise kept as given, while the bar shows
    // whole percents rounded down: 0.456 reads back as 0.456 with the bar at 45, and 0.999 gives
    // 99, so the bar reaches 100 only at 1.0.
    float put, read;
    LRESULT bar;
  } cases[] = {{1.7f, 1.0f, 100}, {-0.2f, 0.0f, 0}, {0.456f, 0.456f, 45}, {0.999f, 0.999f, 99}};
  for (const Case& c : cases) {
    progress->put_PercentComplete(c.put);
    float read = -1;
    progress->get_PercentComplete(&read);
    EXPECT_FLOAT_EQ(read, c.read) << c.put;
    EXPECT_EQ(BarPosition(*progress), c.bar) << c.put;
  }

  progress->put_QuietMode(0);
  EXPECT_TRUE(IsWindowVisible(progress->window()));
  // Quiet mode is kept as a flag: 5 reads back as 1 and hides the window again.
  progress->put_QuietMode(5);
  progress->get_QuietMode(&quiet);
  EXPECT_EQ(quiet, 1);
  EXPECT_FALSE(IsWindowVisible(progress->window()));

  progress->put_Caption(ks::Bstr(u"Reading parts"));
  WCHAR text[64];
  GetWindowTextW(progress->text(), text, 64);
  EXPECT_EQ(std::u16string(text), u"Reading parts");
}

TEST_F(ImporterAppProgress, IsCentredOnTheForegroundWindow) {
  RECT r{};
  {
    // With no other window in front, the popup is centred in the work area: 200 + (600 - 300) / 2
    // = 350 and 200 + (300 - 100) / 2 = 300. The inner scope releases it before the host window
    // appears.
    auto alone = ks::MakeComObject<sdkapp::KS_ImporterProgress>();
    GetWindowRect(alone->window(), &r);
    EXPECT_EQ(r.left, 350);  // the 600 x 300 area at (200, 200)
    EXPECT_EQ(r.top, 300);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 100);
  }
  HWND host = CreateWindowExW(0, u"#32770", u"host", WS_POPUP | WS_VISIBLE, 400, 300, 1000, 700, nullptr, nullptr,
                              nullptr, nullptr);
  // Must come before the popup is made, because the position is worked out at creation.
  SetForegroundWindow(host);
  auto progress = ks::MakeComObject<sdkapp::KS_ImporterProgress>();
  GetWindowRect(progress->window(), &r);
  EXPECT_EQ(r.left, 750);  // 400 + (1000 - 300) / 2
  EXPECT_EQ(r.top, 600);   // 300 + (700 - 100) / 2
  // Centring again on the moved host would give left = (1000 - 300) / 2 = 350, so the 750 below
  // proves that showing the popup does not place it anew.
  MoveWindow(host, 0, 0, 1000, 700, TRUE);
  progress->put_QuietMode(0);  // stays where it was placed
  GetWindowRect(progress->window(), &r);
  EXPECT_EQ(r.left, 750);
  // The host belongs to the test, not to the popup, and is destroyed here so that it does not
  // remain the foreground window.
  DestroyWindow(host);
}

}  // namespace
