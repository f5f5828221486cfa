// Draws the main program's pictures at build time and writes them where the
// program and its language file carry them:
//
//   make_pictures <language file in> <language file out> <program picture out>
//
// The language file is copied with the standard tool bar's button images
// (an "image" element per command and size, 16 and 24 pixels) added to its
// bar layout, and the splash logo (bitmap 2) and the about box's credits
// background (bitmap 502) added to its root; the splash background (picture
// 277) is written as a PNG file that the program embeds as its own bitmap.
// Exit code 0 on success, 1 with a message on standard error otherwise.
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image_encoders.h"
#include "platform/gdiplus/pen.h"

namespace {

using Gdiplus::Color;
using Gdiplus::Graphics;
using Gdiplus::PointF;
using Gdiplus::REAL;

using Drawing = std::function<void(Graphics&, REAL size)>;

std::string Base64(const std::string& bytes) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t v = 0;
    for (size_t k = 0; k < 3; ++k) v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

bool ReadFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The PNG bytes of a width x height picture drawn by `draw` on a clear ground.
bool Render(INT width, INT height, const std::function<void(Graphics&)>& draw, const std::string& scratch,
            std::string& png) {
  Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
  {
    Graphics g(&bitmap);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    draw(g);
  }
  const ks::wstring file = ks::ToUtf16(scratch);
  if (bitmap.Save(file.c_str(), &Gdiplus::kPngEncoderClsid) != Gdiplus::Ok) return false;
  const bool read = ReadFile(scratch, png);
  std::remove(scratch.c_str());
  return read && !png.empty();
}

void Fill(Graphics& g, Color colour, REAL x, REAL y, REAL w, REAL h) {
  Gdiplus::SolidBrush brush(colour);
  g.FillRectangle(&brush, x, y, w, h);
}

void Polygon(Graphics& g, Color colour, std::vector<PointF> points, REAL size) {
  for (PointF& p : points) p = PointF{p.X * size, p.Y * size};
  Gdiplus::SolidBrush brush(colour);
  g.FillPolygon(&brush, points.data(), static_cast<INT>(points.size()));
}

void Page(Graphics& g, REAL x, REAL y, REAL w, REAL h, REAL s) {
  Fill(g, Color(255, 96, 96, 96), x * s, y * s, w * s, h * s);
  Fill(g, Color(255, 255, 255, 255), x * s + 1, y * s + 1, w * s - 2, h * s - 2);
  for (REAL line = y + 0.25f; line < y + h - 0.1f; line += 0.15f)
    Fill(g, Color(255, 70, 110, 180), (x + 0.12f) * s, line * s, (w - 0.24f) * s, s / 16);
}

// The standard tool bar's pictures, in unit coordinates scaled to the size.
void Open(Graphics& g, REAL s) {
  Polygon(g, Color(255, 196, 150, 40), {{0.05f, 0.2f}, {0.4f, 0.2f}, {0.5f, 0.3f}, {0.9f, 0.3f}, {0.9f, 0.85f}, {0.05f, 0.85f}}, s);
  Polygon(g, Color(255, 250, 210, 90), {{0.2f, 0.45f}, {1.0f, 0.45f}, {0.85f, 0.85f}, {0.05f, 0.85f}}, s);
}
void Save(Graphics& g, REAL s) {
  Fill(g, Color(255, 40, 70, 150), 0.1f * s, 0.1f * s, 0.8f * s, 0.8f * s);
  Fill(g, Color(255, 235, 235, 235), 0.25f * s, 0.1f * s, 0.5f * s, 0.35f * s);
  Fill(g, Color(255, 20, 30, 60), 0.3f * s, 0.62f * s, 0.4f * s, 0.28f * s);
}
void Print(Graphics& g, REAL s) {
  Page(g, 0.25f, 0.05f, 0.5f, 0.4f, s);
  Fill(g, Color(255, 110, 110, 120), 0.05f * s, 0.4f * s, 0.9f * s, 0.35f * s);
  Fill(g, Color(255, 255, 255, 255), 0.25f * s, 0.7f * s, 0.5f * s, 0.25f * s);
  Fill(g, Color(255, 80, 200, 80), 0.78f * s, 0.47f * s, 0.08f * s, 0.08f * s);
}
void Copy(Graphics& g, REAL s) {
  Page(g, 0.05f, 0.05f, 0.55f, 0.65f, s);
  Page(g, 0.4f, 0.3f, 0.55f, 0.65f, s);
}
void Paste(Graphics& g, REAL s) {
  Fill(g, Color(255, 150, 100, 50), 0.1f * s, 0.12f * s, 0.6f * s, 0.8f * s);
  Fill(g, Color(255, 120, 120, 120), 0.25f * s, 0.05f * s, 0.3f * s, 0.14f * s);
  Page(g, 0.42f, 0.38f, 0.53f, 0.58f, s);
}
void Stop(Graphics& g, REAL s) {
  Polygon(g, Color(255, 200, 30, 30),
          {{0.3f, 0.05f}, {0.7f, 0.05f}, {0.95f, 0.3f}, {0.95f, 0.7f}, {0.7f, 0.95f}, {0.3f, 0.95f}, {0.05f, 0.7f}, {0.05f, 0.3f}}, s);
  Fill(g, Color(255, 255, 255, 255), 0.22f * s, 0.42f * s, 0.56f * s, 0.16f * s);
}
void StartPage(Graphics& g, REAL s) {
  Polygon(g, Color(255, 180, 50, 40), {{0.5f, 0.05f}, {0.95f, 0.48f}, {0.05f, 0.48f}}, s);
  Fill(g, Color(255, 230, 210, 160), 0.18f * s, 0.48f * s, 0.64f * s, 0.47f * s);
  Fill(g, Color(255, 90, 60, 40), 0.42f * s, 0.62f * s, 0.18f * s, 0.33f * s);
}
void Office(Graphics& g, REAL s) {
  Fill(g, Color(255, 220, 90, 30), 0.05f * s, 0.05f * s, 0.42f * s, 0.42f * s);
  Fill(g, Color(255, 40, 120, 200), 0.53f * s, 0.05f * s, 0.42f * s, 0.42f * s);
  Fill(g, Color(255, 40, 160, 70), 0.05f * s, 0.53f * s, 0.42f * s, 0.42f * s);
  Fill(g, Color(255, 230, 190, 30), 0.53f * s, 0.53f * s, 0.42f * s, 0.42f * s);
}

struct ButtonPicture {
  int command;
  void (*draw)(Graphics&, REAL);
};
// The commands of the standard tool bar and their drop-downs (layout 1000).
constexpr ButtonPicture kButtons[] = {{41084, Open},  {57601, Open},  {57603, Save},      {41085, Print},
                                      {41079, Print}, {57634, Copy},  {57637, Paste},     {41050, Stop},
                                      {41038, StartPage}, {54622, Office}};

// The splash background: a deep blue field with a lighter band and a rule.
void SplashBackground(Graphics& g) {
  for (int y = 0; y < 300; ++y) {
    const int shade = 40 + y / 6;
    Fill(g, Color(255, 10, 20 + shade / 3, shade + 40), 0, static_cast<REAL>(y), 480, 1);
  }
  Fill(g, Color(255, 90, 140, 210), 0, 200, 480, 3);
}
// The logo: three faces of a cube, on a clear ground.
void Logo(Graphics& g) {
  Polygon(g, Color(255, 230, 120, 40), {{0.5f, 0.05f}, {0.95f, 0.28f}, {0.5f, 0.5f}, {0.05f, 0.28f}}, 96);
  Polygon(g, Color(255, 60, 110, 190), {{0.05f, 0.28f}, {0.5f, 0.5f}, {0.5f, 0.95f}, {0.05f, 0.72f}}, 96);
  Polygon(g, Color(255, 30, 70, 140), {{0.95f, 0.28f}, {0.95f, 0.72f}, {0.5f, 0.95f}, {0.5f, 0.5f}}, 96);
}
// The reader control's toolbox picture (bitmap 111 of the program): the
// logo's cube at 16 pixels.
void ToolboxPicture(Graphics& g) {
  Polygon(g, Color(255, 230, 120, 40), {{0.5f, 0.05f}, {0.95f, 0.28f}, {0.5f, 0.5f}, {0.05f, 0.28f}}, 16);
  Polygon(g, Color(255, 60, 110, 190), {{0.05f, 0.28f}, {0.5f, 0.5f}, {0.5f, 0.95f}, {0.05f, 0.72f}}, 16);
  Polygon(g, Color(255, 30, 70, 140), {{0.95f, 0.28f}, {0.95f, 0.72f}, {0.5f, 0.95f}, {0.5f, 0.5f}}, 16);
}
// The program's icon 107 (the crash report's): the logo's cube at 32 pixels.
void ProgramIcon(Graphics& g) {
  Polygon(g, Color(255, 230, 120, 40), {{0.5f, 0.05f}, {0.95f, 0.28f}, {0.5f, 0.5f}, {0.05f, 0.28f}}, 32);
  Polygon(g, Color(255, 60, 110, 190), {{0.05f, 0.28f}, {0.5f, 0.5f}, {0.5f, 0.95f}, {0.05f, 0.72f}}, 32);
  Polygon(g, Color(255, 30, 70, 140), {{0.95f, 0.28f}, {0.95f, 0.72f}, {0.5f, 0.95f}, {0.5f, 0.5f}}, 32);
}
// The credits' background: white fading to a pale blue at the foot.
void CreditsBackground(Graphics& g) {
  for (int y = 0; y < 140; ++y) {
    const BYTE fade = static_cast<BYTE>(255 - y / 4);
    Fill(g, Color(255, fade, fade, 255), 0, static_cast<REAL>(y), 350, 1);
  }
}

bool Insert(std::string& text, const std::string& before, const std::string& elements) {
  const size_t at = text.rfind(before);
  if (at == std::string::npos) return false;
  text.insert(at, elements);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: make_pictures <language file in> <language file out> <program picture out>"
                 " <toolbox picture out> <program icon out>\n";
    return 1;
  }
  const std::string scratch = std::string(argv[2]) + ".picture.png";
  std::string language;
  if (!ReadFile(argv[1], language)) {
    std::cerr << "make_pictures: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::string images, bitmaps, png;
  for (const ButtonPicture& button : kButtons)
    for (int size : {16, 24}) {
      if (!Render(size, size, [&](Graphics& g) { button.draw(g, static_cast<REAL>(size)); }, scratch, png)) {
        std::cerr << "make_pictures: cannot draw the picture of command " << button.command << "\n";
        return 1;
      }
      images += "    <image command=\"" + std::to_string(button.command) + "\" size=\"" + std::to_string(size) +
                "\">" + Base64(png) + "</image>\n";
    }
  const struct {
    int id;
    INT width, height;
    void (*draw)(Graphics&);
  } kBitmaps[] = {{2, 96, 96, Logo}, {502, 350, 140, CreditsBackground}};
  for (const auto& bitmap : kBitmaps) {
    if (!Render(bitmap.width, bitmap.height, bitmap.draw, scratch, png)) {
      std::cerr << "make_pictures: cannot draw bitmap " << bitmap.id << "\n";
      return 1;
    }
    bitmaps += "  <bitmap id=\"" + std::to_string(bitmap.id) + "\">" + Base64(png) + "</bitmap>\n";
  }
  if (!Insert(language, "</commandbars>", images) || !Insert(language, "</ksres>", bitmaps)) {
    std::cerr << "make_pictures: " << argv[1] << " has no bar layout or no root to add the pictures to\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << language;
  if (!out.flush()) {
    std::cerr << "make_pictures: cannot write " << argv[2] << "\n";
    return 1;
  }
  if (!Render(480, 300, SplashBackground, scratch, png)) {
    std::cerr << "make_pictures: cannot draw the splash background\n";
    return 1;
  }
  std::ofstream program(argv[3], std::ios::binary);
  program << png;
  if (!program.flush()) {
    std::cerr << "make_pictures: cannot write " << argv[3] << "\n";
    return 1;
  }
  if (!Render(16, 16, ToolboxPicture, scratch, png)) {
    std::cerr << "make_pictures: cannot draw the toolbox picture\n";
    return 1;
  }
  std::ofstream toolbox(argv[4], std::ios::binary);
  toolbox << png;
  if (!toolbox.flush()) {
    std::cerr << "make_pictures: cannot write " << argv[4] << "\n";
    return 1;
  }
  if (!Render(32, 32, ProgramIcon, scratch, png)) {
    std::cerr << "make_pictures: cannot draw the program's icon\n";
    return 1;
  }
  std::ofstream icon(argv[5], std::ios::binary);
  icon << png;
  if (!icon.flush()) {
    std::cerr << "make_pictures: cannot write " << argv[5] << "\n";
    return 1;
  }
  return 0;
}
