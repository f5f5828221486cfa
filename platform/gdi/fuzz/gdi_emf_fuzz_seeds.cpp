// Writes the seed corpus of the EMF walkers' fuzz target into the folder
// given: plain metafiles from EmfWriter (lines, polys, pens, brushes, a
// font and text, pixels, a path, comments and hand-made EMF+ objects of
// every kind the readers parse, an image holding a metafile among them)
// and EMF+ dual metafiles recorded through the GDI+ layer as the 2D
// model's metafile generator records them.
//
//   gdi_emf_fuzz_seeds <folder>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/emf_writer.h"
#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/path.h"
#include "platform/gdiplus/pen.h"
#include "platform/gdiplus/text.h"

namespace {

// Little-endian bytes of EMF+ object data.
struct Bytes {
  std::vector<uint8_t> b;
  template <class T>
  Bytes& Put(const T& v) {
    // The bytes go in as they lie in memory, so a value's type sets its size: uint32_t{3} adds
    // four bytes, int16_t{0} two and 0.5f four. Callers therefore spell out types, and the order
    // is little-endian on a little-endian host.
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    b.insert(b.end(), p, p + sizeof v);
    return *this;
  }
};

// The object's kind goes in the high byte and its table slot in the low one: type 2 with id 1
// gives 0x0201. Later drawings name the object by that slot.
uint16_t ObjectFlags(uint16_t type, uint8_t id) { return static_cast<uint16_t>((type << 8) | id); }

// A file that cannot be opened gives an empty vector, just like an empty file, so the caller must
// already know that the file was written.
std::vector<uint8_t> FileBytes(const std::string& path) {
  std::vector<uint8_t> out;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    uint8_t chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
    std::fclose(f);
  }
  return out;
}

// One move and one line make a metafile short enough to embed: Plain carries its bytes inside an
// image object.
bool Small(const std::string& path) {
  ks::EmfWriter out;
  if (!out.Open(path, {1920, 1080}, {508, 286})) return false;
  out.MoveTo(0, 0);
  out.LineTo(100, 50);
  return out.Close();
}

