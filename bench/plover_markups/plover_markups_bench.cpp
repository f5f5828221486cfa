// The 2D control's markups drawn and hit-tested, each against cairo doing
// the same work on a 1024 x 768 image surface in the same run (CPU time of
// the calling thread).
//
//   BM_TextFrame/200        200 text notes (one to three lines of 20
//                           characters, 3.5 mm, border and background),
//                           UpdateBounds and Draw each.
//     cairo_ratio           over cairo measuring the lines, filling and
//                           stroking the boxes and showing the text (goal:
//                           at most 2)
//   BM_MeasureFrame/1000    1,000 distances with outside arrows, extension
//                           lines and labels, drawn.
//     cairo_ratio           over cairo stroking the same lines, filling the
//                           arrow heads and showing the turned labels (goal:
//                           at most 2)
//   BM_MeasureHitTest/10000 Picking at 10^4 window points over 100
//                           measurements of every kind.
//     cairo_ratio           over the same box rejections, label-box tests
//                           and cairo_in_stroke tests of the same outlines
//                           (goal: at most 1.5)
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <time.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "bench/common/host_window.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/control_site.h"
#include "platform/gdiplus/bitmap.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/drawings/plv_creators.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/src/markups/plv_measurement_markup.h"
#include "viewer2d/src/markups/plv_text_markup.h"

namespace {

// Three scenes share one sited control, and each runs the same job twice: once through the
// markups' own calls and once through cairo calls written out here. The markups are made and laid
// out before timing starts, and cairo then reads its geometry from them or from the notes they
// were built from. Both sides work in page millimetres scaled by one constant, so their sizes
// agree. In each loop our CPU time is reported as the iteration time, while cairo's is summed
// beside it and appears as a ratio.
constexpr int kWidth = 1024, kHeight = 768;
// The 1024 x 768 window shows about 292.6 x 219.4 mm at this scale, so the random positions below
// fall inside it.
constexpr float kPixelsPerMillimetre = 3.5f;
// This is 72 / 25.4, for font sizes given in points: 3.5 mm becomes about 9.92 points.
constexpr double kPointsPerMillimetre = 2.8346456692913384;

// The clock counts CPU time of the calling thread, so waiting and work on other threads don't
// enter the result.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Each byte becomes one UTF-16 unit with no decoding, so the input must be ASCII, as the letters
// and XML built here are.
std::u16string Utf16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A control with one page, unit millimetres, shadows off; frozen so that
// adding markups draws nothing.
struct Control {
  // Declared first so that it is constructed before the COM pointers and destroyed after them. The
  // markup lists of the derived scenes are gone even earlier, before the destructor body below
  // runs.
  ks::ComInit com;
  HWND host = nullptr;
  ks::ComPtr<plover::CPlover> control;
  ks::ComPtr<ks::ControlSite> site;
  ks::ComPtr<IPlvMarkups> markups;

