// plover-run: the 2D drawing control in a headless host.
//
//   plover-run [--size WxH] [--page N] [--markups FILE.xml] [--list] [--input FILE]
//              [--image OUT.png|.bmp|.jpg] [--dpi N] [--page-image OUT.bmp|.jpg]
//              [--emf OUT.emf] [--save OUT.3D] [--xml OUT.xml] IN
//
// Creates "Orvane.Plover" through the registry in a host window of the size
// (1024x768 unless given), waits for ControlInitialized, loads IN (a .3D
// package, a 2D document XML, a PNG, JPEG, BMP or EMF) with LoadDocument,
// shows page N (1 unless given) and prints "pages P, drawings D, markups M"
// (all pages). --markups reads each ks:MARKUP child of the file's root
// through CreateMarkupXML onto the shown page (counted); --list prints a
// line per object of that page, "drawing ID NAME" and "markup ID TYPE TEXT"
// (the kind's late-bound `text`, "-" when it has none). --input plays a
// file of input events on the control's window (input_script.h), printing
// "event NAME ARGS" for each event the control fires meanwhile.
//
// Outputs, each announced by "wrote FILE": --image the view at the size
// (RasterSnapshot at --dpi, default 96; PNG and JPEG re-encoded, JPEG at
// quality 90), --page-image the page's printable area (SaveAsBMP or
// SaveAsJPG at --dpi), --emf SaveAsEMF, --save SaveDocument, --xml
// SaveXMLas with SaveBinaries into the XML's folder. Nothing is written
// before the load succeeds, each file appears whole or not at all (also
// when SIGINT, SIGTERM or SIGHUP ends the run, which says so), and IN is
// only read (an output naming IN is refused). A name that is not valid
// UTF-8 is refused (the suite would read or write another). Exit status: 0
// done, 1 not loaded, 2 bad usage (or a bad input line), 3 no such page, 4
// an output failed or nothing was printed. The print options (--print OUT.pdf and its
// companions) are print_options.h's; the page is printed after the other
// outputs.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/wintime.h"
#include "platform/com/bstr.h"
#include "platform/com/com.h"
#include "platform/com/comobject.h"
#include "platform/com/control_site.h"
#include "platform/com/errorinfo.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image_encoders.h"
#include "platform/gdiplus/startup.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/xml/dom.h"
#include "viewer2d/iplover.h"
#include "viewer2d/iplv_doc_page.h"
#include "viewer2d/iplv_drawing.h"
#include "viewer2d/iplv_markup.h"
#include "examples/common/arguments.h"
#include "examples/plover-run/input_script.h"
#include "examples/plover-run/print_options.h"
#include "examples/plover-run/staged_outputs.h"

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kReadyWithinMs = 10000;
constexpr ULONG kJpegQuality = 90;

struct Options {
  int width = 1024, height = 768;
  LONG page = 1;
  int dpi = 96;
  bool list = false;
  std::string input;
  std::string markups, image, pageImage, emf, save, xml, in;
  plover_run::PrintRequest print;
  bool AnyOutput() const {
    return !image.empty() || !pageImage.empty() || !emf.empty() || !save.empty() || !xml.empty();
  }
};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}
std::string ExtensionOf(const std::string& path) { return Lower(fs::path(path).extension().string()); }
bool OneOf(const std::string& e, std::initializer_list<const char*> list) {
  for (const char* x : list)
    if (e == x) return true;
  return false;
}

