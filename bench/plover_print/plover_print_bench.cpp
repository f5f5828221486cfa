// The 2D control's printed page on the virtual printer against cairo
// drawing the same segments onto a PDF page: as vectors (the control
// records an EMF+ picture and plays it onto the page) and as a pure
// black-and-white raster of at most 3000 pixels. And one move step of a
// drawing dragged on a busy page against a full frame of that page.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/common/build_tree_environment.h"
#include "bench/common/host_window.h"
#include "platform/base/wstr.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/control_site.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/virtual_printer.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image_encoders.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "viewer2d/iks_plover_print_options.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/src/viewing/plv_camera.h"

namespace {

// 11 x 8.5 inches in millimetres, at 25.4 to the inch. At kDpi this is a sheet of 6600 x 5100
// device pixels.
constexpr double kPageW = 279.4, kPageH = 215.9;  // Letter, turned
constexpr int kDpi = 600;
// The shadow that StrokeSegments draws for the cairo side: its shift to the right and down, and
// its colour with the alpha in the top byte.
constexpr double kShadowOffset = 1.0;            // millimetres
constexpr unsigned kShadowColour = 0x20202020u;  // ARGB

struct Segment {
  double x0, y0, x1, y1, width;
  unsigned colour;  // 0xRRGGBB
};

// A fixed seed makes the same list for the same count, and the document and the cairo pages are
// both made from that list.
std::vector<Segment> MakeSegments(int count) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> x(5, kPageW - 15), y(5, kPageH - 15), step(-20, 20), width(0.25, 0.75);
  std::uniform_int_distribution<unsigned> colour(0, 0xFFFFFF);
  std::vector<Segment> segments(static_cast<size_t>(count));
  for (Segment& s : segments) {
    s.x0 = x(random), s.y0 = y(random);
    // A step of up to 20 mm could leave the page, so the end is held 1 mm inside it: a start at 10
    // with a step of -15 ends at 1, not at -5.
    s.x1 = std::clamp(s.x0 + step(random), 1.0, kPageW - 1), s.y1 = std::clamp(s.y0 + step(random), 1.0, kPageH - 1);
    s.width = width(random);
    s.colour = colour(random);
  }
  return segments;
}

