// The Library's benchmarks (goals in brackets):
// - BM_ListInsert/100000: 100,000 rows of four cells into a report list
//   view (real_time at most 400 ms);
// - BM_ListPaint/50: one paint of 50 visible owner-drawn rows of four cells
//   against cairo drawing the same 200 texts on an image of the list's size
//   (cairo_ratio at most 2.5);
// - BM_FileStreamCopyTo/256: CopyTo of a 256 MB file into a VelFileStream
//   target against a plain read/write loop with 64 KiB buffers
//   (plain_ratio at most 1.3);
// - BM_TaskList/1000: 1,000 tasks through a task list with the progress
//   dialog on a headless window against the same DoPerform calls without
//   the list (direct_ratio at most 3). Each verb writes a 16 KiB file, as a
//   library verb moves a document.
// - BM_UpdateCommandStates/1000: the command states with 1,000 selected
//   files (real_time at most 0.5 ms);
// - BM_StatusStrip: DrawStatusStrip with a long text against cairo drawing
//   the same rectangle, lines and text (cairo_ratio at most 2);
// - BM_VerbLCopy: "LCopy" of a 1 MB file through Perform against CopyFileW
//   of the same file (copy_ratio at most 3).
// - BM_FillFileList/10000: a fresh listing of a folder of 10,000 files
//   (enumeration, kinds, dates, rows) against std::filesystem's iterator
//   with each entry's status and write time (fs_ratio at most 6);
// - BM_CachedShow/10000: the same folder shown again within 240 s, over
//   the fresh listing's time (fresh_ratio at most 0.25);
// - BM_SortFiles/10000: the rows sorted by name against std::sort of the
//   same names with wcscoll (coll_ratio at most 3);
// - BM_PaintRows/50: one paint of 50 visible rows with their pictures
//   (real_time at most 3 ms).
// Each ratio is the Library's time over its peer's.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cwchar>
#include <filesystem>
#include <map>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/build_tree_environment.h"
#include "bench/common/brief_run.h"
#include "bench/common/host_window.h"
#include "components/host/component_host.h"
#include "components/library/src/component/ks3_design_repository_component.h"
#include "components/library/src/items/ks3_dr_local_file.h"
#include "components/library/src/items/ks3_dr_local_link_folder.h"
#include "components/library/src/vel_control.h"
#include "components/library/src/ks3_dr_task_list_progress_dlg.h"
#include "components/library/src/ks3_task_list.h"
#include "components/library/src/vel_file_stream.h"
#include "framework/src/ks3_component_class.h"
#include "platform/com/apartment.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/gdiplus/graphics.h"
#include "platform/ui/list_view.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "utility/vel_resource_dll.h"

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock can't be set back, so a difference is never negative; callers pass the start
// they took and get seconds as a double, which keeps fractions of a microsecond in the sums.
double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The function-local static makes one scratch folder at the first call and keeps it until the
// process exits, so a file written by one benchmark can be found again by a later one.
const ks::bench::BenchFolder& Folder() {
  static const ks::bench::BenchFolder folder;
  return folder;
}

// The list, the owner's drawing and the cairo peer all lay out from these two constants: 4 columns
// of 150 give 600 pixels. CellText's table has one prefix per column, so a change of the count
// needs a change there too.
constexpr int kColumns = 4;
constexpr int kColumnWidth = 150;

// `style` is added to the report style: 0 gives a list that draws itself, LVS_OWNERDRAWFIXED one
// that sends WM_DRAWITEM to `parent`. The caller destroys the window.
HWND NewReportList(HWND parent, DWORD style, int width, int height) {
  HWND list = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | LVS_REPORT | style, 0, 0, width, height,
                              parent, nullptr, nullptr, nullptr);
  for (int c = 0; c < kColumns; ++c) {
    std::u16string title = u"Column " + ks::ToUtf16(std::to_string(c));
    LVCOLUMNW column{LVCF_FMT | LVCF_WIDTH | LVCF_TEXT, LVCFMT_LEFT, kColumnWidth, title.data(), 0, 0, 0, 0};
    ListView_InsertColumn(list, c, &column);
  }
  return list;
}