bool ParseSize(const char* text, int& width, int& height) {
  unsigned w = 0, h = 0;
  char tail = 0;
  if (std::sscanf(text, "%ux%u%c", &w, &h, &tail) != 2 || w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  width = static_cast<int>(w), height = static_cast<int>(h);
  return true;
}
bool ParsePositive(const char* text, long limit, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return end && *end == 0 && end != text && value >= 1 && value <= limit;
}

// Whether two names are one file (the same inode, or the same path when
// the output does not exist yet).
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  if (fs::exists(a, error) && fs::exists(b, error)) return fs::equivalent(a, b, error);
  return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

// The options; false with the reason for a bad usage.
bool ParseOptions(int argc, char** argv, Options& o, std::string& why) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    const auto value = [&]() -> const char* { return argv[++i]; };
    long n = 0;
    if (arg == "--list") {
      o.list = true;
    } else if (arg == "--size" && hasValue) {
      if (!ParseSize(value(), o.width, o.height)) return why = "bad size", false;
    } else if (arg == "--page" && hasValue) {
      if (!ParsePositive(value(), 1 << 20, n)) return why = "bad page number", false;
      o.page = n;
    } else if (arg == "--dpi" && hasValue) {
      if (!ParsePositive(value(), 4800, n)) return why = "bad resolution", false;
      o.dpi = static_cast<int>(n);
    } else if (arg == "--input" && hasValue) {
      o.input = value();
    } else if (arg == "--markups" && hasValue) {
      o.markups = value();
    } else if (arg == "--image" && hasValue) {
      o.image = value();
      if (!OneOf(ExtensionOf(o.image), {".png", ".bmp", ".jpg", ".jpeg"})) return why = "--image takes .png, .bmp or .jpg", false;
    } else if (arg == "--page-image" && hasValue) {
      o.pageImage = value();
      if (!OneOf(ExtensionOf(o.pageImage), {".bmp", ".jpg", ".jpeg"})) return why = "--page-image takes .bmp or .jpg", false;
    } else if (arg == "--emf" && hasValue) {
      o.emf = value();
      if (ExtensionOf(o.emf) != ".emf") return why = "--emf takes .emf", false;
    } else if (arg == "--save" && hasValue) {
      o.save = value();
      if (ExtensionOf(o.save) != ".3d") return why = "--save takes .3D", false;
    } else if (arg == "--xml" && hasValue) {
      o.xml = value();
      if (ExtensionOf(o.xml) != ".xml") return why = "--xml takes .xml", false;
    } else if (arg.rfind("--", 0) != 0 && o.in.empty()) {
      o.in = arg;
    } else {
      return why = "unexpected " + arg, false;
    }
  }
  if (o.in.empty()) return why = "no input", false;
  for (const std::string* out : {&o.image, &o.pageImage, &o.emf, &o.save, &o.xml, &o.print.pdf})
    if (!out->empty() && SameFile(*out, o.in)) return why = "an output would replace " + o.in, false;
  return true;
}

// The events' names by dispatch id, from 1.
constexpr const char* kEventNames[] = {
    "ControlInitialized", "ControlUnload", "SelectionChange", "PageChange", "Error", "Warning",
    "DocumentLoadComplete", "DocumentSaveComplete", "MarkupCreateComplete", "SelectionModeChanged",
    "MarkupEditingComplete", "MarkupSelectionChange", "DoubleClickOnMarkup", "RClickOnMarkup", "MarkupDeleted",
    "DrawingAdded", "DrawingSelectionChange", "RClickOnDrawing", "DoubleClickOnDrawing", "OnBeforeNavigate",
    "DrawingEditingComplete", "DrawingDeleted", "MouseAction", "RClick", "Pick", "LayerDeleted", "DrawingRenamed",
    "LayerRenamed", "LayerEditingComplete", "ViewChanged", "UpdateDrawing", "UpdateMarkup"};

// "event NAME ARGS": strings as they are, numbers in decimal, objects as "-".
void PrintEvent(DISPID id, const DISPPARAMS* params) {
  const bool named = id >= 1 && id <= static_cast<DISPID>(std::size(kEventNames));
  std::printf("event %s", named ? kEventNames[id - 1] : std::to_string(id).c_str());
  for (UINT i = params ? params->cArgs : 0; i-- > 0;) {  // arguments arrive reversed
    const VARIANT& v = params->rgvarg[i];
    if (v.vt == VT_BSTR) std::printf(" %s", ks::ToUtf8(ks::BstrView(v.bstrVal)).c_str());
    else if (v.vt == VT_I4) std::printf(" %ld", static_cast<long>(v.lVal));
    else if (v.vt == VT_BOOL) std::printf(v.boolVal ? " true" : " false");
    else std::printf(" -");
  }
  std::printf("\n");
}

