// The component framework next to what it is built over, each pair on the
// same input in the same run:
// - BM_ParseParameters/100: KS3_Task::ParseParameters of a 2,603-character
//   string of 100 items, one of them quoted with commas in it, against a
//   plain split of the same text at commas into a vector of strings
//   (split_ratio, goal at most 3);
// - BM_PerformSync: IKS_ComponentPrivate::Perform of "AddNote" on the
//   sample component against its DoPerform called with a ready task
//   (direct_ratio, goal at most 4);
// - BM_DispatchByName: Dispatch("NoteCount") against IDispatch::Invoke
//   with the dispid looked up once (cached_ratio, goal at most 2.5);
// - BM_DrawStatusStrip/1280: the status strip of a 1280-pixel window
//   against cairo drawing the same fill, outline, two lines and text
//   straight on an image surface (cairo_ratio, goal at most 1.5).
// Each ratio is the framework's time over its peer's.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <chrono>
#include <string>
#include <vector>

#include "examples/sample-component/notes.h"
#include "components/host/component_host.h"
#include "framework/src/ks3_task.h"
#include "platform/com/apartment.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdiplus/graphics.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// 100 items making 2,603 characters, 26 a piece with their commas; the
// tenth is quoted and holds two commas.
std::u16string HundredItems() {
  std::u16string text;
  for (int i = 0; i < 100; ++i) {
    const bool quoted = i == 9;
    std::u16string item = quoted ? u"quoted, with, commas" : u"item" + ks::ToUtf16(std::to_string(i));
    const size_t room = static_cast<size_t>(i + 1) * 26 - text.size() - (i ? 1 : 0) - (quoted ? 2 : 0);
    if (item.size() < room) item.append(room - item.size(), u'x');
    if (i) text += u',';
    text += quoted ? u"\"" + item + u"\"" : item;
  }
  text.resize(2603, u'y');
  return text;
}

void BM_ParseParameters(benchmark::State& state) {
  const std::u16string text = HundredItems();
  double parseTime = 0, splitTime = 0;
  size_t items = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    {
      KS3_Task task;
      task.ParseParameters(text.c_str());
      items = task.GetParameterCount();
      benchmark::DoNotOptimize(items);
    }
    parseTime += Seconds(start);
    start = Clock::now();
    {
      std::vector<std::u16string> split;
      for (size_t from = 0;;) {
        const size_t comma = text.find(u',', from);
        split.emplace_back(text.substr(from, comma == std::u16string::npos ? comma : comma - from));
        if (comma == std::u16string::npos) break;
        from = comma + 1;
      }
      benchmark::DoNotOptimize(split.data());
    }
    splitTime += Seconds(start);
  }
  if (items != 100) state.SkipWithError(("the string gave " + std::to_string(items) + " items, not its 100").c_str());
  state.counters["split_ratio"] = parseTime / splitTime;
}
BENCHMARK(BM_ParseParameters)->Arg(100);

// The sample component made in this process and started in a host.
struct HostedNotes {
  HostedNotes() : notes(ks::MakeComObject<sample_component::Notes>()), host(1280, 720) {
    host.Adopt(notes.Get());
    host.Start();
  }
  ks::ComInit com;
  ks::ComPtr<sample_component::Notes> notes;
  component_host::ComponentHost host;
};

void BM_PerformSync(benchmark::State& state) {
  HostedNotes hosted;
  const ks::Bstr verb(u"AddNote"), parameters(u"a note");
  KS3_Task ready;
  ready.SetVerb(verb);
  ready.ParseParameters(parameters);
  IKS_ComponentPrivate* contract = hosted.notes.Get();
  double performTime = 0, directTime = 0;
  for (auto _ : state) {
    VARIANT_BOOL done = VARIANT_FALSE;
    auto start = Clock::now();
    contract->Perform(verb, parameters, VARIANT_FALSE, &done);
    performTime += Seconds(start);
    bool retry = false;
    start = Clock::now();
    const bool direct = hosted.notes->DoPerform(ready, &retry);
    directTime += Seconds(start);
    if (done != VARIANT_TRUE || !direct) {
      state.SkipWithError("AddNote failed");
      break;
    }
  }
  state.counters["direct_ratio"] = performTime / directTime;
}
BENCHMARK(BM_PerformSync);

