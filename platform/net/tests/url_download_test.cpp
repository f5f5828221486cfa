// The URL download against a loopback HTTP server: cache files, progress,
// limits, refusals and what is left behind when a transfer fails.
#include "platform/net/url_download.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/net/bind_status_callback.h"
#include "platform/net/download_settings.h"
#include "platform/net/src/transfer_progress.h"
#include "platform/net/src/url_cache_file.h"
#include "testing/environment_guard.h"
#include "testing/fake_unknown.h"
#include "testing/file_bytes.h"
#include "testing/loopback_http_server.h"
#include "testing/loopback_https_server.h"
#include "testing/scratch_folder.h"

namespace {

// Records every report; answers E_ABORT once `abortAfter` bytes are in.
class RecordingCallback : public ks::ProgressCallback<ks::testing::FakeUnknown<IBindStatusCallback>> {
 public:
  struct Report {
    ULONG progress, progressMax, status;
  };
  std::vector<Report> reports;
  // With this default, nothing short of a report of 0xFFFFFFFF stops the transfer, so a test that
  // only wants the record leaves it alone.
  ULONG abortAfter = 0xFFFFFFFF;

  HRESULT STDMETHODCALLTYPE OnProgress(ULONG progress, ULONG progressMax, ULONG status, const WCHAR*) override {
    // The report is stored before the answer is chosen, so the one that stops a transfer is also
    // the last in the list.
    reports.push_back({progress, progressMax, status});
    // The comparison includes equality: 0 stops at the very first report, while 1 lets reports of
    // zero bytes pass and stops once data has arrived.
    return progress >= abortAfter ? E_ABORT : S_OK;
  }
};

// Gives each test a cache folder, a server and download settings of its own. Members are built in
// declaration order and destroyed in reverse, so dir_ must stay ahead of cacheHome_, whose value
// is a path inside it, and the environment is restored before the folder goes.
class Download : public ::testing::Test {
 protected:
  Download() : cacheHome_("XDG_CACHE_HOME", dir_.File("cache").c_str()) {}
  // The settings outlive the fixture, so limits lowered by one test would otherwise carry over to
  // the next. The destructor body runs while saved_ still exists.
  ~Download() override { ks::SetDownloadSettings(saved_); }

  // Each call overwrites out_, the buffer that Local() reads; 1024 is its length in characters and
  // must follow its declaration.
  HRESULT Fetch(const std::string& path, IBindStatusCallback* callback = nullptr) {
    const ks::wstring url = ks::ToUtf16(server_.Url(path));
    return URLDownloadToCacheFileW(nullptr, url.c_str(), out_, 1024, 0, callback);
  }
  std::string Local() const { return ks::ToUtf8(out_); }
  // Everything in the cache folder, finished or not.
  std::vector<std::string> CacheFiles() const {
    std::vector<std::string> names;
    const std::filesystem::path folder = dir_.File("cache/kestrane/urlcache");
    // directory_iterator throws on a missing folder, and a test whose downloads all fail or stay
    // local may never have had one made, so no folder counts as no files.
    if (std::filesystem::exists(folder))
      for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
  }
  // Starts from the current settings, so fields that the change does not touch keep their values.
  // The parameter is a plain function pointer: a lambda passed here cannot capture.
  void Limit(void (*change)(ks::DownloadSettings&)) {
    ks::DownloadSettings s = ks::GetDownloadSettings();
    change(s);
    ks::SetDownloadSettings(s);
  }

