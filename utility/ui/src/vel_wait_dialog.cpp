/*
 * Shows a small modeless dialog with a message and a picture, but only once a delay has passed, so
 * that short work ends before anything appears. The constructor copies the texts and the picture,
 * creates the dialog from a template built in memory and starts a timer; OnTimer shows the window
 * when the delay is over. Ticks and drawing arrive as messages, so the owner's thread must keep
 * handling messages during the work. The object owns the window, the font and the picture copy
 * until its destructor.
 */
#include "utility/ui/vel_wait_dialog.h"

#include <cairo.h>

#include <algorithm>

#include "platform/base/wintime.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/surface_dc.h"
#include "platform/ui/dialog_template_builder.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

// The length counts the terminator and must be at least 1, as length - 1 would wrap round at 0. A
// 600-character message in a field of 512 keeps its first 511.
void CopyCutWaitText(WCHAR* target, size_t length, const WCHAR* text) {
  const ks::wstring_view view = ks::WView(text);
  const size_t count = std::min(view.size(), length - 1);
  std::copy_n(view.data(), count, target);
  target[count] = 0;
}

// A copy of the picture in which every pixel of the top-left pixel's colour
// is fully transparent; null when the picture cannot be read.
HBITMAP KeyedCopy(HBITMAP picture) {
  BITMAP info{};
  if (!picture || !GetObjectW(picture, sizeof info, &info)) return nullptr;
  HBITMAP copy = CreateCompatibleBitmap(nullptr, info.bmWidth, info.bmHeight);
  HDC from = CreateCompatibleDC(nullptr), to = CreateCompatibleDC(nullptr);
  HGDIOBJ oldFrom = SelectObject(from, picture);
  HGDIOBJ oldTo = SelectObject(to, copy);
  if (!oldFrom || !oldTo) {
    // The picture is selected elsewhere: it cannot be read now.
    SelectObject(to, oldTo);
    DeleteObject(copy);
    DeleteDC(from);
    DeleteDC(to);
    return nullptr;
  }
  BitBlt(to, 0, 0, info.bmWidth, info.bmHeight, from, 0, 0, SRCCOPY);
  cairo_surface_t* surface = ks::gdi::SurfaceOf(to);
  // Cairo needs a flush before its pixels are touched directly and a mark_dirty afterwards;
  // without them it may work from outdated content.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // The mask drops the top byte, the alpha, so pixels match by colour alone.
  const uint32_t key = *reinterpret_cast<uint32_t*>(data) & 0x00FFFFFF;
  for (int y = 0; y < info.bmHeight; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    // Premultiplied pixels: a transparent pixel is all zeros.
    for (int x = 0; x < info.bmWidth; ++x)
      if ((row[x] & 0x00FFFFFF) == key) row[x] = 0;
  }
  cairo_surface_mark_dirty(surface);
  // Both bitmaps leave their contexts before those are deleted: the caller gets its picture back
  // unselected, and the copy can be selected again in OnDrawItem.
  SelectObject(from, oldFrom);
  SelectObject(to, oldTo);
  DeleteDC(from);
  DeleteDC(to);
  return copy;
}

ks::ui::DialogTemplateBuilder WaitTemplate(const WCHAR* caption, const WCHAR* message) {
  ks::ui::DialogTemplateBuilder b(0x80C00BCE, 0x00000088, 0, 0, 186, 28, ks::WView(caption), 8, u"MS Shell Dlg");
  b.AddItem(ks::ui::kStaticClass, ks::WView(message), 102, 37, 11, 141, 8, WS_CHILD | WS_VISIBLE);
  b.AddItem(ks::ui::kStaticClass, u"", 103, 7, 7, 20, 20, 0x5000020D);
  return b;
}

}  // namespace

VelWaitDialog::VelWaitDialog(HWND parent, const WCHAR* message, const WCHAR* caption, HBITMAP picture, DWORD delayMs)
    : VelDialog<VelWaitDialog>(nullptr, 0, parent), m_delay(delayMs), m_start(GetTickCount()) {
  CopyCutWaitText(m_caption, 260, caption && *caption ? caption : u"Kestrane");
  CopyCutWaitText(m_message, 512, message ? message : u"");
  m_picture = KeyedCopy(picture);
  const ks::ui::DialogTemplateBuilder built = WaitTemplate(m_caption, m_message);
  // Without a window no timer is started, and OnTimer and the destructor both allow for a null
  // m_hwnd.
  if (!CreateModelessIndirect(built.Template())) return;
  SetTimer(m_hwnd, kTimerId, kTimerPeriod, nullptr);
  // Makes the first check at once instead of one timer period later.
  OnTimer(kTimerId);
}

VelWaitDialog::~VelWaitDialog() {
  if (m_hwnd) KillTimer(m_hwnd, kTimerId);
  if (m_hwnd) {
    // Cuts the window's link to this object first, so the messages DestroyWindow sends cannot find
    // a half-destroyed dialog through it.
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
    DestroyWindow(m_hwnd);
    m_hwnd = nullptr;
  }
  // Deleted after the window, because the message control uses this font while it lives.
  if (m_font) DeleteObject(m_font);
  if (m_picture) DeleteObject(m_picture);
}

void VelWaitDialog::OnInitDialog() {
  LOGFONTW font{};
  auto dialogFont = reinterpret_cast<HFONT>(SendMessageW(m_hwnd, WM_GETFONT, 0, 0));
  if (!dialogFont || !GetObjectW(dialogFont, sizeof font, &font)) GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  // A negative height asks for a character height of 12 pixels, not a cell height; the face and
  // the other traits stay those of the dialog's font.
  font.lfHeight = -12;
  m_font = CreateFontIndirectW(&font);
  SendDlgItemMessageW(m_hwnd, kMessageControl, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
}

void VelWaitDialog::OnTimer(UINT_PTR id) {
  // The timer runs on until the destructor, so m_shown makes later ticks do nothing and a window
  // hidden afterwards is not brought back.
  if (id != kTimerId || m_shown || !m_hwnd) return;
  // Unsigned subtraction survives the wrap of the tick count: a start of 0xFFFFFFF0 and a present
  // count of 0x10 give 32 elapsed.
  if (GetTickCount() - m_start > m_delay) {
    m_shown = true;
    ShowWindow(m_hwnd, SW_SHOW);
  }
}

void VelWaitDialog::OnDrawItem(int id, DRAWITEMSTRUCT* item) {
  if (id != kPictureControl || !item || !m_picture) return;
  cairo_surface_t* target = ks::gdi::SurfaceOf(item->hDC);
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(source, m_picture);
  if (target && old) {
    cairo_t* cr = cairo_create(target);
    cairo_set_source_surface(cr, ks::gdi::SurfaceOf(source), 0, 0);
    // Cairo blends by default, so the pixels that KeyedCopy zeroed leave the dialog's background
    // visible.
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  SelectObject(source, old);
  DeleteDC(source);
}
