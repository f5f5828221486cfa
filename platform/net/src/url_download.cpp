/*
 * Brings a URL into a file, either at a path the caller names or in the cache, whose path is
 * handed back. http and https go through Fetch and libcurl; other sources are copied by CopyLocal
 * or, for the cache call, only resolved to a local file that exists. Fetch and CopyLocal both fill
 * a WholeFile and use a Transfer to pass progress to the optional callback, whose E_ABORT ends the
 * work. Commit comes after the last report, so an early return leaves an existing target
 * untouched.
 */
#include "platform/net/url_download.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/wstr.h"
#include "platform/net/bind_status_callback.h"
#include "platform/net/download_settings.h"
#include "platform/net/src/curl_library.h"
#include "platform/net/src/transfer_progress.h"
#include "platform/net/src/url_cache_file.h"

namespace {

using Clock = std::chrono::steady_clock;

bool IsFetchedScheme(ks::wstring_view url) {
  const ks::wstring lower = ks::WToLower(url.substr(0, 8));
  return lower.starts_with(u"http://") || lower.starts_with(u"https://");
}

// One transfer's state, reached from libcurl's callbacks.
struct Transfer {
  IBindStatusCallback* callback = nullptr;
  const WCHAR* url = nullptr;
  ks::net::WholeFile* file = nullptr;
  std::uint64_t maxBytes = 0;
  std::uint64_t written = 0;
  bool oversize = false;
  bool writeFailed = false;
  bool aborted = false;
  curl_off_t lastNow = -1;
  curl_off_t lastTotal = -1;
  Clock::time_point lastReport{};

  // False when the callback stopped the transfer.
  bool Report(curl_off_t now, curl_off_t total, ULONG status) {
    if (!callback) return true;
    ULONG progress = 0;
    ULONG progressMax = 0;
    ks::net::ScaleProgress(now, total, progress, progressMax);
    lastNow = now;
    lastTotal = total;
    lastReport = Clock::now();
    // Only E_ABORT stops the work; other answers, failures included, let it go on. The flag lets
    // ResultOf tell a stop the callback asked for from another abort.
    aborted = callback->OnProgress(progress, progressMax, status, url) == E_ABORT;
    return !aborted;
  }
};

size_t WriteData(char* data, size_t, size_t size, void* context) {
  Transfer& t = *static_cast<Transfer*>(context);
  // Counts the bytes that arrive, as a server may not announce a size. With maxBytes 10 and 8
  // written, a piece of 2 is taken and one of 3 refused. Returning less than size makes libcurl
  // end the transfer, and the flag tells Fetch why.
  if (t.written + size > t.maxBytes) {
    t.oversize = true;
    return 0;
  }
  if (!t.file->Write(data, size)) {
    t.writeFailed = true;
    return 0;
  }
  t.written += size;
  return size;
}

// libcurl calls this often; the callback hears changes, and at least once a
// second while nothing changes, so that it can stop a stalled transfer.
int TransferProgress(void* context, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  Transfer& t = *static_cast<Transfer*>(context);
  // The first Report in Fetch has stored 0 and 0, so an idle start is not reported again for a
  // second. Without a callback the fields stay at -1 and Report just answers true. A nonzero
  // return makes libcurl abort.
  if (now == t.lastNow && total == t.lastTotal && Clock::now() - t.lastReport < std::chrono::seconds(1)) return 0;
  return t.Report(now, total, BINDSTATUS_DOWNLOADINGDATA) ? 0 : 1;
}

HRESULT ResultOf(CURLcode code, const Transfer& t) {
  switch (code) {
    case CURLE_OK: return S_OK;
    case CURLE_ABORTED_BY_CALLBACK: return t.aborted ? E_ABORT : INET_E_DOWNLOAD_FAILURE;
    case CURLE_HTTP_RETURNED_ERROR: return INET_E_RESOURCE_NOT_FOUND;
    case CURLE_OPERATION_TIMEDOUT: return INET_E_CONNECTION_TIMEOUT;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return INET_E_CANNOT_CONNECT;
    case CURLE_TOO_MANY_REDIRECTS: return INET_E_REDIRECT_FAILED;
    case CURLE_UNSUPPORTED_PROTOCOL: return INET_E_UNKNOWN_PROTOCOL;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR: return INET_E_SECURITY_PROBLEM;
    default: return INET_E_DOWNLOAD_FAILURE;
  }
}

void SetLimits(const ks::net::CurlLibrary& lib, CURL* curl, const ks::DownloadSettings& settings) {
  lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  lib.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  lib.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  lib.easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(settings.maxRedirects));
  lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectLimitMs));
  lib.easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // libcurl takes whole seconds: 1500 ms becomes 2 and 1 ms becomes 1, where plain division would
  // give 0, which turns the check off. A limit of 0 ms does turn it off.
  lib.easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>((settings.stallLimitMs + 999) / 1000));
  lib.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBytes));
  lib.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  lib.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // The authorities trusted: the system's, and the bundle or folder that
  // SSL_CERT_FILE and SSL_CERT_DIR name, as OpenSSL's own programs take them.
  if (const char* bundle = std::getenv("SSL_CERT_FILE"); bundle && *bundle)
    lib.easy_setopt(curl, CURLOPT_CAINFO, bundle);
  if (const char* folder = std::getenv("SSL_CERT_DIR"); folder && *folder)
    lib.easy_setopt(curl, CURLOPT_CAPATH, folder);
  // Without this an HTTP error page would be stored as the requested file. ResultOf reports such a
  // status as not found, a 500 as much as a 404.
  lib.easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  // Keeps libcurl from using signals for its timeouts, since those act on the whole process and do
  // not suit a threaded host.
  lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib.easy_setopt(curl, CURLOPT_USERAGENT, "Kestrane");
  lib.easy_setopt(curl, CURLOPT_BUFFERSIZE, 102400L);
}