std::string Scratch(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// A one-page document of the segments as single line markups.
std::string WriteDocument(const std::vector<Segment>& segments) {
  const std::string path = Scratch("ks_plover_print_bench.xml");
  // The stream closes when the function returns, so the caller gets the path of a complete file.
  // Numbers go out with the stream's default six significant digits, so 123.456789 is stored as
  // 123.457.
  std::ofstream out(path);
  out << "<ks:PLVDOC xmlns:ks=\"http://www.orvane.com/kestrane\"><ks:PAGE_FORMAT><ks:WIDTH>" << kPageW
      << "</ks:WIDTH><ks:HEIGHT>" << kPageH << "</ks:HEIGHT></ks:PAGE_FORMAT><ks:PAGE COLOR=\"#ffffff\">";
  // Exactly enough for the hash, six hex digits and the terminating zero; the colours stay within
  // 0xFFFFFF.
  char colour[8];
  for (const Segment& s : segments) {
    std::snprintf(colour, sizeof colour, "#%06x", s.colour);
    out << "<ks:MARKUP TYPE=\"LineMarkup\" LTYPE=\"single\"><ks:PEN COLOR=\"" << colour << "\" WIDTH=\"" << s.width
        << "\"/><ks:POINTS><ks:PT>" << s.x0 << " " << s.y0 << "</ks:PT><ks:PT>" << s.x1 << " " << s.y1
        << "</ks:PT></ks:POINTS></ks:MARKUP>";
  }
  out << "</ks:PAGE></ks:PLVDOC>";
  return path;
}

// The sheet given to the virtual printer. Its last value is the margin in inches that FitPlacement
// repeats as 0.25 * kDpi, so the two have to change together.
const ks::gdi::VirtualPage kSheet{kPageW, kPageH, kDpi, 0.25};

// A sited control showing the page, its print options at fit to page.
struct PrintSession {
  // Nothing is thrown when the page does not load: the reason is left in failure, and the
  // benchmarks that use the control look at it first. The segments are made before the body runs,
  // so they are there even then.
  explicit PrintSession(int count) : segments(MakeSegments(count)) {
    ks::bench::UseBuildTreeEnvironment();
    // The thread enters its apartment before the first COM object is made.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    host = ks::bench::NewHostWindow(800, 600);
    control = ks::MakeComObject<plover::CPlover>();
    site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, 800, 600});
    site->Attach(static_cast<IPlover*>(control.Get()));
    control->SetUnit(1);
    VARIANT_BOOL read = VARIANT_FALSE;
    const std::string document = WriteDocument(segments);
    control->LoadDocument(ks::Bstr(ks::ToUtf16(document).c_str()), VARIANT_FALSE, &read);
    // The document is needed just for the load and is removed straight after it, whether or not
    // the load succeeded.
    std::filesystem::remove(document);
    if (read != VARIANT_TRUE || control->DisplayPageNumber(1) != S_OK) failure = "the page was not loaded";
  }
  // The benchmarks pass type 0 for vectors and type 1 for the raster. Options stay with the
  // control until they are set again, and the session is shared, so each printing benchmark sets
  // its own before its loop.
  void SetOptions(int type, int resolution, bool blackAndWhite) {
    ks::ComPtr<IUnknown> unknown;
    control->GetPrintOptions(unknown.Put());
    ks::ComPtr<IKSPloverPrintOptions> options = unknown.As<IKSPloverPrintOptions>();
    options->SetOptions(type, resolution, blackAndWhite ? VARIANT_TRUE : VARIANT_FALSE, VARIANT_TRUE, 1.0);
  }
  // One job of one page, EndDoc included; false when nothing was drawn.
  bool PrintPage(const std::string& pdf) {
    // A new device context for each job, writing to the given path. Pages of successive iterations
    // therefore replace one another and the last one is left for Report.
    HDC printer = ks::gdi::CreateVirtualPrinterDC(ks::ToUtf16(pdf).c_str(), &kSheet);
    DOCINFOW doc{sizeof(DOCINFOW), u"Kestrane Print", nullptr, nullptr, 0};
    StartDocW(printer, &doc);
    StartPage(printer);
    VARIANT_BOOL res = VARIANT_FALSE;
    // The interface takes the device context as an integer, hence the cast. The result is what
    // decides the return value; the page and the job are ended in either case.
    control->PrintToDevice(reinterpret_cast<LONG_PTR>(printer), &res);
    EndPage(printer);
    EndDoc(printer);
    DeleteDC(printer);
    return res == VARIANT_TRUE;
  }
  // The same segments the document was written from, kept for drawing with cairo.
  std::vector<Segment> segments;
  ks::ComPtr<ks::ControlSite> site;
  ks::ComPtr<plover::CPlover> control;
  HWND host = nullptr;
  std::string failure;
};

PrintSession& Session() {
  // Held by a pointer that is never deleted, so no COM object or window is torn down while the
  // process exits.
  static PrintSession* session = new PrintSession(10000);  // outlives the run
  return *session;
}

// Device pixels per millimetre of the page fitted to the printable area of
// the turned Letter sheet, and the page's corner on the sheet (points).
struct Placement {
  double pixelsPerMm, left, top;
};

Placement FitPlacement() {
  // The width decides the scale. 6600 device pixels less 150 on each side give s = 6300 / 6600 =
  // 0.9545, and the height follows as 5100 * s = 4868. Centred, the page starts (3300 - 3150) * 72
  // / 600 = 18 points from the left.
  const double sheetW = kPageW / 25.4 * kDpi, sheetH = kPageH / 25.4 * kDpi, offset = 0.25 * kDpi;
  const double s = (sheetW - 2 * offset) / static_cast<int>(sheetW);
  const double w = static_cast<int>(sheetW) * s, h = static_cast<int>(sheetH) * s;
  return {kDpi / 25.4 * s, (sheetW / 2 - w / 2) * 72.0 / kDpi, (sheetH / 2 - h / 2) * 72.0 / kDpi};
}

