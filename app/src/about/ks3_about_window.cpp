/*
 * Draws the splash child window and fades its logo in while the start reports its steps. The
 * constructor makes the window and loads the pictures into a set that all splashes share; text and
 * opacity belong to each window. Painting is reached in two ways, from OnDraw when the window is
 * asked to paint and directly from SetText, and both end in Paint. Both also try StartFade,
 * because either can be the first to find the window visible. Each timer tick then raises
 * m_opacity and invalidates the window, so the next OnDraw shows the logo a little stronger and
 * larger.
 */
#include "app/src/about/ks3_about_window.h"

#include <algorithm>
#include <cmath>

#include "app/src/shell/ks3_app.h"
#include "platform/ui/message_queue.h"
#include "platform/base/resources.h"
#include "platform/base/wintime.h"
#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image_attributes.h"
#include "platform/gdiplus/text.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/cgdiplus_bitmap_resource.h"

namespace kestrane {
namespace {

constexpr UINT kSplashStatusText = 123;
constexpr WORD kSplashBackground = 277;
constexpr WORD kSplashLogo = 2;
constexpr int kSplashFadeSteps = 10;

// The pictures every splash of the process shares.
struct SplashPictures {
  std::unique_ptr<Gdiplus::Bitmap> background;
  std::unique_ptr<Gdiplus::Bitmap> logo;
  bool loaded = false;
};

SplashPictures& SplashShared() {
  static SplashPictures pictures;
  return pictures;
}

void LoadSplashPictures(HMODULE program, HMODULE language) {
  SplashPictures& shared = SplashShared();
  // The flag is set before loading and whatever comes of it, so a picture that failed is not tried
  // again by a later splash.
  if (shared.loaded) return;
  shared.loaded = true;
  CGdiPlusBitmapResource background(MAKEINTRESOURCEW(kSplashBackground), RT_BITMAP, program);
  // The resource object is local to this function, so the shared set keeps a clone of its own, in
  // the 32-bit format.
  if (background.Bitmap()) shared.background.reset(background.Bitmap()->Clone(
      0, 0, static_cast<INT>(background.Bitmap()->GetWidth()), static_cast<INT>(background.Bitmap()->GetHeight()),
      PixelFormat32bppARGB));
  CGdiPlusBitmapResource logo(MAKEINTRESOURCEW(kSplashLogo), RT_RCDATA, language);
  shared.logo = PrepareSplashLogo(logo.Bitmap());
}

}  // namespace

std::unique_ptr<Gdiplus::Bitmap> PrepareSplashLogo(Gdiplus::Bitmap* picture) {
  if (!picture || picture->GetWidth() == 0 || picture->GetHeight() == 0) return nullptr;
  const INT width = static_cast<INT>(picture->GetWidth()), height = static_cast<INT>(picture->GetHeight());
  std::unique_ptr<Gdiplus::Bitmap> copy(picture->Clone(0, 0, width, height, PixelFormat32bppARGB));
  // A picture that already has an alpha channel keeps it. A failed clone also leaves here, as
  // null.
  if (!copy || picture->GetPixelFormat() == PixelFormat32bppARGB) return copy;
  Gdiplus::Color key;
  copy->GetPixel(0, 0, &key);
  // The alpha byte is masked off so that only the colour decides whether a pixel matches the key.
  const Gdiplus::ARGB keyColour = key.GetValue() & 0x00FFFFFF;
  for (INT y = 0; y < height; ++y)
    for (INT x = 0; x < width; ++x) {
      Gdiplus::Color pixel;
      copy->GetPixel(x, y, &pixel);
      const Gdiplus::ARGB rgb = pixel.GetValue() & 0x00FFFFFF;
      BYTE alpha = 0;
      // Only an exact match with the key disappears. With a white key, FFFFFF gets alpha 0, FEFFFF
      // gets 180 and a near-black 0A0A0A gets 255.
      if (rgb != keyColour) alpha = (pixel.GetR() > 15 || pixel.GetG() > 15 || pixel.GetB() > 15) ? 180 : 255;
      copy->SetPixel(x, y, Gdiplus::Color(Gdiplus::Color::MakeARGB(alpha, pixel.GetR(), pixel.GetG(), pixel.GetB())));
    }
  return copy;
}

KS3_AboutWindow::KS3_AboutWindow(KS3_App* app, HWND parent) : VelWindow<KS3_AboutWindow>(app) {
  HINSTANCE instance = app ? app->GetInstance() : nullptr;
  WNDCLASSEXW known{};
  known.cbSize = sizeof known;
  // A window class can be registered only once per module, so a second splash finds the first
  // one's class and goes on with it.
  if (!GetClassInfoExW(instance, kClassName, &known)) {
    WNDCLASSEXW splash{};
    splash.cbSize = sizeof splash;
    splash.lpfnWndProc = &VelWinBase::WindowProc;
    splash.hInstance = instance;
    splash.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    splash.lpszClassName = kClassName;
    VelRegisterWindowClass(splash);
  }
  RECT client{0, 0, 0, 0};
  if (parent) GetClientRect(parent, &client);
  // The window is created hidden, without WS_VISIBLE, at the size the parent's client area has
  // now. Without a parent the creation fails, as a child window needs one, and nothing is bound.
  HWND window = CreateWindowExW(0, kClassName, nullptr, WS_CHILD | WS_CLIPSIBLINGS, 0, 0, client.right,
                                client.bottom, parent, nullptr, instance, nullptr);
  if (window) Bind(window);
  // The background is sought in the module found from a function's address, the logo in the
  // language module.
  LoadSplashPictures(ks::ModuleHandleOf(reinterpret_cast<const void*>(&PrepareSplashLogo)),
                     app ? app->Texts().Module() : nullptr);
  if (app) m_text = app->Texts().Get(kSplashStatusText);
}

KS3_AboutWindow::~KS3_AboutWindow() {
  if (m_hwnd) KillTimer(m_hwnd, kFadeTimer);
}

void KS3_AboutWindow::SetText(const WCHAR* text) {
  const ks::wstring_view whole(text ? text : u"");
  // A text of 300 characters keeps its first 255; a null one counts as empty.
  m_text.assign(whole.substr(0, std::min(whole.size(), kSplashTextLength)));
  // Without a window the text is only kept.
  if (!m_hwnd) return;
  StartFade();
  // Painted now, not when the queue gets to WM_PAINT: the start is busy.
  if (HDC dc = GetDC(m_hwnd)) {
    // Drawing through GetDC does not validate the window, so a WM_PAINT already pending still
    // comes and draws the same again.
    Paint(dc);
    ReleaseDC(m_hwnd, dc);
  }
  Sleep(50);
}

void KS3_AboutWindow::StartFade() {
  // m_fading is never reset, so the fade runs once in the window's life. IsWindowVisible also
  // looks at the parents: while the frame is hidden the fade waits for a later call.
  if (m_fading || !IsWindowVisible(m_hwnd)) return;
  m_fading = true;
  SetTimer(m_hwnd, kFadeTimer, kFadeStep, nullptr);
}

void KS3_AboutWindow::OnTimer(UINT_PTR id) {
  if (id != kFadeTimer) return;
  // Ten additions of a rounded 0.1 need not give exactly 1, so the sum is capped; Paint relies on
  // 1 - m_opacity not going below zero.
  m_opacity = std::min(1.0f, m_opacity + 1.0f / kSplashFadeSteps);
  if (m_opacity >= 1.0f) KillTimer(m_hwnd, kFadeTimer);
  // Invalidated after the timer is stopped as well, so that the frame at full opacity is drawn.
  InvalidateRect(m_hwnd, nullptr, FALSE);
}

void KS3_AboutWindow::OnDraw(HDC dc) {
  StartFade();
  Paint(dc);
}

void KS3_AboutWindow::Paint(HDC dc) {
  RECT client{0, 0, 0, 0};
  GetClientRect(m_hwnd, &client);
  HDC buffer = BeginBufferedPaint(dc);
  {
    // The Graphics must be gone before EndBufferedPaint uses the buffer, hence the inner block.
    Gdiplus::Graphics g(buffer);
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    const auto width = static_cast<Gdiplus::REAL>(client.right), height = static_cast<Gdiplus::REAL>(client.bottom);
    Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255));
    g.FillRectangle(&white, 0.0f, 0.0f, width - 1, height - 1);
    SplashPictures& shared = SplashShared();
    if (Gdiplus::Bitmap* background = shared.background.get()) {
      const auto w = static_cast<Gdiplus::REAL>(background->GetWidth());
      const auto h = static_cast<Gdiplus::REAL>(background->GetHeight());
      // Rounding down keeps the picture on whole pixels, so it is not blurred. A 400 by 300
      // picture in an 800 by 600 window goes to 200, 110.
      g.DrawImage(background, std::floor((width - w) / 2), std::floor((height - h) / 2) - 40, w, h);
    }
    // These stay zero without a logo, and the text is then placed around the middle of the window.
    Gdiplus::REAL logoW = 0, logoH = 0;
    if (shared.logo) {
      logoW = static_cast<Gdiplus::REAL>(shared.logo->GetWidth());
      logoH = static_cast<Gdiplus::REAL>(shared.logo->GetHeight());
    }
    const Gdiplus::REAL logoX = std::floor((width - logoW) / 2), logoY = std::floor((height - logoH) / 2) - 80;
    if (Gdiplus::Bitmap* logo = shared.logo.get(); logo && m_opacity > 0) {
      const Gdiplus::REAL rest = 1 - m_opacity;
      Gdiplus::ColorMatrix fade{};
      for (int i = 0; i < 5; ++i) fade.m[i][i] = 1;
      // The matrix is the identity except for this alpha factor: at half opacity a logo pixel of
      // alpha 180 is drawn at 90.
      fade.m[3][3] = m_opacity;
      Gdiplus::ImageAttributes attributes;
      attributes.SetColorMatrix(&fade);
      // The box shrinks by twice its offset, so the logo grows around a fixed centre. At opacity
      // 0.5 a 300 by 100 logo is drawn 280 by 85, moved in by 10 and 7.5; at 1 it has its full
      // size.
      const Gdiplus::RectF box{logoX + 20 * rest, logoY + 15 * rest, logoW - 40 * rest, logoH - 30 * rest};
      g.DrawImage(logo, box, 0, 0, logoW, logoH, Gdiplus::UnitPixel, &attributes);
    }
    Gdiplus::Font font(Gdiplus::FontFamily::GenericSansSerif(), 14, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::StringFormat centred;
    centred.SetAlignment(Gdiplus::StringAlignmentCenter);
    centred.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    const Gdiplus::RectF text{logoX - 50, logoY + logoH + 120, logoW + 80, 120};
    const Gdiplus::RectF shadow{text.X + 2, text.Y + 1, text.Width, text.Height};
    Gdiplus::SolidBrush shade(Gdiplus::Color(static_cast<Gdiplus::ARGB>(0x28000000)));
    Gdiplus::SolidBrush ink(Gdiplus::Color(static_cast<Gdiplus::ARGB>(0xFF0A0A78)));
    const INT length = static_cast<INT>(m_text.size());
    // The faint shadow, 2 right and 1 down, goes first so that the ink lies over it.
    g.DrawString(m_text.c_str(), length, &font, shadow, &centred, &shade);
    g.DrawString(m_text.c_str(), length, &font, text, &centred, &ink);
  }
  EndBufferedPaint(dc);
}

}  // namespace kestrane