  Control() {
    host = ks::bench::NewHostWindow(kWidth, kHeight);
    control = ks::MakeComObject<plover::CPlover>();
    site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, kWidth, kHeight});
    site->Attach(static_cast<IPlover*>(control.Get()));
    // The refresh stays frozen for the scene's whole life, because the benchmarks call Draw and
    // Picking on the markups themselves and don't need the control to repaint.
    control->FreezeRefresh(VARIANT_TRUE);
    control->SetUnit(1);
    control->ShadowsSet(VARIANT_FALSE);
    ks::ComPtr<IPlvDocPage> page;
    control->CreatePage(page.Put());
    ks::ComPtr<IPlvDocPages> pages;
    control->get_Pages(pages.Put());
    pages->Add(plover::PlvDispatchVariant(page.Get()));
    control->DisplayPageNumber(1);
    page->get_Markups(markups.Put());
    plover::PlvCamera& camera = control->Camera();
    camera.SetDpm(kPixelsPerMillimetre);
    camera.SetAngle(0);
    // Half the window in millimetres, about 146.3 and 109.7. OurFrame scales without any
    // translation, so the camera has to be placed to agree with it; the hit tests convert window
    // points through this camera.
    camera.SetPosition(kWidth / (2 * kPixelsPerMillimetre), kHeight / (2 * kPixelsPerMillimetre));
    camera.ComputeViewMatrix();
  }
  ~Control() {
    // The order matters: the markup list is let go first, the site is detached while the control
    // still exists, and the window goes last because the site was built on it.
    markups = nullptr;
    site->Detach();
    site = nullptr;
    control = nullptr;
    DestroyWindow(host);
  }
  // The cast to T is not checked at run time, so the caller must pass the kind that creates a T. A
  // null query result stays null through the cast.
  template <class T>
  ks::ComPtr<T> Make(const char16_t* kind) {
    ks::ComPtr<IDispatch> made = plover::PlvCreateMarkup(control.Get(), kind);
    ks::ComPtr<IPlvMarkup> markup = plover::PlvQuery<IPlvMarkup>(made.Get());
    return ks::ComPtr<T>(static_cast<T*>(markup.Get()));
  }
};

// Our frame: a Graphics on a 1024 x 768 bitmap, page millimetres scaled to
// the camera's pixels, every markup drawn.
template <class Draw>
double OurFrame(Draw&& draw) {
  const double start = ThreadSeconds();
  Gdiplus::Bitmap bitmap(kWidth, kHeight);
  {
    // The inner block ends the Graphics before the clock is read, so work it finishes on
    // destruction is counted.
    Gdiplus::Graphics g(&bitmap);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g.ScaleTransform(kPixelsPerMillimetre, kPixelsPerMillimetre);
    draw(g);
  }
  return ThreadSeconds() - start;
}

// The font face is chosen here, inside the timed part, so callbacks set just the size. Because of
// the scale, that size and the line widths are in millimetres.
template <class Draw>
double CairoFrame(Draw&& draw) {
  const double start = ThreadSeconds();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, kPixelsPerMillimetre, kPixelsPerMillimetre);
  cairo_select_font_face(cr, "Arial", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  return ThreadSeconds() - start;
}

// ---- text notes

struct Note {
  float x, y;
  // Kept one by one because cairo_show_text doesn't break lines; the markup receives them joined
  // with newlines.
  std::vector<std::string> lines;
};

struct TextScene : Control {
  std::vector<Note> notes;
  std::vector<ks::ComPtr<plover::PlvTextMarkup>> made;