// The paper, then each segment's shadow and the segment, in page
// millimetres on a context already mapped to them.
void StrokeSegments(cairo_t* cr, const std::vector<Segment>& segments) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 0, 0, kPageW, kPageH);
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  // The three colour bytes of the shadow are equal, so one of them serves as the grey. The alpha
  // is 0x20 / 255, about an eighth.
  const double grey = ((kShadowColour >> 16) & 0xFF) / 255.0, alpha = (kShadowColour >> 24) / 255.0;
  // Each shadow is drawn just before its own segment, so it also darkens the segments already on
  // the page. Drawing all the shadows first would give another picture.
  for (const Segment& s : segments) {
    // The width is in millimetres and grows with the context's scale; the shadow and the segment
    // share it.
    cairo_set_line_width(cr, s.width);
    cairo_set_source_rgba(cr, grey, grey, grey, alpha);
    cairo_move_to(cr, s.x0 + kShadowOffset, s.y0 + kShadowOffset);
    cairo_line_to(cr, s.x1 + kShadowOffset, s.y1 + kShadowOffset);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, (s.colour >> 16) / 255.0, ((s.colour >> 8) & 0xFF) / 255.0, (s.colour & 0xFF) / 255.0);
    cairo_move_to(cr, s.x0, s.y0);
    cairo_line_to(cr, s.x1, s.y1);
    cairo_stroke(cr);
  }
}

// Elapsed time and not CPU time, so the writing of the files counts on both sides.
double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double CairoVectorPage(const std::vector<Segment>& segments, const std::string& pdf) {
  const auto start = std::chrono::steady_clock::now();
  const Placement at = FitPlacement();
  // A PDF surface is measured in points, 72 to the inch, so the sheet is 792 x 612.
  cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), kPageW / 25.4 * 72, kPageH / 25.4 * 72);
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, at.left, at.top);
  // Turns millimetres into points: 22.55 device pixels per millimetre * 72 / 600 is about 2.71.
  cairo_scale(cr, at.pixelsPerMm * 72.0 / kDpi, at.pixelsPerMm * 72.0 / kDpi);
  StrokeSegments(cr, segments);
  cairo_destroy(cr);
  // Finishing the surface completes the PDF file. It has to happen before the clock is read, just
  // as the control's time includes EndDoc.
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return Seconds(start);
}

// The page drawn into an image of w x h, then placed on a PDF page.
double CairoRasterPage(const std::vector<Segment>& segments, const std::string& pdf, int w, int h) {
  const auto start = std::chrono::steady_clock::now();
  const Placement at = FitPlacement();
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* draw = cairo_create(image);
  // The whole page fills the image, so 3000 pixels over 279.4 mm make about 10.7 pixels per
  // millimetre.
  cairo_scale(draw, w / kPageW, h / kPageH);
  StrokeSegments(draw, segments);
  cairo_destroy(draw);
  cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), kPageW / 25.4 * 72, kPageH / 25.4 * 72);
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, at.left, at.top);
  const double points = at.pixelsPerMm * 72.0 / kDpi;
  // One unit is now one image pixel, sized so that the image covers the fitted page: 756 points
  // over 3000 pixels is 0.252 points each.
  cairo_scale(cr, kPageW * points / w, kPageH * points / h);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  cairo_surface_destroy(image);
  return Seconds(start);
}

