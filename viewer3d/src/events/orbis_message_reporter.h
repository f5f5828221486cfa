// OrbisMessageReporter: the 3D control's two ways of telling the user
// something without a dialog, an error (a code and a text) and an
// information message, and where each goes.
//
//   OrbisMessageReporter reporter(events, overlay, *this);   // the control is the host
//   reporter.SetHost(OrbisHostKind::kBrowserProgram);         // once its window knows
//   reporter.ReportCoreError(kOrbisErrorNoRenderer);          // event, or "- ERROR -" on the overlay
//   reporter.ShowMessageText(u"Loading model.qvm");           // event, or the overlay titled by host
//
// An error fires Error(code, text) while error events are on; otherwise,
// when the control has a renderer, it goes to the overlay titled
// "- ERROR -"; otherwise nowhere. A message fires Message(0, text) while
// message events are on; otherwise it goes to the overlay (error mode as
// well, so it replaces the error on screen) titled after the host, with or
// without a renderer. Neither ever fails the member that reports it.
//
// The one message box of the control's start-up (ShowRendererFailureBox)
// is the only dialog here; without a display the modal script answers it.
#pragma once

#include <array>

#include "platform/base/types.h"
#include "platform/ui/window_types.h"
#include "viewer3d/src/events/orbis_error_codes.h"
#include "viewer3d/src/events/orbis_event_source.h"
#include "viewer3d/src/events/orbis_host_kind.h"
#include "viewer3d/src/events/orbis_overlay_messages.h"

namespace orbis3d {

class OrbisReportHost {
 public:
  // The control's renderer exists.
  virtual bool HasRenderer() = 0;
  // The owner of a message box: the control's window, else its host's.
  virtual HWND MessageBoxOwner() = 0;

 protected:
  ~OrbisReportHost() = default;
};

class OrbisMessageReporter {
 public:
  static constexpr size_t kLastMessageSize = 260;  // characters with the terminating null
  static constexpr WCHAR kErrorTitle[] = u"- ERROR -";
  static constexpr WCHAR kRendererFailureText[] =
      u"There was an error trying to initialize the Kestrane rendering component.\n";
  static constexpr WCHAR kRendererFailureTitle[] = u"Kestrane ";
  // The open-mode bit that keeps the renderer failure box away.
  static constexpr int kOpenModeNoRendererBox = 4;

  OrbisMessageReporter(OrbisEventSource& events, OrbisOverlayMessages& overlay, OrbisReportHost& host);
  OrbisMessageReporter(const OrbisMessageReporter&) = delete;
  OrbisMessageReporter& operator=(const OrbisMessageReporter&) = delete;

  void SetHost(OrbisHostKind host) { hostKind_ = host; }
  OrbisHostKind Host() const { return hostKind_; }
  // The title of information messages in this host.
  const WCHAR* MessageTitle() const { return OrbisMessageTitle(hostKind_); }

  void ReportError(LONG code, const WCHAR* text);
  // A code of the core's table, its "%s" (if any) filled with detail.
  void ReportCoreError(LONG code, const WCHAR* detail = nullptr);
  void ShowMessage(const WCHAR* text);
  // Keeps at most 259 characters of text as the last information message,
  // then shows that.
  void ShowMessageText(const WCHAR* text);
  // "0" until a message is kept.
  const WCHAR* LastMessage() const { return lastMessage_.data(); }

  // The start-up box for a renderer that could not be made, unless the open
  // mode has kOpenModeNoRendererBox set. Answers whether it was shown.
  bool ShowRendererFailureBox(int openMode);

 private:
  OrbisEventSource& events_;
  OrbisOverlayMessages& overlay_;
  OrbisReportHost& host_;
  OrbisHostKind hostKind_ = OrbisHostKind::kOutsideBrowser;
  std::array<WCHAR, kLastMessageSize> lastMessage_{u'0'};
};

}  // namespace orbis3d