  explicit TextScene(int count) {
    // A fixed seed gives the same notes on each run with the same standard library, so runs can be
    // compared.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(5, 230), y(10, 180);
    std::uniform_int_distribution<int> lines(1, 3), letter('a', 'z');
    for (int i = 0; i < count; ++i) {
      Note note{x(random), y(random), {}};
      const int n = lines(random);
      for (int k = 0; k < n; ++k) {
        std::string line;
        for (int c = 0; c < 20; ++c) line += static_cast<char>(letter(random));
        note.lines.push_back(line);
      }
      std::string text;
      for (size_t k = 0; k < note.lines.size(); ++k) text += (k ? "\n" : "") + note.lines[k];
      ks::ComPtr<plover::PlvTextMarkup> m = Make<plover::PlvTextMarkup>(u"textbox");
      VARIANT_BOOL ok = VARIANT_FALSE;
      m->SetFont(ks::Bstr(u"Arial").Get(), static_cast<float>(3.5 * kPointsPerMillimetre), 0, &ok);
      m->SetPosition(note.x, note.y);
      m->SetText(ks::Bstr(ks::wstring_view(Utf16(text))).Get());
      m->put_BorderVisible(VARIANT_TRUE);
      m->put_BackgroundVisible(VARIANT_TRUE);
      // The inner cast picks which interface's IDispatch base is passed on, in case the class
      // reaches IDispatch by more than one path.
      markups->Add(plover::PlvDispatchVariant(static_cast<IDispatch*>(static_cast<IPlvTextMarkup*>(m.Get()))));
      made.push_back(m);
      // The note is moved from last, after its position and lines have been used for the markup.
      // Both vectors grow together, so equal indices mean the same note.
      notes.push_back(std::move(note));
    }
  }
  double Ours() {
    return OurFrame([&](Gdiplus::Graphics& g) {
      for (const auto& m : made) {
        // The bounds are recomputed in each frame so that our time includes measuring the text, as
        // cairo's does with its extents calls.
        m->UpdateBounds();
        m->Draw(&g);
      }
    });
  }
  double Cairo() {
    return CairoFrame([&](cairo_t* cr) {
      cairo_set_font_size(cr, 3.5);
      cairo_font_extents_t font;
      cairo_font_extents(cr, &font);
      for (const Note& n : notes) {
        double width = 0;
        for (const std::string& line : n.lines) {
          cairo_text_extents_t e;
          cairo_text_extents(cr, line.c_str(), &e);
          // The box is as wide as the longest line's advance, not its inked width, so side
          // bearings are included.
          width = std::max(width, e.x_advance);
        }
        const double height = font.height * static_cast<double>(n.lines.size());
        const double top = n.y - 3.5;
        cairo_rectangle(cr, n.x, top, width, height);
        cairo_set_source_rgba(cr, 1, 1, 0.8, 0.6);
        // The path is kept after the fill so that the stroke below outlines the same rectangle.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 0.25);
        cairo_stroke(cr);
        for (size_t k = 0; k < n.lines.size(); ++k) {
          // cairo places text by its baseline, so line k sits one ascent below the box top plus k
          // line heights.
          cairo_move_to(cr, n.x, top + font.ascent + font.height * static_cast<double>(k));
          cairo_show_text(cr, n.lines[k].c_str());
        }
      }
    });
  }
};

void BM_TextFrame(benchmark::State& state) {
  // Static, so the scene is built once even though the library may call this function several
  // times to settle the iteration count. The argument of the first call fixes its size.
  static TextScene scene(static_cast<int>(state.range(0)));
  double ours = 0, cairo = 0;
  for (auto _ : state) {
    const double t = scene.Ours();
    // With manual time this value is what the library reports, so the cairo frame drawn in the
    // same iteration doesn't affect it.
    state.SetIterationTime(t);
    ours += t;
    cairo += scene.Cairo();
  }
  state.counters["cairo_ratio"] = cairo > 0 ? ours / cairo : 0;
}
BENCHMARK(BM_TextFrame)->Arg(200)->Unit(benchmark::kMillisecond)->UseManualTime();

// ---- distances

std::u16string DistanceXml(float x, float y, float length) {
  // The second point lies length to the right and length / 2 further in y, so a length of 4 gives
  // a distance of about 4.47 mm. Lengths from 2 to 6 keep the distances under 7 mm, too short to
  // hold a label and two arrows.
  const std::string text = "<ks:MARKUP xmlns:ks='http://www.orvane.com/kestrane' TYPE='MeasurementMarkup' "
                           "LTYPE='distance'><ks:PEN COLOR='#0000ff' WIDTH='0.25'/><ks:POINTS><ks:PT>" +
                           std::to_string(x) + " " + std::to_string(y) + "</ks:PT><ks:PT>" +
                           std::to_string(x + length) + " " + std::to_string(y + length / 2) +
                           "</ks:PT></ks:POINTS><ks:TEXT FACE='Arial' SIZE='3.5'>0 0</ks:TEXT>"
                           "<ks:LAYOUT HEIGHT='6'/></ks:MARKUP>";
  return Utf16(text);
}