// `column` must be 0 to 3, as it indexes the table unchecked. Row 7 gives "Bracket-7" in column 0
// and "KB 7" in column 3, so texts differ from row to row.
std::u16string CellText(int row, int column) {
  static const char16_t* const kinds[kColumns] = {u"Bracket-", u"3D document ", u"2026-12-28 ", u"KB "};
  return kinds[column] + ks::ToUtf16(std::to_string(row));
}

void FillRows(HWND list, int rows) {
  for (int r = 0; r < rows; ++r) {
    // LVITEMW takes a pointer to writable text, so the string needs a name and must live until the
    // insert below returns.
    std::u16string first = CellText(r, 0);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = INT_MAX;  // at the end: 65535 is a row's index once the list holds more
    item.pszText = first.data();
    item.lParam = r;
    // The index the list returns, not `r`, addresses the other cells, since the item was asked for
    // at INT_MAX and the list decides where it lands.
    const int row = ListView_InsertItem(list, &item);
    for (int c = 1; c < kColumns; ++c) ListView_SetItemText(list, row, c, CellText(r, c).c_str());
  }
}

// Each iteration starts from a new, empty list, so creating and destroying the list window is part
// of the measured time; the host window stays outside it.
void BM_ListInsert(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  HWND host = ks::bench::NewHostWindow(kColumns * kColumnWidth, 600);
  for (auto _ : state) {
    HWND list = NewReportList(host, 0, kColumns * kColumnWidth, 600);
    FillRows(list, rows);
    benchmark::DoNotOptimize(ListView_GetItemCount(list));
    DestroyWindow(list);
  }
  DestroyWindow(host);
}
BENCHMARK(BM_ListInsert)->Arg(100000)->UseRealTime()->Unit(benchmark::kMillisecond);

// The owner of the owner-drawn list: each row's four cells on white.
LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  // Messages other than the row drawing get the default handling, so the window still creates,
  // sizes and closes as usual.
  if (message != WM_DRAWITEM) return DefWindowProcW(window, message, w, l);
  const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
  FillRect(draw->hDC, &draw->rcItem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  WCHAR text[64];
  for (int c = 0; c < kColumns; ++c) {
    // The text is read back from the list for each cell at each paint, so the measured paint
    // includes that lookup as well as the drawing. The buffer holds 63 characters and a
    // terminator, ample for CellText's short strings.
    ListView_GetItemText(draw->hwndItem, static_cast<int>(draw->itemID), c, text, 64);
    // TextOutW needs a length, counted here up to the terminator rather than the buffer's 64.
    // Column 2 starts at left + 2 * 150 + 4, that is 304 pixels in.
    TextOutW(draw->hDC, draw->rcItem.left + c * kColumnWidth + 4, draw->rcItem.top + 2, text,
             static_cast<int>(ks::WView(text).size()));
  }
  // TRUE tells the sender that the row has been drawn.
  return TRUE;
}

HWND NewOwnerWindow(int width, int height) {
  // A window class name can be registered once per process, and a benchmark function may be run
  // several times; the static initialiser makes the later calls skip the registration.
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = u"KestraneDRepBenchOwner";
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  return CreateWindowExW(0, u"KestraneDRepBenchOwner", u"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                         nullptr, nullptr, nullptr);
}

// The same rows by cairo alone: the white band and four texts each.
void CairoRows(cairo_surface_t* surface, int rows, int rowHeight, int top, const std::vector<std::string>& texts) {
  // The context is made and destroyed on each call, so that cost counts on cairo's side, including
  // choosing the font again.
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
  for (int r = 0; r < rows; ++r) {
    // `top` leaves out the band the list uses for its header: with 20 above and rows of 18, row 2
    // starts at y = 56, and its text baseline is at 70.
    const double y = top + r * rowHeight;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, y, kColumns * kColumnWidth, rowHeight);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int c = 0; c < kColumns; ++c) {
      cairo_move_to(cr, c * kColumnWidth + 4, y + 14);
      // `texts` is flat, row after row, and must hold at least rows * kColumns strings: row 2,
      // column 3 is element 11.
      cairo_show_text(cr, texts[static_cast<size_t>(r * kColumns + c)].c_str());
    }
  }
  cairo_destroy(cr);
}

