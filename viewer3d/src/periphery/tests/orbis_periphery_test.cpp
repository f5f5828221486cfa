// The 3D control's periphery against a headless host: the download
// callback, hyperlinks (with a fake page and a stub browser program that
// writes its arguments), host detection and the banner page.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/net/url_download.h"
#include "testing/box_model.h"
#include "testing/environment_guard.h"
#include "testing/file_bytes.h"
#include "testing/fresh_registry.h"
#include "testing/loopback_http_server.h"
#include "viewer3d/src/periphery/orbis_hyperlink_target.h"
#include "viewer3d/src/periphery/ox_download_tracking.h"
#include "viewer3d/src/periphery/tests/fake_web_page.h"
#include "viewer3d/src/settings/orbis_settings_key.h"
#include "viewer3d/tests/orbis_fixture.h"
#include "viewer3d/views/ox_viewport.h"

namespace {

using orbis_test::FakeWebPage;
using orbis_test::OrbisFixture;

// Tests how the control deals with its surroundings: download progress, hyperlinks, and the
// decision to stay on a page or give way to a banner. Tests that need a certain host set prepare
// or prepareSite before Start, then read the outcome from the recorded events, the fake page's
// members or the file written by the stub browser. Environment variables and registry roots are
// replaced by guards whose paths come from a scratch folder, so that folder is declared before
// them in each fixture.
constexpr LONG kUrlNotOpened = static_cast<LONG>(0xC0040294);
constexpr LONG kBannerXslError = static_cast<LONG>(0xC0040410);

// --- the download callback ---------------------------------------------------

struct RecordingTarget : orbis3d::DownloadProgressTarget {
  bool active = true;
  int reportsUntilInactive = -1;  // -1: stays active
  std::vector<float> progress;
  bool DownloadActive() override {
    // The count is tested before it is lowered, so a count of 3 answers active three times and
    // turns inactive on the fourth call. At -1 neither test applies and active stays as the test
    // set it.
    if (reportsUntilInactive == 0) active = false;
    if (reportsUntilInactive > 0) --reportsUntilInactive;
    return active;
  }
  void SetDownloadProgress(float percent) override { progress.push_back(percent); }
};

TEST(DownloadTracking, ProgressIsNinetySixPartsOfTheTotalAndAnUnknownSizeDividesNothing) {
  RecordingTarget target;
  OX_DownloadTracking tracking(&target);
  EXPECT_EQ(tracking.OnProgress(50, 100, BINDSTATUS_DOWNLOADINGDATA, nullptr), S_OK);
  // A total of 0 still answers S_OK, so the transfer goes on, but adds no entry: the list checked
  // below has two values for three calls.
  EXPECT_EQ(tracking.OnProgress(70, 0, BINDSTATUS_DOWNLOADINGDATA, nullptr), S_OK);
  // The largest ULONG for both values must still give 96. Multiplying by 96 in 32 bits would wrap
  // around and give a wrong share.
  EXPECT_EQ(tracking.OnProgress(0xFFFFFFFFu, 0xFFFFFFFFu, BINDSTATUS_DOWNLOADINGDATA, nullptr), S_OK);
  EXPECT_EQ(target.progress, (std::vector<float>{48.0f, 96.0f}));
  target.active = false;
  // Once the target is inactive the transfer is refused and -1 is reported in place of a
  // percentage, although 60 of 100 would have given 57.6.
  EXPECT_EQ(tracking.OnProgress(60, 100, BINDSTATUS_DOWNLOADINGDATA, nullptr), E_ABORT);
  EXPECT_EQ(target.progress.back(), -1.0f);
  OX_DownloadTracking orphan(nullptr);
  EXPECT_EQ(orphan.OnProgress(1, 2, 0, nullptr), E_ABORT);
}

TEST(DownloadTracking, ItNeverDeletesItselfAndAnswersOnlyItsInterfaces) {
  RecordingTarget target;
  OX_DownloadTracking tracking(&target);
  IUnknown* unknown = nullptr;
  ASSERT_EQ(tracking.QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  // The count starts at 1 and QueryInterface raised it to 2, so two releases reach 0. The AddRef
  // that follows shows that the object is still usable then.
  EXPECT_EQ(tracking.Release(), 1u);
  EXPECT_EQ(tracking.Release(), 0u);  // on the stack: nothing is freed
  EXPECT_EQ(tracking.AddRef(), 1u);
  void* other = nullptr;
  EXPECT_EQ(tracking.QueryInterface(ks::IidOf<IDispatch>(), &other), E_NOINTERFACE);
}

TEST(DownloadTracking, AControlTurningInactiveStopsTheTransferAndLeavesNoFile) {
  ks::testing::ScratchFolder dir;
  ks::testing::EnvironmentGuard cache("XDG_CACHE_HOME", dir.File("cache").c_str());
  ks::testing::LoopbackHttpServer server;
  // The body is much larger than one piece, so that the transfer can report more often than the
  // three times the target allows and is stopped midway.
  server.Add("/big.qvm", ks::testing::HttpRoute::Ok(std::string(20000, 'q')).InPieces(1000, 5));
  RecordingTarget target;
  target.reportsUntilInactive = 3;
  OX_DownloadTracking tracking(&target);
  WCHAR local[1024] = {};
  EXPECT_EQ(URLDownloadToCacheFileW(nullptr, ks::ToUtf16(server.Url("/big.qvm")).c_str(), local, 1024, 0, &tracking),
            E_ABORT);
  EXPECT_EQ(target.progress.back(), -1.0f);
  const auto folder = std::filesystem::path(dir.File("cache/kestrane/urlcache"));
  // is_empty throws for a path that does not exist, so this also needs the cache folder to have
  // been created; only the partial file must be gone.
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

class OrbisNet : public OrbisFixture {
 protected:
  ks::testing::ScratchFolder dir;
  // Set before a control starts, so that downloads land in the scratch folder and no earlier cache
  // entry can answer for the server.
  ks::testing::EnvironmentGuard cache{"XDG_CACHE_HOME", dir.File("cache").c_str()};
  ks::testing::LoopbackHttpServer server;
};

TEST_F(OrbisNet, ADocumentOfALoopbackServerLoadsThroughTheCache) {
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
  server.Add("/models/box.qvm", ks::testing::HttpRoute::Ok(ks::testing::FileBytes(dir.File("box.qvm"))).InPieces(4096, 0));
  Orbis* control = Start(u"errorevent:on");
  LONG result = -2;
  ASSERT_EQ(control->SceneImportFile(ks::Bstr(ks::ToUtf16(server.Url("/models/box.qvm")).c_str()), &result), S_OK);
  EXPECT_GE(result, 0);
  EXPECT_TRUE(events.ErrorCodes().empty());
  // One load may cost only one request; a second hit would mean that the document was fetched
  // twice.
  EXPECT_EQ(server.Hits("/models/box.qvm"), 1);
  // Starting at -2 tells a failure that was reported, -1, from a result that was never written.
  LONG missing = -2;
  control->SceneImportFile(ks::Bstr(ks::ToUtf16(server.Url("/models/none.qvm")).c_str()), &missing);
  EXPECT_EQ(missing, -1);
}

// --- hyperlinks ----------------------------------------------------------------

// Answers BeforeNavigate with cancel when told to, recording the targets.
class NavigationSink final : public ks::ComObject<NavigationSink, IDispatch> {
 public:
  // Set by the test. While it is false the sink only listens and leaves the caller's cancel value
  // untouched.
  bool cancel = false;
  std::vector<std::u16string> targets;

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // BeforeNavigate(url, cancel): the arguments come last first.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    // Other events arrive through this same method and are accepted without being recorded.
    if (id != kOrbisEventBeforeNavigate || !params || params->cArgs != 2) return S_OK;
    targets.emplace_back(ks::BstrView(params->rgvarg[1].bstrVal));
    // The cancel argument is passed by reference, so the answer is written through the pointer
    // into the caller's own variable.
    if (cancel) *params->rgvarg[0].pboolVal = VARIANT_TRUE;
    return S_OK;
  }
  // An event source asks its sink for the event interface when it is connected. That interface is
  // called through IDispatch::Invoke, so the IDispatch pointer can answer for it; the AddRef gives
  // the caller its reference.
  HRESULT QueryOtherInterface(REFIID riid, void** ppv) {
    if (riid != ks::IidOf<_IOrbisEvents>()) return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
};

class Hyperlink : public OrbisFixture {
 protected:
  Hyperlink() {
    // The script appends its first argument as one line to the launched file, so several starts
    // add up instead of overwriting each other. The temporary stream closes at the end of this
    // statement, which completes the file before its mode is changed.
    std::ofstream(dir.File("browser")) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << dir.File("launched") << "'\n";
    ::chmod(dir.File("browser").c_str(), 0755);
  }
  // The targets the stub browser was started on, waiting for `count` of
  // them; sorted, as the programs run side by side.
  std::vector<std::string> Launched(size_t count) {
    std::vector<std::string> lines;
    // Gives up after 1000 rounds of 10 ms, about ten seconds, and then returns the lines it has,
    // so that the caller's comparison shows what is missing. More lines than asked for are
    // returned too, which exposes an unwanted start.
    for (int i = 0; i < 1000; ++i) {
      // Each round reads the file again from its beginning, so lines of the round before must go
      // or they would count twice.
      lines.clear();
      std::ifstream in(dir.File("launched"));
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      if (lines.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
  }
  // The recorded arguments are in declared order here, with the address at 0, unlike the reversed
  // rgvarg array that NavigationSink reads.
  std::vector<std::u16string> Navigations() const {
    std::vector<std::u16string> targets;
    for (const auto& e : events.events)
      if (e.id == kOrbisEventBeforeNavigate) targets.emplace_back(ks::BstrView(e.args.at(0).bstrVal));
    return targets;
  }
  // A refused target also returns S_OK; tests recognise a refusal by its error event. The second
  // argument is passed as an empty variant.
  void Jump(Orbis* control, const std::u16string& name) {
    VARIANT none;
    VariantInit(&none);
    EXPECT_EQ(control->JumpBrowserOn(ks::Bstr(name.c_str()), &none), S_OK);
  }

  ks::testing::ScratchFolder dir;
  ks::testing::EnvironmentGuard browser{"BROWSER", dir.File("browser").c_str()};
};

TEST_F(Hyperlink, ANamedViewIsAppliedAndAMissingOneLeavesTheCamera) {
  Orbis* control = Start();
  // Makes the view change take effect at once, so that the camera can be checked after a single
  // Pump instead of partway through a movement.
  control->ViewSetImmediateTransition(VARIANT_TRUE);
  LONG id = 0;
  control->NewViewXMLText(ks::Bstr(u"<ks:PSTATE xmlns:ks='urn:k' ID='Side'><ks:CAMERA><ks:PROJ>Perspective</ks:PROJ>"
                                   u"<ks:TARGET>0 0 0</ks:TARGET><ks:EYE>7 0 0</ks:EYE><ks:VUV>0 0 1</ks:VUV>"
                                   u"</ks:CAMERA></ks:PSTATE>"),
                          &id);
  ASSERT_GE(id, 100);
  Jump(control, u"#Side");
  Pump();
  ASSERT_NE(control->ActiveViewport(), nullptr);
  EXPECT_NEAR(control->ActiveViewport()->GetCamera()->GetEye().x, 7.0, 1e-6);
  // The eye is still at x = 7 from the view before, so an unknown name neither resets nor moves
  // the camera.
  Jump(control, u"#Nowhere");
  Pump();
  EXPECT_NEAR(control->ActiveViewport()->GetCamera()->GetEye().x, 7.0, 1e-6);
  // Names that start with # stay inside the document: they raise no BeforeNavigate, whether the
  // view exists or not.
  EXPECT_TRUE(Navigations().empty());
}

TEST_F(Hyperlink, TargetsGoThroughBeforeNavigateToTheBrowserProgram) {
  std::filesystem::create_directories(dir.File("parts"));
  // The document has to exist, because a path to a missing one is refused.
  std::ofstream(dir.File("parts/b.3D")) << "x";
  Orbis* control = Start(u"errorevent:on");
  // The root path names a file, and only its folder counts: parts/b.3D becomes the scratch
  // folder's parts/b.3D. The file a.3D itself is never created.
  control->SetRootPath(ks::Bstr(dir.Wide("a.3D").c_str()));
  // A name in brackets is announced to the host but starts no program, hence four navigations
  // below and only three launches.
  Jump(control, u"[menu]");
  Jump(control, u"www.kestrane.com/help");
  Jump(control, u"parts/b.3D");
  VARIANT_BOOL res = VARIANT_FALSE;
  EXPECT_EQ(control->Navigate(ks::Bstr(u"https://h/x.html"), &res), S_OK);
  EXPECT_EQ(res, VARIANT_TRUE);
  EXPECT_EQ(Navigations(), (std::vector<std::u16string>{u"[menu]", u"http://www.kestrane.com/help",
                                                        dir.Wide("parts/b.3D"), u"https://h/x.html"}));
  // The order is that of the sorted lines: a path starts with a slash, which sorts before h, and
  // "http:" comes before "https" because the colon sorts before s.
  EXPECT_EQ(Launched(3), (std::vector<std::string>{dir.File("parts/b.3D"), "http://www.kestrane.com/help",
                                                   "https://h/x.html"}));
  EXPECT_TRUE(events.ErrorCodes().empty());
}

TEST_F(Hyperlink, OtherSchemesAndMissingDocumentsAreRefused) {
  Orbis* control = Start(u"errorevent:on");
  for (const char16_t* name : {u"javascript:alert(1)", u"file:///etc/passwd", u"/nowhere/a.3D", u"a.3D"})
    Jump(control, name);
  // One error for each of the four names: two schemes that are not followed and two documents that
  // cannot be found.
  EXPECT_EQ(events.ErrorCodes(), std::vector<LONG>(4, kUrlNotOpened));
  Jump(control, u"mailto:ann@example.com");
  // The list must hold exactly the mail address, so it would also show a refused name that had
  // started the program by then.
  EXPECT_EQ(Launched(1), (std::vector<std::string>{"mailto:ann@example.com"}));
}

TEST_F(Hyperlink, OnAPageTheBrowserNavigatesRelativeToThePageUnlessTheHostCancels) {
  const auto page = ks::MakeComObject<FakeWebPage>(u"http://h/docs/page.html");
  // Text beside the embed keeps the control on its page. With the embed alone the control would
  // try to give way to the banner.
  page->body->innerHtml = u"<p>not only the control</p>";
  prepareSite = [&](ks::ControlSite& site) { site.ActAsPage(page->Identity()); };
  Orbis* control = Start(u"errorevent:on");
  ASSERT_EQ(control->WebHost().mode.load(), orbis3d::kHostPage);
  Jump(control, u"b.3D");
  // The name replaces the last part of the page's address, so page.html gives way to b.3D. The
  // page's browser gets the result, not the BROWSER program.
  EXPECT_EQ(page->browser->navigations, (std::vector<std::u16string>{u"http://h/docs/b.3D"}));

  const auto canceller = ks::MakeComObject<NavigationSink>();
  canceller->cancel = true;
  ks::ComPtr<IConnectionPoint> point;
  control->FindConnectionPoint(ks::IidOf<_IOrbisEvents>(), point.Put());
  DWORD cookie = 0;
  // The sink must be connected before the next jump to be able to cancel it; the cookie is what
  // ends this connection again below.
  point->Advise(canceller->Identity(), &cookie);
  Jump(control, u"c.3D");
  EXPECT_EQ(canceller->targets, (std::vector<std::u16string>{u"http://h/docs/c.3D"}));
  // Still the one navigation from before. The sink saw the complete address, so the name is
  // resolved first, then the host is asked, and only then is the browser called.
  EXPECT_EQ(page->browser->navigations.size(), 1u);
  point->Unadvise(cookie);
}

TEST(HyperlinkTarget, NamesBecomeTargetsWhole) {
  // Longer than the 260 characters of MAX_PATH, so a fixed path buffer on the way would cut the
  // name and fail the comparison.
  const std::u16string longName(400, u'n');
  const struct {
    std::u16string name, root, page, expected;
  } cases[] = {
      {u"http://h/a", u"/r/x.3D", u"", u"http://h/a"},
      {u"www.h.com", u"", u"", u"http://www.h.com"},
      {u"h.com/p", u"", u"", u"http://h.com/p"},
      {u"gear.3D", u"/r/x.3D", u"", u"/r/gear.3D"},
      {u"gear.3D", u"/r/x.3D", u"http://h/d/p.html", u"http://h/d/gear.3D"},
      {u"gear.3D", u"", u"", u"gear.3D"},
      {longName, u"/r/x.3D", u"", u"/r/" + longName},
  };
  for (const auto& c : cases) EXPECT_EQ(orbis3d::HyperlinkTarget(c.name, c.root, c.page), c.expected) << ks::ToUtf8(c.name);
}

// --- host detection and the banner page -------------------------------------------

class OrbisHostMode : public OrbisFixture {
 protected:
  // The banner stylesheet of these tests, written to the scratch folder.
  std::string WriteStylesheet() {
    // The id ksdbody matters beyond the markup: the banner test expects the page's script to be
    // bound to that same id.
    std::ofstream(dir.File("ksd.xsl"))
        << "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
           "xmlns:ksd='urn:kestrane:banner'><xsl:output method='html'/>"
           "<xsl:template match='/ksd:MAIN'><div id='ksdbody'><a href='{ksd:MODEL}'><xsl:value-of select='ksd:MODEL'/>"
           "</a><img src='{ksd:BASEURL}{ksd:BANNER}'/></div></xsl:template></xsl:stylesheet>";
    return dir.File("ksd.xsl");
  }
  // The user's options name the stylesheet and an existing banner picture.
  void UseStylesheet(const std::string& path) {
    std::ofstream(dir.File("KS2.gif")) << "GIF89a";
    // Written before Start, so that the options are in place when the control looks for its
    // banner.
    ks::testing::PutText(HKEY_CURRENT_USER, orbis3d::kOrbisSettingsKeyPath, u"OpenXSL", ks::ToUtf16(path).c_str());
    ks::testing::PutText(HKEY_CURRENT_USER, orbis3d::kOrbisSettingsKeyPath, u"OpenBanner", dir.Wide("KS2.gif").c_str());
  }
  Orbis* StartOn(FakeWebPage* page) {
    // The hook keeps a plain pointer to the page, so the test must hold its ComPtr for as long as
    // a control may still be started through it.
    prepareSite = [page](ks::ControlSite& site) { site.ActAsPage(page->Identity()); };
    return Start(u"errorevent:on");
  }
  ks::testing::ScratchFolder dir;
  // A copy of the build's registry, so that the options written stay here.
  ks::testing::ScopedRegistryRoot registry_{[this] {
    // This runs inside the member's initialiser, so the copy is finished before the registry root
    // moves to it. It uses dir, which therefore has to be declared earlier.
    if (const char* root = std::getenv("KESTRANE_REGISTRY_ROOT"))
      ks::testing::CopyRegistry(root, dir.File("registry"));
    return dir.File("registry");
  }()};
};

TEST_F(OrbisHostMode, ModesOutsideAPage) {
  EXPECT_EQ(Start()->WebHost().mode.load(), orbis3d::kHostOther);
  // With no page around it, the control is classed by the program it runs in; this hook supplies
  // the path of that program.
  prepare = [](Orbis& control) { control.SetProcessPath(u"C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE"); };
  EXPECT_EQ(Start()->WebHost().mode.load(), orbis3d::kHostBrowserProgram);
  // False withholds the browser services, so the control finds an HTML document with nothing
  // behind it to navigate.
  const auto document = ks::MakeComObject<FakeWebPage>(u"", false);
  EXPECT_EQ(StartOn(document.Get())->WebHost().mode.load(), orbis3d::kHostDocumentWithoutBrowser);
}

TEST_F(OrbisHostMode, PagesThatKeepTheirControl) {
  UseStylesheet(WriteStylesheet());
  const auto hidden = ks::MakeComObject<FakeWebPage>(u"http://h/a.3D");
  hidden->body->innerHtml = u"<EMBED src='a.3D'>";
  // The body holds nothing but the embed, which alone would call for the banner; being hidden
  // already is what keeps this control in place.
  hidden->embed->hidden = u"true";
  const auto content = ks::MakeComObject<FakeWebPage>(u"http://h/a.html");
  content->body->innerHtml = u"<p>intro</p><embed src='a.3D'>";
  for (FakeWebPage* page : {hidden.Get(), content.Get()}) {
    Orbis* control = StartOn(page);
    EXPECT_EQ(control->WebHost().mode.load(), orbis3d::kHostPage);
    EXPECT_TRUE(page->body->inserted.empty());
    // Not even a brief hide and show is allowed here, since either would leave an entry.
    EXPECT_TRUE(page->embed->hiddenPuts.empty());
    EXPECT_EQ(page->browser->statusTexts.at(0), u"Kestrane  (IE)");
  }
}

TEST_F(OrbisHostMode, LoadsWriteTheirStatusToThePagesBrowser) {
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
  const auto page = ks::MakeComObject<FakeWebPage>(u"http://h/a.html");
  page->body->innerHtml = u"<p>intro</p><embed src='a.3D'>";
  Orbis* control = StartOn(page.Get());
  // In a browser page the control starts from its start-up timer, which
  // ticks on the real clock after the timers' shortest period.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Pump lets the start-up timer's work run between the short sleeps. The time limit turns a
  // control that never starts into a failed assertion below instead of a test that hangs.
  while (!control->IsInitialized() && std::chrono::steady_clock::now() < giveUp) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(control->IsInitialized());
  LONG result = -2;
  control->SceneImportFile(ks::Bstr(dir.Wide("box.qvm").c_str()), &result);
  ASSERT_GE(result, 0);
  EXPECT_EQ(control->ImportedModels().size(), 1u);
  EXPECT_EQ(page->browser->statusTexts.front(), u"Kestrane  (IE)");
  // Loading ends by naming the document, so the last status must carry the full path, whatever was
  // written between it and the greeting.
  EXPECT_EQ(page->browser->statusTexts.back(), u"Kestrane : " + dir.Wide("box.qvm"));
}

TEST_F(OrbisHostMode, AMissingStylesheetLeavesTheEmbedVisible) {
  UseStylesheet(dir.File("absent.xsl"));
  const auto page = ks::MakeComObject<FakeWebPage>(u"http://h/a.3D");
  page->body->innerHtml = u"<embed src='a.3D'>";
  Orbis* control = StartOn(page.Get());
  EXPECT_EQ(control->WebHost().mode.load(), orbis3d::kHostPageWithoutBanner);
  // The embed is hidden before the stylesheet turns out to be missing, so it has to be shown
  // again; otherwise the page would be left with neither control nor banner.
  EXPECT_EQ(page->embed->hiddenPuts, (std::vector<std::u16string>{u"true", u"false"}));
  EXPECT_EQ(events.ErrorCodes(), std::vector<LONG>{kBannerXslError});
}

using Banner = OrbisHostMode;

TEST_F(Banner, AControlAloneOnItsPageGivesWayToTheBannerAsXsltprocWouldWriteIt) {
  UseStylesheet(WriteStylesheet());
  // An address that would end a CDATA section of the description.
  const std::u16string address = u"http://h/a.3D?x=]]><b>&y";
  const auto page = ks::MakeComObject<FakeWebPage>(address);
  page->body->innerHtml = u"<embed src='a.3D'>";
  Orbis* control = StartOn(page.Get());
  EXPECT_EQ(control->WebHost().mode.load(), orbis3d::kHostBannerPage);
  // A single entry: when the banner takes over, the embed stays hidden.
  EXPECT_EQ(page->embed->hiddenPuts, (std::vector<std::u16string>{u"true"}));
  ASSERT_EQ(page->body->inserted.size(), 1u);
  EXPECT_EQ(page->body->scrolls, 1);
  // The script is tied to the id that the stylesheet gave its div, so its handler belongs to the
  // inserted banner.
  EXPECT_EQ(page->script->htmlFor, u"ksdbody");
  EXPECT_EQ(page->script->event, u"onload()");

  // The same description with the address escaped by hand: the closing bracket, the opening
  // bracket and the ampersand are entities, so parsing gives back exactly the address the page was
  // made with.
  std::ofstream(dir.File("d.xml")) << "<ksd:MAIN xmlns:ksd='urn:kestrane:banner'><ksd:MODEL>http://h/a.3D?x=]]&gt;"
                                      "&lt;b&gt;&amp;y</ksd:MODEL><ksd:BASEURL>file://"
                                   << dir.File("") << "/</ksd:BASEURL><ksd:BANNER>" << dir.File("KS2.gif")
                                   << "</ksd:BANNER></ksd:MAIN>";
  const std::string command =
      "xsltproc '" + dir.File("ksd.xsl") + "' '" + dir.File("d.xml") + "' > '" + dir.File("out.html") + "'";
  // A missing xsltproc makes the shell return a nonzero status, so the test stops here instead of
  // comparing against an empty file.
  ASSERT_EQ(std::system(command.c_str()), 0);
  // The markup must match the program's output to the last character, line breaks included. The
  // part before the bar is the position that the fake element records.
  EXPECT_EQ(page->body->inserted[0], u"beforeEnd|" + ks::ToUtf16(ks::testing::FileBytes(dir.File("out.html"))));
}

}  // namespace
