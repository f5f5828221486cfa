// KS3_AboutDialog: the about box of the main program (template 260 of the
// language module, "About Kestrane Professional"): the version text, the
// product text 501, and the credits that Shift+Esc starts scrolling up
// through control 1005 (timer 666, one pixel every 50 ms, on the layer's
// clock), beginning again at the bottom once they are 500 pixels above the
// top. Esc without Shift closes it.
//
//   ShowAboutDialog(app);              // modal over the frame
//
// Controls: 1000 and 1001 in a small font (height 10), 1001 text 501, 1002
// the version, 1005 the credits' area.
#pragma once

#include <memory>

#include "platform/gdi/handles.h"
#include "utility/cgdiplus_bitmap_resource.h"
#include "utility/ui/vel_dialog.h"

namespace kestrane {

class KS3_App;

inline constexpr UINT kAboutDialogTemplate = 260;
inline constexpr UINT kAboutProductText = 501;
inline constexpr WCHAR kAboutVersionText[] = u"Version 8.4.1, Build 1347";
inline constexpr int kAboutVersionControl = 1002;
inline constexpr int kAboutCreditsControl = 1005;
inline constexpr UINT_PTR kAboutCreditsTimer = 666;
inline constexpr UINT kAboutCreditsStep = 50;
inline constexpr int kAboutCreditsEnd = -500;

class KS3_AboutDialog final : public VelDialog<KS3_AboutDialog> {
 public:
  KS3_AboutDialog(HINSTANCE languageModule, HWND parent);
  ~KS3_AboutDialog() override;

  void OnInitDialog() override;
  void OnCancel() override;
  void OnTimer(UINT_PTR id) override;

  bool CreditsRunning() const { return m_credits; }
  int CreditsPosition() const { return m_position; }
  HWND Window() const { return m_hwnd; }

 private:
  void DrawCredits();
  int CreditsHeight() const;

  HINSTANCE m_languageModule;
  HFONT m_font = nullptr;
  std::unique_ptr<CGdiPlusBitmapResource> m_picture;  // picture 502, loaded on the first frame
  std::unique_ptr<Gdiplus::Bitmap> m_creditsText;      // the credits laid out once
  bool m_credits = false;
  int m_position = 0;
};

// The about box over the application's frame, modal; its result.
int ShowAboutDialog(KS3_App& app);

}  // namespace kestrane
