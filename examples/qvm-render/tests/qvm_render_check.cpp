// qvm_render_check FILE.png WIDTH HEIGHT: reads a PNG back with libpng and
// checks what qvm-render must have drawn: the size, the background in the
// four corners (all alike) and the model in the middle fifth of the image
// (at least a quarter of its pixels unlike the corners). Prints what it found; exit
// status 0 when all holds.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Rgb {
  int r, g, b;
};

int Distance(const Rgb& a, const Rgb& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: qvm_render_check FILE.png WIDTH HEIGHT\n");
    return 2;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, argv[1])) {
    std::fprintf(stderr, "%s: not a PNG libpng reads: %s\n", argv[1], image.message);
    return 1;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], image.message);
    return 1;
  }
  const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
  if (w != std::atoi(argv[2]) || h != std::atoi(argv[3])) {
    std::fprintf(stderr, "%s: %d x %d, not %s x %s\n", argv[1], w, h, argv[2], argv[3]);
    return 1;
  }
  auto at = [&](int x, int y) {
    const png_byte* p = &pixels[(static_cast<size_t>(y) * w + x) * 3];
    return Rgb{p[0], p[1], p[2]};
  };
  const Rgb corners[4] = {at(0, 0), at(w - 1, 0), at(0, h - 1), at(w - 1, h - 1)};
  int model = 0, looked = 0;
  for (int y = h * 2 / 5; y < h * 3 / 5; ++y) {
    for (int x = w * 2 / 5; x < w * 3 / 5; ++x) {
      ++looked;
      model += Distance(at(x, y), corners[0]) > 12;
    }
  }
  std::printf("%s: %d x %d, background (%d %d %d), %d of %d middle pixels show the model\n", argv[1], w, h,
              corners[0].r, corners[0].g, corners[0].b, model, looked);
  // The default background is one grey: the corners agree.
  for (const Rgb& c : corners) {
    if (Distance(c, corners[0]) > 6) {
      std::fprintf(stderr, "%s: the corners differ: no plain background\n", argv[1]);
      return 1;
    }
  }
  if (model * 4 < looked) {
    std::fprintf(stderr, "%s: the middle of the image shows hardly any model\n", argv[1]);
    return 1;
  }
  return 0;
}
