// What Enrol32 tells: the execution log "OrvResult.txt" (appended to; when
// it cannot be opened nothing is logged) and the three lines of its window.
// Every line set is also logged: the title as "MSG1 > %s \n", the error line
// as "MSG2 > %s \n", the status line as "MSG3 > %s \n"; a plain log line is
// "LOG  > %s \n". Texts are never cut.
//
//   EnrolMonitor monitor(window, boldFont);
//   monitor.OpenLog(folder + "OrvResult.txt");
//   monitor.SetStatus("Processing, Please Wait ...");
//   monitor.Log("Processing file: Kernel.cmp");
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/gdi/handles.h"
#include "platform/ui/window_types.h"

namespace enrol32 {

class EnrolMonitor {
 public:
  EnrolMonitor(HWND window, HFONT boldFont) : window_(window), boldFont_(boldFont) {}
  ~EnrolMonitor() { Close(); }
  EnrolMonitor(const EnrolMonitor&) = delete;
  EnrolMonitor& operator=(const EnrolMonitor&) = delete;

  bool OpenLog(const std::string& path);
  // Text as it stands, and the "LOG  > %s \n" line.
  void Write(std::string_view text);
  void Log(std::string_view text);
  void SetTitle(std::string_view text);
  void SetError(std::string_view text);
  void SetStatus(std::string_view text);
  // The status line without logging (before the log is open).
  void ShowStatus(std::string_view text);
  void ShowWindow();
  // Closes the log, destroys the window and deletes its bold font.
  void Close();

  HWND Window() const { return window_; }

 private:
  void SetLine(int id, std::string_view text);

  HWND window_;
  HFONT boldFont_;
  std::FILE* log_ = nullptr;
};

}  // namespace enrol32
