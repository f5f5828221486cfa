// Ombra_Label: the text label of a markup, the drawing objects' text label
// with the markup's own look: a link icon (bitmap 202 of this module,
// drawn in code) and a frame mark, a small axis cross 16 pixels wide drawn
// after the text while the markup reports its values in a reference frame.
// It renders its pixels only when its text or look changes.
#pragma once

#include "platform/gdi/handles.h"
#include "viewer3d/gl/gl_text_label.h"

namespace ombra {

inline constexpr int kLinkBitmapId = 202;
inline constexpr const char16_t* kOmbraModuleName = u"Ombra.dll";
inline constexpr int kFrameMarkWidth = 16;
inline constexpr int kHasExtraTextFlag = 4;

// Installs this module's bitmap loader (the link icon) for the drawing objects.
void InstallOmbraBitmaps();

class Ombra_Label : public GL_TextLabel {
 public:
  Ombra_Label(HDC context, const WCHAR* face, int height, bool bold, bool italic, const GL_Color& textColor,
              const GL_Color& fillColor);

  void RenderText() override;

  // Sets the text when it differs from the one shown (no new pixels otherwise).
  void ShowText(const WCHAR* text);
  void SetFrameMark(bool on);
  bool HasFrameMark() const { return frameMark_; }
  void SetLinkLook(bool on);
  void SetExtraTextFlag(bool on);
  int RenderCount() const { return renders_; }

 private:
  bool frameMark_ = false;
  int renders_ = 0;
  bool shown_ = false;
  ks::wstring requested_;
};

}  // namespace ombra