// Hears ControlInitialized; prints the Error and Warning events, and every
// event while input is played.
class Sink final : public ks::ComObject<Sink, IDispatch> {
 public:
  bool initialized = false;
  bool echo = false;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    if (id == kPloverEventControlInitialized) initialized = true;
    if (echo) {
      PrintEvent(id, params);
      return S_OK;
    }
    if ((id == kPloverEventError || id == kPloverEventWarning) && params && params->cArgs == 2 &&
        params->rgvarg[0].vt == VT_BSTR)
      std::printf("%s 0x%08X %s\n", id == kPloverEventError ? "Error" : "Warning",
                  static_cast<unsigned>(params->rgvarg[1].lVal), ks::ToUtf8(ks::BstrView(params->rgvarg[0].bstrVal)).c_str());
    return S_OK;
  }
  HRESULT QueryOtherInterface(REFIID riid, void** ppv) {
    if (riid != ks::IidOf<_IPloverEvents>()) return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
};

int Say(int status, const std::string& why) {
  std::fprintf(stderr, "plover-run: %s\n", why.c_str());
  return status;
}

template <class I>
ks::ComPtr<I> Query(IUnknown* object) {
  ks::ComPtr<I> out;
  if (object) object->QueryInterface(ks::IidOf<I>(), out.PutVoid());
  return out;
}

VARIANT DispatchVariant(IDispatch* object) {
  VARIANT v;
  v.vt = VT_DISPATCH;
  v.pdispVal = object;
  return v;
}

ks::ComPtr<IPlvDocPage> PageOf(IPlover& control, LONG n) {
  ks::ComPtr<IPlvDocPages> pages;
  ks::ComPtr<IPlvDocPage> page;
  if (SUCCEEDED(control.get_Pages(pages.Put())) && pages) pages->get_Item(n, page.Put());
  return page;
}

LONG PageCount(IPlover& control) {
  ks::ComPtr<IPlvDocPages> pages;
  LONG n = 0;
  if (SUCCEEDED(control.get_Pages(pages.Put())) && pages) pages->get_Count(&n);
  return n;
}

// Each ks:MARKUP child of the file's root onto the page; false when the
// file does not parse.
bool AddMarkups(IPlover& control, IPlvDocPage& page, const std::string& file) {
  ks::ComPtr<IKsXmlDocument> document;
  VARIANT_BOOL parsed = VARIANT_FALSE;
  if (FAILED(KsXmlCreateDocument(document.Put())) ||
      FAILED(document->load(ks::Bstr(ks::ToUtf16(file).c_str()), &parsed)) || parsed != VARIANT_TRUE)
    return false;
  ks::ComPtr<IKsXmlElement> root;
  document->get_documentElement(root.Put());
  ks::ComPtr<IKsXmlNode> child;
  if (ks::ComPtr<IKsXmlNode> node = root.As<IKsXmlNode>()) node->get_firstChild(child.Put());
  ks::ComPtr<IPlvMarkups> markups;
  page.get_Markups(markups.Put());
  while (child && markups) {
    ks::Bstr name;
    child->get_nodeName(name.Out());
    if (ks::BstrView(name.Get()) == u"ks:MARKUP") {
      ks::ComPtr<IDispatch> markup;
      control.CreateMarkupXML(child.Get(), markup.Put());
      if (markup) markups->Add(DispatchVariant(markup.Get()));
    }
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(next.Put());
    child = next;
  }
  return true;
}

// The late-bound `text` of a markup's kind, "-" when it has none.
std::string MarkupText(IPlvMarkup& markup) {
  ks::ComPtr<IDispatch> face = Query<IDispatch>(&markup);
  if (!face) return "-";
  LPOLESTR name = const_cast<LPOLESTR>(u"text");
  DISPID id = 0;
  if (FAILED(face->GetIDsOfNames(IID_NULL, &name, 1, 0, &id))) return "-";
  DISPPARAMS none{};
  VARIANT result;
  VariantInit(&result);
  std::string text;
  if (SUCCEEDED(face->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr)) &&
      result.vt == VT_BSTR)
    text = ks::ToUtf8(ks::BstrView(result.bstrVal));
  VariantClear(&result);
  return text.empty() ? "-" : text;
}