void BM_DispatchByName(benchmark::State& state) {
  HostedNotes hosted;
  IKS_ComponentPrivate* contract = hosted.notes.Get();
  ks::ComPtr<IDispatch> dispatch;
  contract->QueryInterface(IID_IDispatch, dispatch.PutVoid());
  const ks::Bstr name(u"NoteCount");
  LPOLESTR names[] = {name.Get()};
  DISPID id = DISPID_UNKNOWN;
  dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  const ks::Variant missing = ks::Variant::Missing();
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  double byNameTime = 0, cachedTime = 0;
  for (auto _ : state) {
    ks::Variant count, again;
    auto start = Clock::now();
    const HRESULT byName = contract->Dispatch(name, &count, missing, missing, missing);
    byNameTime += Seconds(start);
    start = Clock::now();
    const HRESULT cached =
        dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, &again, nullptr, nullptr);
    cachedTime += Seconds(start);
    if (byName != S_FALSE || cached != S_OK) {
      state.SkipWithError("NoteCount was not called");
      break;
    }
  }
  state.counters["cached_ratio"] = byNameTime / cachedTime;
}
BENCHMARK(BM_DispatchByName);

constexpr const char16_t* kStripMessage = u"Ready: C:\\Documents\\Projects\\bracket assembly.3D (3 documents)";

// The strip as DrawStatusStrip draws it, by cairo alone: the band, the
// outline, the two light lines and the text.
void CairoStrip(cairo_surface_t* surface, double width, double height, const std::string& text) {
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0xD2 / 255.0, 0xD2 / 255.0, 0xD2 / 255.0);
  cairo_rectangle(cr, 0, height - 30, width, 30);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgb(cr, 0xBE / 255.0, 0xBE / 255.0, 0xBE / 255.0);
  cairo_rectangle(cr, 5.5, height - 24.5, width - 10, 20);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0xDC / 255.0, 0xDC / 255.0, 0xDC / 255.0);
  cairo_move_to(cr, 6.5, height - 23.5);
  cairo_line_to(cr, width - 3.5, height - 23.5);
  cairo_move_to(cr, 6.5, height - 23.5);
  cairo_line_to(cr, 6.5, height - 3.5);
  cairo_stroke(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
  cairo_set_source_rgb(cr, 0, 0, 10 / 255.0);
  cairo_move_to(cr, 5, height - 11);
  cairo_show_text(cr, text.c_str());
  cairo_destroy(cr);
}

void BM_DrawStatusStrip(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = 30;
  ks::ComInit com;
  ks::ComPtr<sample_component::Notes> notes = ks::MakeComObject<sample_component::Notes>();
  component_host::ComponentHost host(width, height);
  host.Adopt(notes.Get());
  host.Start();
  notes->SetClientMessage(kStripMessage);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  HGDIOBJ old = SelectObject(dc, bitmap);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  const std::string text = ks::ToUtf8(kStripMessage);
  double stripTime = 0, cairoTime = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    {
      Gdiplus::Graphics graphics(dc);
      notes->DrawStatusStrip(&graphics);
    }
    stripTime += Seconds(start);
    start = Clock::now();
    CairoStrip(surface, width, height, text);
    cairo_surface_flush(surface);
    cairoTime += Seconds(start);
  }
  cairo_surface_destroy(surface);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  state.counters["cairo_ratio"] = stripTime / cairoTime;
}
BENCHMARK(BM_DrawStatusStrip)->Arg(1280);

}  // namespace

BENCHMARK_MAIN();
