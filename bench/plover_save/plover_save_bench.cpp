// Saving the 2D document as a .3D package against writing the same
// elements with libxml2's tree API and packing the same files, same run.
//
//   BM_SaveDocument/10000  SaveDocument of a page holding 20 PNG drawings
//                          and 10^4 three-point lines.
//     direct_ratio         its time over the direct writer's (goal: at most 2)
//   BM_DirectSave/10000    the direct writer alone: the page's elements
//                          (drawings with their layer, lines with their pen,
//                          brush and points) by xmlNewChild, the drawings'
//                          files copied, the catalogue and properties, and
//                          Package3D packing the folder.
//   BM_LoadDocument/10000  that package opened by LoadDocument in a second
//                          control.
//     direct_ratio         its time over the package unzipped, its XML
//                          files parsed by libxml2 and its PNG files decoded
//                          by libpng (goal: at most 3)
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <png.h>
#include <time.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/host_window.h"
#include "platform/com/apartment.h"
#include "platform/com/control_site.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image_encoders.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/src/plover.h"
#include "viewer3d/package/package_3d.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1024, kHeight = 768, kDrawings = 20;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

const char kLine[] =
    "<ks:MARKUP xmlns:ks='http://www.orvane.com/kestrane' TYPE='LineMarkup' LTYPE='poly' CLOSEPOLYLINE='false' "
    "BACKGROUND='false'><ks:PEN COLOR='#0000ff' TRANSPARENCY='0' WIDTH='0.5' DASH='0'/>"
    "<ks:POINTS><ks:PT>%d 10</ks:PT><ks:PT>%d 40</ks:PT><ks:PT>%d 80</ks:PT></ks:POINTS></ks:MARKUP>";

struct Scene {
  ks::ComInit com;
  ks::bench::BenchFolder folder;
  HWND host = nullptr;
  ks::ComPtr<plover::CPlover> control;
  ks::ComPtr<ks::ControlSite> site;
  std::string png;

  // The control that opens the saved package.
  HWND readerHost = nullptr;
  ks::ComPtr<plover::CPlover> reader;
  ks::ComPtr<ks::ControlSite> readerSite;

