// Following a markup's link: OnBeforeNavigate with its cancel flag, links
// for the host alone, and the browser started with the link as its one
// argument, only for web and mail URLs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/registry/registry.h"
#include "testing/environment_guard.h"
#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"
#include "viewer2d/tests/plover_site.h"
#include "viewer2d/tests/plover_event_sink.h"

namespace {

// A sink of OnBeforeNavigate that records the links and may cancel.
class NavigateSink final : public plover_test::PloverEventSink<NavigateSink> {
 public:
  NavigateSink(std::vector<std::u16string>* heard, bool cancel) : heard_(heard), cancel_(cancel) {}
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    if (id != kPloverEventOnBeforeNavigate || params->cArgs != 2) return S_OK;
    // Reversed: the cancel flag first, then the link.
    heard_->emplace_back(ks::WView(params->rgvarg[1].bstrVal));
    EXPECT_EQ(params->rgvarg[0].vt, VT_BYREF | VT_BOOL);
    if (cancel_) *params->rgvarg[0].pboolVal = VARIANT_TRUE;
    return S_OK;
  }

 private:
  std::vector<std::u16string>* heard_;
  bool cancel_;
};

class PloverLink : public plover_test::SitedPlover {
 protected:
  void SetUp() override {
    SitedPlover::SetUp();
    // A stub browser that records its arguments, one per line.
    script_ = dir_.File("browser.sh");
    record_ = dir_.File("argv.txt");
    std::ofstream(script_) << "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" << record_ << ".part'\nmv '" << record_
                           << ".part' '" << record_ << "'\n";
    chmod(script_.c_str(), 0700);
    browser_.Set(script_.c_str());
  }
  void Connect(bool cancel) {
    sink_ = ks::MakeComObject<NavigateSink>(&heard_, cancel);
    ks::ComPtr<IConnectionPoint> point;
    ASSERT_EQ(control_->FindConnectionPoint(ks::IidOf<_IPloverEvents>(), point.Put()), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IDispatch*>(sink_.Get()), &cookie), S_OK);
  }
  std::string Recorded() {
    for (int i = 0; i < 500 && access(record_.c_str(), F_OK) != 0; ++i) usleep(10000);
    return ks::testing::FileBytes(record_);
  }

  ks::testing::ScratchFolder dir_;
  std::string script_, record_;
  ks::testing::EnvironmentGuard browser_{"BROWSER", nullptr};
  std::vector<std::u16string> heard_;
  ks::ComPtr<NavigateSink> sink_;
};

TEST_F(PloverLink, NothingHappensBeforeTheControlIsReady) {
  Connect(false);
  EXPECT_FALSE(control_->FollowLink(u"http://example.com/"));
  EXPECT_TRUE(heard_.empty());
}

TEST_F(PloverLink, ABracketLinkOnlyFiresTheEvent) {
  Site();
  Connect(false);
  EXPECT_FALSE(control_->FollowLink(u"[page:3]"));
  EXPECT_EQ(heard_, (std::vector<std::u16string>{u"[page:3]"}));
  EXPECT_FALSE(control_->ErrorBanner().HasReport());
  usleep(50000);
  EXPECT_NE(access(record_.c_str(), F_OK), 0);
}

TEST_F(PloverLink, ASinkCancelsTheNavigation) {
  Site();
  Connect(true);
  EXPECT_FALSE(control_->FollowLink(u"https://example.com/manual.pdf"));
  EXPECT_EQ(heard_.size(), 1u);
  EXPECT_FALSE(control_->ErrorBanner().HasReport());
  usleep(50000);
  EXPECT_NE(access(record_.c_str(), F_OK), 0);
}

TEST_F(PloverLink, TheBrowserGetsTheLinkAsItsOneArgument) {
  Site();
  Connect(false);
  const std::u16string link = u"https://example.com/a b;$(touch x)?q=1";
  ASSERT_TRUE(control_->FollowLink(link));
  EXPECT_EQ(Recorded(), script_ + "\n" + ks::ToUtf8(link) + "\n");
  EXPECT_EQ(heard_, (std::vector<std::u16string>{link}));
}

namespace {
void PutString(const char16_t* key, const char16_t* name, const std::u16string& value) {
  HKEY k = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr), 0);
  RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>((value.size() + 1) * 2));
  RegCloseKey(k);
}
}  // namespace

TEST_F(PloverLink, TheRegistryBrowserComesFirstWithItsProgramFolderFilledIn) {
  std::filesystem::create_directories(dir_.File("programs/Internet Explorer"));
  const std::string program = dir_.File("programs/Internet Explorer/iexplore.exe");
  std::filesystem::copy_file(script_, program);
  PutString(u"SOFTWARE\\Microsoft\\IE Setup\\Setup", u"Path", u"%ProgramFiles%\\Internet Explorer");
  PutString(u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion", u"ProgramFilesDir", dir_.Wide("programs"));
  Site();
  ASSERT_TRUE(control_->FollowLink(u"http://example.com/"));
  EXPECT_EQ(control_->BrowserPath(), dir_.Wide("programs") + u"\\Internet Explorer\\iexplore.exe");
  EXPECT_EQ(Recorded(), program + "\nhttp://example.com/\n");
}

TEST_F(PloverLink, OtherSchemesAndOptionsAreRefusedWithTheUrlError) {
  Site();
  Connect(false);
  for (const char16_t* link : {u"javascript:alert(1)", u"-x", u"--new-window", u"file:///etc/passwd", u"plan.3D"}) {
    control_->ErrorBanner().Clear();
    EXPECT_FALSE(control_->FollowLink(link)) << ks::ToUtf8(link);
    EXPECT_EQ(control_->LastErrorCode(), static_cast<HRESULT>(0xC00B02E3)) << ks::ToUtf8(link);
  }
  EXPECT_EQ(heard_.size(), 5u);  // the event came first each time
  usleep(50000);
  EXPECT_NE(access(record_.c_str(), F_OK), 0);
  EXPECT_EQ(control_->LastErrorText(), u"Kestrane is unable to open the requested url.");
}

}  // namespace