void BM_ListPaint(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  constexpr int kHeader = 20, kRow = 18;  // the list view's header and row heights
  // The height decides how many rows are painted: for 50 rows it is 20 + 50 * 18 = 920 pixels,
  // although the list is filled with 1000. If the list view's own heights change, kHeader and kRow
  // must follow, or the two sides draw different amounts.
  const int width = kColumns * kColumnWidth, height = kHeader + rows * kRow;
  HWND owner = NewOwnerWindow(width, height);
  HWND list = NewReportList(owner, LVS_OWNERDRAWFIXED, width, height);
  FillRows(list, 1000);
  // The peer's strings are built and converted to UTF-8 ahead of the loop, so its time is drawing
  // alone.
  std::vector<std::string> texts;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < kColumns; ++c) texts.push_back(ks::ToUtf8(CellText(r, c)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  double listTime = 0, cairoTime = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    // RDW_UPDATENOW makes the paint happen before the call returns; with RDW_INVALIDATE alone the
    // clock would stop before any row was drawn.
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    listTime += Seconds(start);
    start = Clock::now();
    CairoRows(surface, rows, kRow, kHeader, texts);
    // The flush finishes any pending drawing on the surface inside the peer's timed span.
    cairo_surface_flush(surface);
    cairoTime += Seconds(start);
  }
  cairo_surface_destroy(surface);
  DestroyWindow(list);
  DestroyWindow(owner);
  state.counters["cairo_ratio"] = listTime / cairoTime;
}
BENCHMARK(BM_ListPaint)->Arg(50);

// A file of `megabytes` MB of a repeating pattern, written once.
std::string BigFile(int megabytes) {
  // The size is part of the name, so each size has its own file: 1 gives source-1.bin, a name
  // BM_VerbLCopy relies on for its target.
  const std::string path = Folder().File("source-" + std::to_string(megabytes) + ".bin");
  // A file that is already there is taken as it is, without looking at its length, so a repeated
  // run doesn't pay for writing it again.
  if (access(path.c_str(), F_OK) == 0) return path;
  std::vector<char> chunk(1 << 20);
  // The cast keeps the low byte, and 31 is odd, so the bytes pass through all 256 values before
  // they repeat: i = 9 gives 279, stored as 23.
  for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>(i * 31);
  FILE* file = std::fopen(path.c_str(), "wb");
  for (int i = 0; i < megabytes; ++i) std::fwrite(chunk.data(), 1, chunk.size(), file);
  std::fclose(file);
  return path;
}

// The peer: read(2) and write(2) with one 64 KiB buffer.
uint64_t PlainCopy(const std::string& from, const std::string& to) {
  // A failed open needs no branch of its own: read or write on -1 fails, the loop ends, and the
  // total falls short of what the caller expects.
  const int in = open(from.c_str(), O_RDONLY);
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char> buffer(64 * 1024);
  uint64_t total = 0;
  // The total grows in the loop's increment, which the break skips, so a block that was not
  // written in full is not counted. A result equal to the file's size therefore means that every
  // block was written.
  for (ssize_t n; (n = read(in, buffer.data(), buffer.size())) > 0; total += static_cast<uint64_t>(n))
    if (write(out, buffer.data(), static_cast<size_t>(n)) != n) break;
  close(in);
  close(out);
  return total;
}

