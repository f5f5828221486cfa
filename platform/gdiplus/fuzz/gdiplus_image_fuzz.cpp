// libFuzzer target of the GDI+ image readers: each input is an image
// file, written to a private file and opened with Image::FromFile as a
// document's picture is, so the format is told by its first bytes (PNG and
// JPEG through libpng and libjpeg with our set-up and unwinding, GIF and
// TIFF through giflib and libtiff over memory, BMP, EMF and WMF through our
// own readers). An image read must hold exactly
// its width times height pixels; a rejection is null and nothing else.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/base/wstr.h"
#include "platform/gdiplus/image.h"

namespace gdiplus_image_fuzz {

// One file per process, in memory-backed /dev/shm when there is one,
// removed at exit (the name outlives every static destructor).
const char* InputFile() {
  static const std::string* const file = [] {
    const char* tmp = std::getenv("TMPDIR");
    const std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (tmp && *tmp ? tmp : "/tmp");
    auto* made = new std::string(folder + "/gdiplus_image_fuzz." + std::to_string(getpid()));
    std::atexit([] { std::remove(InputFile()); });
    return made;
  }();
  return file->c_str();
}

}  // namespace gdiplus_image_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::u16string* const path = new std::u16string(ks::ToUtf16(gdiplus_image_fuzz::InputFile()));
  std::FILE* f = std::fopen(gdiplus_image_fuzz::InputFile(), "wb");
  if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) __builtin_trap();
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(path->c_str()));
  if (!image) return 0;
  if (image->Format() == Gdiplus::ImageFormat::Emf) {
    if (image->MetafileBytes().empty()) __builtin_trap();
  } else if (image->GetWidth() == 0 || image->GetHeight() == 0 ||
             image->Pixels().size() != size_t{image->GetWidth()} * image->GetHeight()) {
    __builtin_trap();
  }
  return 0;
}