  explicit Scene(int lines) {
    readerHost = ks::bench::NewHostWindow(kWidth, kHeight);
    reader = ks::MakeComObject<plover::CPlover>();
    readerSite = ks::MakeComObject<ks::ControlSite>(readerHost, RECT{0, 0, kWidth, kHeight});
    readerSite->Attach(static_cast<IPlover*>(reader.Get()));
    reader->FreezeRefresh(VARIANT_TRUE);
    host = ks::bench::NewHostWindow(kWidth, kHeight);
    control = ks::MakeComObject<plover::CPlover>();
    site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, kWidth, kHeight});
    site->Attach(static_cast<IPlover*>(control.Get()));
    control->FreezeRefresh(VARIANT_TRUE);
    png = folder.File("photo.png");
    Gdiplus::Bitmap picture(256, 192);
    for (int y = 0; y < 192; ++y)
      for (int x = 0; x < 256; ++x) picture.SetPixel(x, y, Gdiplus::Color(0xFF000000u | (x << 16) | (y << 8)));
    picture.Save(ks::ToUtf16(png).c_str(), &Gdiplus::kPngEncoderClsid);
    ks::ComPtr<IPlvDocPage> page;
    control->CreatePage(page.Put());
    ks::ComPtr<IPlvDocPages> pages;
    control->get_Pages(pages.Put());
    pages->Add(plover::PlvDispatchVariant(page.Get()));
    ks::ComPtr<IPlvDrawings> drawings;
    page->get_Drawings(drawings.Put());
    for (int i = 0; i < kDrawings; ++i) {
      ks::ComPtr<IKS_PaperSpace> drawing;
      control->CreateImage(ks::Bstr(ks::ToUtf16(png).c_str()), drawing.Put());
      if (drawing) drawings->Add(plover::PlvDispatchVariant(drawing.Get()));
    }
    ks::ComPtr<IPlvMarkups> markups;
    page->get_Markups(markups.Put());
    char text[sizeof kLine + 64];
    for (int i = 0; i < lines; ++i) {
      std::snprintf(text, sizeof text, kLine, i % 250, i % 250 + 5, i % 250 + 10);
      ks::ComPtr<IDispatch> line;
      control->CreateMarkupXMLText(ks::Bstr(ks::ToUtf16(text).c_str()), line.Put());
      if (line) markups->Add(plover::PlvDispatchVariant(line.Get()));
    }
    control->DisplayPageNumber(1);
  }
  ~Scene() {
    readerSite->Detach();
    readerSite = nullptr;
    reader = nullptr;
    DestroyWindow(readerHost);
    site->Detach();
    site = nullptr;
    control = nullptr;
    DestroyWindow(host);
  }
  // The saved package opened; the markups it holds, -1 when it failed.
  long Load() {
    VARIANT_BOOL read = VARIANT_FALSE;
    reader->LoadDocument(ks::Bstr(ks::ToUtf16(folder.File("plan.3D")).c_str()), VARIANT_FALSE, &read);
    if (read != VARIANT_TRUE) return -1;
    IPlvDocPage* page = reader->GetCurrentPage();
    ks::ComPtr<IPlvMarkups> markups;
    LONG count = -1;
    if (page && SUCCEEDED(page->get_Markups(markups.Put())) && markups) markups->get_Count(&count);
    return count;
  }
  // The peer: the same package unzipped, every XML file parsed, every PNG
  // decoded.
  bool UnpackParseDecode() {
    const fs::path work = folder.File("peer");
    fs::remove_all(work);
    fs::create_directories(work);
    {
      Package3D pack(ks::ToUtf16(folder.File("plan.3D")).c_str(), Package3D::kRead);
      if (!pack.IsOpen() || !pack.ExtractAll(ks::ToUtf16(work.string() + "/").c_str())) return false;
    }
    std::vector<uint8_t> pixels;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(work)) {
      const std::string path = e.path().string();
      if (e.path().extension() == ".xml") {
        xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
        if (!doc) return false;
        xmlFreeDoc(doc);
      } else if (e.path().extension() == ".png") {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
        image.format = PNG_FORMAT_BGRA;
        pixels.resize(PNG_IMAGE_SIZE(image));
        const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
        png_image_free(&image);
        if (!read) return false;
      }
    }
    return true;
  }
  bool Save() {
    VARIANT_BOOL done = VARIANT_FALSE;
    control->SaveDocument(ks::Bstr(ks::ToUtf16(folder.File("plan.3D")).c_str()), &done);
    return done == VARIANT_TRUE;
  }
  bool Direct(int lines) {
    const fs::path work = folder.File("direct");
    fs::remove_all(work);
    fs::create_directories(work);
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "ks:PLVDOC");
    xmlNewProp(root, BAD_CAST "xmlns:ks", BAD_CAST "http://www.orvane.com/kestrane");
    xmlDocSetRootElement(doc, root);
    xmlNewChild(xmlNewChild(root, nullptr, BAD_CAST "ks:PAGE_FORMAT", nullptr), nullptr, BAD_CAST "ks:DPI",
                BAD_CAST "600");
    xmlNodePtr page = xmlNewChild(root, nullptr, BAD_CAST "ks:PAGE", nullptr);
    xmlNewProp(page, BAD_CAST "COLOR", BAD_CAST "#fafafa");
    char text[64];
    for (int i = 0; i < kDrawings; ++i) {
      const std::string name = "photo" + std::to_string(i) + ".png";
      fs::copy_file(png, work / name);
      xmlNodePtr drawing = xmlNewChild(page, nullptr, BAD_CAST "ks:DRAWING", nullptr);
      xmlNewProp(drawing, BAD_CAST "TYPE", BAD_CAST "MULTILAYER");
      xmlNewProp(drawing, BAD_CAST "X", BAD_CAST "0.00000000");
      xmlNewProp(drawing, BAD_CAST "W", BAD_CAST "67.73333333");
      xmlNodePtr layer = xmlNewChild(drawing, nullptr, BAD_CAST "ks:LAYER", BAD_CAST name.c_str());
      xmlNewProp(layer, BAD_CAST "TYPE", BAD_CAST "RASTER");
    }
    for (int i = 0; i < lines; ++i) {
      xmlNodePtr markup = xmlNewChild(page, nullptr, BAD_CAST "ks:MARKUP", nullptr);
      xmlNewProp(markup, BAD_CAST "TYPE", BAD_CAST "LineMarkup");
      xmlNewProp(markup, BAD_CAST "LTYPE", BAD_CAST "poly");
      xmlNodePtr pen = xmlNewChild(markup, nullptr, BAD_CAST "ks:PEN", nullptr);
      xmlNewProp(pen, BAD_CAST "COLOR", BAD_CAST "#0000ff");
      xmlNewProp(pen, BAD_CAST "WIDTH", BAD_CAST "0.50000000");
      xmlNodePtr brush = xmlNewChild(markup, nullptr, BAD_CAST "ks:BRUSH", nullptr);
      xmlNewProp(brush, BAD_CAST "COLOR", BAD_CAST "#ff2220");
      xmlNodePtr points = xmlNewChild(markup, nullptr, BAD_CAST "ks:POINTS", nullptr);
      for (int k = 0; k < 3; ++k) {
        std::snprintf(text, sizeof text, "%4.8f %4.8f", double(i % 250 + 5 * k), double(10 + 35 * k));
        xmlNewChild(points, nullptr, BAD_CAST "ks:PT", BAD_CAST text);
      }
    }
    const bool written = xmlSaveFormatFileEnc((work / "plv_plan.xml").c_str(), doc, "UTF-8", 1) > 0;
    xmlFreeDoc(doc);
    for (const char* small : {"ks_catalog.xml", "properties.xml"}) {
      xmlDocPtr d = xmlNewDoc(BAD_CAST "1.0");
      xmlDocSetRootElement(d, xmlNewNode(nullptr, BAD_CAST "PROPERTIES"));
      xmlSaveFormatFileEnc((work / small).c_str(), d, "UTF-8", 1);
      xmlFreeDoc(d);
    }
    Package3D pack(ks::ToUtf16(folder.File("direct.3D")).c_str(), Package3D::kCreate);
    const bool packed = pack.IsOpen() && pack.AddFolder(ks::ToUtf16(work.string() + "/").c_str());
    pack.Close();
    return written && packed;
  }
};