void BM_FileStreamCopyTo(benchmark::State& state) {
  const int megabytes = static_cast<int>(state.range(0));
  const std::string source = BigFile(megabytes);
  const std::u16string source16 = ks::ToUtf16(source);
  const std::string target = Folder().File("stream-target.bin"), plainTarget = Folder().File("plain-target.bin");
  const std::u16string target16 = ks::ToUtf16(target);
  double streamTime = 0, plainTime = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    {
      // The inner scope releases both streams before the clock is read, so their teardown counts
      // as part of the copy, just as PlainCopy closes its descriptors inside its own time.
      auto from = ks::MakeComObject<ksdrep::VelFileStream>();
      auto to = ks::MakeComObject<ksdrep::VelFileStream>();
      from->Open(source16.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                 nullptr);
      to->Open(target16.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      uint64_t read = 0, written = 0;
      // UINT64_MAX asks for everything up to the end of the source. Success alone is not enough:
      // the count written must also match, 256 << 20 = 268,435,456 bytes for the registered size.
      if (from->CopyTo(to.Get(), UINT64_MAX, &read, &written) != S_OK || written != uint64_t(megabytes) << 20)
        state.SkipWithError("CopyTo did not copy the whole file");
    }
    streamTime += Seconds(start);
    start = Clock::now();
    if (PlainCopy(source, plainTarget) != uint64_t(megabytes) << 20) state.SkipWithError("the plain copy fell short");
    plainTime += Seconds(start);
  }
  state.counters["plain_ratio"] = streamTime / plainTime;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (int64_t(megabytes) << 20));
}
BENCHMARK(BM_FileStreamCopyTo)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(5));

}  // namespace

// The automation face of the benchmark's component (an IID is declared at
// namespace scope).
struct IBenchVerbs : IKS_ComponentAutomation {
 protected:
  // Protected and not virtual: code holding this interface cannot delete the object through it,
  // and its lifetime stays with the reference count.
  ~IBenchVerbs() = default;
};
KS_DECLARE_IID(IBenchVerbs, "{9C2E5A14-7B3D-4F80-A6E1-0D5B8C3F7A29}");
KS_DISPATCH_TABLE(IBenchVerbs, KS_COMPONENT_AUTOMATION_MEMBERS)

