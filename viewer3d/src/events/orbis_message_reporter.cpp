// Errors and information messages: events, the overlay, or nothing.
#include "viewer3d/src/events/orbis_message_reporter.h"

#include <algorithm>

#include "platform/ui/message_box.h"

namespace orbis3d {

// Routes each report to one place: the event source if the matching switch is on, otherwise the
// overlay. The switches are read anew on each report, so a change takes effect at once. The
// collaborators are held by reference and must outlive the reporter.
OrbisMessageReporter::OrbisMessageReporter(OrbisEventSource& events, OrbisOverlayMessages& overlay,
                                           OrbisReportHost& host)
    : events_(events), overlay_(overlay), host_(host) {}

void OrbisMessageReporter::ReportError(LONG code, const WCHAR* text) {
  if (events_.ErrorEvents()) {
    events_.Fire_Error(code, text);
  } else if (host_.HasRenderer()) {
    overlay_.Show(false, kErrorTitle, text);
  }
}

void OrbisMessageReporter::ReportCoreError(LONG code, const WCHAR* detail) {
  // The formatted temporary lives until the end of this full expression, long enough for
  // ReportError to use its characters.
  ReportError(code, FormatOrbisError(code, detail).c_str());
}

void OrbisMessageReporter::ShowMessage(const WCHAR* text) {
  if (events_.MessageEvents()) {
    // The event declares a number and a text; messages carry no number of their own.
    events_.Fire_Message(0, text);
  } else {
    overlay_.Show(false, MessageTitle(), text);
  }
}

void OrbisMessageReporter::ShowMessageText(const WCHAR* text) {
  // Leaves room for the terminator: of 300 characters, 259 are kept and the null lands at index
  // 259.
  const ks::wstring_view kept = ks::wstring_view(text ? text : u"").substr(0, kLastMessageSize - 1);
  std::copy(kept.begin(), kept.end(), lastMessage_.begin());
  lastMessage_[kept.size()] = u'\0';
  ShowMessage(lastMessage_.data());
}

bool OrbisMessageReporter::ShowRendererFailureBox(int openMode) {
  // Tests one bit, so mode 6 (4 + 2) suppresses the box too.
  if (openMode & kOpenModeNoRendererBox) return false;
  MessageBoxW(host_.MessageBoxOwner(), kRendererFailureText, kRendererFailureTitle, MB_OK);
  return true;
}

}  // namespace orbis3d
