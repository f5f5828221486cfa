#include "tools/enrol32/src/enrol_monitor.h"

#include "platform/base/wstr.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/dialog.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "tools/enrol32/src/enrol_window.h"

namespace enrol32 {

bool EnrolMonitor::OpenLog(const std::string& path) {
  log_ = std::fopen(path.c_str(), "a");
  return log_ != nullptr;
}

void EnrolMonitor::Write(std::string_view text) {
  if (!log_) return;
  std::fwrite(text.data(), 1, text.size(), log_);
  std::fflush(log_);
}

void EnrolMonitor::Log(std::string_view text) { Write("LOG  > " + std::string(text) + " \n"); }

void EnrolMonitor::SetTitle(std::string_view text) {
  SetLine(kTitleLineId, text);
  Write("MSG1 > " + std::string(text) + " \n");
}

void EnrolMonitor::SetError(std::string_view text) {
  SetLine(kErrorLineId, text);
  Write("MSG2 > " + std::string(text) + " \n");
}

void EnrolMonitor::SetStatus(std::string_view text) {
  SetLine(kStatusLineId, text);
  Write("MSG3 > " + std::string(text) + " \n");
}

void EnrolMonitor::ShowStatus(std::string_view text) { SetLine(kStatusLineId, text); }

// The program runs no message loop: each change is painted at once.
void EnrolMonitor::SetLine(int id, std::string_view text) {
  if (!window_) return;
  SetDlgItemTextW(window_, id, ks::ToUtf16(text).c_str());
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void EnrolMonitor::ShowWindow() {
  if (!window_) return;
  ::ShowWindow(window_, SW_SHOWNORMAL);
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void EnrolMonitor::Close() {
  if (log_) std::fclose(log_);
  log_ = nullptr;
  if (window_) DestroyWindow(window_);
  window_ = nullptr;
  if (boldFont_) DeleteObject(boldFont_);
  boldFont_ = nullptr;
}

}  // namespace enrol32