HRESULT Fetch(const WCHAR* url, const std::string& target, IBindStatusCallback* callback) {
  std::string why;
  const ks::net::CurlLibrary* lib = ks::net::CurlLibrary::Get(&why);
  if (!lib) {
    std::fprintf(stderr, "kestrane download: %s\n", why.c_str());
    return INET_E_DOWNLOAD_FAILURE;
  }
  ks::net::WholeFile file(target);
  if (!file.ok()) return INET_E_DOWNLOAD_FAILURE;
  const ks::DownloadSettings settings = ks::GetDownloadSettings();
  Transfer t{.callback = callback, .url = url, .file = &file, .maxBytes = settings.maxBytes};
  // No libcurl handle exists yet, so this return has only the temporary file to undo, and the
  // WholeFile destructor does that.
  if (!t.Report(0, 0, BINDSTATUS_CONNECTING)) return E_ABORT;
  CURL* curl = lib->easy_init();
  if (!curl) return E_OUTOFMEMORY;
  const std::string address = ks::ToUtf8(ks::WView(url));
  lib->easy_setopt(curl, CURLOPT_URL, address.c_str());
  SetLimits(*lib, curl, settings);
  lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteData);
  lib->easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  lib->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, TransferProgress);
  lib->easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  lib->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  const CURLcode code = lib->easy_perform(curl);
  lib->easy_cleanup(curl);
  if (code != CURLE_OK) return t.oversize || t.writeFailed ? INET_E_DOWNLOAD_FAILURE : ResultOf(code, t);
  const auto size = static_cast<curl_off_t>(t.written);
  if (!t.Report(size, size, BINDSTATUS_ENDDOWNLOADDATA)) return E_ABORT;
  return file.Commit() ? S_OK : INET_E_DOWNLOAD_FAILURE;
}

