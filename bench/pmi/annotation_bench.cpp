// What laying out and saving PMI notes costs, each beside its peer in the
// same run:
//   BM_InitializeRendering/N  N one-line notes (10 to 40 characters, drawn at
//                             24 px) laid out and drawn headless through the
//                             annotations collection, against cairo drawing
//                             the same strings with the same FreeType faces
//                             into 512 × 256 surfaces (counter cairo_ratio;
//                             goal at most 3).
//   BM_SaveImages/N           the notes' cells written as PNG files, against
//                             libpng writing the same pixels (png_ratio; goal
//                             at most 1.3).
//   BM_LoadImages/N           the files read back into cells, against libpng
//                             reading them (png_ratio; goal at most 1.5).
#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "bench/common/warm_heap.h"
#include "platform/base/wstr.h"
#include "platform/com/com.h"
#include "platform/gdi/font_face.h"
#include "pmi/src/annotations/ks_annotations.h"
#include "pmi/src/annotations/ks_pmi_text.h"
#include "pmi/src/kinds/ks_note.h"

namespace {

using NoteClock = std::chrono::steady_clock;
double Elapsed(NoteClock::time_point from) {
  return std::chrono::duration<double>(NoteClock::now() - from).count();
}

// Line i: 10 to 40 characters.
std::u16string Line(int i) {
  std::u16string text = u"Hole " + ks::ToUtf16(std::to_string(i)) + u" ";
  while (text.size() < size_t(10 + i % 31)) text += u"thru all ";
  return text.substr(0, size_t(10 + i % 31));
}

ks::ComPtr<pmi::KS_Note> MakeNote(int i) {
  auto text = ks::MakeComObject<pmi::KS_PMIText>();
  int index = 0;
  text->Append(ks::Bstr(Line(i)), ks::Bstr(u"Arial"), 3.527, &index);
  auto note = ks::MakeComObject<pmi::KS_Note>();
  note->put_Text(text.Get());
  note->put_Position({double(i), 0, 0});
  return note;
}

// The strings drawn with cairo into a fresh 512 × 256 surface each, in the
// face the notes draw "Arial" with.
double CairoPeer(int n) {
  LOGFONTW lf{};
  lf.lfHeight = -24;
  std::copy_n(u"Arial", 5, lf.lfFaceName);
  std::string error;
  auto face = ks::gdi::FontFace::Open(lf, &error);
  FT_Library library = nullptr;
  FT_Init_FreeType(&library);
  FT_Face ft = nullptr;
  FT_New_Face(library, face->FilePath().c_str(), 0, &ft);
  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(ft, 0);
  const auto start = NoteClock::now();
  for (int i = 0; i < n; ++i) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 512, 256);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_font_face(cr, cairoFace);
    cairo_set_font_size(cr, 24);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 0, 24);
    cairo_show_text(cr, ks::ToUtf8(Line(i)).c_str());
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  const double seconds = Elapsed(start);
  cairo_font_face_destroy(cairoFace);
  FT_Done_Face(ft);
  FT_Done_FreeType(library);
  return seconds;
}

std::vector<ks::ComPtr<pmi::KS_Note>> LaidOutNotes(int n, double* seconds) {
  std::vector<ks::ComPtr<pmi::KS_Note>> notes;
  auto collection = ks::MakeComObject<pmi::KS_Annotations>();
  for (int i = 0; i < n; ++i) {
    notes.push_back(MakeNote(i));
    collection->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_Note*>(notes.back().Get()))), nullptr);
  }
  const auto start = NoteClock::now();
  collection->InitializeRendering(nullptr, nullptr, {1, 0, 0}, {0, 1, 0}, PMIAlignLeft, PMIAlignTop);
  *seconds = Elapsed(start);
  return notes;
}

void BM_InitializeRendering(benchmark::State& state) {
  ks::ComInit com;
  ks::bench::WarmHeap warm;
  const int n = int(state.range(0));
  // Once untimed: the kept pixels then land on pages the heap has touched,
  // and the faces are loaded, for both sides.
  double cold = 0;
  LaidOutNotes(n, &cold);
  CairoPeer(n);
  double ours = 0, peer = 0;
  for (auto _ : state) {
    double seconds = 0;
    LaidOutNotes(n, &seconds);
    ours += seconds;
    peer += CairoPeer(n);
    state.SetIterationTime(seconds);
  }
  state.counters["cairo_ratio"] = ours / peer;
}

// The pixels of a cell written with libpng as the PNG encoder writes them.
void WritePng(const pmi::KS_AnnotationLabel& cell, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, cell.ImageWidth(), cell.ImageHeight(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(size_t(cell.ImageWidth()) * 4);
  for (int y = 0; y < cell.ImageHeight(); ++y) {
    const uint8_t* p = cell.Pixels().data() + size_t(y) * row.size();
    for (size_t x = 0; x < row.size(); x += 4) row[x] = p[x], row[x + 1] = p[x + 1], row[x + 2] = p[x + 2], row[x + 3] = 255;
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

void ReadPng(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_read_info(png, info);
  std::vector<uint8_t> row(png_get_rowbytes(png, info));
  for (png_uint_32 y = 0; y < png_get_image_height(png, info); ++y) png_read_row(png, row.data(), nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
}

std::string Name(pmi::KS_Note& note) {
  LONG id = 0;
  note.get_ID(&id);
  return "NOTE_" + std::to_string(id) + ".png";
}

void BM_SaveImages(benchmark::State& state) {
  ks::ComInit com;
  ks::bench::WarmHeap warm;
  double unused = 0;
  auto notes = LaidOutNotes(int(state.range(0)), &unused);
  double ours = 0, peer = 0;
  for (auto _ : state) {
    ks::bench::BenchFolder dir, peerDir;
    const ks::Bstr folder(ks::ToUtf16(dir.File("")));
    auto start = NoteClock::now();
    for (auto& note : notes) note->SaveBinaries(folder);
    const double seconds = Elapsed(start);
    start = NoteClock::now();
    for (auto& note : notes) WritePng(*note->FirstCell(), peerDir.File(Name(*note)));
    peer += Elapsed(start);
    ours += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["png_ratio"] = ours / peer;
}

void BM_LoadImages(benchmark::State& state) {
  ks::ComInit com;
  ks::bench::WarmHeap warm;
  double unused = 0;
  auto notes = LaidOutNotes(int(state.range(0)), &unused);
  ks::bench::BenchFolder dir;
  for (auto& note : notes) note->SaveBinaries(ks::Bstr(ks::ToUtf16(dir.File(""))));
  double ours = 0, peer = 0;
  for (auto _ : state) {
    std::vector<pmi::KS_AnnotationLabel> cells(notes.size());
    auto start = NoteClock::now();
    for (size_t i = 0; i < notes.size(); ++i) cells[i].LoadFromFile(ks::ToUtf16(dir.File(Name(*notes[i]))));
    const double seconds = Elapsed(start);
    start = NoteClock::now();
    for (auto& note : notes) ReadPng(dir.File(Name(*note)));
    peer += Elapsed(start);
    ours += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["png_ratio"] = ours / peer;
}

}  // namespace

BENCHMARK(BM_InitializeRendering)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SaveImages)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(2));
BENCHMARK(BM_LoadImages)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(3));