void Count(IPlover& control, LONG& drawings, LONG& markups) {
  drawings = markups = 0;
  for (LONG i = 1; i <= PageCount(control); ++i) {
    ks::ComPtr<IPlvDocPage> page = PageOf(control, i);
    ks::ComPtr<IPlvDrawings> d;
    ks::ComPtr<IPlvMarkups> m;
    LONG n = 0;
    if (page && SUCCEEDED(page->get_Drawings(d.Put())) && d && SUCCEEDED(d->get_Count(&n))) drawings += n;
    n = 0;
    if (page && SUCCEEDED(page->get_Markups(m.Put())) && m && SUCCEEDED(m->get_Count(&n))) markups += n;
  }
}

void List(IPlvDocPage& page) {
  ks::ComPtr<IPlvDrawings> drawings;
  ks::ComPtr<IPlvMarkups> markups;
  LONG n = 0;
  if (SUCCEEDED(page.get_Drawings(drawings.Put())) && drawings) drawings->get_Count(&n);
  for (LONG i = 1; i <= n; ++i) {
    ks::ComPtr<IPlvDrawing> drawing;
    drawings->get_Item(i, drawing.Put());
    ks::ComPtr<IKS_PaperSpace> sheet = Query<IKS_PaperSpace>(drawing.Get());
    if (!sheet) continue;
    LONG id = 0;
    ks::Bstr name;
    sheet->get_ID(&id);
    sheet->get_Name(name.Out());
    std::printf("drawing %ld %s\n", static_cast<long>(id), ks::ToUtf8(ks::BstrView(name.Get())).c_str());
  }
  n = 0;
  if (SUCCEEDED(page.get_Markups(markups.Put())) && markups) markups->get_Count(&n);
  for (LONG i = 1; i <= n; ++i) {
    ks::ComPtr<IPlvMarkup> markup;
    markups->get_Item(i, markup.Put());
    if (!markup) continue;
    LONG id = 0;
    ks::Bstr type;
    markup->GetID(&id);
    markup->GetTypeName(type.Out());
    std::printf("markup %ld %s %s\n", static_cast<long>(id), ks::ToUtf8(ks::BstrView(type.Get())).c_str(),
                MarkupText(*markup).c_str());
  }
}

bool Encode(const std::string& bmp, const std::string& target) {
  std::unique_ptr<Gdiplus::Bitmap> picture(Gdiplus::Bitmap::FromFile(ks::ToUtf16(bmp).c_str()));
  if (!picture) return false;
  const bool jpeg = ExtensionOf(target) != ".png";
  const CLSID& encoder = jpeg ? Gdiplus::kJpegEncoderClsid : Gdiplus::kPngEncoderClsid;
  ULONG quality = kJpegQuality;
  Gdiplus::EncoderParameters params{1, {{Gdiplus::EncoderQuality, 1, Gdiplus::EncoderParameterValueTypeLong, &quality}}};
  return picture->Save(ks::ToUtf16(target).c_str(), &encoder, jpeg ? &params : nullptr) == Gdiplus::Ok;
}

ks::Bstr Name(const std::string& path) { return ks::Bstr(ks::ToUtf16(path).c_str()); }

// Each output is written into its staged place (staged_outputs.h) and
// committed over its target once whole.
bool WriteImage(IPlover& control, const Options& o, const plover_run::StagedOutput& out) {
  VARIANT_BOOL done = VARIANT_FALSE;
  if (ExtensionOf(o.image) == ".bmp") {
    control.RasterSnapshot(Name(out.Path()), o.width, o.height, o.dpi, &done);
    return done == VARIANT_TRUE;
  }
  const std::string bmp = out.Path() + ".snapshot.bmp";
  control.RasterSnapshot(Name(bmp), o.width, o.height, o.dpi, &done);
  const bool ok = done == VARIANT_TRUE && Encode(bmp, out.Path());
  std::error_code error;
  fs::remove(bmp, error);
  return ok;
}