namespace {

// A component whose one verb writes a 16 KiB document and reports halfway.
class CopyVerbs final : public KS3_ComponentClass<CopyVerbs, IBenchVerbs> {
 public:
  static constexpr const WCHAR* kComponentName = u"BenchVerbs";
  // The first parameter is the path to write. The result is true when all 16 KiB went out in one
  // write; a failed open returns false before any progress is reported.
  bool DoPerform(KS3_Task& task, bool*) override {
    ks::wstring name;
    task.FirstParameter(name);
    const int file = open(ks::ToUtf8(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (file < 0) return false;
    // Static, so the 16 KiB are allocated and filled once and not on each verb, which would add to
    // both sides of the ratio.
    static const std::vector<char> document(16 * 1024, 'd');
    const bool written = write(file, document.data(), document.size()) == static_cast<ssize_t>(document.size());
    close(file);
    // The progress sink may be null, as a verb can be performed with nothing listening.
    if (IKS_TaskProgress* progress = GetTaskProgress()) progress->Progress(0.5f);
    return written;
  }
  void OnDraw(HDC) override {}
  bool OnClose() override { return true; }
  void OnInitialize() override {}
  void OnShow(int) override {}
  void OnShown(int) override {}
  bool CanPerform(KS3_Task&) override { return true; }
  bool GetUIState(KS3_Task&) override { return false; }
  void OnActivate(bool) override {}
};

void BM_TaskList(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ks::ComInit com;
  HMODULE resources = VelLoadResourceDll(1033, u"KS_DRepRes.dll");
  if (!resources) return state.SkipWithError("KS_DRepRes.ksres is not beside the benchmark");
  ks::ComPtr<CopyVerbs> verbs = ks::MakeComObject<CopyVerbs>();
  std::vector<KS3_Task> tasks(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    tasks[static_cast<size_t>(i)].SetVerb(u"Copy");
    tasks[static_cast<size_t>(i)].SetDescription(u"Bracket.3d to Designs");
    // The targets rotate over 16 names, so task 17 rewrites task-1. After the first round the
    // verbs truncate existing files, and 1,000 tasks leave 16 files behind.
    tasks[static_cast<size_t>(i)].AddParameter(ks::ToUtf16(Folder().File("task-" + std::to_string(i % 16))).c_str());
  }
  double listTime = 0, directTime = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    {
      // Making, showing and tearing down the dialog falls within the list's time, as the scope
      // closes before the clock is read. That fixed cost is spread over all the tasks, so a
      // smaller count would raise the ratio.
      auto dialog = ks::MakeComObject<ksdrep::KS3_DRTaskListProgressDlg>();
      dialog->SetTemplate(resources, ksdrep::KS3_DRTaskListProgressDlg::kTemplate, nullptr);
      dialog->CreateModeless();
      dialog->Show(SW_SHOW, true);
      ksdrep::KS3_TaskList list(verbs.Get());
      for (const KS3_Task& task : tasks) list.Add(task);
      list.SetProgress(dialog->Identity());
      list.Run();
    }
    listTime += Seconds(start);
    start = Clock::now();
    for (KS3_Task& task : tasks) {
      // DoPerform takes a task it may change, so it gets a copy and `tasks` stays the same for the
      // next iteration. The copy is part of the direct side's time.
      KS3_Task copy(task);
      bool retry = false;
      benchmark::DoNotOptimize(verbs->DoPerform(copy, &retry));
    }
    directTime += Seconds(start);
  }
  state.counters["direct_ratio"] = listTime / directTime;
}
BENCHMARK(BM_TaskList)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(3));

// The Library component made in this process and started in a host.
struct StartedLibrary {
  // The environment is set up before the component is made. A failed start doesn't throw; it
  // leaves `started` false, which callers must check before they use the library.
  StartedLibrary() {
    ks::bench::UseBuildTreeEnvironment();
    library = ks::MakeComObject<ksdrep::KS3_DesignRepositoryComponent>();
    host.Adopt(library.Get());
    started = SUCCEEDED(host.Start());
  }
  ~StartedLibrary() {
    // The host gives up the component first, while this object's own reference still keeps it
    // alive; the library's reference goes after that.
    host.Release();
    library.Reset();
  }
  // Declared first so that it is constructed first and destroyed last: COM is then initialised for
  // the whole life of the host and the component below it.
  ks::ComInit com;
  component_host::ComponentHost host{800, 600};
  ks::ComPtr<ksdrep::KS3_DesignRepositoryComponent> library;
  bool started = false;
};

void BM_UpdateCommandStates(benchmark::State& state) {
  StartedLibrary run;
  if (!run.started) return state.SkipWithError("the Library did not start");
  std::vector<std::unique_ptr<ksdrep::KS3_DRlocalFile>> files;
  // These are plain pointers into the objects that `files` owns, so `files` must outlive the
  // selection.
  std::vector<ksdrep::KS3_DRFile*> selection;
  for (int64_t i = 0; i < state.range(0); ++i) {
    files.push_back(std::make_unique<ksdrep::KS3_DRlocalFile>(u"part.3d", nullptr, u"/data/part.3d", u"3D", nullptr,
                                                             0u, 0u));
    selection.push_back(files.back().get());
  }
  run.library->SetSelection(std::move(selection));
  for (auto _ : state) run.library->UpdateCommandStates();
  // `files` is declared after `run` and so is destroyed before it; without clearing the selection,
  // the library would be shut down while still holding pointers to deleted files.
  run.library->SetSelection({});
  benchmark::DoNotOptimize(run.library->GetCommandStates().selectionNotEmpty);
}
BENCHMARK(BM_UpdateCommandStates)->Arg(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_StatusStrip(benchmark::State& state) {
  StartedLibrary run;
  if (!run.started) return state.SkipWithError("the Library did not start");
  const ks::wstring text =
      u"Copying /home/designer/Projects/Gearbox/Assemblies/Housing/Revisions/2026/Housing-Rev-C-final.3d to "
      u"/home/designer/Library/Shared/Gearbox/Housing/Released/Housing-Rev-C-final.3d";
  // The message is set once, outside the loop, so the timed part is drawing and not storing the
  // text.
  run.library->SetClientMessage(text.c_str());
  const int width = run.library->GetWidth(), height = run.library->GetHeight();
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // The bitmap is made from the screen's DC: a new memory DC holds a monochrome bitmap, and one
  // compatible with it would be monochrome too.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(dc, bitmap);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  const std::string narrow = ks::ToUtf8(text);
  double stripTime = 0, cairoTime = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    {
      // The Graphics object lives in its own scope, so setting it up and finishing it count
      // towards the strip's time.
      Gdiplus::Graphics graphics(dc);
      run.library->DrawStatusStrip(&graphics);
    }
    stripTime += Seconds(start);
    start = Clock::now();
    cairo_t* cr = cairo_create(surface);
    const double bar = run.library->BarHeight();
    cairo_set_source_rgb(cr, 0xDB / 255.0, 0xDB / 255.0, 0xE7 / 255.0);
    cairo_rectangle(cr, 0, height - bar - 30, width, bar + 30);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 0xBE / 255.0, 0xBE / 255.0, 0xBE / 255.0);
    // Cairo centres a stroke on its path, so the half-pixel offsets make a line of width 1 fill
    // exactly one row or column of pixels. At a width of 800 the frame runs from x = 5.5 to 795.5.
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
    cairo_rectangle(cr, 5, height - 25, width - 10, 20);
    // The long text is cut at the box instead of running across the surface. The clip also
    // consumes the current path and belongs to this context, so it is gone when the next iteration
    // makes a new one.
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0, 0, 10 / 255.0);
    cairo_move_to(cr, 5, height - 11);
    cairo_show_text(cr, narrow.c_str());
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairoTime += Seconds(start);
  }
  cairo_surface_destroy(surface);
  // A bitmap can't be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  state.counters["cairo_ratio"] = stripTime / cairoTime;
}
BENCHMARK(BM_StatusStrip);

