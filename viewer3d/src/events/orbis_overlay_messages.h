// OrbisOverlayMessages: the two message pairs the 3D control shows over its
// view in bitmap-font text, each a title over a message line, positioned in
// window pixels from the lower left corner: the error pair, and the
// information pair with the flag that says whether it is shown.
//
//   overlay.Show(false, u"- ERROR -", u"Disk full");   // error mode: always replaces the error pair
//   overlay.Show(true, u"Loading", u"");               // information mode: too short, hides it
//
// The control gives the texts their fonts (font 1) and draws them: the
// error pair as it stands, the information pair while InformationShown().
#pragma once

#include <cstdint>

#include "platform/base/types.h"
#include "viewer3d/gl/gl_raster_text.h"

namespace orbis3d {

class OrbisOverlayMessages {
 public:
  static constexpr int kLeft = 25;
  static constexpr int kTitleBottom = 25;
  static constexpr int kTextBottom = 10;

  OrbisOverlayMessages();

  // Error mode (informationMode false): the title and text replace the
  // error pair and the information pair is hidden. Information mode: a
  // title and a text of two characters or more each replace the
  // information pair and show it; anything shorter only hides it. Null
  // stands for an empty text.
  void Show(bool informationMode, const WCHAR* title, const WCHAR* text);

  GL_RasterText& ErrorTitle() { return errorTitle_; }
  GL_RasterText& ErrorText() { return errorText_; }
  GL_RasterText& InformationTitle() { return infoTitle_; }
  GL_RasterText& InformationText() { return infoText_; }
  const GL_RasterText& ErrorTitle() const { return errorTitle_; }
  const GL_RasterText& ErrorText() const { return errorText_; }
  const GL_RasterText& InformationTitle() const { return infoTitle_; }
  const GL_RasterText& InformationText() const { return infoText_; }
  bool InformationShown() const { return infoShown_ != 0; }

 private:
  GL_RasterText errorTitle_;
  GL_RasterText errorText_;
  GL_RasterText infoTitle_;
  GL_RasterText infoText_;
  uint8_t infoShown_ = 0;
};

}  // namespace orbis3d