// The binaries into the staged folder, then the document XML, which the
// commit moves last.
bool WriteXml(IPlover& control, const plover_run::StagedOutput& out) {
  ks::ComPtr<IPloverPrivate> inner = Query<IPloverPrivate>(&control);
  if (!inner) return false;
  VARIANT_BOOL done = VARIANT_FALSE;
  inner->SaveBinaries(Name(out.Folder()), &done);
  if (done != VARIANT_TRUE) return false;
  done = VARIANT_FALSE;
  inner->SaveXMLas(Name(out.Path()), &done);
  return done == VARIANT_TRUE;
}

bool WriteOne(IPlover& control, const Options& o, const std::string& target,
              const plover_run::StagedOutput& out) {
  VARIANT_BOOL done = VARIANT_FALSE;
  const std::string extension = ExtensionOf(target);
  if (&target == &o.image) return WriteImage(control, o, out);
  if (&target == &o.xml) return WriteXml(control, out);
  if (&target == &o.pageImage && extension == ".bmp") control.SaveAsBMP(Name(out.Path()), static_cast<float>(o.dpi), &done);
  else if (&target == &o.pageImage) control.SaveAsJPG(Name(out.Path()), static_cast<float>(o.dpi), &done);
  else if (&target == &o.emf) control.SaveAsEMF(Name(out.Path()), &done);
  else if (&target == &o.save) control.SaveDocument(Name(out.Path()), &done);
  return done == VARIANT_TRUE;
}

// The outputs in their order; 0, or 4 at the first that fails.
int WriteOutputs(IPlover& control, const Options& o) {
  for (const std::string* target : {&o.image, &o.pageImage, &o.emf, &o.save, &o.xml}) {
    if (target->empty()) continue;
    plover_run::StagedOutput out(*target);
    if (!out.Ok() || !WriteOne(control, o, *target, out) || !out.Commit())
      return Say(4, *target + " could not be written");
    std::printf("wrote %s\n", target->c_str());
    std::fflush(stdout);
  }
  return 0;
}

// Plays the input file on the shown page; 0, or 2 for a bad script.
int PlayInput(IPlover& control, IPlvDocPage& page, Sink& sink, const Options& o) {
  ks::ComPtr<IPloverPrivate> inner = Query<IPloverPrivate>(&control);
  HWND window = nullptr;
  if (!inner || FAILED(inner->GetWinHandle(&window)) || !window) return Say(1, "the control has no window");
  std::string why;
  sink.echo = true;
  const bool played = plover_run::RunInputScript(control, page, window, o.input, why);
  sink.echo = false;
  std::fflush(stdout);
  return played ? 0 : Say(2, why);
}

// ": " and the control's report of the failed load (its error banner's
// text), or nothing when it left none.
std::string LoadError() {
  ks::ComPtr<IErrorInfo> info;
  ks::Bstr text;
  if (GetErrorInfo(0, info.Put()) != S_OK || !info || FAILED(info->GetDescription(text.Out())) || !text) return "";
  return ": " + ks::ToUtf8(ks::BstrView(text.Get()));
}