// Returns null when the XML yields no markup, and callers skip that entry. Otherwise the markup
// joins the page's list first. The cast is unchecked, so the XML must describe a measurement.
ks::ComPtr<plover::PlvMeasurementMarkup> ReadMeasurement(Control& c, const std::u16string& xml) {
  ks::ComPtr<IDispatch> made;
  c.control->CreateMarkupXMLText(ks::Bstr(ks::wstring_view(xml)).Get(), made.Put());
  ks::ComPtr<IPlvMarkup> markup = plover::PlvQuery<IPlvMarkup>(made.Get());
  if (!markup) return nullptr;
  c.markups->Add(plover::PlvDispatchVariant(made.Get()));
  return ks::ComPtr<plover::PlvMeasurementMarkup>(static_cast<plover::PlvMeasurementMarkup*>(markup.Get()));
}

void CairoSegment(cairo_t* cr, Gdiplus::PointF p, Gdiplus::PointF q, bool arrowAtQ, double width) {
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, p.X, p.Y);
  cairo_line_to(cr, q.X, q.Y);
  cairo_stroke(cr);
  if (!arrowAtQ) return;
  // A filled arrow head 4.5 pen widths long, 1.8 wide, its tip at q.
  const double dx = q.X - p.X, dy = q.Y - p.Y, l = std::hypot(dx, dy);
  // A segment of no length has no direction, and going on would divide by zero.
  if (l <= 0) return;
  // The value w is the offset to each side of the line. With a 0.25 pen, h is 1.125 and w is 0.45,
  // so a segment from (0, 0) to (10, 0) gets its base corners at (8.875, 0.45) and (8.875, -0.45).
  const double ux = dx / l, uy = dy / l, h = 4.5 * width, w = 0.9 * width * 2;
  cairo_move_to(cr, q.X, q.Y);
  cairo_line_to(cr, q.X - ux * h - uy * w, q.Y - uy * h + ux * w);
  cairo_line_to(cr, q.X - ux * h + uy * w, q.Y - uy * h - ux * w);
  cairo_close_path(cr);
  cairo_fill(cr);
}

struct MeasureScene : Control {
  std::vector<ks::ComPtr<plover::PlvMeasurementMarkup>> made;
  std::vector<std::string> labels;

  explicit MeasureScene(int count) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> x(10, 250), y(20, 190), length(2, 6);
    for (int i = 0; i < count; ++i)
      if (auto m = ReadMeasurement(*this, DistanceXml(x(random), y(random), length(random)))) made.push_back(m);
    // One frame lays the labels out: the next ones have their arrows outside.
    Ours();
    for (const auto& m : made) {
      const std::u16string label = m->Label();
      // Labels are copied once here so that cairo's timed part doesn't fetch them. Narrowing each
      // unit to a char keeps ASCII text intact.
      labels.emplace_back(label.begin(), label.end());
    }
  }
  double Ours() {
    return OurFrame([&](Gdiplus::Graphics& g) {
      for (const auto& m : made) m->Draw(&g);
    });
  }
  double Cairo() {
    return CairoFrame([&](cairo_t* cr) {
      cairo_set_source_rgb(cr, 0, 0, 1);
      cairo_set_font_size(cr, 3.5);
      for (size_t i = 0; i < made.size(); ++i) {
        const plover::PlvMeasurementMarkup& m = *made[i];
        const Gdiplus::PointF n = m.Normal(), p1 = m.Start(), p2 = m.End(), d1 = m.DimensionStart(),
                              d2 = m.DimensionEnd();
        const double width = m.LinePen().GetWidth();
        // The extension lines start 5 pixels, about 1.43 mm, off the measured point and run on for
        // the markup's height: with a height of 6 they span 1.43 to 7.43 mm along the normal.
        const float g = 5 / kPixelsPerMillimetre, h = m.Height();
        CairoSegment(cr, {p1.X + g * n.X, p1.Y + g * n.Y}, {p1.X + (g + h) * n.X, p1.Y + (g + h) * n.Y}, false, width);
        CairoSegment(cr, {p2.X + g * n.X, p2.Y + g * n.Y}, {p2.X + (g + h) * n.X, p2.Y + (g + h) * n.Y}, false, width);
        const Gdiplus::PointF t = plover::PlvUnitDirection(d1, d2);
        const float a = 8;
        // The tails lie 8 mm outside the dimension line and the tips point inwards. For ends at
        // (10, 0) and (14, 0), the tails start at (2, 0) and (22, 0).
        CairoSegment(cr, {d1.X - a * t.X, d1.Y - a * t.Y}, d1, true, width);
        CairoSegment(cr, {d2.X + a * t.X, d2.Y + a * t.Y}, d2, true, width);
        Gdiplus::REAL e[6];
        m.LabelFrame().GetElements(e);
        cairo_save(cr);
        // GDI+ lists its elements in the same order as cairo_matrix_t's fields, so they carry over
        // without transposing.
        const cairo_matrix_t frame{e[0], e[1], e[2], e[3], e[4], e[5]};
        cairo_transform(cr, &frame);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, labels[i].c_str(), &extents);
        cairo_move_to(cr, -extents.x_advance / 2, 0);
        cairo_show_text(cr, labels[i].c_str());
        cairo_restore(cr);
      }
    });
  }
};

