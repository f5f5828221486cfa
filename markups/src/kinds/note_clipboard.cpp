#include "markups/src/kinds/note_clipboard.h"

#include "platform/ui/clipboard.h"

namespace ombra {

bool AppendClipboardText(ks::wstring& text) {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(nullptr)) return false;
  bool pasted = false;
  if (HGLOBAL block = GetClipboardData(CF_UNICODETEXT)) {
    const size_t bytes = GlobalSize(block);
    if (const auto* data = static_cast<const char16_t*>(GlobalLock(block))) {
      // The text ends at its terminator or at the block's end, whichever comes first.
      const size_t capacity = bytes / sizeof(char16_t);
      size_t length = 0;
      while (length < capacity && data[length]) ++length;
      text.append(data, length);
      pasted = true;
      GlobalUnlock(block);
    }
  }
  CloseClipboard();
  return pasted;
}

}  // namespace ombra
