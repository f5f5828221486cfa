#include "app/src/shell/update_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "app/src/shell/app_texts.h"
#include "platform/base/path.h"
#include "platform/net/url_download.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/vel_reg_key.h"
#include "utility/vel_system_error.h"
#include "utility/vel_time.h"

namespace kestrane {
namespace {

constexpr const WCHAR* kUpdateSettingsKey = u"Software\\Orvane\\InstallApps\\Kestrane Professional";
constexpr DWORD kUpdateTextLength = 256;
constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kWeekDays = 7;

std::mutex g_jobsLock;
std::condition_variable g_jobsDone;
int g_runningJobs = 0;

// Day, month and year of "%d-%d-%d"; false when the text holds fewer.
bool ParseDate(ks::wstring_view text, int& day, int& month, int& year) {
  const std::string narrow = ks::ToUtf8(text);
  return std::sscanf(narrow.c_str(), "%d-%d-%d", &day, &month, &year) == 3;
}

bool StartsWithNoCase(ks::wstring_view text, ks::wstring_view prefix) {
  return text.size() >= prefix.size() && ks::WCompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

ks::wstring QueryText(HKEY root, const WCHAR* name, REGSAM access, const WCHAR* defaultText) {
  VelRegKey key(root, kUpdateSettingsKey, access);
  WCHAR text[kUpdateTextLength] = {};
  key.QueryString(name, text, kUpdateTextLength, defaultText);
  return text;
}

void CopyInto(WCHAR* field, size_t capacity, const ks::wstring& text) {
  const size_t n = std::min(text.size(), capacity - 1);
  std::copy_n(text.data(), n, field);
  field[n] = 0;
}

// Copies `from` into a temporary file beside `to` with the mode of the
// folder's files (its mode without execute bits) and renames it over `to`.
// 0 or the errno of the failing step.
int ReplaceWhole(const std::string& from, const std::string& to) {
  const size_t slash = to.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : to.substr(0, std::max<size_t>(slash, 1));
  struct stat folderStat{};
  if (stat(folder.c_str(), &folderStat) != 0) return errno;
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  std::string temporary = to + ".XXXXXX";
  const int out = mkstemp(temporary.data());
  if (out < 0) {
    const int error = errno;
    close(in);
    return error;
  }
  int error = 0;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0) error = errno;
    if (n <= 0) break;
    for (ssize_t done = 0; done < n && !error;) {
      const ssize_t w = write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0) error = errno;
      else done += w;
    }
    if (error) break;
  }
  if (!error && fchmod(out, folderStat.st_mode & 0666) != 0) error = errno;
  if (!error && fsync(out) != 0) error = errno;
  close(in);
  if (close(out) != 0 && !error) error = errno;
  if (!error && rename(temporary.c_str(), to.c_str()) != 0) error = errno;
  if (error) unlink(temporary.c_str());
  return error;
}

DWORD WindowsError(int error) {
  switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case ENOSPC: return ERROR_DISK_FULL;
    default: return ERROR_WRITE_FAULT;
  }
}

void ShowCopyFailure(const UpdateListJob& job, int error) {
  AppTexts texts;
  texts.SetModule(job.texts);
  const ks::wstring reason = VelFormatSystemError(WindowsError(error));
  const ks::wstring message = texts.Format(kTextCopyFailed, {reason.c_str()});
  const ks::wstring details = texts.Format(kTextCopyPaths, {job.target, job.finalFile});
  VelMessageBoxForHwnd(nullptr, message.c_str(), nullptr, details.c_str(), MB_ICONERROR | MB_SETFOREGROUND);
}

void RecordToday() {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!VelTime::Now().GetLocal(year, month, day, hour, minute, second)) return;
  char text[64];
  std::snprintf(text, sizeof text, "%d-%d-%d", day, month, year);
  VelRegKey key(HKEY_CURRENT_USER, kUpdateSettingsKey, KEY_ALL_ACCESS);
  key.SetString(kUpdateDateValue, ks::ToUtf16(text).c_str());
}

void JobEnded() {
  std::lock_guard<std::mutex> hold(g_jobsLock);
  --g_runningJobs;
  g_jobsDone.notify_all();
}

