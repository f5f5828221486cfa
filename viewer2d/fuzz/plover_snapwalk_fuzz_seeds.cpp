// Writes the seed corpus of the snap walk's fuzz target into the folder
// given: EMF+ dual metafiles recorded through the GDI+ layer (lines,
// rectangles and ellipses under world transforms, and an embedded
// metafile drawn as an image), as the 2D import hands them to drawables,
// and one of some thousands of vertices, whose grid has several cells and
// whose records are long enough for the wide loops.
//
//   plover_snapwalk_fuzz_seeds <folder>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/pen.h"

namespace {

using namespace Gdiplus;

// A dual metafile at `path` on an A4 frame, drawn by `draw(graphics, pen)`.
template <class Draw>
bool RecordDual(const std::string& path, Draw draw) {
  HDC dc = CreateCompatibleDC(nullptr);
  bool ok = false;
  {
    const RectF frame{0, 0, 21000, 29700};
    const std::u16string wide(path.begin(), path.end());
    Metafile file(wide.c_str(), dc, EmfTypeEmfPlusDual, &frame, MetafileFrameUnitGdi, u"EMFGenerator");
    if (file.GetLastStatus() == Ok) {
      {
        Graphics g(&file);
        Pen pen(Color(255, 0, 0, 0), 0.3f);
        draw(g, pen);
      }
      ok = file.GetLastStatus() == Ok;
    }
  }
  DeleteDC(dc);
  return ok;
}

bool Record(const std::string& path, bool withImage, const std::string& embedded) {
  return RecordDual(path, [&](Graphics& g, Pen& pen) {
    const PointF points[] = {{0, 0}, {10, 5}, {20, 0}, {20, 20}};
    g.DrawLines(&pen, points, 4);
    g.TranslateTransform(5, 5);
    g.RotateTransform(30);
    g.DrawEllipse(&pen, 30, 30, 10, 5);
    g.DrawPolygon(&pen, points, 4);
    if (withImage) {
      const std::u16string inner(embedded.begin(), embedded.end());
      std::unique_ptr<Image> image(Image::FromFile(inner.c_str()));
      if (image) g.DrawImage(image.get(), 50, 50, 40, 20);
    }
  });
}

// Polylines of 4,000 vertices in all, spread over the frame, before and
// after a scale and a rotation.
bool RecordMany(const std::string& path) {
  return RecordDual(path, [](Graphics& g, Pen& pen) {
    uint32_t seed = 7;
    std::vector<PointF> points(500);
    for (int line = 0; line < 8; ++line) {
      if (line == 4) {
        g.ScaleTransform(0.5f, 0.75f);
        g.RotateTransform(10);
      }
      for (PointF& p : points) {
        seed = seed * 1103515245u + 12345u;
        p = {float(seed >> 8 & 0xFFFF) / 65536.0f * 800, float(seed >> 4 & 0xFFFF) / 65536.0f * 1100};
      }
      g.DrawLines(&pen, points.data(), static_cast<INT>(points.size()));
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: plover_snapwalk_fuzz_seeds <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  const bool ok = Record(folder + "/lines.emf", false, {}) &&
                  Record(folder + "/embedded.emf", true, folder + "/lines.emf") && RecordMany(folder + "/many.emf");
  if (!ok) std::fprintf(stderr, "plover_snapwalk_fuzz_seeds: a seed could not be written\n");
  return ok ? 0 : 1;
}
