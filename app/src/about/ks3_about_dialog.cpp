/*
 * Runs the modal about box and animates its credits. ShowAboutDialog builds the dialog over the
 * frame, and OnInitDialog fills in the texts and the small font. Nothing moves until OnCancel sees
 * Shift held: it puts m_position at the bottom of the credits' area and starts the timer. From
 * then on each tick goes through OnTimer, which draws one frame with DrawCredits and then moves
 * m_position up by one. The picture and the laid-out text are made by the first frame that needs
 * them and kept in the dialog for the later ones.
 */
#include "app/src/about/ks3_about_dialog.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "app/src/frame/ks3_frame_window.h"
#include "app/src/shell/ks3_app.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/message_queue.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/text.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input_state.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "utility/cgdiplus_bitmap_resource.h"
#include "utility/vel_resource_dll.h"

namespace kestrane {
namespace {

constexpr WORD kAboutCreditsPicture = 502;

// The credits, a line feed between lines.
constexpr WCHAR kAboutCredits[] =
    u"Kestrane Professional\n\n"
    u"Viewing and sharing\nengineering data\n\n"
    u"Scene kernel\nRenderer\nImporters\n\n"
    u"3D and 2D viewers\nMarkups and measures\n\n"
    u"Workspace and packages\nOffice insertion\n\n"
    u"Thanks to everyone\nwho tested it";

// The credits laid out once, centred in a layout box `width` wide and 1000
// high, on transparent pixels: each frame only places them.
std::unique_ptr<Gdiplus::Bitmap> RenderCredits(INT width) {
  // A null result is harmless to DrawCredits: it draws the background alone and asks again on the
  // next frame.
  if (width <= 0) return nullptr;
  auto text = std::make_unique<Gdiplus::Bitmap>(width, 1000, PixelFormat32bppARGB);
  Gdiplus::Graphics g(text.get());
  Gdiplus::Font font(Gdiplus::FontFamily::GenericSansSerif(), 24, Gdiplus::FontStyleBold, Gdiplus::UnitPoint);
  Gdiplus::StringFormat centred;
  centred.SetAlignment(Gdiplus::StringAlignmentCenter);
  // The alpha is 0x28, 40 of 255, so the letters only tint the background by about a sixth.
  Gdiplus::SolidBrush ink(Gdiplus::Color(static_cast<Gdiplus::ARGB>(0x280E2EA0)));
  const Gdiplus::RectF layout{0, 0, static_cast<Gdiplus::REAL>(width), 1000};
  // The array's size counts the closing null, which must not be drawn, hence the minus one.
  g.DrawString(kAboutCredits, static_cast<INT>(std::size(kAboutCredits) - 1), &font, layout, &centred, &ink);
  return text;
}

}  // namespace

KS3_AboutDialog::KS3_AboutDialog(HINSTANCE languageModule, HWND parent)
    : VelDialog<KS3_AboutDialog>(languageModule, kAboutDialogTemplate, parent), m_languageModule(languageModule) {}

KS3_AboutDialog::~KS3_AboutDialog() {
  if (m_hwnd) KillTimer(m_hwnd, kAboutCreditsTimer);
  // WM_SETFONT does not hand the font over to the controls, so the dialog has to delete it.
  if (m_font) DeleteObject(m_font);
}

void KS3_AboutDialog::OnInitDialog() {
  SetDlgItemTextW(m_hwnd, kAboutVersionControl, kAboutVersionText);
  ks::wstring product;
  VelLoadStringResource(m_languageModule, kAboutProductText, product);
  SetDlgItemTextW(m_hwnd, 1001, product.c_str());
  auto dialogFont = reinterpret_cast<HFONT>(SendMessageW(m_hwnd, WM_GETFONT, 0, 0));
  LOGFONTW small{};
  // WM_GETFONT answers null when the dialog uses the system font. The zeroed LOGFONT with a normal
  // weight then lets the font mapper choose a face.
  if (!dialogFont || !GetObjectW(dialogFont, sizeof small, &small)) small.lfWeight = FW_NORMAL;
  // A negative height asks for the height of the characters, without the internal leading a
  // positive one would include.
  small.lfHeight = -10;
  m_font = CreateFontIndirectW(&small);
  for (int control : {1001, 1000})
    SendMessageW(GetDlgItem(m_hwnd, control), WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
}

// A client rectangle starts at 0,0, so its bottom is the height. Without the control the rectangle
// stays zero and so does the result.
int KS3_AboutDialog::CreditsHeight() const {
  RECT area{0, 0, 0, 0};
  GetClientRect(GetDlgItem(m_hwnd, kAboutCreditsControl), &area);
  return area.bottom;
}

void KS3_AboutDialog::OnCancel() {
  // GetKeyState sets the top bit while the key is down, which makes the result negative; zero or
  // more means Shift is up.
  if (GetKeyState(VK_SHIFT) >= 0) {
    EndWith(IDCANCEL);
    return;
  }
  // A second Shift+Esc must not send running credits back to the bottom.
  if (m_credits) return;
  m_credits = true;
  m_position = CreditsHeight();
  SetTimer(m_hwnd, kAboutCreditsTimer, kAboutCreditsStep, nullptr);
}

void KS3_AboutDialog::OnTimer(UINT_PTR id) {
  if (id != kAboutCreditsTimer) return;
  DrawCredits();
  // The frame is drawn before the step, so -500 is still shown and -501 wraps. With an area 200
  // high, one round runs from 200 to -500: 701 frames, about 35 seconds.
  if (--m_position < kAboutCreditsEnd) m_position = CreditsHeight();
}

void KS3_AboutDialog::DrawCredits() {
  HWND area = GetDlgItem(m_hwnd, kAboutCreditsControl);
  if (!area) return;
  RECT client{0, 0, 0, 0};
  GetClientRect(area, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  HDC target = GetDC(area);
  if (!target) return;
  HDC memory = CreateCompatibleDC(target);
  // The bitmap is made to match the target, not the memory context, which starts out with a
  // monochrome one and would give a monochrome frame.
  HBITMAP frame = CreateCompatibleBitmap(target, client.right, client.bottom);
  HGDIOBJ previous = SelectObject(memory, frame);
  {
    // The inner block destroys the Graphics, and with it any pending drawing, before BitBlt reads
    // the bitmap.
    Gdiplus::Graphics g(memory);
    Gdiplus::REAL width = static_cast<Gdiplus::REAL>(client.right);
    if (!m_picture) m_picture = std::make_unique<CGdiPlusBitmapResource>(MAKEINTRESOURCEW(kAboutCreditsPicture),
                                                                         RT_RCDATA, m_languageModule);
    if (Gdiplus::Bitmap* background = m_picture->Bitmap()) {
      // The credits are centred over the picture, not over the area, when there is a picture.
      width = static_cast<Gdiplus::REAL>(background->GetWidth());
      g.DrawImage(background, 0.0f, 0.0f, width, static_cast<Gdiplus::REAL>(background->GetHeight()));
    } else {
      Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255));
      g.FillRectangle(&white, 0.0f, 0.0f, static_cast<Gdiplus::REAL>(client.right),
                      static_cast<Gdiplus::REAL>(client.bottom));
    }
    if (!m_creditsText) m_creditsText = RenderCredits(static_cast<INT>(width));
    // Only the rows of the laid-out credits that fall inside the area.
    const int first = std::max(0, -m_position);
    // With an area 200 high and m_position 150, rows 0 to 49 go to y 150. At -30, first is 30 and
    // last 230, so rows 30 to 229 go to y 0. At 200, last is 0 and nothing is drawn.
    const int last = m_creditsText ? std::min<int>(static_cast<int>(m_creditsText->GetHeight()),
                                                   client.bottom - m_position)
                                   : 0;
    if (last > first) {
      const auto w = static_cast<Gdiplus::REAL>(m_creditsText->GetWidth());
      const Gdiplus::RectF to{0, static_cast<Gdiplus::REAL>(m_position + first), w,
                              static_cast<Gdiplus::REAL>(last - first)};
      g.DrawImage(m_creditsText.get(), to, 0, static_cast<Gdiplus::REAL>(first), w,
                  static_cast<Gdiplus::REAL>(last - first), Gdiplus::UnitPixel);
    }
  }
  BitBlt(target, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
  // first.
  SelectObject(memory, previous);
  DeleteObject(frame);
  DeleteDC(memory);
  ReleaseDC(area, target);
}

int ShowAboutDialog(KS3_App& app) {
  HWND frame = app.GetFrameWindow() ? app.GetFrameWindow()->GetHwnd() : nullptr;
  KS3_AboutDialog dialog(app.Texts().Module(), frame);
  return dialog.DoModal();
}

}  // namespace kestrane