void StartJob(const ks::wstring& target, const ks::wstring& finalFile, const ks::wstring& source, HMODULE texts) {
  auto* job = new UpdateListJob;
  CopyInto(job->target, std::size(job->target), target);
  CopyInto(job->finalFile, std::size(job->finalFile), finalFile);
  CopyInto(job->source, std::size(job->source), source);
  job->texts = texts;
  {
    std::lock_guard<std::mutex> hold(g_jobsLock);
    ++g_runningJobs;
  }
  std::thread([job] { UpdateListThread(job); }).detach();
}

}  // namespace

bool IsListedImporterName(const WCHAR* name) {
  if (!name) return true;
  ks::wstring upper(ks::WView(name).substr(0, 259));
  for (WCHAR& c : upper)
    if (c >= u'a' && c <= u'z') c = static_cast<WCHAR>(c - u'a' + u'A');
  return upper != u"QVM" && upper != u"ORVVECTOR" && upper != u"IMPORTERSDK";
}

bool UpdateCheckDue(ks::wstring_view schedule, ks::wstring_view lastDate) {
  int day = 0, month = 0, year = 0;
  const bool dated = lastDate.size() > 2 && ParseDate(lastDate, day, month, year);
  const VelTime last(year, month, day, 0, 0, 0, 0);
  if (!dated || last.Value() == -1) return true;
  if (schedule == u"Never") return false;
  if (schedule != u"Weekly") return true;
  return VelTime::Now().Difference(last) / kSecondsPerDay >= kWeekDays;
}

bool IsAllowedUpdateServer(ks::wstring_view base) {
  if (StartsWithNoCase(base, u"https://")) return base.size() > 8;
  if (!StartsWithNoCase(base, u"http://")) return false;
  const ks::wstring_view rest = base.substr(7);
  for (ks::wstring_view host : {u"127.0.0.1", u"localhost", u"[::1]"}) {
    if (!StartsWithNoCase(rest, host)) continue;
    if (rest.size() == host.size()) return true;
    const WCHAR next = rest[host.size()];
    if (next == u':' || next == u'/') return true;
  }
  return false;
}

int StartUpdateCheck(const ks::wstring& commonAppFolder, const ks::wstring& commonFolder, const AppTexts& texts) {
  // Without the all-users folders (not set up) there is nowhere to put the lists.
  if (commonAppFolder.empty() || commonFolder.empty()) return 0;
  const ks::wstring schedule = QueryText(HKEY_CURRENT_USER, kUpdateScheduleValue, KEY_ALL_ACCESS, u"Weekly");
  const ks::wstring lastDate = QueryText(HKEY_CURRENT_USER, kUpdateDateValue, KEY_ALL_ACCESS, u"");
  if (!UpdateCheckDue(schedule, lastDate)) return 0;
  ks::wstring server = QueryText(HKEY_LOCAL_MACHINE, kUpdateServerValue, KEY_READ, u"");
  if (!IsAllowedUpdateServer(server)) {
    if (!server.empty())
      std::fprintf(stderr, "kestrane: no update check: the update server must be an https address: %s\n",
                   ks::ToUtf8(server).c_str());
    return 0;
  }
  while (!server.empty() && server.back() == u'/') server.pop_back();
  StartJob(commonAppFolder + u"/KSImportersNew.xml", commonFolder + u"/KSImporters.xml", server + kImportersListPath,
           texts.Module());
  StartJob(commonAppFolder + u"/KSPluginsNew.xml", commonAppFolder + u"/KSPlugins.xml", server + kPluginsListPath,
           texts.Module());
  return 2;
}

DWORD UpdateListThread(void* block) {
  std::unique_ptr<UpdateListJob> job(static_cast<UpdateListJob*>(block));
  if (SUCCEEDED(URLDownloadToFileW(nullptr, job->source, job->target, 0, nullptr))) {
    std::string target, finalFile;
    struct stat info{};
    if (ks::ToLocalPath(ks::WView(job->target), target) == ERROR_SUCCESS && stat(target.c_str(), &info) == 0) {
      int error = ks::ToLocalPath(ks::WView(job->finalFile), finalFile) == ERROR_SUCCESS
                      ? ReplaceWhole(target, finalFile)
                      : ENAMETOOLONG;
      if (error) ShowCopyFailure(*job, error);
      unlink(target.c_str());
    }
    RecordToday();
  }
  job.reset();
  JobEnded();
  return 0;
}

bool WaitForUpdateJobs(DWORD milliseconds) {
  std::unique_lock<std::mutex> hold(g_jobsLock);
  return g_jobsDone.wait_for(hold, std::chrono::milliseconds(milliseconds), [] { return g_runningJobs == 0; });
}

}  // namespace kestrane