// Sets the counters from the summed times and the two PDF files, then deletes both. file_size
// throws when a file is missing, so the callers come here only after their pages were printed.
void Report(benchmark::State& state, double ours, double cairo, const std::string& oursPdf,
            const std::string& cairoPdf) {
  state.counters["cairo_ratio"] = cairo > 0 ? ours / cairo : 0;
  const double cairoBytes = static_cast<double>(std::filesystem::file_size(cairoPdf));
  state.counters["pdf_bytes_ratio"] = cairoBytes > 0 ? std::filesystem::file_size(oursPdf) / cairoBytes : 0;
  std::filesystem::remove(oursPdf);
  std::filesystem::remove(cairoPdf);
}

void BM_PrintPagePdf(benchmark::State& state) {
  PrintSession& session = Session();
  if (!session.failure.empty()) return state.SkipWithError(session.failure.c_str());
  // The shared session has a fixed number of markups. An argument that differs from it would label
  // the result with the wrong count.
  if (static_cast<int>(session.segments.size()) != state.range(0))
    return state.SkipWithError("the session holds another number of markups");
  session.SetOptions(0, 1, false);
  const std::string ours = Scratch("ks_plover_print_vector.pdf"), theirs = Scratch("ks_plover_print_cairo.pdf");
  double oursSeconds = 0, cairoSeconds = 0;
  bool printed = true;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // The call stands on the left of the && so that a page is still printed after an earlier one
    // has failed; the other order would skip it and time nothing.
    printed = session.PrintPage(ours) && printed;
    const double seconds = Seconds(start);
    state.SetIterationTime(seconds);
    oursSeconds += seconds;
    // Runs after the iteration's time has been set, so it enters the ratio but not the reported
    // time.
    cairoSeconds += CairoVectorPage(session.segments, theirs);
  }
  if (!printed) return state.SkipWithError("a page was not printed");
  Report(state, oursSeconds, cairoSeconds, ours, theirs);
}
BENCHMARK(BM_PrintPagePdf)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CairoPdf(benchmark::State& state) {
  // Needs the segments alone, which exist even when the control's page was not loaded, so failure
  // is not looked at here.
  const std::vector<Segment>& segments = Session().segments;
  const std::string pdf = Scratch("ks_plover_print_cairo_only.pdf");
  for (auto _ : state) CairoVectorPage(segments, pdf);
  std::filesystem::remove(pdf);
}
BENCHMARK(BM_CairoPdf)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RasterPrintPdf(benchmark::State& state) {
  PrintSession& session = Session();
  if (!session.failure.empty()) return state.SkipWithError(session.failure.c_str());
  session.SetOptions(1, kDpi, true);
  // The fitted page at 600 dpi is 6300 x 4868 device pixels: the raster
  // keeps 3000 on the longer side.
  const std::string ours = Scratch("ks_plover_print_raster.pdf"), theirs = Scratch("ks_plover_print_cairo_raster.pdf");
  double oursSeconds = 0, cairoSeconds = 0;
  bool printed = true;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    printed = session.PrintPage(ours) && printed;
    const double seconds = Seconds(start);
    state.SetIterationTime(seconds);
    oursSeconds += seconds;
    // The image has the proportions of the fitted page: 3000 * 4868 / 6300 = 2318.
    cairoSeconds += CairoRasterPage(session.segments, theirs, 3000, 2318);
  }
  if (!printed) return state.SkipWithError("a page was not printed");
  Report(state, oursSeconds, cairoSeconds, ours, theirs);
}
BENCHMARK(BM_RasterPrintPdf)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- a drawing dragged over a page of drawings and markups

constexpr int kDragDrawings = 50;

