/*
 * Builds the two 32 by 32 pictures of the share-or-send question from filled shapes, so no image
 * has to be loaded. LoadPicture asks for 202 or 203 here, and each call hands the caller a new
 * bitmap to own.
 */
#include "components/mdoc/src/md_share_or_send_dlg.h"

#include "components/mdoc/src/mdoc_texts.h"
#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/graphics.h"

namespace mdoc {
namespace {

constexpr INT kPictureSide = 32;

}  // namespace

KS_MDShareOrSendDlg::KS_MDShareOrSendDlg(VelWinBase* parent)
    : VelShareOrSendDlg(static_cast<HINSTANCE>(MDocResources()),
                        {kTemplate, kShareOption, kSendOption, kHelpButton, kFirstPicture}, parent) {}

std::unique_ptr<Gdiplus::Bitmap> KS_MDShareOrSendDlg::DrawPicture(UINT id) {
  auto picture = std::make_unique<Gdiplus::Bitmap>(kPictureSide, kPictureSide, PixelFormat32bppARGB);
  Gdiplus::Graphics g(picture.get());
  // Magenta is the key colour the dialog makes transparent.
  g.Clear(Gdiplus::Color(255, 255, 0, 255));
  const Gdiplus::SolidBrush blue(Gdiplus::Color(255, 40, 90, 170));
  const Gdiplus::SolidBrush light(Gdiplus::Color(255, 235, 240, 250));
  // Any id other than 202 gets the envelope.
  if (id == kSharePicture) {
    // Three linked folders of a library.
    g.FillRectangle(&blue, 4, 6, 24, 4);
    g.FillEllipse(&blue, 2, 14, 10, 10);
    g.FillEllipse(&blue, 20, 14, 10, 10);
    g.FillEllipse(&light, 11, 20, 10, 10);
  } else {
    // An envelope.
    g.FillRectangle(&blue, 3, 8, 26, 18);
    // Inset by 2 pixels on each side (3+2, 8+2, 26-4, 18-4), which leaves the blue as a border.
    g.FillRectangle(&light, 5, 10, 22, 14);
    g.FillRectangle(&blue, 5, 14, 22, 2);
  }
  return picture;
}

}  // namespace mdoc
