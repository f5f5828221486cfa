// The suite's log file: time-stamped lines with a level word, the last
// error and last message kept in memory, and the text of the last fatal
// error in a separate file beside the log.
//
//   VelLog log(2);                                    // close after each line
//   log.Fatal(u"Exception Error", u"During Redraw() - Disk full");
//   // appends "\n11/12/2008 * 10:45.07 * Exception Error * Fatal Error * During Redraw() - Disk full"
//
// Settings (read-only) under HKLM\SOFTWARE\Orvane: "LogFileName" (full
// path), else the key's default value (a folder) + "\Orvane.log", else the
// user's state folder ($XDG_STATE_HOME, else ~/.local/state) +
// "/Orvane.log"; "Use Log" turns logging on when it begins with "YES"
// (missing: "YES"). Without the key logging is off. The last-error file is
// "KestraneLastError" + the log's extension in the log's folder.
//
// Line form: a line feed, then "%2d/%2d/%4d * %2d:%2d.%02d * %s * %s"
// (month, day, year, hour, minute, second of the local time, source, level
// text), cut at 255 characters and written as UTF-8; the texts are never
// taken as a format. Failures answer false and are otherwise silent.
//
// The last error and last message texts are kept per thread.
#pragma once

#include <cstdio>

#include "platform/base/types.h"
#include "platform/base/wstr.h"

class VelRegKey;

class VelLog {
 public:
  static constexpr int kTruncate = 1;
  static constexpr int kCloseAfterWrite = 2;
  static constexpr size_t kMaxText = 4095;
  static constexpr size_t kMaxLine = 255;

  explicit VelLog(int flags = 0);
  // Settings from a key the caller holds open; no last-error file.
  VelLog(const VelRegKey& key, int flags);
  VelLog(const VelLog&) = delete;
  VelLog& operator=(const VelLog&) = delete;
  virtual ~VelLog();

  bool OpenFile(int flags);
  bool Write(const WCHAR* source, const WCHAR* text);
  bool Fatal(const WCHAR* source, const WCHAR* text);
  bool Information(const WCHAR* source, const WCHAR* text);
  bool Warning(const WCHAR* source, const WCHAR* text);
  bool Error(const WCHAR* source, const WCHAR* text);
  // Creates or empties the last-error file.
  bool OpenLastErrorFile();
  // The first line of the last-error file without its line break.
  bool ReadLastErrorFile(WCHAR* buffer, size_t length);
  static bool GetLastErrorText(WCHAR* buffer, size_t length);
  static bool GetLastMessageText(WCHAR* buffer, size_t length);

  bool IsEnabled() const { return enabled_; }
  const ks::wstring& LogPath() const { return logPath_; }
  const ks::wstring& LastErrorPath() const { return lastErrorPath_; }

 private:
  void Configure(const VelRegKey* key, int flags);
  bool Level(const WCHAR* word, const WCHAR* source, const WCHAR* text, bool isError);
  void CloseLog();
  static FILE* Open(const ks::wstring& path, const char* mode);

  bool enabled_ = false;
  bool opened_ = false;
  bool closeAfterWrite_ = false;
  ks::wstring logPath_;
  ks::wstring lastErrorPath_;
  FILE* log_ = nullptr;
  FILE* lastError_ = nullptr;
};
