/*
 * Binds the general share-or-send question to this component's template and control ids, and
 * answers the base class's request for a picture with one of two module bitmaps, chosen by its
 * flag.
 */
#include "components/viewer3d/src/dialogs/share_or_send_dialog.h"

#include "components/viewer3d/src/viewer_texts.h"
#include "components/viewer3d/src/window/module_pictures.h"
#include "platform/base/resources.h"

namespace ksviewer {

KS3_ShareOrSendDlg::KS3_ShareOrSendDlg(VelWinBase* parent)
    : VelShareOrSendDlg(static_cast<HINSTANCE>(ViewerResources()),
                        {kTemplate, kShareOption, kSendOption, kHelpButton, kSharePicture}, parent) {}

std::unique_ptr<Gdiplus::Bitmap> KS3_ShareOrSendDlg::LoadPicture(bool share) {
  return ModulePicture(share ? kShareImage : kSendImage, RT_BITMAP);
}

}  // namespace ksviewer