// A local source copied into `target` through a file that lands whole,
// with the progress a transfer reports.
HRESULT CopyLocal(const WCHAR* url, const std::string& source, const std::string& target,
                  IBindStatusCallback* callback) {
  std::FILE* in = std::fopen(source.c_str(), "rb");
  if (!in) return INET_E_DOWNLOAD_FAILURE;
  struct Closer {
    std::FILE* file;
    ~Closer() { std::fclose(file); }
  } closer{in};
  struct stat info {};
  // Asked of the open file, not of the path, so what is tested is what is read. fopen can open a
  // folder for reading, which this turns away.
  if (::fstat(::fileno(in), &info) != 0 || !S_ISREG(info.st_mode)) return INET_E_DOWNLOAD_FAILURE;
  ks::net::WholeFile file(target);
  if (!file.ok()) return INET_E_DOWNLOAD_FAILURE;
  Transfer t{.callback = callback, .url = url, .file = &file};
  const auto total = static_cast<curl_off_t>(info.st_size);
  if (!t.Report(0, total, BINDSTATUS_BEGINDOWNLOADDATA)) return E_ABORT;
  std::vector<char> buffer(1 << 16);
  curl_off_t copied = 0;
  for (;;) {
    const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), in);
    if (read == 0) break;
    if (!file.Write(buffer.data(), read)) return INET_E_DOWNLOAD_FAILURE;
    copied += static_cast<curl_off_t>(read);
    // A source that grows while it is read would pass its first size: with a total of 100 and 120
    // copied, this reports 120 of 120.
    if (!t.Report(copied, std::max(total, copied), BINDSTATUS_DOWNLOADINGDATA)) return E_ABORT;
  }
  // fread returns 0 at the end and on an error alike; without this test a cut-off copy would be
  // committed.
  if (std::ferror(in)) return INET_E_DOWNLOAD_FAILURE;
  if (!t.Report(copied, copied, BINDSTATUS_ENDDOWNLOADDATA)) return E_ABORT;
  return file.Commit() ? S_OK : INET_E_DOWNLOAD_FAILURE;
}

HRESULT CopyName(ks::wstring_view name, WCHAR* fileName, DWORD size) {
  // The size includes the terminator: a name of 10 characters needs 11, and fileName stays
  // untouched when it does not fit.
  if (name.size() >= size) return E_OUTOFMEMORY;
  name.copy(fileName, name.size());
  fileName[name.size()] = 0;
  return S_OK;
}

}  // namespace

HRESULT URLDownloadToCacheFileW(IUnknown*, const WCHAR* url, WCHAR* fileName, DWORD size, DWORD,
                                IBindStatusCallback* callback) {
  if (!url || !fileName || size == 0) return E_INVALIDARG;
  if (!IsFetchedScheme(ks::WView(url))) {
    const HRESULT named = ks::UrlCacheLocalName(url, fileName, size);
    // A cache hands back only what exists.
    if (SUCCEEDED(named) && GetFileAttributesW(fileName) == INVALID_FILE_ATTRIBUTES) return INET_E_DOWNLOAD_FAILURE;
    return named;
  }
  const std::optional<std::string> folder = ks::net::UrlCacheFolder();
  if (!folder) return INET_E_DOWNLOAD_FAILURE;
  const std::string target = *folder + "/" + ks::net::UrlCacheFileName(ks::ToUtf8(ks::WView(url)));
  const ks::wstring name = ks::ToUtf16(target);
  // Tested before the download so that a short buffer costs no transfer; CopyName makes the same
  // test and so cannot fail afterwards.
  if (name.size() >= size) return E_OUTOFMEMORY;
  // No earlier copy is looked up: the call downloads anew and replaces it on success, while a
  // failure leaves it in place.
  const HRESULT fetched = Fetch(url, target, callback);
  return SUCCEEDED(fetched) ? CopyName(name, fileName, size) : fetched;
}

HRESULT URLDownloadToFileW(IUnknown*, const WCHAR* url, const WCHAR* fileName, DWORD, IBindStatusCallback* callback) {
  if (!url || !*url || !fileName || !*fileName) return E_INVALIDARG;
  std::string target;
  if (ks::ToLocalPath(ks::WView(fileName), target) != ERROR_SUCCESS) return E_INVALIDARG;
  if (IsFetchedScheme(ks::WView(url))) return Fetch(url, target, callback);
  WCHAR local[MAX_PATH];
  if (FAILED(ks::UrlCacheLocalName(url, local, MAX_PATH))) return INET_E_DOWNLOAD_FAILURE;
  std::string source;
  if (ks::ToLocalPath(ks::WView(local), source) != ERROR_SUCCESS) return INET_E_DOWNLOAD_FAILURE;
  return CopyLocal(url, source, target, callback);
}