Scene& SceneOf(int lines) {
  static Scene scene(lines);
  return scene;
}

void BM_SaveDocument(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  Scene& scene = SceneOf(lines);
  double saving = 0, direct = 0;
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    if (!scene.Save()) state.SkipWithError("SaveDocument failed");
    const double t1 = ThreadSeconds();
    if (!scene.Direct(lines)) state.SkipWithError("the direct writer failed");
    direct += ThreadSeconds() - t1;
    saving += t1 - t0;
  }
  state.counters["direct_ratio"] = direct > 0 ? saving / direct : 0;
}
BENCHMARK(BM_SaveDocument)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DirectSave(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  Scene& scene = SceneOf(lines);
  for (auto _ : state) benchmark::DoNotOptimize(scene.Direct(lines));
}
BENCHMARK(BM_DirectSave)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadDocument(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  Scene& scene = SceneOf(lines);
  if (!scene.Save()) {
    state.SkipWithError("SaveDocument failed");
    return;
  }
  double loading = 0, direct = 0;
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    const long markups = scene.Load();
    const double t1 = ThreadSeconds();
    if (markups != lines) {
      state.SkipWithError("the package was not read whole");
      return;
    }
    if (!scene.UnpackParseDecode()) {
      state.SkipWithError("the peer could not read the package");
      return;
    }
    direct += ThreadSeconds() - t1;
    loading += t1 - t0;
  }
  state.counters["direct_ratio"] = direct > 0 ? loading / direct : 0;
}
BENCHMARK(BM_LoadDocument)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
