// The overlay's two message pairs.
#include "viewer3d/src/events/orbis_overlay_messages.h"

#include "platform/com/bstr.h"

namespace orbis3d {

namespace {

// Fills and positions the two text pairs. Show writes the error pair unconditionally and the
// information pair only after a length check, with infoShown_ telling the drawer whether the
// latter counts.
void PlaceOverlayText(GL_RasterText& to, const WCHAR* text, int bottom) {
  ks::Bstr copy(text ? text : u"");
  to.SetText(copy.Get());
  to.SetWindowPosition(OrbisOverlayMessages::kLeft, bottom);
}

size_t OverlayLength(const WCHAR* text) { return text ? ks::wstring_view(text).size() : 0; }

}  // namespace

OrbisOverlayMessages::OrbisOverlayMessages() {
  for (GL_RasterText* text : {&errorTitle_, &errorText_, &infoTitle_, &infoText_}) {
    // Titles sit at 25 and texts at 10, so each title is above its line.
    text->SetWindowPosition(kLeft, text == &errorTitle_ || text == &infoTitle_ ? kTitleBottom : kTextBottom);
  }
}

void OrbisOverlayMessages::Show(bool informationMode, const WCHAR* title, const WCHAR* text) {
  if (!informationMode) {
    PlaceOverlayText(errorTitle_, title, kTitleBottom);
    PlaceOverlayText(errorText_, text, kTextBottom);
    infoShown_ = 0;
    return;
  }
  // A one-character title hides the pair even with a long text; the old texts stay stored but
  // unshown.
  if (OverlayLength(title) < 2 || OverlayLength(text) < 2) {
    infoShown_ = 0;
    return;
  }
  PlaceOverlayText(infoTitle_, title, kTitleBottom);
  PlaceOverlayText(infoText_, text, kTextBottom);
  infoShown_ = 1;
}

}  // namespace orbis3d
