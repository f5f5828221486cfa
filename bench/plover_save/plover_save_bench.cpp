// Saving the 2D document as a .3D package against writing the same
// elements with libxml2's tree API and packing the same files, same run.
//
//   BM_SaveDocument/10000  SaveDocument of a page holding 20 PNG drawings
//                          and 10^4 three-point lines.
//     direct_ratio         its time over the direct writer's (goal: at most 2)
//   BM_DirectSave/10000    the direct writer alone: the elements, attributes
//                          and texts SaveDocument's files hold (page format,
//                          drawings with their layer, lines with their
//                          stamps, pen, brush and points, the start view) by
//                          xmlNewChild and xmlNewProp, the drawings' pictures
//                          encoded as JPEG by libjpeg, the catalogue and
//                          properties, and Package3D packing the folder.
//   BM_LoadDocument/10000  that package opened by LoadDocument in a second
//                          control.
//     direct_ratio         its time over the package unzipped, its XML
//                          files parsed by libxml2 and its PNG files decoded
//                          by libpng (goal: at most 3)
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <png.h>
#include <stdio.h>  // before jpeglib.h, which takes it as read
#include <jpeglib.h>
#include <time.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "bench/common/host_window.h"
#include "platform/com/apartment.h"
#include "platform/com/control_site.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image_encoders.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer3d/package/package_3d.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1024, kHeight = 768, kDrawings = 20, kPictureWidth = 256, kPictureHeight = 192;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The lines' points: x from the line's number, y from this.
constexpr int kPointY[] = {10, 40, 80};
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
  std::vector<uint8_t> rgb;  // the picture's pixels, for the direct writer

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
    Gdiplus::Bitmap picture(kPictureWidth, kPictureHeight);
    for (int y = 0; y < kPictureHeight; ++y)
      for (int x = 0; x < kPictureWidth; ++x) {
        picture.SetPixel(x, y, Gdiplus::Color(0xFF000000u | (x << 16) | (y << 8)));
        rgb.insert(rgb.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0});
      }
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
  // A document starting with the two comments every saved XML file opens with.
  static xmlDocPtr NewDocWithPrologue() {
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    for (const char* text : {"Automatically Generated XML", "Kestrane - Copyright (c) Orvane. All rights reserved."})
      xmlAddChild(reinterpret_cast<xmlNodePtr>(doc), xmlNewDocComment(doc, BAD_CAST text));
    return doc;
  }
  // The picture of the drawings as a JPEG file of quality 90.
  bool WriteJpeg(const fs::path& path) const {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = kPictureWidth;
    info.image_height = kPictureHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
      JSAMPROW row = const_cast<JSAMPLE*>(rgb.data()) + size_t(info.next_scanline) * kPictureWidth * 3;
      jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
  }
  // The direct writer: what SaveDocument's package holds, written with
  // libxml2's tree API (the same elements, attributes and texts, libxml2's
  // own indenting) and libjpeg (the drawings' pictures as JPEG, quality 90).
  bool Direct(int lines) {
    const fs::path work = folder.File("direct");
    fs::remove_all(work);
    fs::create_directories(work);
    for (int i = 0; i < kDrawings; ++i)
      if (!WriteJpeg(work / ("photo" + std::to_string(i) + ".jpg"))) return false;
    auto prop = [](xmlNodePtr node, const char* name, const char* value) {
      xmlNewProp(node, BAD_CAST name, BAD_CAST value);
    };
    auto child = [](xmlNodePtr parent, const char* name, const char* text = nullptr) {
      return xmlNewChild(parent, nullptr, BAD_CAST name, BAD_CAST text);
    };
    // One time stamp for the whole file, as the markups made in one run share theirs.
    char stamp[64];
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    strftime(stamp, sizeof stamp, "%a %m %d %H:%M:%S %Y", &local);
    xmlDocPtr doc = NewDocWithPrologue();
    xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "ks:PLVDOC");
    prop(root, "xmlns:ks", "http://www.orvane.com/kestrane");
    xmlAddChild(reinterpret_cast<xmlNodePtr>(doc), root);
    xmlNodePtr format = child(root, "ks:PAGE_FORMAT");
    xmlNodePtr units = child(format, "ks:UNITS");
    prop(units, "DATA", "millimeters");
    prop(units, "API", "Inches");
    child(format, "ks:WIDTH", "279.400");
    child(format, "ks:HEIGHT", "215.900");
    child(format, "ks:DPI", "600");
    child(format, "ks:GRID", "6.350 6.350");
    xmlNodePtr margins = child(format, "ks:MARGINS");
    for (const char* side : {"LEFT", "RIGHT", "TOP", "BOTTOM"}) prop(margins, side, "12.69999981");
    xmlNodePtr page = child(root, "ks:PAGE");
    prop(page, "COLOR", "#ffffff");
    char text[64];
    for (int i = 0; i < kDrawings; ++i) {
      xmlNodePtr drawing = child(page, "ks:DRAWING");
      for (const auto& [name, value] :
           {std::pair{"TYPE", "MULTILAYER"}, {"LOCK_AR", "true"}, {"ID", "photo"}, {"X", "0.00000000"},
            {"Y", "0.00000000"}, {"W", "0.00000000"}, {"H", "0.00000000"}, {"ANGLE", "-0.00000000"},
            {"HIDDEN", "false"}, {"LOCK", "false"}, {"CAL", "1.00000000"}, {"DONEIMPORTPOSITIONING", "false"}})
        prop(drawing, name, value);
      xmlNodePtr layer = child(drawing, "ks:LAYER", ("photo" + std::to_string(i) + ".jpg").c_str());
      for (const auto& [name, value] :
           {std::pair{"ID", "layer0"}, {"VISIBLE", "true"}, {"TYPE", "RASTER"}, {"W", "1.00000000"},
            {"H", "1.00000000"}, {"X", "0.00000000"}, {"Y", "0.00000000"}})
        prop(layer, name, value);
    }
    for (int i = 0; i < lines; ++i) {
      xmlNodePtr markup = child(page, "ks:MARKUP");
      for (const auto& [name, value] :
           {std::pair{"ID", ""}, {"TYPE", "LineMarkup"}, {"VISIBLE", "True"}, {"ANGLE", "0.00000000"},
            {"EDITABLE", "True"}, {"LTYPE", "poly"}, {"CLOSEPOLYLINE", "false"}, {"BACKGROUND", "false"}})
        prop(markup, name, value);
      for (const char* name : {"ks:MODIFIED", "ks:CREATE"}) {
        xmlNodePtr at = child(markup, name);
        prop(at, "TIME", stamp);
        prop(at, "BY", "root");
      }
      xmlNodePtr pen = child(markup, "ks:PEN");
      prop(pen, "COLOR", "#0000ff");
      prop(pen, "TRANSPARENCY", "0.00000000");
      prop(pen, "WIDTH", "0.50000000");
      prop(pen, "DASH", "0");
      xmlNodePtr brush = child(markup, "ks:BRUSH");
      prop(brush, "COLOR", "#ff2220");
      prop(brush, "TRANSPARENCY", "0.37254903");
      xmlNodePtr points = child(markup, "ks:POINTS");
      for (int k = 0; k < 3; ++k) {
        std::snprintf(text, sizeof text, "%4.8f %4.8f", double(i % 250 + 5 * k), double(kPointY[k]));
        child(points, "ks:PT", text);
      }
    }
    xmlNodePtr state = child(page, "ks:PLVSTATE");
    prop(state, "ID", "Plover Start View");
    prop(state, "WIDTH", "447.04000854");
    prop(state, "HEIGHT", "335.27999878");
    prop(state, "START", "true");
    xmlNodePtr camera = child(state, "ks:CAMERA");
    child(camera, "ks:DPM", "2.29062271");
    child(camera, "ks:ANGLE", "0.00000000");
    child(camera, "ks:POS", "139.69999695 107.94999695");
    child(state, "ks:CREATOR", "root");
    child(state, "ks:LASTCHANGER", "root");
    child(state, "ks:LASTCHANGETIME", stamp);
    child(state, "ks:CREATIONTIME", stamp);
    const bool written = xmlSaveFormatFileEnc((work / "plv_plan.xml").c_str(), doc, "UTF-8", 1) > 0;
    xmlFreeDoc(doc);
    xmlDocPtr catalog = NewDocWithPrologue();
    xmlNodePtr top = xmlNewNode(nullptr, BAD_CAST "ks:CATALOG");
    prop(top, "xmlns:ks", "http://www.orvane.com/kestrane");
    xmlAddChild(reinterpret_cast<xmlNodePtr>(catalog), top);
    xmlNodePtr entry = child(top, "ks:DOCUMENT", "plv_plan.xml");
    prop(entry, "TYPE", "Plover");
    prop(entry, "ID", "plan");
    xmlSaveFormatFileEnc((work / "ks_catalog.xml").c_str(), catalog, "UTF-8", 1);
    xmlFreeDoc(catalog);
    xmlDocPtr properties = NewDocWithPrologue();
    xmlNodePtr list = xmlNewNode(nullptr, BAD_CAST "PROPERTIES");
    xmlAddChild(reinterpret_cast<xmlNodePtr>(properties), list);
    for (const auto& [name, value] :
         {std::pair{"VERSION3D", "1003"}, {"VERSIONTDG", "1102"}, {"VERSIONPMI", "938"}, {"CLIENTID", "Plover"}})
      child(list, name, value);
    xmlSaveFormatFileEnc((work / "properties.xml").c_str(), properties, "UTF-8", 1);
    xmlFreeDoc(properties);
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
  // One untimed round of both first: the first writer to build a document
  // of this size grows the heap (page faults), and the one after it reuses
  // that memory, so a cold first round would measure their order.
  if (!scene.Save() || !scene.Direct(lines)) state.SkipWithError("the untimed round failed");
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
BENCHMARK(BM_SaveDocument)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(3));

void BM_DirectSave(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  Scene& scene = SceneOf(lines);
  for (auto _ : state) benchmark::DoNotOptimize(scene.Direct(lines));
}
BENCHMARK(BM_DirectSave)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(3));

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
BENCHMARK(BM_LoadDocument)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(3));

}  // namespace
