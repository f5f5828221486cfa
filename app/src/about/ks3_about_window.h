// KS3_AboutWindow: the splash window, a child of the main frame shown
// while the application starts: the background picture (bitmap 277 of the
// program), the product logo (picture 2 of the language module) fading in
// and the status text of the start's steps.
//
//   KS3_AboutWindow splash(&app, frame);   // class "KS3_AboutWindow", text 123
//   splash.SetText(u"Loading add-in ...");  // painted at once, then 50 ms
//
// Painting is double-buffered. SetText keeps at most 255 characters. The
// logo's opacity rises from 0 to 1 in ten steps, one per 50 ms timer tick
// once the window shows; its 50 ms pause and the timer run on the layer's
// clock. A picture that cannot be loaded is not drawn.
#pragma once

#include <memory>

#include "platform/base/wstr.h"
#include "platform/gdiplus/bitmap.h"
#include "utility/ui/vel_window.h"

namespace kestrane {

class KS3_App;

inline constexpr size_t kSplashTextLength = 255;

// The logo's preparation: a 32-bit ARGB picture unchanged; any other a
// copy whose pixels of the top-left colour are fully transparent and whose
// others keep their colour at alpha 180 when a component exceeds 15, 255
// otherwise. Null for a null or empty picture.
std::unique_ptr<Gdiplus::Bitmap> PrepareSplashLogo(Gdiplus::Bitmap* picture);

class KS3_AboutWindow final : public VelWindow<KS3_AboutWindow> {
 public:
  static constexpr const WCHAR* kClassName = u"KS3_AboutWindow";
  static constexpr UINT_PTR kFadeTimer = 1;
  static constexpr UINT kFadeStep = 50;

  KS3_AboutWindow(KS3_App* app, HWND parent);
  ~KS3_AboutWindow() override;

  void SetText(const WCHAR* text);
  const ks::wstring& Text() const { return m_text; }
  float Opacity() const { return m_opacity; }

  void OnDraw(HDC dc) override;
  bool OnEraseBkgnd(HDC) override { return true; }
  void OnTimer(UINT_PTR id) override;

 private:
  void Paint(HDC dc);
  void StartFade();

  ks::wstring m_text;
  float m_opacity = 0.0f;
  bool m_fading = false;
};

}  // namespace kestrane