bool Plain(const std::string& path, const std::vector<uint8_t>& embedded) {
  ks::EmfWriter out;
  const ks::emf::RectL frame{0, 0, 21000, 29700};
  if (!out.Open(path, {1920, 1080}, {508, 286}, &frame, u"Seed\0Plain\0")) return false;
  // Logical units become sixteenths, so the corner (160, 160) below lands at (10, 10).
  out.SetWorldTransform({1.0f / 16, 0, 0, 1.0f / 16, 0, 0});
  const uint32_t pen = out.CreatePen(0, 2, 0x0000FF);
  out.SelectObject(pen);
  const ks::emf::PointL points[] = {{0, 0}, {160, 0}, {160, 160}, {0, 160}};
  out.Poly(ks::emf::kPolyline, points);
  out.Poly(ks::emf::kPolygon, points);
  out.Poly(ks::emf::kPolylineTo, points);
  // Each Bezier segment takes two control points and an end point, starting from the current
  // position, so three of the four points are passed.
  out.Poly(ks::emf::kPolyBezierTo, std::span(points, 3));
  const uint32_t entries[] = {4, 2, 1, 2};
  const uint32_t dashed = out.ExtCreatePen(7, 1, 0x00FF00, entries);
  out.SelectObject(dashed);
  out.Ellipse({10, 10, 90, 60});
  out.Arc({10, 10, 90, 60}, {90, 35}, {10, 35});
  const uint32_t brush = out.CreateBrush({ks::emf::kBrushSolid, 0x808080, 0});
  out.SelectObject(brush);
  const uint8_t rows[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
  out.SelectObject(out.CreatePatternBrush(rows, 0x000000, 0xFFFFFF));
  // The move and line up to the end mark build a path instead of being drawn; DrawPath then
  // strokes and fills it with the pen and brush selected by then.
  out.PathMark(ks::emf::kBeginPath);
  out.MoveTo(0, 0);
  out.LineTo(50, 80);
  out.PathMark(ks::emf::kCloseFigure);
  out.PathMark(ks::emf::kEndPath);
  out.DrawPath(ks::emf::kStrokeAndFillPath);
  ks::emf::ExtCreateFont font;
  out.SelectObject(out.CreateFont(font));
  out.Value(ks::emf::kSetTextColor, 0x102030);
  out.TextOut({20, 20}, u"Kestrane \u00e9t\u00e9");
  const uint32_t pixels[] = {0xFF000000, 0xFFFFFFFF, 0xFF00FF00, 0xFFFF0000};
  out.StretchPixels({0, 0, 32, 32}, 2, 2, pixels);
  // Five bytes are not a multiple of four, so this record also exercises the padding that EMF's
  // 4-byte alignment needs.
  const uint8_t note[] = {'n', 'o', 't', 'e', ' '};
  out.Comment(note);

  // EMF+ objects of every kind the readers parse, then drawings using them.
  out.EmfPlus(ks::emfplus::kHeader, ks::emfplus::kFlagDual, Bytes().Put(ks::emfplus::HeaderData{}).b);
  out.EmfPlus(ks::emfplus::kObject, ObjectFlags(ks::emfplus::kObjectBrush, 0),
              Bytes().Put(ks::emfplus::kVersion).Put(uint32_t{ks::emfplus::kBrushHatch}).Put(uint32_t{5})
                  .Put(0xFF112233u).Put(0xFFFFFFFFu).b);
  Bytes pen2;
  // Each flag announces an optional field. The fields follow in the format's fixed order, not the
  // order listed here: the transform comes first and the custom end cap last.
  const uint32_t penFlags = ks::emfplus::kPenStartCap | ks::emfplus::kPenEndCap | ks::emfplus::kPenLineStyle |
                            ks::emfplus::kPenDashedLine | ks::emfplus::kPenCompoundLine |
                            ks::emfplus::kPenCustomEndCap | ks::emfplus::kPenTransform;
  pen2.Put(ks::emfplus::kVersion).Put(uint32_t{0}).Put(penFlags).Put(uint32_t{0}).Put(0.5f);
  pen2.Put(ks::emfplus::Matrix{}).Put(int32_t{2}).Put(int32_t{0}).Put(int32_t{ks::emfplus::kLineCustom});
  pen2.Put(uint32_t{2}).Put(3.0f).Put(1.0f);
  pen2.Put(uint32_t{2}).Put(0.0f).Put(1.0f);
  // The 60 counts the cap's bytes: four of version, four of type and 52 of arrow data. The pen's
  // brush starts right after them, so a wrong count would misplace it.
  pen2.Put(uint32_t{60}).Put(ks::emfplus::kVersion).Put(uint32_t{ks::emfplus::kCapAdjustableArrow});
  ks::emfplus::ArrowCapData arrow;
  arrow.width = arrow.height = 4;
  pen2.Put(arrow);
  pen2.Put(ks::emfplus::kVersion).Put(uint32_t{ks::emfplus::kBrushSolid}).Put(0xFF0000FFu);
  out.EmfPlus(ks::emfplus::kObject, ObjectFlags(ks::emfplus::kObjectPen, 1), pen2.b);
  Bytes path2;
  // Flag 0x4000 marks points stored as pairs of 16-bit integers, four bytes a point instead of
  // eight as floats.
  path2.Put(ks::emfplus::kVersion).Put(uint32_t{3}).Put(uint32_t{0x4000});
  path2.Put(int16_t{0}).Put(int16_t{0}).Put(int16_t{10}).Put(int16_t{0}).Put(int16_t{10}).Put(int16_t{10});
  path2.Put(ks::emfplus::kPathStart).Put(ks::emfplus::kPathLine).Put(uint8_t{ks::emfplus::kPathLine | 0x80});
  // Fills up the three type bytes to a multiple of four: 12 bytes of header, 12 of points, 3 of
  // types and this one make 28.
  path2.Put(uint8_t{0});
  out.EmfPlus(ks::emfplus::kObject, ObjectFlags(ks::emfplus::kObjectPath, 2), path2.b);
  Bytes font2;
  // The last number is the name's length in UTF-16 units and must match the five letters of the
  // name below.
  font2.Put(ks::emfplus::kVersion).Put(12.0f).Put(uint32_t{3}).Put(int32_t{1}).Put(uint32_t{0}).Put(uint32_t{5});
  for (char16_t c : std::u16string(u"Arial")) font2.Put(c);
  // Padding outside the counted length: 24 bytes of fields and 10 of name make 34, and this unit
  // brings them to 36.
  font2.Put(char16_t{0});
  out.EmfPlus(ks::emfplus::kObject, ObjectFlags(ks::emfplus::kObjectFont, 3), font2.b);
  Bytes image;
  image.Put(ks::emfplus::kVersion).Put(uint32_t{ks::emfplus::kImageMetafile})
      .Put(uint32_t{ks::emfplus::kMetafileEmf}).Put(static_cast<uint32_t>(embedded.size()));
  image.b.insert(image.b.end(), embedded.begin(), embedded.end());
  out.EmfPlus(ks::emfplus::kObject, ObjectFlags(ks::emfplus::kObjectImage, 4), image.b);
  out.EmfPlus(ks::emfplus::kObject, ObjectFlags(ks::emfplus::kObjectStringFormat, 5),
              Bytes().Put(ks::emfplus::StringFormatData{}).b);
  Bytes lines;
  lines.Put(uint32_t{3}).Put(ks::emfplus::PointF{0, 0}).Put(ks::emfplus::PointF{5, 5})
      .Put(ks::emfplus::PointF{9, 1});
  out.EmfPlus(ks::emfplus::kDrawLines, 1, lines.b);
  Bytes fill;
  fill.Put(0xFF00FF00u).Put(uint32_t{3}).Put(int16_t{0}).Put(int16_t{0}).Put(int16_t{4}).Put(int16_t{0})
      .Put(int16_t{4}).Put(int16_t{4});
  // The flags say that the data starts with a colour instead of a brush's slot, and that the
  // points are 16-bit. The point count therefore sits at offset 4.
  out.EmfPlus(ks::emfplus::kFillPolygon, 0xC000, fill.b);
  // The flags name the path in slot 2, while the data names the pen in slot 1.
  out.EmfPlus(ks::emfplus::kDrawPath, 2, Bytes().Put(uint32_t{1}).b);
  Bytes draw;
  // Attributes, unit and source rectangle take 4 + 4 + 16 = 24 bytes, which puts the point count
  // at offset 24. The three points are the picture's top-left, top-right and bottom-left corners.
  draw.Put(uint32_t{0}).Put(int32_t{2}).Put(ks::emfplus::RectF{0, 0, 10, 10}).Put(uint32_t{3})
      .Put(ks::emfplus::PointF{0, 0}).Put(ks::emfplus::PointF{10, 0}).Put(ks::emfplus::PointF{0, 10});
  out.EmfPlus(ks::emfplus::kDrawImage, 4, draw.b);
  out.EmfPlus(ks::emfplus::kSetWorldTransform, 0, Bytes().Put(ks::emfplus::Matrix{}).b);
  out.EmfPlus(ks::emfplus::kEndOfFile, 0, {});
  out.SelectObject(ks::emf::kStockBlackPen);
  out.DeleteObject(pen);
  return out.Close();
}

// A dual recording with the drawings the metafile generator makes.
bool Dual(const std::string& path) {
  using namespace Gdiplus;
  HDC dc = CreateCompatibleDC(nullptr);
  bool ok = false;
  {
    const RectF frame{0, 0, 21000, 29700};
    const std::u16string wide(path.begin(), path.end());
    Metafile file(wide.c_str(), dc, EmfTypeEmfPlusDual, &frame, MetafileFrameUnitGdi, u"EMFGenerator");
    if (file.GetLastStatus() == Ok) {
      {
        // The recording ends when this object is destroyed, so the inner block closes before the
        // file's status is read. The outer block likewise destroys the metafile before its
        // reference DC is deleted.
        Graphics g(&file);
        Pen pen(Color(255, 200, 10, 10), 0.5f);
        const REAL dashes[] = {4, 2};
        pen.SetDashPattern(dashes, 2);
        AdjustableArrowCap arrow(3, 3, TRUE);
        pen.SetCustomEndCap(&arrow);
        const PointF points[] = {{0, 0}, {10, 5}, {20, 0}, {20, 20}};
        g.TranslateTransform(5, 5);
        g.DrawLines(&pen, points, 4);
        SolidBrush brush(Color(255, 0, 128, 0));
        // The same four points that DrawLines left open are filled here as a closed shape, from
        // (20, 20) back to (0, 0).
        g.FillPolygon(&brush, points, 4);
        HatchBrush hatch(HatchStyleCross, Color(255, 0, 0, 0), Color(255, 255, 255, 255));
        g.FillEllipse(&hatch, 30, 30, 10, 5);
        g.DrawArc(&pen, 0, 0, 10, 10, 0, 90);
        GraphicsPath p;
        p.AddLine(0, 0, 10, 0);
        // The box's centre is (5, 0) and its radius 5, so the arc starts at (10, 0), where the
        // line ended, and sweeps half a turn to (0, 0), the line's start.
        p.AddArc(0, -5, 10, 10, 0, 180);
        g.DrawPath(&pen, &p);
        g.FillPath(&brush, &p);
        FontFamily family(u"Liberation Sans");
        Font font(&family, 10);
        StringFormat format;
        g.DrawString(u"Seed text", -1, &font, RectF{0, 40, 100, 20}, &format, &brush);
      }
      ok = file.GetLastStatus() == Ok;
    }
  }
  DeleteDC(dc);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gdi_emf_fuzz_seeds <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = Small(folder + "/small.emf");
  // The small file must exist first, as its bytes are embedded here. The && also keeps it from
  // being read when writing it failed, and later seeds are skipped after a failure.
  ok = ok && Plain(folder + "/plain.emf", FileBytes(folder + "/small.emf"));
  ok = ok && Dual(folder + "/dual.emf");
  if (!ok) std::fprintf(stderr, "gdi_emf_fuzz_seeds: the seeds could not all be written\n");
  return ok ? 0 : 1;
}
