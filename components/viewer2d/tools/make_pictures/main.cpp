// make_2dviewer_pictures <folder>: draws the 2D viewer component's pictures
// into the folder, which the build embeds as module resources:
// - picture_337.bmp and picture_338.bmp, the page set-up's portrait and
//   landscape pages (32 by 32, 24 bits, the grey of the top-left pixel
//   standing for transparent);
// - picture_468.png to picture_473.png, the navigation bar's pictures with
//   alpha: the markups (468 16 by 16, 471 24 by 24) and the drawings (469
//   24 by 24, 470 16 by 16) item pictures, and the drawings' and markups'
//   icons (472, 473, 24 by 24).
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Rgb {
  uint8_t r, g, b;
};

constexpr Rgb kKey{192, 192, 192};
constexpr Rgb kPaper{255, 255, 255};
constexpr Rgb kEdge{40, 40, 40};
constexpr Rgb kFold{200, 210, 230};
constexpr Rgb kLines{120, 140, 200};
constexpr Rgb kIconLines{60, 150, 90};

class Picture {
 public:
  Picture(int width, int height) : width_(width), height_(height), pixels_(width * height, kKey) {}
  void Set(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[y * width_ + x] = c;
  }
  // A sheet with a folded top-right corner and a few lines of text.
  void Sheet(int left, int top, int right, int bottom) {
    const int fold = 6;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) {
        const bool cut = x > right - fold && y < top + (x - (right - fold));
        if (cut) continue;
        const bool edge = x == left || y == bottom || y == top || x == right || x - (right - fold) == y - top;
        const bool folded = x > right - fold && y < top + fold;
        Set(x, y, edge ? kEdge : folded ? kFold : kPaper);
      }
    for (int y = top + fold + 3; y < bottom - 2; y += 4)
      for (int x = left + 3; x < right - 3; ++x) Set(x, y, kLines);
  }
  // A 24-bit bottom-up BMP.
  bool Write(const std::string& path) const {
    const uint32_t row = static_cast<uint32_t>((width_ * 3 + 3) & ~3), size = row * height_;
    std::vector<uint8_t> out;
    auto put = [&](uint32_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    out.push_back('B');
    out.push_back('M');
    put(54 + size, 4), put(0, 4), put(54, 4);
    put(40, 4), put(width_, 4), put(height_, 4), put(1, 2), put(24, 2), put(0, 4), put(size, 4);
    put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
    for (int y = height_ - 1; y >= 0; --y) {
      for (int x = 0; x < width_; ++x) {
        const Rgb& c = pixels_[y * width_ + x];
        out.push_back(c.b), out.push_back(c.g), out.push_back(c.r);
      }
      for (uint32_t pad = width_ * 3; pad < row; ++pad) out.push_back(0);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
  }

 private:
  int width_, height_;
  std::vector<Rgb> pixels_;
};

// An RGBA picture, transparent where nothing is drawn.
class AlphaPicture {
 public:
  explicit AlphaPicture(int size) : size_(size), pixels_(size * size * 4, 0) {}
  void Set(int x, int y, Rgb c, uint8_t alpha = 255) {
    if (x < 0 || y < 0 || x >= size_ || y >= size_) return;
    uint8_t* p = &pixels_[(y * size_ + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = alpha;
  }
  // The drawings item: a sheet with a folded corner and lines.
  void Drawing(Rgb lines) {
    const int l = size_ / 6, r = size_ - 1 - size_ / 6, t = 1, b = size_ - 2, fold = size_ / 4;
    for (int y = t; y <= b; ++y)
      for (int x = l; x <= r; ++x) {
        if (x > r - fold && y < t + (x - (r - fold))) continue;
        const bool edge = x == l || x == r || y == t || y == b || x - (r - fold) == y - t;
        Set(x, y, edge ? kEdge : kPaper);
      }
    for (int y = t + fold + 2; y < b - 1; y += 3)
      for (int x = l + 2; x < r - 1; ++x) Set(x, y, lines);
  }
  // The markups item: a red ring crossed by a pen stroke.
  void Markup() {
    const double c = (size_ - 1) / 2.0, radius = size_ * 0.36;
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x) {
        const double d = std::hypot(x - c, y - c);
        if (std::fabs(d - radius) < size_ / 14.0 + 0.5) Set(x, y, {210, 40, 40});
        if (std::abs((x - y)) <= size_ / 16 && x > size_ / 5 && x < size_ - size_ / 5) Set(x, y, {40, 60, 160});
      }
  }
  bool Write(const std::string& path) const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size_);
    image.height = static_cast<png_uint_32>(size_);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, pixels_.data(), 0, nullptr) != 0;
  }

 private:
  int size_;
  std::vector<uint8_t> pixels_;
};

bool WriteNavigationPictures(const std::string& folder) {
  struct Made {
    int id, size;
    bool drawing;
  };
  const Made kPictures[] = {{468, 16, false}, {469, 24, true}, {470, 16, true},
                            {471, 24, false}, {472, 24, true}, {473, 24, false}};
  for (const Made& m : kPictures) {
    AlphaPicture picture(m.size);
    // The icons' lines are green, the item pictures' blue: a reader tells them apart.
    if (m.drawing) picture.Drawing(m.id == 472 ? kIconLines : kLines);
    else picture.Markup();
    if (!picture.Write(folder + "/picture_" + std::to_string(m.id) + ".png")) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_2dviewer_pictures <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  Picture portrait(32, 32), landscape(32, 32);
  portrait.Sheet(7, 2, 24, 29);
  landscape.Sheet(2, 7, 29, 24);
  if (!portrait.Write(folder + "/picture_337.bmp") || !landscape.Write(folder + "/picture_338.bmp") ||
      !WriteNavigationPictures(folder)) {
    std::fprintf(stderr, "make_2dviewer_pictures: %s cannot be written\n", folder.c_str());
    return 1;
  }
  return 0;
}