void BM_VerbLCopy(benchmark::State& state) {
  StartedLibrary run;
  if (!run.started) return state.SkipWithError("the Library did not start");
  const std::string source = BigFile(1);
  const std::string verbFolder = Folder().File("lcopy"), plainTarget = Folder().File("copyfile.bin");
  std::filesystem::create_directories(verbFolder);
  // This must be the name the verb gives its copy, the source's own name inside the folder;
  // otherwise the removal in the loop would miss the file and later runs would meet an existing
  // target.
  const std::string verbTarget = verbFolder + "/source-1.bin";
  const ks::Bstr verb(u"LCopy");
  const std::u16string from = ks::ToUtf16(source), to = ks::ToUtf16(plainTarget);
  // The verb's parameters travel as one string, each in quotes with a comma between them:
  // "<source>","<folder>". The quotes keep a path containing a comma or a space in one piece.
  std::u16string quoted;
  for (const std::u16string& part : {from, ks::ToUtf16(verbFolder)}) {
    if (!quoted.empty()) quoted.push_back(u',');
    quoted.push_back(u'"');
    quoted.append(part);
    quoted.push_back(u'"');
  }
  const ks::Bstr parameters(quoted);
  double verbTime = 0, plainTime = 0;
  for (auto _ : state) {
    // Both targets are removed before the clock starts, so each side creates a new file every time
    // and neither pays for the deletion.
    std::remove(verbTarget.c_str());
    std::remove(plainTarget.c_str());
    auto start = Clock::now();
    VARIANT_BOOL done = VARIANT_FALSE;
    run.library->Perform(verb.Get(), parameters.Get(), VARIANT_FALSE, &done);
    verbTime += Seconds(start);
    // The result is checked after the time has been taken, so the check itself is not measured.
    if (done != VARIANT_TRUE) state.SkipWithError("LCopy failed");
    start = Clock::now();
    if (!CopyFileW(from.c_str(), to.c_str(), FALSE)) state.SkipWithError("CopyFileW failed");
    plainTime += Seconds(start);
  }
  state.counters["copy_ratio"] = verbTime / plainTime;
}
BENCHMARK(BM_VerbLCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

// The benchmarks further down still run: BENCHMARK registers through static initialisers, and
// those of this file have all run by the time main looks for benchmarks.
BENCHMARK_MAIN();

namespace {

// A folder of `count` files of a few kinds, made once per size (a brief
// run lists 500).
const std::string& ManyFiles(int64_t count) {
  // Entries of a std::map stay where they are when others are added, so the returned reference
  // remains valid while folders of other sizes are made.
  static std::map<int64_t, std::string> made;
  auto found = made.find(count);
  if (found != made.end()) return found->second;
  const std::string folder = Folder().File("many-" + std::to_string(count));
  std::filesystem::create_directories(folder);
  static const char* const kinds[] = {".3d", ".qvm", ".txt", ".pdf"};
  for (int64_t i = 0; i < count; ++i) {
    // 7919 is prime and divides none of the counts in use (500, 1000, 10000), so the products
    // modulo `count` give every number from 0 to count - 1 once, in scattered order: of 10000, i =
    // 1 makes part-7919.qvm and i = 2 makes part-5838.txt.
    const std::string name = folder + "/part-" + std::to_string((i * 7919) % count) + kinds[i % 4];
    if (FILE* file = std::fopen(name.c_str(), "wb")) {
      // Sizes run from 1 to 4 bytes along with the kinds, so i = 6 is a .txt file holding "dat".
      std::fwrite("data", 1, static_cast<size_t>(i % 4 + 1), file);
      std::fclose(file);
    }
  }
  return made.emplace(count, folder).first->second;
}

// The Library started with the folder linked as its own root (not
// selected, so each benchmark lists it itself).
struct LinkedLibrary : StartedLibrary {
  explicit LinkedLibrary(const std::string& path) {
    // Returning here leaves `folder` null, so a caller's one test of `folder` covers both a
    // library that didn't start and a folder that wasn't linked.
    if (!started) return;
    library->FinishStartup();
    // The setting is for the whole process and is not put back, so it also holds for benchmarks
    // that run later; whatever reads TMPDIR then works inside the scratch folder.
    setenv("TMPDIR", Folder().File("tmp").c_str(), 1);
    std::filesystem::create_directories(Folder().File("tmp"));
    const int key = library->LinkLocalFolder(u"Many", ks::ToUtf16(path).c_str(), true, false);
    // A key above 0 means the link was made. The pointer is borrowed from the library's own map
    // and must not be deleted or used once the folder is disconnected.
    folder = key > 0 ? library->GetConnectedFolders().at(key).get() : nullptr;
  }
  ksdrep::KS3_DRFolder* folder = nullptr;
};

double FreshListing(LinkedLibrary& run) {
  // Without this the folder could answer from its earlier listing. It is done before the clock
  // starts, so the time covers the listing and the rows.
  run.folder->Invalidate();
  const auto start = Clock::now();
  run.folder->FillFileList(run.library->GetFileList());
  return Seconds(start);
}

double PlainListing(const std::string& path) {
  const auto start = Clock::now();
  size_t seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    // Status and write time are asked of each entry because the library's listing shows kinds and
    // dates; a walk over the names alone would be a much lighter peer.
    benchmark::DoNotOptimize(entry.status().type());
    benchmark::DoNotOptimize(entry.last_write_time());
    ++seen;
  }
  benchmark::DoNotOptimize(seen);
  return Seconds(start);
}

void BM_FillFileList(benchmark::State& state) {
  const std::string& path = ManyFiles(state.range(0));
  LinkedLibrary run(path);
  if (!run.folder) return state.SkipWithError("the folder was not linked");
  double library = 0, plain = 0;
  for (auto _ : state) {
    // The two listings alternate within one loop, so a change in the machine's load or in the file
    // cache touches both sums alike.
    library += FreshListing(run);
    plain += PlainListing(path);
  }
  state.counters["fs_ratio"] = library / plain;
}
BENCHMARK(BM_FillFileList)->Arg(ks::bench::BriefRun() ? 500 : 10000)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(5));