void BM_MeasureFrame(benchmark::State& state) {
  static MeasureScene scene(static_cast<int>(state.range(0)));
  double ours = 0, cairo = 0;
  for (auto _ : state) {
    const double t = scene.Ours();
    state.SetIterationTime(t);
    ours += t;
    cairo += scene.Cairo();
  }
  // Cairo draws outside arrows for each markup, so the two frames match in content when this count
  // equals the number of markups.
  int outside = 0;
  for (const auto& m : scene.made) outside += m->ArrowsOutside() ? 1 : 0;
  state.counters["arrows_outside"] = outside;
  state.counters["cairo_ratio"] = cairo > 0 ? ours / cairo : 0;
}
BENCHMARK(BM_MeasureFrame)->Arg(1000)->Unit(benchmark::kMillisecond)->UseManualTime();

// ---- hit tests over every kind

struct HitScene : Control {
  std::vector<ks::ComPtr<plover::PlvMeasurementMarkup>> made;
  std::vector<POINT> points;
  // Entry i belongs to made[i]; CairoHit relies on the two having the same order.
  std::vector<cairo_matrix_t> inverses;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;

  explicit HitScene(int count) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> x(20, 260), y(20, 190), step(4, 20);
    static const char* const kKinds[] = {"distance", "distanceX", "distanceY", "diameter",
                                         "angle",    "angle4pt",  "area"};
    // The number of markups is fixed and count sets the number of points. As 100 = 14 * 7 + 2, the
    // first two kinds occur 15 times and the others 14.
    for (int i = 0; i < 100; ++i) {
      const float ox = x(random), oy = y(random), s = step(random);
      const int kind = i % 7;
      std::string pts = "<ks:PT>" + std::to_string(ox) + " " + std::to_string(oy) + "</ks:PT><ks:PT>" +
                        std::to_string(ox + s) + " " + std::to_string(oy + s / 3) + "</ks:PT>";
      // Kinds 0 to 2 take two points, 3 and 4 take three, and 5 and 6 take four.
      if (kind >= 3) pts += "<ks:PT>" + std::to_string(ox + s / 2) + " " + std::to_string(oy - s) + "</ks:PT>";
      if (kind == 5 || kind == 6)
        pts += "<ks:PT>" + std::to_string(ox - s / 2) + " " + std::to_string(oy - s / 2) + "</ks:PT>";
      const std::string text = std::string("<ks:MARKUP xmlns:ks='http://www.orvane.com/kestrane' "
                                           "TYPE='MeasurementMarkup' LTYPE='") +
                               kKinds[kind] + "'><ks:POINTS>" + pts + "</ks:POINTS><ks:TEXT>" +
                               std::to_string(ox + s) + " " + std::to_string(oy + 2 * s) +
                               "</ks:TEXT><ks:LAYOUT HEIGHT='5' LARGEANGLE='false'/></ks:MARKUP>";
      if (auto m = ReadMeasurement(*this, Utf16(text))) made.push_back(m);
    }
    // One untimed frame lays out the labels, whose frames are read and inverted below.
    OurFrame([&](Gdiplus::Graphics& g) {
      for (const auto& m : made) m->Draw(&g);
    });
    std::uniform_int_distribution<int> px(0, kWidth - 1), py(0, kHeight - 1);
    for (int i = 0; i < count; ++i) points.push_back({px(random), py(random)});
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cr = cairo_create(surface);
    // The label frames inverted once, as the markups keep theirs.
    for (const auto& m : made) {
      Gdiplus::REAL e[6];
      m->LabelFrame().GetElements(e);
      cairo_matrix_t inverse{e[0], e[1], e[2], e[3], e[4], e[5]};
      cairo_matrix_invert(&inverse);
      inverses.push_back(inverse);
    }
  }
  ~HitScene() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  int Ours() {
    int hits = 0;
    for (const POINT& p : points)
      for (const auto& m : made) {
        VARIANT_BOOL hit = VARIANT_FALSE;
        // Picking takes window pixels and each pair of point and markup is tested with no early
        // exit, so 10,000 points over 100 markups make a million calls. The count is of pairs, not
        // of points.
        m->Picking(p.x, p.y, &hit);
        hits += hit == VARIANT_TRUE ? 1 : 0;
      }
    return hits;
  }
  // The same tests: the box grown by 2 mm, the label box in its frame, the
  // outline stroked at the hit width.
  bool CairoHit(plover::PlvMeasurementMarkup& m, size_t index, Gdiplus::PointF q) {
    plover::PlvBoundBox2D* box = m.Bounds();
    if (q.X < box->MinX() - 2 || q.X > box->MaxX() + 2 || q.Y < box->MinY() - 2 || q.Y > box->MaxY() + 2)
      return false;
    Gdiplus::PointF f = q;
    const cairo_matrix_t& inverse = inverses[index];
    double fx = q.X, fy = q.Y;
    cairo_matrix_transform_point(&inverse, &fx, &fy);
    f = {static_cast<float>(fx), static_cast<float>(fy)};
    const Gdiplus::RectF& r = m.LabelRectangle();
    if (f.X >= r.X && f.X <= r.X + r.Width && f.Y >= r.Y && f.Y <= r.Y + r.Height) return true;
    LONG kind = 0;
    m.get_type(&kind);
    const std::vector<Gdiplus::PointF>& p = m.Points();
    // The context is shared by all tests and cairo_in_stroke leaves the path in place, so earlier
    // outlines would otherwise still be hit.
    cairo_new_path(cr);
    if (kind <= 2) {
      Gdiplus::PointF a = m.DimensionStart(), b = m.DimensionEnd();
      if (m.ArrowsOutside()) {
        const Gdiplus::PointF t = plover::PlvUnitDirection(a, b);
        const float l = m.ArrowLength();
        // Outside arrows lengthen the line that can be hit at both ends: from (0, 0) to (4, 0)
        // with an arrow length of 2, it runs from (-2, 0) to (6, 0).
        a = {a.X - l * t.X, a.Y - l * t.Y};
        b = {b.X + l * t.X, b.Y + l * t.Y};
      }
      cairo_move_to(cr, a.X, a.Y);
      cairo_line_to(cr, b.X, b.Y);
    } else if (kind == 3 && m.Result().circle) {
      cairo_arc(cr, m.Result().centre.X, m.Result().centre.Y, m.Result().radius, 0, 2 * M_PI);
    } else if (kind == 4 && p.size() >= 3) {
      cairo_move_to(cr, p[0].X, p[0].Y);
      cairo_line_to(cr, p[1].X, p[1].Y);
      cairo_line_to(cr, p[2].X, p[2].Y);
    } else if (kind == 5 && p.size() >= 4) {
      cairo_move_to(cr, p[0].X, p[0].Y);
      cairo_line_to(cr, p[1].X, p[1].Y);
      // A new start point keeps the two legs apart, so no line from p[1] to p[2] can be hit.
      cairo_move_to(cr, p[2].X, p[2].Y);
      cairo_line_to(cr, p[3].X, p[3].Y);
      const Gdiplus::PointF i = m.Result().intersection;
      const double a0 = m.ArcStart() * M_PI / 180, a1 = (m.ArcStart() + m.ArcSweep()) * M_PI / 180;
      // Without a new sub-path cairo would join the last leg to the start of the arc with a line.
      cairo_new_sub_path(cr);
      // cairo_arc raises the end angle until it passes the start. A start of 30 with a sweep of
      // -60 would then cover 300 degrees the wrong way round, so negative sweeps need the other
      // call.
      m.ArcSweep() >= 0 ? cairo_arc(cr, i.X, i.Y, m.Height(), a0, a1) : cairo_arc_negative(cr, i.X, i.Y, m.Height(), a0, a1);
    } else if (kind == 6 && p.size() >= 3) {
      cairo_move_to(cr, p[0].X, p[0].Y);
      for (size_t k = 1; k < p.size(); ++k) cairo_line_to(cr, p[k].X, p[k].Y);
      cairo_close_path(cr);
    }
    // This context has no scale, so the width and the tested point are both in page millimetres.
    // When no branch above matched, the path is empty and the test falls through to the points
    // below.
    cairo_set_line_width(cr, m.HitWidth());
    if (cairo_in_stroke(cr, q.X, q.Y)) return true;
    // Eight pixels, about 2.29 mm, to each side in x and y, so the area round a point is a square.
    const float tolerance = 8 / kPixelsPerMillimetre;
    const auto near = [&](Gdiplus::PointF v) {
      return std::fabs(v.X - q.X) <= tolerance && std::fabs(v.Y - q.Y) <= tolerance;
    };
    const std::vector<Gdiplus::PointF>& extra = m.ExtraPoints();
    if (near(m.Start()) || near(m.End())) return true;
    if (kind >= 3 && kind <= 5 && !extra.empty() && near(extra[0])) return true;
    return kind == 5 && extra.size() >= 2 && near(extra[1]);
  }
  int Cairo() {
    int hits = 0;
    const plover::PlvCamera& camera = control->Camera();
    for (const POINT& p : points) {
      // Converted once per point, outside the loop over the markups.
      const Gdiplus::PointF q = camera.ScreenPointToPaper(p.x, p.y);
      for (size_t i = 0; i < made.size(); ++i) hits += CairoHit(*made[i], i, q) ? 1 : 0;
    }
    return hits;
  }
};

void BM_MeasureHitTest(benchmark::State& state) {
  static HitScene scene(static_cast<int>(state.range(0)));
  double ours = 0, cairo = 0;
  int hits = 0, peerHits = 0;
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    hits = scene.Ours();
    // One reading ends our time and starts cairo's, so nothing between the two goes uncounted.
    const double t1 = ThreadSeconds();
    peerHits = scene.Cairo();
    cairo += ThreadSeconds() - t1;
    ours += t1 - t0;
    state.SetIterationTime(t1 - t0);
  }
  // Both counts come from the last pass. Comparing them shows how closely the cairo tests agree
  // with Picking, which the ratio depends on.
  state.counters["hits"] = hits;
  state.counters["cairo_hits"] = peerHits;
  state.counters["cairo_ratio"] = cairo > 0 ? ours / cairo : 0;
}
BENCHMARK(BM_MeasureHitTest)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
