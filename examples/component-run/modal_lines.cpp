#include "examples/component-run/modal_lines.h"

#include <cstdio>
#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_message_dlg.h"

namespace component_run {
namespace {

const char* ButtonName(int answer) {
  switch (answer) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return "none";
  }
}

void Print(ks::wstring_view caption, ks::wstring_view text, int answer) {
  std::printf("MessageBox \"%s\": %s -> %s\n", ks::ToUtf8(caption).c_str(), ks::ToUtf8(text).c_str(),
              ButtonName(answer));
  std::fflush(stdout);
}

}  // namespace

ModalLines::ModalLines() : previous_(ks::ui::SetModalAnswerer(this)) {}

ModalLines::~ModalLines() { ks::ui::SetModalAnswerer(previous_); }

bool ModalLines::OnModalIdle(HWND dialog) {
  if (!GetDlgItem(dialog, VelMessageDlg::kMessage)) {
    EndDialog(dialog, IDCANCEL);
    return true;
  }
  WCHAR caption[512] = {}, text[1024] = {};
  GetWindowTextW(dialog, caption, 512);
  GetDlgItemTextW(dialog, VelMessageDlg::kMessage, text, 1024);
  Print(ks::WView(caption), ks::WView(text), IDOK);
  EndDialog(dialog, IDOK);
  return true;
}

int ModalLines::OnMessageBox(HWND, ks::wstring_view text, ks::wstring_view caption, UINT type) {
  const int answer = ks::ui::DefaultMessageBoxButton(type);
  Print(caption, text, answer);
  return answer;
}

}  // namespace component_run
