// What laying out and drawing feature control frames costs, beside its peer
// in the same run:
//   BM_InitializeFcf/N  N frames of three rows (each with a primary and a
//                       secondary datum) laid out and drawn into their cells,
//                       against cairo drawing the same composed rows (as the
//                       framed family's signs, in the face that draws them)
//                       and the same box lines directly into 512 × 256
//                       surfaces, the size of the cell the frames draw into
//                       (counter cairo_ratio; goal at most 3).
#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench/common/brief_run.h"
#include "bench/common/warm_heap.h"
#include "platform/base/wstr.h"
#include "platform/com/com.h"
#include "platform/gdi/font_face.h"
#include "platform/gdiplus/gdt_frames.h"
#include "pmi/src/annotations/ks_pmi_text.h"
#include "pmi/src/kinds/ks_feature_control_frame.h"

namespace {

using FcfClock = std::chrono::steady_clock;
double FcfElapsed(FcfClock::time_point from) {
  return std::chrono::duration<double>(FcfClock::now() - from).count();
}

constexpr FCFType kFcfTypes[] = {FCFPosition, FCFFlatness, FCFPerpendicularity};
constexpr float kFcfFontSize = pmi::KS_FeatureControlFrame::kRowFontSize;
constexpr float kFcfRowHeight = pmi::KS_FeatureControlFrame::kRowHeight;

ks::ComPtr<IKS_PMIText> FcfText(const std::u16string& body) {
  auto text = ks::MakeComObject<pmi::KS_PMIText>();
  int index = 0;
  text->Append(ks::Bstr(body), ks::Bstr(u"Arial"), 3.527, &index);
  return text;
}

ks::ComPtr<pmi::KS_FeatureControlFrame> MakeFcf(int i) {
  auto frame = ks::MakeComObject<pmi::KS_FeatureControlFrame>();
  for (int r = 0; r < 3; ++r) {
    int row = 0;
    frame->AddRow(&row);
    frame->put_type(row, kFcfTypes[r]);
    frame->put_ValueType(row, r == 0 ? FCFDiameter : FCFNoValue);
    frame->put_Value(row, FcfText(u"0," + ks::ToUtf16(std::to_string(i % 100))).Get());
    frame->put_Modifier(row, r == 0 ? FCFMODMax : FCFMODNone);
    frame->put_PrimaryRefDat(row, FcfText(u"A").Get());
    frame->put_SecondaryRefDat(row, FcfText(std::u16string(1, char16_t(u'B' + r))).Get());
  }
  return frame;
}

std::vector<ks::ComPtr<pmi::KS_FeatureControlFrame>> MakeFcfs(int n) {
  std::vector<ks::ComPtr<pmi::KS_FeatureControlFrame>> frames;
  for (int i = 0; i < n; ++i) frames.push_back(MakeFcf(i));
  return frames;
}

double LayOutAndDrawFcfs(const std::vector<ks::ComPtr<pmi::KS_FeatureControlFrame>>& frames) {
  const auto start = FcfClock::now();
  for (const auto& frame : frames)
    frame->InitializeRendering({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, PMIAlignLeft, PMIAlignTop);
  return FcfElapsed(start);
}

// What the peer draws of one frame: a surface of the size the frame draws
// into (a label cell's 512 × 256, as the notes' peer does) and its rows
// laid out.
struct FcfPeerFrame {
  int width = 0, height = 0;
  std::vector<Gdiplus::FramedLine> rows;
};

class FcfCairoPeer {
 public:
  FcfCairoPeer() {
    LOGFONTW lf{};
    lf.lfHeight = -static_cast<LONG>(kFcfFontSize);
    std::copy_n(u"Symbola", 7, lf.lfFaceName);
    std::string error;
    face_ = ks::gdi::FontFace::Open(lf, &error);
    FT_Init_FreeType(&library_);
    if (face_) FT_New_Face(library_, face_->FilePath().c_str(), 0, &ft_);
    if (ft_) cairoFace_ = cairo_ft_font_face_create_for_ft_face(ft_, 0);
  }
  ~FcfCairoPeer() {
    if (cairoFace_) cairo_font_face_destroy(cairoFace_);
    if (ft_) FT_Done_Face(ft_);
    FT_Done_FreeType(library_);
  }
  bool Ready() const { return cairoFace_ != nullptr; }

  // The frames' rows composed and laid out.
  std::vector<FcfPeerFrame> Prepare(const std::vector<ks::ComPtr<pmi::KS_FeatureControlFrame>>& frames) const {
    std::vector<FcfPeerFrame> prepared;
    const auto advance = [&](std::u16string_view signs) { return double(face_->Measure(signs).width); };
    for (const auto& frame : frames) {
      FcfPeerFrame peer;
      peer.width = pmi::KS_AnnotationLabel::kWidth;
      peer.height = pmi::KS_AnnotationLabel::kHeight;
      for (int r = 0; r < 3; ++r)
        peer.rows.push_back(Gdiplus::LayOutFramedLine(frame->ComposedRow(r), kFcfFontSize, face_->Ascent(), advance));
      prepared.push_back(std::move(peer));
    }
    return prepared;
  }

  double Draw(const std::vector<FcfPeerFrame>& frames) const {
    const auto start = FcfClock::now();
    for (const FcfPeerFrame& frame : frames) {
      cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frame.width, frame.height);
      cairo_t* cr = cairo_create(surface);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_paint(cr);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_set_font_face(cr, cairoFace_);
      cairo_set_font_size(cr, kFcfFontSize);
      for (size_t r = 0; r < frame.rows.size(); ++r) {
        const Gdiplus::FramedLine& row = frame.rows[r];
        const double top = double(r) * kFcfRowHeight;
        for (const auto& sign : row.signs) {
          cairo_move_to(cr, sign.x, top + row.signTop + face_->Ascent());
          cairo_show_text(cr, ks::ToUtf8(sign.text).c_str());
        }
        for (double wall : row.walls) cairo_rectangle(cr, std::round(wall), top, row.stroke, row.boxHeight);
        for (const auto& rule : row.rules) {
          cairo_rectangle(cr, rule.left, top, rule.right - rule.left, row.stroke);
          cairo_rectangle(cr, rule.left, top + row.boxHeight - row.stroke, rule.right - rule.left, row.stroke);
        }
        cairo_fill(cr);
      }
      cairo_surface_flush(surface);
      benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
      cairo_destroy(cr);
      cairo_surface_destroy(surface);
    }
    return FcfElapsed(start);
  }

 private:
  std::unique_ptr<ks::gdi::FontFace> face_;
  FT_Library library_ = nullptr;
  FT_Face ft_ = nullptr;
  cairo_font_face_t* cairoFace_ = nullptr;
};

void BM_InitializeFcf(benchmark::State& state) {
  ks::ComInit com;
  ks::bench::WarmHeap warm;
  const int n = int(state.range(0));
  FcfCairoPeer peer;
  if (!peer.Ready()) {
    state.SkipWithError("the face drawing the framed family is missing");
    return;
  }
  // Once untimed: the faces load and the heap's pages are touched, for
  // both sides.
  auto frames = MakeFcfs(n);
  LayOutAndDrawFcfs(frames);
  const std::vector<FcfPeerFrame> prepared = peer.Prepare(frames);
  peer.Draw(prepared);
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    frames = MakeFcfs(n);
    const double seconds = LayOutAndDrawFcfs(frames);
    ours += seconds;
    theirs += peer.Draw(prepared);
    state.SetIterationTime(seconds);
  }
  state.counters["cairo_ratio"] = ours / theirs;
}

}  // namespace

BENCHMARK(BM_InitializeFcf)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(3));