int Work(IPlover& control, Sink& sink, const Options& o) {
  VARIANT_BOOL loaded = VARIANT_FALSE;
  control.LoadDocument(ks::Bstr(ks::ToUtf16(o.in).c_str()), VARIANT_FALSE, &loaded);
  if (loaded != VARIANT_TRUE) return Say(1, o.in + " was not loaded" + LoadError());
  const LONG pages = PageCount(control);
  if (o.page > pages) return Say(3, "no page " + std::to_string(o.page) + " (the document has " +
                                        std::to_string(pages) + ")");
  control.DisplayPageNumber(o.page);
  ks::ComPtr<IPlvDocPage> page = PageOf(control, o.page);
  if (!page) return Say(3, "no page " + std::to_string(o.page));
  if (!o.markups.empty() && !AddMarkups(control, *page, o.markups)) return Say(1, o.markups + " was not read");
  LONG drawings = 0, markups = 0;
  Count(control, drawings, markups);
  std::printf("pages %ld, drawings %ld, markups %ld\n", static_cast<long>(pages), static_cast<long>(drawings),
              static_cast<long>(markups));
  if (o.list) List(*page);
  std::fflush(stdout);
  if (!o.input.empty())
    if (int s = PlayInput(control, *page, sink, o)) return s;
  if (int s = WriteOutputs(control, o)) return s;
  if (!o.print.Any()) return 0;
  plover_run::StagedOutput out(o.print.pdf);
  if (!out.Ok()) return Say(4, o.print.pdf + " could not be written");
  return plover_run::Print(control, o.print, out);
}

int Run(const Options& o) {
  ks::ComPtr<IPlover> control;
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(u"Orvane.Plover", &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IPlover>(), control.PutVoid())))
    return Say(1, "the 2D control Orvane.Plover is not registered");
  ks::ComPtr<Sink> sink = ks::MakeComObject<Sink>();
  ks::ComPtr<IConnectionPointContainer> points = control.As<IConnectionPointContainer>();
  ks::ComPtr<IConnectionPoint> point;
  DWORD cookie = 0;
  if (!points || FAILED(points->FindConnectionPoint(ks::IidOf<_IPloverEvents>(), point.Put())) ||
      FAILED(point->Advise(sink->Identity(), &cookie)))
    return Say(1, "the control's events cannot be connected");
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"PloverRunHost";
  RegisterClassExW(&wc);
  HWND host = CreateWindowExW(0, u"PloverRunHost", u"plover-run", WS_POPUP | WS_VISIBLE, 0, 0, o.width, o.height,
                              nullptr, nullptr, nullptr, nullptr);
  ks::ComPtr<ks::ControlSite> site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, o.width, o.height});
  int status = 0;
  if (FAILED(site->Attach(control.Get()))) {
    status = Say(1, "the control cannot be activated");
  } else {
    ks::Clock& clock = ks::CurrentClock();
    const uint64_t deadline = clock.Ticks() + kReadyWithinMs;
    while (!sink->initialized && clock.Ticks() < deadline) {
      MSG msg;
      if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      else Sleep(1);
    }
    status = sink->initialized ? Work(*control, *sink, o) : Say(1, "no ControlInitialized within 10 s");
  }
  point->Unadvise(cookie);
  site->Detach();
  DestroyWindow(host);
  return status;
}

constexpr char kUsage[] =
    "usage: plover-run [--size WxH] [--page N] [--markups FILE.xml] [--list] [--input FILE]\n"
    "                  [--image OUT.png|.bmp|.jpg]\n"
    "                  [--dpi N] [--page-image OUT.bmp|.jpg] [--emf OUT.emf] [--save OUT.3D] [--xml OUT.xml]\n"
    "                  [--print OUT.pdf [--print-type vector|raster] [--print-dpi N] [--print-bw]\n"
    "                   [--print-scale S|fit] [--print-region X0,Y0,X1,Y1] [--print-paper PAPER] [--print-fit F]] IN\n";

}  // namespace

int main(int argc, char** argv) {
  // Interrupted, the run leaves no output half-written (staged_outputs.h).
  plover_run::RemoveStagedOutputsOnSignals();
  if (const char* name = examples::FirstNonUtf8Argument(argc, argv)) {
    std::fprintf(stderr, "plover-run: %s: the name is not valid UTF-8\n", name);
    return 2;
  }
  Options options;
  std::string why;
  if (!plover_run::TakePrintOptions(argc, argv, options.print, why) || !ParseOptions(argc, argv, options, why)) {
    std::fprintf(stderr, "plover-run: %s\n%s", why.c_str(), kUsage);
    return 2;
  }
  if (CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED) != S_OK) return Say(1, "COM could not be initialised");
  const int status = Run(options);
  CoUninitialize();
  return status;
}