  ks::testing::ScratchFolder dir_;
  ks::testing::EnvironmentGuard cacheHome_;
  ks::testing::LoopbackHttpServer server_;
  ks::DownloadSettings saved_ = ks::GetDownloadSettings();
  WCHAR out_[1024] = {};
};

TEST_F(Download, LocalFilesComeBackUnderTheirOwnNames) {
  // The unnamed stream closes at the end of the statement, which puts the byte on disk before the
  // download looks for it.
  std::ofstream(dir_.File("a.qvm")) << "x";
  const ks::wstring path = dir_.Wide("a.qvm");
  // All three spellings must give back the bare path, without the prefix.
  for (const ks::wstring& ref : {path, u"file://" + path, u"file:" + path}) {
    SCOPED_TRACE(ks::ToUtf8(ref));
    ASSERT_EQ(URLDownloadToCacheFileW(nullptr, ref.c_str(), out_, 260, 0, nullptr), S_OK);
    EXPECT_EQ(ks::wstring(out_), path);
  }
  // A missing file, an empty file URL and a scheme that is not fetched all share one result.
  for (const ks::wstring& ref : {dir_.Wide("absent.qvm"), ks::wstring(u"file://"), ks::wstring(u"ftp://h/a")})
    EXPECT_EQ(URLDownloadToCacheFileW(nullptr, ref.c_str(), out_, 260, 0, nullptr), INET_E_DOWNLOAD_FAILURE)
        << ks::ToUtf8(ref);
  // Four characters are too few whatever the scratch folder is called, since "a.qvm" alone takes
  // five and a terminator.
  EXPECT_EQ(URLDownloadToCacheFileW(nullptr, path.c_str(), out_, 4, 0, nullptr), E_OUTOFMEMORY);
  EXPECT_EQ(URLDownloadToCacheFileW(nullptr, nullptr, out_, 260, 0, nullptr), E_INVALIDARG);
  EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(Download, HttpLandsWholeInTheCacheWithAndWithoutALength) {
  server_.Add("/parts/a.qvm", ks::testing::HttpRoute::Ok(std::string(5000, 'a')).InPieces(1000, 5));
  server_.Add("/b.qvm", ks::testing::HttpRoute::Ok(std::string(3000, 'b')).WithoutLength());
  RecordingCallback known;
  ASSERT_EQ(Fetch("/parts/a.qvm", &known), S_OK);
  EXPECT_EQ(ks::testing::FileBytes(Local()), std::string(5000, 'a'));
  EXPECT_EQ(std::filesystem::path(Local()).parent_path(), dir_.File("cache/kestrane/urlcache"));
  // The last segment alone ends the name: "/parts" must not show up in it or as a subfolder, which
  // the parent path check above confirms.
  EXPECT_TRUE(Local().ends_with("-a.qvm")) << Local();
  // Stops the test here if reports are missing, because front() and back() on an empty vector are
  // undefined.
  ASSERT_GE(known.reports.size(), 3u);
  EXPECT_EQ(known.reports.front().status, ULONG{BINDSTATUS_CONNECTING});
  EXPECT_EQ(known.reports.back().status, ULONG{BINDSTATUS_ENDDOWNLOADDATA});
  EXPECT_EQ(known.reports.back().progress, 5000u);
  EXPECT_EQ(known.reports.back().progressMax, 5000u);
  for (size_t i = 1; i < known.reports.size(); ++i) EXPECT_GE(known.reports[i].progress, known.reports[i - 1].progress);

  RecordingCallback unknown;
  ASSERT_EQ(Fetch("/b.qvm", &unknown), S_OK);
  EXPECT_EQ(ks::testing::FileBytes(Local()), std::string(3000, 'b'));
  // The last report is left out, as the size may be known once everything has arrived. Writing i +
  // 1 on the left also avoids the unsigned wrap that size() - 1 would give on an empty list.
  for (size_t i = 0; i + 1 < unknown.reports.size(); ++i) EXPECT_EQ(unknown.reports[i].progressMax, 0u);
  // Exactly two entries also means that no temporary file stayed behind after success.
  EXPECT_EQ(CacheFiles().size(), 2u);
}

TEST_F(Download, ARepeatReplacesTheFileUnderTheSameName) {
  server_.Add("/a.qvm", ks::testing::HttpRoute::Ok("first"));
  ASSERT_EQ(Fetch("/a.qvm"), S_OK);
  // A copy is needed because the second Fetch overwrites the buffer behind Local().
  const std::string first = Local();
  server_.Add("/a.qvm", ks::testing::HttpRoute::Ok("second"));
  ASSERT_EQ(Fetch("/a.qvm"), S_OK);
  EXPECT_EQ(Local(), first);
  EXPECT_EQ(ks::testing::FileBytes(first), "second");
  EXPECT_EQ(CacheFiles().size(), 1u);
}

TEST_F(Download, FailedTransfersLeaveNoFile) {
  // The address redirects to itself, so only the redirect limit can end it.
  server_.Add("/loop", ks::testing::HttpRoute::Status(302, server_.Url("/loop")));
  server_.Add("/to-file", ks::testing::HttpRoute::Status(302, "file:///etc/passwd"));
  server_.Add("/big", ks::testing::HttpRoute::Ok(std::string(5000, 'x')));
  // With no announced length the limit has to be applied to the bytes as they arrive: pieces of
  // 500 make 500, 1000, then 1500, which is over 1000.
  server_.Add("/big-unsized", ks::testing::HttpRoute::Ok(std::string(5000, 'x')).WithoutLength().InPieces(500, 0));
  // The whole body of 500 bytes is under the size limit, so this case ends through the stall limit
  // and not through maxBytes.
  server_.Add("/stalled", ks::testing::HttpRoute::Ok(std::string(500, 'x')).StallAfterFirstPiece(100));
  Limit([](ks::DownloadSettings& s) {
    s.maxBytes = 1000;
    s.maxRedirects = 3;
    s.stallLimitMs = 1000;
  });
  const struct {
    const char* path;
    HRESULT result;
  } cases[] = {
      {"/missing", INET_E_RESOURCE_NOT_FOUND},    {"/loop", INET_E_REDIRECT_FAILED},
      {"/to-file", INET_E_UNKNOWN_PROTOCOL},      {"/big", INET_E_DOWNLOAD_FAILURE},
      {"/big-unsized", INET_E_DOWNLOAD_FAILURE},  {"/stalled", INET_E_CONNECTION_TIMEOUT},
  };
  for (const auto& c : cases) EXPECT_EQ(Fetch(c.path), c.result) << c.path;
  // One original request plus the three redirects allowed make four hits; the redirect in the
  // fourth answer is not followed.
  EXPECT_EQ(server_.Hits("/loop"), 4);
  EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(Download, RedirectsBetweenHttpAddressesAreFollowed) {
  server_.Add("/a.qvm", ks::testing::HttpRoute::Ok("solid a"));
  server_.Add("/old", ks::testing::HttpRoute::Status(301, server_.Url("/a.qvm")));
  ASSERT_EQ(Fetch("/old"), S_OK);
  EXPECT_EQ(ks::testing::FileBytes(Local()), "solid a");
}

TEST_F(Download, EAbortFromTheCallbackStopsTheTransferAndKeepsTheEarlierFile) {
  server_.Add("/a.qvm", ks::testing::HttpRoute::Ok("old"));
  ASSERT_EQ(Fetch("/a.qvm"), S_OK);
  const std::string earlier = Local();
  server_.Add("/a.qvm", ks::testing::HttpRoute::Ok(std::string(10000, 'n')).InPieces(1000, 5));
  RecordingCallback stopper;
  // Lets the connecting report, with zero bytes, pass and stops at the first report that counts
  // data.
  stopper.abortAfter = 1;
  EXPECT_EQ(Fetch("/a.qvm", &stopper), E_ABORT);
  EXPECT_LT(stopper.reports.back().progress, 10000u);
  // The new bytes must not touch the final name before the transfer is complete, or the earlier
  // content would be lost here.
  EXPECT_EQ(ks::testing::FileBytes(earlier), "old");
  EXPECT_EQ(CacheFiles().size(), 1u);

  RecordingCallback atOnce;
  // Any unsigned progress is at least 0, so the first report is refused; the single recorded
  // report shows that the callback is not called again after E_ABORT.
  atOnce.abortAfter = 0;
  EXPECT_EQ(Fetch("/a.qvm", &atOnce), E_ABORT);
  EXPECT_EQ(atOnce.reports.size(), 1u);
}

TEST_F(Download, ANameTooLongForTheBufferFetchesNothing) {
  server_.Add("/a.qvm", ks::testing::HttpRoute::Ok("a"));
  const ks::wstring url = ks::ToUtf16(server_.Url("/a.qvm"));
  // The local name depends on the URL alone, so its length can be checked before any request; the
  // zero hits below hold the code to that order.
  EXPECT_EQ(URLDownloadToCacheFileW(nullptr, url.c_str(), out_, 10, 0, nullptr), E_OUTOFMEMORY);
  EXPECT_EQ(server_.Hits("/a.qvm"), 0);
}

TEST_F(Download, NoServerIsNoConnection) {
  std::string url;
  {
    // The server lives only in this block. Its address is kept, and by the time of the download
    // nothing listens there any more.
    ks::testing::LoopbackHttpServer gone;
    url = gone.Url("/a.qvm");
  }
  EXPECT_EQ(URLDownloadToCacheFileW(nullptr, ks::ToUtf16(url).c_str(), out_, 1024, 0, nullptr), INET_E_CANNOT_CONNECT);
}

// An https server on the loopback interface whose certificate no
// authority signed: the download refuses it, unless SSL_CERT_FILE names
// that certificate as a trusted one.
TEST_F(Download, AnUnverifiedCertificateIsRefusedUnlessSslCertFileTrustsIt) {
  std::filesystem::create_directories(dir_.File("www"));
  std::ofstream(dir_.File("www/a.qvm")) << "solid a";
  ks::testing::LoopbackHttpsServer server(dir_.File("www"));
  ASSERT_TRUE(server.Running()) << server.Problem();
  const ks::wstring url = ks::ToUtf16(server.Url("/a.qvm"));
  {
    // This guard ends with the block, before the next one sets the same variable, so the two never
    // overlap.
    ks::testing::EnvironmentGuard trust("SSL_CERT_FILE", nullptr);
    EXPECT_EQ(URLDownloadToCacheFileW(nullptr, url.c_str(), out_, 1024, 0, nullptr), INET_E_SECURITY_PROBLEM);
    EXPECT_TRUE(CacheFiles().empty());
  }
  // The same URL succeeds later in the same process, so the variable must take effect per download
  // and an earlier refusal must not stick.
  ks::testing::EnvironmentGuard trust("SSL_CERT_FILE", server.CertificateFile().c_str());
  ASSERT_EQ(URLDownloadToCacheFileW(nullptr, url.c_str(), out_, 1024, 0, nullptr), S_OK);
  EXPECT_EQ(ks::testing::FileBytes(Local()), "solid a");
}

// URLDownloadToFileW: the caller names the file, which lands whole or not
// at all, from a server or copied from a local source.
using LibcurlOnDemand = Download;

bool LibcurlLoaded() {
  // RTLD_NOLOAD returns a handle only when the library is already in the process, so asking does
  // not load it. A handle found this way adds a reference, which dlclose gives back.
  void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
  if (library) dlclose(library);
  return library != nullptr;
}

// In a process of its own (the death test's style runs the test again from
// the start), which has made no download before: 0 when a local file did
// not load libcurl and the first http download did.
TEST_F(LibcurlOnDemand, IsLoadedByTheFirstHttpDownloadOnly) {
  // A merely forked child would inherit a libcurl that earlier tests had loaded, and would lack
  // the server's thread. Running the test afresh gives the child its own fixture and a clean
  // start.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string local = dir_.File("local.txt");
  std::ofstream(local) << "here";
  server_.Add("/a.txt", ks::testing::HttpRoute::Ok("hello"));
  // The local download must come first, since libcurl may stay loaded once fetched with. The exit
  // code tells which half failed: 1 for the local file, 2 for the http download.
  EXPECT_EXIT(
      {
        WCHAR out[1024] = {};
        const bool localAlone =
            URLDownloadToCacheFileW(nullptr, ks::ToUtf16(local).c_str(), out, 1024, 0, nullptr) == S_OK &&
            !LibcurlLoaded();
        const bool fetched = Fetch("/a.txt") == S_OK && LibcurlLoaded() && ks::testing::FileBytes(Local()) == "hello";
        std::_Exit(!localAlone ? 1 : !fetched ? 2 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

// Adds downloads to a named file in the scratch folder, and a listing that exposes temporary files
// left beside the target.
class DownloadToFile : public Download {
 protected:
  // The source is passed on unchanged, so it may be a URL or a local path, while the target is
  // always relative to the scratch folder.
  HRESULT To(const std::string& url, const std::string& file, IBindStatusCallback* callback = nullptr) {
    return URLDownloadToFileW(nullptr, ks::ToUtf16(url).c_str(), ks::ToUtf16(dir_.File(file)).c_str(), 0, callback);
  }
  // The names in the scratch folder beside the cache folder.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      if (entry.path().filename() != "cache") names.push_back(entry.path().filename());
    // Directory order is unspecified, so the names are sorted to be compared with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(DownloadToFile, HttpAndLocalSourcesLandWholeUnderTheGivenName) {
  server_.Add("/setup.bin", ks::testing::HttpRoute::Ok(std::string(5000, 's')).InPieces(1000, 5));
  std::ofstream(dir_.File("local.bin")) << std::string(200000, 'l');
  RecordingCallback fetched;
  ASSERT_EQ(To(server_.Url("/setup.bin"), "from-http.bin", &fetched), S_OK);
  EXPECT_EQ(ks::testing::FileBytes(dir_.File("from-http.bin")), std::string(5000, 's'));
  EXPECT_EQ(fetched.reports.back().progress, 5000u);
  EXPECT_EQ(fetched.reports.back().progressMax, 5000u);
  // Both rounds write copy.bin, so the second one also covers replacing an existing file.
  for (const std::string& source : {dir_.File("local.bin"), "file://" + dir_.File("local.bin")}) {
    SCOPED_TRACE(source);
    RecordingCallback copied;
    ASSERT_EQ(To(source, "copy.bin", &copied), S_OK);
    EXPECT_EQ(ks::testing::FileBytes(dir_.File("copy.bin")), std::string(200000, 'l'));
    ASSERT_GE(copied.reports.size(), 3u);
    // The size of a local file is known before copying, so the total is already there in the
    // second report.
    EXPECT_EQ(copied.reports[1].progressMax, 200000u);
    EXPECT_EQ(copied.reports.back().progress, 200000u);
  }
  EXPECT_EQ(Files(), (std::vector<std::string>{"copy.bin", "from-http.bin", "local.bin"}));
  EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(DownloadToFile, AFailedOrStoppedTransferLeavesTheFileAsItWas) {
  server_.Add("/slow.bin", ks::testing::HttpRoute::Ok(std::string(10000, 'n')).InPieces(1000, 5));
  std::ofstream(dir_.File("local.bin")) << std::string(300000, 'l');
  std::ofstream(dir_.File("target.bin")) << "earlier";
  RecordingCallback stopper;
  stopper.abortAfter = 1;
  EXPECT_EQ(To(server_.Url("/slow.bin"), "target.bin", &stopper), E_ABORT);
  RecordingCallback copyStopper;
  copyStopper.abortAfter = 1;
  EXPECT_EQ(To(dir_.File("local.bin"), "target.bin", &copyStopper), E_ABORT);
  EXPECT_EQ(To(server_.Url("/missing"), "target.bin"), INET_E_RESOURCE_NOT_FOUND);
  EXPECT_EQ(To(dir_.File("absent.bin"), "target.bin"), INET_E_DOWNLOAD_FAILURE);
  EXPECT_EQ(To(dir_.File(""), "target.bin"), INET_E_DOWNLOAD_FAILURE);  // a folder is no file
  EXPECT_EQ(To("ftp://h/a.bin", "target.bin"), INET_E_DOWNLOAD_FAILURE);
  // The temporary file belongs beside the target, so a missing folder is a failure. It must not be
  // created either, or the listing below would show it.
  EXPECT_EQ(To(server_.Url("/slow.bin"), "no-folder/target.bin"), INET_E_DOWNLOAD_FAILURE);
  // Six failed calls have aimed at this file by now, and its content is still the original.
  EXPECT_EQ(ks::testing::FileBytes(dir_.File("target.bin")), "earlier");
  EXPECT_EQ(Files(), (std::vector<std::string>{"local.bin", "target.bin"}));
  EXPECT_EQ(URLDownloadToFileW(nullptr, nullptr, u"/tmp/x", 0, nullptr), E_INVALIDARG);
  EXPECT_EQ(URLDownloadToFileW(nullptr, u"http://h/a", u"", 0, nullptr), E_INVALIDARG);
}

TEST(DownloadNames, CacheNamesKeepTheLastSegmentInSafeCharacters) {
  using ks::net::UrlCacheFileName;
  // The query and the fragment are cut off, while case and the extension's dot are kept.
  EXPECT_TRUE(UrlCacheFileName("http://h/p/gear.3D?x=1#f").ends_with("-gear.3D"));
  // With no last segment the name falls back to "index"; the next case makes sure that the host is
  // not taken for a segment.
  EXPECT_TRUE(UrlCacheFileName("http://h/").ends_with("-index"));
  EXPECT_TRUE(UrlCacheFileName("http://h").ends_with("-index"));
  // Escapes are not decoded, so no slash can appear: each "%" becomes "_", and a leading dot does
  // too, which turns "..%2F" into "_._2F".
  EXPECT_TRUE(UrlCacheFileName("http://h/..%2F..%2Fetc").ends_with("-_._2F.._2Fetc"));
  EXPECT_EQ(UrlCacheFileName("http://h/a b").find(' '), std::string::npos);
  // Both names end in "-a.qvm", so the difference has to come from the hash, which must cover the
  // query.
  EXPECT_NE(UrlCacheFileName("http://h/a.qvm?v=1"), UrlCacheFileName("http://h/a.qvm?v=2"));
  EXPECT_LE(UrlCacheFileName("http://h/" + std::string(5000, 'n') + ".qvm").size(), 100u);
}

TEST(DownloadProgress, TotalsOver32BitsKeepTheirRatioAndAnUnknownSizeStaysZero) {
  // In the second case 6 << 32 needs three halvings to fit 32 bits, giving 0xC0000000, and 3 << 32
  // shifted as far gives 0x60000000, still one half. With an unknown total there is no ratio to
  // keep, so progress stops at the largest value; negative input becomes 0.
  const struct {
    std::int64_t now, total;
    ULONG progress, progressMax;
  } cases[] = {
      {50, 100, 50, 100},
      {std::int64_t{3} << 32, std::int64_t{6} << 32, 0x60000000u, 0xC0000000u},
      {std::int64_t{5} << 32, 0, 0xFFFFFFFFu, 0},
      {-1, -1, 0, 0},
  };
  for (const auto& c : cases) {
    // Starting from 1 shows that the expected zeros are really written.
    ULONG progress = 1, progressMax = 1;
    ks::net::ScaleProgress(c.now, c.total, progress, progressMax);
    EXPECT_EQ(progress, c.progress) << c.now;
    EXPECT_EQ(progressMax, c.progressMax) << c.total;
  }
}

TEST(DownloadOnline, TheConnectedStateIsASettingOffByDefault) {
  const ks::DownloadSettings saved = ks::GetDownloadSettings();
  // A nonzero start proves that the offline answer clears the flags.
  DWORD flags = 7;
  EXPECT_FALSE(InternetGetConnectedState(&flags, 0));
  EXPECT_EQ(flags, 0u);
  ks::DownloadSettings online = saved;
  online.connected = true;
  ks::SetDownloadSettings(online);
  EXPECT_TRUE(InternetGetConnectedState(&flags, 0));
  EXPECT_EQ(flags, DWORD{INTERNET_CONNECTION_LAN});
  // There is no fixture here to restore the settings. The checks above are EXPECT, not ASSERT, so
  // a failure still reaches this line.
  ks::SetDownloadSettings(saved);
}

}  // namespace
