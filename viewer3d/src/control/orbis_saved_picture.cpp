/*
 * Copies a rectangle of the front buffer so that PutBack can later write it to the same place;
 * PutBack does nothing unless the last Capture given a renderer succeeded.
 */
#include "viewer3d/src/control/orbis_saved_picture.h"

namespace orbis3d {

void OrbisSavedPicture::Capture(IKSGraphics* renderer, int x, int y, int width, int height) {
  if (!renderer) return;
  // Holds for one capture only: 1023 becomes 1020, and a width of 3 becomes 0, which leaves no
  // picture.
  if (alignWidth_ && width % 4 != 0) width -= width % 4;
  alignWidth_ = false;
  if (width < 1 || height < 1) {
    // Nothing to read: no picture rather than a negative size.
    present_ = false;
    return;
  }
  const uint64_t needed = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 3;
  if (needed > capacity_) {
    // Twice the need, so that somewhat larger pictures later reuse the buffer; the limit tests the
    // doubled size because capacity_ keeps it in 32 bits.
    const uint64_t grown = needed * 2;
    if (grown > UINT32_MAX) {
      present_ = false;
      return;
    }
    bytes_ = std::make_unique<BYTE[]>(grown);
    capacity_ = static_cast<uint32_t>(grown);
  }
  region_ = PictureRegion{x, y, width, height};
  renderer->GetFrontBuffer(x, y, static_cast<UINT>(width), static_cast<UINT>(height), bytes_.get());
  present_ = true;
}

void OrbisSavedPicture::PutBack(IKSGraphics* renderer) const {
  if (!renderer || !present_) return;
  const auto width = static_cast<UINT>(region_.width), height = static_cast<UINT>(region_.height);
  renderer->EnableScreenSpace(VARIANT_FALSE);
  renderer->EnableRenderState(KSG_SCISSOR_TEST);
  renderer->SetScissorBox(region_.x, region_.y, width, height);
  renderer->PutFrontBuffer(region_.x, region_.y, width, height, bytes_.get());
  renderer->DisableScreenSpace();
}

}  // namespace orbis3d
