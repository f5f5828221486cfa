#include "utility/vel_log.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/base/path.h"
#include "platform/base/wintime.h"
#include "utility/vel_reg_key.h"

namespace {

constexpr size_t kMaxPath = 259;

thread_local ks::wstring gLastError;
thread_local ks::wstring gLastMessage;

ks::wstring StateFolder() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state) return ks::ToUtf16(state);
  const char* home = std::getenv("HOME");
  return home && *home ? ks::PathJoin(ks::ToUtf16(home), u".local/state") : ks::wstring();
}

ks::wstring Query(const VelRegKey& key, const WCHAR* name, const WCHAR* fallback) {
  WCHAR text[kMaxPath + 2];
  key.QueryString(name, text, kMaxPath + 2, fallback);
  return text;
}

// The log's folder, "KestraneLastError" and the log's extension.
ks::wstring LastErrorPathOf(const ks::wstring& log) {
  const size_t slash = log.find_last_of(u"/\\");
  const ks::wstring folder = slash == ks::wstring::npos ? ks::wstring() : log.substr(0, slash + 1);
  const ks::wstring path = folder + u"KestraneLastError" + ks::PathExtension(log);
  return path.size() <= kMaxPath ? path : ks::wstring();
}

bool CopyOut(const ks::wstring& text, WCHAR* buffer, size_t length) {
  if (!buffer || length == 0) return false;
  const size_t n = std::min({text.size(), length - 1, VelLog::kMaxText});
  std::copy(text.begin(), text.begin() + static_cast<ptrdiff_t>(n), buffer);
  buffer[n] = u'\0';
  return true;
}

}  // namespace

VelLog::VelLog(int flags) {
  VelRegKey key(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Orvane", KEY_READ);
  Configure(&key, flags);
}

VelLog::VelLog(const VelRegKey& key, int flags) { Configure(key.IsOpen() ? &key : nullptr, flags); }

VelLog::~VelLog() { CloseLog(); }

void VelLog::Configure(const VelRegKey* key, int flags) {
  // Without the settings key logging stays off.
  if (!key || !key->IsOpen()) return;
  logPath_ = Query(*key, u"LogFileName", nullptr);
  if (logPath_.empty()) {
    const ks::wstring folder = Query(*key, nullptr, nullptr);
    logPath_ = folder.empty() ? ks::PathJoin(StateFolder(), u"Orvane.log") : folder + u"\\Orvane.log";
  }
  if (logPath_.size() > kMaxPath || logPath_.size() < 2) {
    logPath_.clear();
    return;
  }
  lastErrorPath_ = LastErrorPathOf(logPath_);
  const ks::wstring useLog = Query(*key, u"Use Log", u"YES");
  enabled_ = useLog.rfind(u"YES", 0) == 0;
  if (enabled_) opened_ = OpenFile(flags);
}

FILE* VelLog::Open(const ks::wstring& path, const char* mode) {
  std::string local;
  if (path.size() < 2 || ks::ToLocalPath(path, local) != ERROR_SUCCESS) return nullptr;
  return std::fopen(local.c_str(), mode);
}

void VelLog::CloseLog() {
  if (log_) std::fclose(log_);
  log_ = nullptr;
}

bool VelLog::OpenFile(int flags) {
  CloseLog();
  if (logPath_.size() < 2) return false;
  log_ = Open(logPath_, (flags & kTruncate) ? "w" : "a");
  if (flags & kCloseAfterWrite) closeAfterWrite_ = true;
  if (!log_) return closeAfterWrite_;
  if (closeAfterWrite_) CloseLog();
  return true;
}

bool VelLog::Write(const WCHAR* source, const WCHAR* text) {
  if (!enabled_) return false;
  if (!opened_ && !(opened_ = OpenFile(0))) return false;
  if (closeAfterWrite_) log_ = Open(logPath_, "a");
  if (!log_) return false;
  SYSTEMTIME now;
  GetLocalTime(&now);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "\n%2d/%2d/%4d * %2d:%2d.%02d * ", now.wMonth, now.wDay, now.wYear, now.wHour,
                now.wMinute, now.wSecond);
  ks::wstring line = ks::ToUtf16(stamp) + ks::wstring(ks::WView(source)) + u" * " + ks::wstring(ks::WView(text));
  if (line.size() > kMaxLine) line.resize(kMaxLine);
  const std::string bytes = ks::ToUtf8(line);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), log_) == bytes.size() && std::fflush(log_) == 0;
  if (closeAfterWrite_) CloseLog();
  return written;
}

bool VelLog::Level(const WCHAR* word, const WCHAR* source, const WCHAR* text, bool isError) {
  const ks::wstring prefix = ks::wstring(word) + u" * ";
  const ks::wstring message(ks::WView(text).substr(0, kMaxText - prefix.size()));
  (isError ? gLastError : gLastMessage) = message;
  return Write(source, (prefix + message).c_str());
}

bool VelLog::Fatal(const WCHAR* source, const WCHAR* text) {
  const ks::wstring message(ks::WView(text).substr(0, kMaxText));
  if (OpenLastErrorFile()) {
    if (closeAfterWrite_) lastError_ = Open(lastErrorPath_, "w");
    if (lastError_) {
      const std::string bytes = ks::ToUtf8(message) + "\n";
      std::fwrite(bytes.data(), 1, bytes.size(), lastError_);
      std::fclose(lastError_);
      lastError_ = nullptr;
    }
  }
  return Level(u"Fatal Error", source, text, true);
}

bool VelLog::Information(const WCHAR* source, const WCHAR* text) { return Level(u"Information", source, text, false); }
bool VelLog::Warning(const WCHAR* source, const WCHAR* text) { return Level(u"Warning", source, text, false); }
bool VelLog::Error(const WCHAR* source, const WCHAR* text) { return Level(u"Error", source, text, true); }

bool VelLog::OpenLastErrorFile() {
  if (lastError_) std::fclose(lastError_);
  lastError_ = Open(lastErrorPath_, "w");
  if (lastError_ && closeAfterWrite_) {
    std::fclose(lastError_);
    lastError_ = nullptr;
    return true;
  }
  return lastError_ != nullptr;
}

bool VelLog::ReadLastErrorFile(WCHAR* buffer, size_t length) {
  FILE* file = Open(lastErrorPath_, "r");
  if (!file) return false;
  char line[kMaxText + 1] = {};
  const bool read = std::fgets(line, sizeof line, file) != nullptr;
  std::fclose(file);
  ks::wstring text = read ? ks::ToUtf16(line) : ks::wstring();
  if (!text.empty()) text.pop_back();
  return CopyOut(text, buffer, length);
}

bool VelLog::GetLastErrorText(WCHAR* buffer, size_t length) { return CopyOut(gLastError, buffer, length); }
bool VelLog::GetLastMessageText(WCHAR* buffer, size_t length) { return CopyOut(gLastMessage, buffer, length); }
