#include "platform/ui/message_box.h"

#include "platform/base/wstr.h"
#include "platform/ui/modal_script.h"

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  return ks::ui::CurrentModalAnswerer().OnMessageBox(owner, ks::WView(text), caption ? ks::WView(caption) : u"Error",
                                                     type);
}
