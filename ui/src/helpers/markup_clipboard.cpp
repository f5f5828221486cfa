/*
 * Moves 3D markups through the clipboard as text blocks. Copying empties the clipboard, then
 * stores the XML fragment and the plain text independently, succeeding if either was stored.
 * Pasting reads the XML back, lets the control create a markup from it, shifts the markup, and
 * only then inserts it into the scene. The two directions share pasteOffset, which copying resets
 * and pasting increases; OpenedClipboard closes the clipboard on every way out.
 */
#include "ui/src/helpers/markup_clipboard.h"

#include <cstring>

#include "markups/iks_markup.h"
#include "platform/base/global_memory.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/ui/clipboard.h"
#include "ui/src/helpers/markup_access.h"
#include "viewer3d/iorbis.h"

namespace ksui {

namespace {

// One value for the whole process, not one per control or context.
double pasteOffset = 0.0;

// Opens the clipboard for a scope; Opened() tells whether it was.
class OpenedClipboard {
 public:
  explicit OpenedClipboard(const MenuContext* context) : opened_(OpenClipboard(OwnerWindowOf(context)) != FALSE) {}
  ~OpenedClipboard() {
    if (opened_) CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  bool Opened() const { return opened_; }

 private:
  bool opened_;
};

bool StoreText(UINT format, ks::wstring_view text) {
  if (text.empty()) return false;
  // The extra character is for the terminator: "abc" needs 8 bytes. The block is movable because
  // the clipboard requires that.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(WCHAR));
  if (!block) return false;
  auto* target = static_cast<WCHAR*>(GlobalLock(block));
  std::memcpy(target, text.data(), text.size() * sizeof(WCHAR));
  target[text.size()] = u'\0';
  GlobalUnlock(block);
  // On success the system owns the block, so it must not be freed here; on failure it is still
  // ours.
  if (!SetClipboardData(format, block)) {
    GlobalFree(block);
    return false;
  }
  return true;
}

// The block's text up to its terminator or its end, whichever comes first.
ks::wstring ReadBlockText(HGLOBAL block) {
  const size_t characters = GlobalSize(block) / sizeof(WCHAR);
  const auto* source = static_cast<const WCHAR*>(GlobalLock(block));
  if (!source) return {};
  size_t length = 0;
  while (length < characters && source[length] != u'\0') ++length;
  ks::wstring text(source, length);
  GlobalUnlock(block);
  return text;
}

}  // namespace

double PasteOffset() { return pasteOffset; }

bool CopyItemToClipboard(MenuContext* context, IKS_Markup* markup) {
  // Reset before the checks, so even a copy that fails restarts the series.
  pasteOffset = 0.0;
  if (!markup) return false;
  OpenedClipboard clipboard(context);
  if (!clipboard.Opened()) return false;
  EmptyClipboard();
  bool stored = false;
  try {
    ks::Bstr fragment;
    markup->GetXMLFragment(fragment.Out());
    stored = StoreText(GetMarkupClipboardFormat(markup), fragment.View());
    ks::wstring text;
    GetMarkupText(markup, text);
    // StoreText stands on the left so that it runs even when the XML was already stored; the other
    // order would skip the text.
    stored = StoreText(CF_UNICODETEXT, text) || stored;
  } catch (...) {
    // What was stored stays; the clipboard is closed all the same.
  }
  return stored;
}

bool Paste3DMarkupFromClipboard(MenuContext* context, IOrbis* control, UINT format) {
  if (!control) return false;
  if (format == 0) {
    const UINT note = RegisterClipboardFormatW(kNoteMarkupFormat);
    const UINT dimension = RegisterClipboardFormatW(kDimensionMarkupFormat);
    if (IsClipboardFormatAvailable(note))
      format = note;
    else if (IsClipboardFormatAvailable(dimension))
      format = dimension;
    else
      return false;
  }
  OpenedClipboard clipboard(context);
  if (!clipboard.Opened()) return false;
  // The clipboard keeps ownership of this block, so it is only read and never freed.
  HGLOBAL block = GetClipboardData(format);
  if (!block) return false;
  try {
    const ks::wstring xml = ReadBlockText(block);
    ks::ComPtr<IUnknown> created;
    if (FAILED(control->SceneCreateMarkupXML(ks::Bstr(xml).Get(), created.Put())) || !created) return false;
    ks::ComPtr<IKS_Markup> markup;
    if (FAILED(created->QueryInterface(ks::IidOf<IKS_Markup>(), markup.PutVoid())) || !markup) return false;
    double x = 0, y = 0, z = 0;
    if (GetMarkupPosition(markup.Get(), x, y, z)) {
      // For a fragment at (3, 6, 9) the mean is 6 and the step 0.6: the first paste moves it by
      // 0.6 on each axis, the second by 1.2, since the clipboard still holds the original
      // position.
      pasteOffset += ((x + y + z) * 0.3333333333333333) * 0.1;
      SetMarkupPosition(markup.Get(), x + pasteOffset, y + pasteOffset, z + pasteOffset);
    }
    if (FAILED(control->SceneInsertMarkup(created.Get()))) return false;
  } catch (...) {
    return false;
  }
  if (context) context->modified = true;
  return true;
}

}  // namespace ksui