// A 256 x 192 picture with a few bands, written as a PNG; "" when it fails.
std::string WritePicture() {
  const std::string path = Scratch("ks_plover_drag_bench.png");
  UINT count = 0, size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  // The size covers the array of codecs and the strings they point to, so it is larger than count
  // entries. The pointer png leads into this buffer and is valid as long as the buffer is.
  std::vector<uint8_t> buffer(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  Gdiplus::GetImageEncoders(count, size, codecs);
  const Gdiplus::ImageCodecInfo* png = nullptr;
  for (UINT i = 0; i < count; ++i)
    if (std::u16string(codecs[i].MimeType) == u"image/png") png = &codecs[i];
  if (!png) return "";
  Gdiplus::Bitmap picture(256, 192, PixelFormat24bppRGB);
  {
    // The inner block destroys the graphics object before the picture is saved.
    Gdiplus::Graphics g(&picture);
    g.Clear(Gdiplus::Color(0xFFF0E0C0u));
    for (int band = 0; band < 6; ++band) {
      // The factor grows from 1 to 6, and the largest product is 0xC121E0. It stays within 24
      // bits, so the bands keep the full alpha.
      Gdiplus::SolidBrush brush(Gdiplus::Color(0xFF000000u | (0x203050u * static_cast<unsigned>(band + 1))));
      // The last band reaches from 200 to 260 and is cut at the picture's width of 256.
      g.FillRectangle(&brush, band * 40, band * 30, 60, 30);
    }
  }
  return picture.Save(ks::ToUtf16(path).c_str(), &png->Clsid) == Gdiplus::Ok ? path : "";
}

// The session's page with 50 drawings on it in the drawing mode, the
// pointer pressed on one of them: the editor moves it at each step.
struct DragSession {
  // Has a session of its own with 1,000 markups, apart from the one used for printing. Each early
  // return leaves its reason in failure.
  DragSession() : print(1000) {
    if (!print.failure.empty()) {
      failure = print.failure;
      return;
    }
    plover::CPlover& control = *print.control;
    const std::string picture = WritePicture();
    if (picture.empty()) {
      failure = "the drawings' picture was not written";
      return;
    }
    ks::ComPtr<IPlvDocPage> page(control.GetCurrentPage());
    ks::ComPtr<IPlvDrawings> drawings;
    if (!page || FAILED(page->get_Drawings(drawings.Put())) || !drawings) {
      failure = "the page has no drawings";
      return;
    }
    for (int i = 0; i < kDragDrawings; ++i) {
      ks::ComPtr<IKS_PaperSpace> sheet;
      control.CreateDrawing(sheet.Put());
      ks::ComPtr<IPlvDrawing> drawing = plover::PlvQuery<IPlvDrawing>(sheet.Get());
      VARIANT_BOOL loaded = VARIANT_FALSE;
      if (!drawing || FAILED(drawing->LoadImageW(ks::Bstr(ks::ToUtf16(picture).c_str()), &loaded)) ||
          loaded != VARIANT_TRUE) {
        failure = "a drawing did not load its picture";
        return;
      }
      // Filled by hand and not cleared, so the variant takes no reference of its own; sheet keeps
      // the object alive during the call.
      VARIANT v;
      v.vt = VT_DISPATCH;
      v.pdispVal = sheet.Get();
      drawings->Add(v);
      // Ten columns 26 mm apart and five rows 40 mm apart, so drawings of 22 x 16 mm do not
      // overlap. Drawing 23 goes to x = 10 + 3 * 26 = 88 and y = 10 + 2 * 40 = 90.
      const float x = 10 + static_cast<float>(i % 10) * 26, y = 10 + static_cast<float>(i / 10) * 40;
      drawing->MoveTo(x, y);
      drawing->ResizeTo(22, 16);
      if (i == 23) dragged = drawing;
    }
    // Each drawing has loaded its picture by now, so the file can go.
    std::filesystem::remove(picture);
    control.ZoomFitPage();
    control.put_SelectionMode(1);
    window = control.ControlWindow();
    // Paints the page once with its final zoom and mode before the benchmark times anything.
    control.RedrawNow();
  }
  // The middle of the drawing's present bounding box in window pixels. It is asked for again
  // before each drag, because an earlier drag may have moved the drawing or left it elsewhere.
  POINT DraggedCentre() {
    ks::ComPtr<IKS_BoundingBox2D> box;
    dragged->GetBoundingBox(box.Put());
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    box->get_MinX(&x0), box->get_MinY(&y0), box->get_MaxX(&x1), box->get_MaxY(&y1);
    const Gdiplus::PointF w = print.control->Camera().PaperToScreen(
        {static_cast<float>((x0 + x1) / 2), static_cast<float>((y0 + y1) / 2)});
    return {static_cast<LONG>(w.X), static_cast<LONG>(w.Y)};
  }
  void Send(UINT message, WPARAM keys, POINT p) {
    // SendMessageW returns after the window has handled the message, so timing the call times the
    // whole step. The position is packed with y in the high word: (300, 200) becomes 200 * 65536 +
    // 300. The mask keeps a negative x out of y's half.
    SendMessageW(window, message, keys, static_cast<LPARAM>((p.y << 16) | (p.x & 0xFFFF)));
  }
  PrintSession print;
  ks::ComPtr<IPlvDrawing> dragged;
  HWND window = nullptr;
  std::string failure;
};

// One move step of the drawing editor (the drawing moved and the overlay
// frame painted over the cached page) against a full frame of the page,
// timed before the drag in the same run: frame_ratio, goal at most 0.3.
void BM_DragStep(benchmark::State& state) {
  // The library may call this function several times while it looks for an iteration count; the
  // page with its 50 drawings is built on the first call alone.
  static DragSession* session = new DragSession();  // outlives the run
  if (!session->failure.empty()) return state.SkipWithError(session->failure.c_str());
  if (state.range(0) != 1000) return state.SkipWithError("the drag session holds 1000 markups");
  plover::CPlover& control = *session->print.control;
  control.DrawingEditor().Deselect(false);  // each run starts from nothing selected
  constexpr int kFullFrames = 5;
  const int before = control.Frames();
  const auto framesStart = std::chrono::steady_clock::now();
  for (int i = 0; i < kFullFrames; ++i) control.RedrawNow();
  const double fullFrame = Seconds(framesStart) / kFullFrames;
  // Checks through the control's own frame counter that each RedrawNow painted. If some had been
  // skipped, fullFrame would be too small and the ratio meaningless.
  if (control.Frames() - before != kFullFrames) return state.SkipWithError("the full frames were not painted");
  const POINT start = session->DraggedCentre();
  session->Send(WM_LBUTTONDOWN, MK_LBUTTON, start);
  // Without this check a press that missed the drawing would leave the loop timing plain pointer
  // moves.
  if (control.DrawingEditor().State() != plover::PlvDrawingEditor::kMoving ||
      control.DrawingEditor().GetCurrent() != session->dragged.Get())
    return state.SkipWithError("the press did not start a move");
  double steps = 0;
  int64_t n = 0;
  for (auto _ : state) {
    // The target switches between 1 and 3 pixels to the right of the press, so each step is a real
    // move and the drawing stays near its place however many steps are run.
    const POINT to{start.x + static_cast<LONG>(n % 2 ? 3 : 1), start.y + 1};
    const auto t = std::chrono::steady_clock::now();
    session->Send(WM_MOUSEMOVE, MK_LBUTTON, to);
    const double seconds = Seconds(t);
    state.SetIterationTime(seconds);
    steps += seconds;
    ++n;
  }
  // Releasing the button ends the move, so that the next call can start with a new press.
  session->Send(WM_LBUTTONUP, 0, start);
  // The mean step over the mean full frame: 2 ms against 10 ms gives 0.2. It is 0 when no step was
  // run.
  state.counters["frame_ratio"] = n > 0 && fullFrame > 0 ? steps / static_cast<double>(n) / fullFrame : 0;
  state.counters["full_frame_ms"] = fullFrame * 1000;
}
BENCHMARK(BM_DragStep)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// Stands outside the unnamed namespace because it defines main, which has to be global.
BENCHMARK_MAIN();
