// The current frame as the screen shows it: captured from the window's
// drawing (all viewports redrawn, a 2-pixel margin left out, the width
// lowered to a multiple of 4) and written as a BMP with a 58-byte header or
// as a baseline JPEG of quality 80, the top row of the view first.
#include <cstring>
#include <string>

#include "platform/base/wholefile.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image_encoders.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/saving/orbis_save_paths.h"
#include "viewer3d/src/saving/ox_find_image_encoder.h"

namespace {

constexpr LONG kFrameImageNotCreated = static_cast<LONG>(0xC00402D0);
constexpr WCHAR kFrameImageNotCreatedText[] = u"Kestrane cannot save. Image file cannot be created.";
// Made up of the 14-byte file header, the 40 bytes of BITMAPINFOHEADER and 4 filler bytes.
constexpr uint32_t kFrameBmpHeaderBytes = 58;
constexpr LONG kFrameJpegQuality = 80;

// Appends the bytes as they lie in memory, which is the little-endian order BMP needs only on a
// little-endian machine.
void FramePut16(std::string& out, uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); }
void FramePut32(std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }

}  // namespace

// Redraws the view and copies its pixels into frame_, which BuildFrameBitmap and SaveFrameImage
// then work on. The export flag serves one capture: it is passed on before the redraw and cleared
// at once, so a later capture does not inherit the aligned width. On failure the earlier frame_
// stays as it was.
bool Orbis::CaptureFrame() {
  if (!renderer_) return false;
  picture_.SetAlignWidth(exportCapture_);
  exportCapture_ = false;
  RedrawAllViewports();
  if (!picture_.Present()) return false;
  const orbis3d::PictureRegion& region = picture_.Region();
  // Three bytes per pixel with no padding between rows; the cast comes first so that the product
  // is computed as size_t.
  const size_t bytes = static_cast<size_t>(region.width) * region.height * 3;
  frame_.assign(picture_.Bytes(), picture_.Bytes() + bytes);
  frameWidth_ = region.width;
  frameHeight_ = region.height;
  frameIsBgr_ = false;
  return true;
}

bool Orbis::BuildFrameBitmap(BITMAPINFOHEADER* header) {
  if (frame_.empty() || frameWidth_ <= 0 || frameHeight_ <= 0) return false;
  // The swap happens in place, so the flag keeps a second call on the same frame from turning blue
  // and red back. CaptureFrame resets it with each new RGB copy.
  if (!frameIsBgr_) {
    for (size_t i = 0; i + 2 < frame_.size(); i += 3) std::swap(frame_[i], frame_[i + 2]);
    frameIsBgr_ = true;
  }
  *header = BITMAPINFOHEADER{};
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = frameWidth_;
  header->biHeight = frameHeight_;
  header->biPlanes = 1;
  // Rows of a 24-bit bitmap must fill a multiple of 4 bytes. The aligned export width ensures that
  // without padding: 102 pixels are lowered to 100, which makes 300 bytes.
  header->biBitCount = 24;
  header->biCompression = BI_RGB;
  return true;
}

bool Orbis::SaveFrameImage(const ks::wstring& path) {
  const ks::wstring extension = orbis3d::SplitSavePath(path).extension;
  const bool bmp = orbis3d::ExtensionIsOneOf(extension, {u".bmp", u".BMP"});
  const bool jpeg = orbis3d::ExtensionIsOneOf(extension, {u".jpg", u".jpeg", u".JPG", u".JPEG"});
  // An extension in neither list is refused before anything is redrawn, and without an error
  // report.
  if (!bmp && !jpeg) return false;
  // Has to be set before CaptureFrame, which reads and clears it.
  exportCapture_ = true;
  BITMAPINFOHEADER header{};
  if (!CaptureFrame() || !BuildFrameBitmap(&header)) return false;
  bool written = false;
  if (bmp) {
    std::string out;
    out.reserve(kFrameBmpHeaderBytes + frame_.size());
    out.append("BM");
    // The size of the whole file: a frame of 100 x 50 has 15000 bytes of pixels, which gives
    // 15058.
    FramePut32(out, static_cast<uint32_t>(kFrameBmpHeaderBytes + frame_.size()));
    // Two reserved zero fields, then the offset of the pixels, which counts the filler too.
    FramePut16(out, 0), FramePut16(out, 0), FramePut32(out, kFrameBmpHeaderBytes);
    out.append(reinterpret_cast<const char*>(&header), sizeof header);
    FramePut32(out, 0);  // filler: readers skip it through the pixel offset
    out.append(reinterpret_cast<const char*>(frame_.data()), frame_.size());
    written = ks::WriteFileAtomically(ks::wstring_view(path), out);
  } else {
    BITMAPINFO info{};
    info.bmiHeader = header;
    Gdiplus::Bitmap bitmap(&info, frame_.data());
    CLSID jpegEncoder{};
    // The parameters hold only the address of this variable, so it has to live until Save returns.
    LONG quality = kFrameJpegQuality;
    const Gdiplus::EncoderParameters params{
        1, {{Gdiplus::EncoderQuality, 1, Gdiplus::EncoderParameterValueTypeLong, &quality}}};
    // The order matters: Save runs only when the bitmap is valid and the lookup has filled
    // jpegEncoder, a negative result meaning that no encoder was found.
    written = bitmap.GetLastStatus() == Gdiplus::Ok && OX_FindImageEncoder(u"image/jpeg", &jpegEncoder) >= 0 &&
              bitmap.Save(path.c_str(), &jpegEncoder, &params) == Gdiplus::Ok;
  }
  // Only a failed write is reported; a frame that could not be captured has already returned false
  // above without a message.
  if (!written) ReportError(kFrameImageNotCreated, kFrameImageNotCreatedText);
  return written;
}