void BM_CachedShow(benchmark::State& state) {
  LinkedLibrary run(ManyFiles(state.range(0)));
  if (!run.folder) return state.SkipWithError("the folder was not linked");
  double cached = 0, fresh = 0;
  for (auto _ : state) {
    // The order matters: the fresh listing drops the old one and fills the folder again, and the
    // timed call after it finds that listing only moments old.
    fresh += FreshListing(run);
    const auto start = Clock::now();
    run.folder->FillFileList(run.library->GetFileList());
    cached += Seconds(start);
  }
  state.counters["fresh_ratio"] = cached / fresh;
}
BENCHMARK(BM_CachedShow)->Arg(ks::bench::BriefRun() ? 500 : 10000)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(5));

void BM_SortFiles(benchmark::State& state) {
  LinkedLibrary run(ManyFiles(state.range(0)));
  if (!run.folder) return state.SkipWithError("the folder was not linked");
  // The rows must be in the list before a column click has anything to sort, and GetFiles below
  // reads the same listing.
  run.folder->FillFileList(run.library->GetFileList());
  // A program starts in the "C" locale, where wcscoll compares by plain character values; this
  // takes the environment's locale, so the peer does real collation work.
  std::setlocale(LC_ALL, "");
  std::vector<std::wstring> names;
  for (const auto& file : run.folder->GetFiles()) {
    const std::string narrow = ks::ToUtf8(ks::WView(file->GetName()));
    // Each UTF-8 byte becomes one wide character, which is correct here because ManyFiles gives
    // its files plain ASCII names.
    names.emplace_back(narrow.begin(), narrow.end());
  }
  const HWND list = run.library->GetFileList()->GetHwnd();
  // Zeroed, so the clicked column, iSubItem, is 0: the name column.
  NMLISTVIEW click{};
  double library = 0, plain = 0;
  for (auto _ : state) {
    // A name column click sorts by name, alternately up and down.
    auto start = Clock::now();
    run.library->OnColumnClick(reinterpret_cast<LPARAM>(&click));
    library += Seconds(start);
    // A new copy, made outside both timed spans, gives the peer the same unsorted order every
    // time; sorting `names` in place would hand it sorted input from the second iteration on.
    std::vector<std::wstring> copy = names;
    start = Clock::now();
    std::sort(copy.begin(), copy.end(),
              [](const std::wstring& a, const std::wstring& b) { return std::wcscoll(a.c_str(), b.c_str()) < 0; });
    plain += Seconds(start);
    benchmark::DoNotOptimize(copy.data());
  }
  benchmark::DoNotOptimize(ListView_GetItemCount(list));
  state.counters["coll_ratio"] = library / plain;
}
BENCHMARK(BM_SortFiles)->Arg(ks::bench::BriefRun() ? 500 : 10000)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(5));

// The list holds 1000 files, more than fit, and the window's height fixes how many are painted.
// The registered argument of 50 is not read here; it labels the result, so changing it alone
// changes nothing.
void BM_PaintRows(benchmark::State& state) {
  LinkedLibrary run(ManyFiles(1000));
  if (!run.folder) return state.SkipWithError("the folder was not linked");
  run.folder->FillFileList(run.library->GetFileList());
  const HWND list = run.library->GetFileList()->GetHwnd();
  // 50 rows of 18 pixels below the header show.
  MoveWindow(list, 0, 0, 700, 20 + 50 * 18, FALSE);
  for (auto _ : state) {
    // The whole client area is invalidated and painted before the call returns, so each iteration
    // is one full paint.
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
}
BENCHMARK(BM_PaintRows)->Arg(50)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
