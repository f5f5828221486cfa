/*
 * Holds the model's tree (page, paper spaces, layers, drawables) and the thread that moves bulk
 * data to disk when memory runs short. The thread tests MemoryPressure, and PagingPass creates a
 * temporary file whose name travels down through each collection's SaveDataOnCache to the
 * drawables. Objects are usable only after FinalConstruct succeeds, because later methods use the
 * collections without a null test. The page's mutex guards the stop flag, counters and file list,
 * but not the plain properties. Drawing runs separately, from a layer's SaveToEmf through one
 * generator.
 */
#include "import/sdkapp/src/model/document.h"

#include <atomic>

#include "import/sdkapp/src/model/cache_file.h"
#include "import/sdkapp/src/model/emf_generator.h"
#include "platform/base/clock.h"
#include "platform/base/file.h"
#include "platform/base/memstatus.h"
#include "platform/base/tempfile.h"
#include "platform/base/thread.h"
#include "platform/com/com_guard.h"

namespace sdkapp {

namespace {

// Module-wide counters, never reset: the first paper space and the first
// layer of a process both get id 0.
std::atomic<LONG> g_nextPaperSpaceId{0};
std::atomic<LONG> g_nextLayerId{0};

// T is deduced from both arguments, so the out pointer and the value must have exactly the same
// type.
template <class T>
HRESULT Get(T* out, T value) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

HRESULT NameOut(BSTR* out, const OptionalText& name) {
  if (!out) return E_POINTER;
  // Making the string can throw, so it runs inside the guard; the plain getters that use Get need
  // none.
  return ks::Guarded([&] {
    *out = BstrOf(name);
    return S_OK;
  });
}

HRESULT NameIn(OptionalText& name, BSTR value) {
  return ks::Guarded([&] {
    name = TextOf(value);
    return S_OK;
  });
}

}  // namespace

// ---- collections' paging -----------------------------------------------

HRESULT KS_Drawables::SaveDataOnCache(BSTR fileName) {
  // Results are dropped on purpose: most drawables answer E_NOTIMPL here, and one that fails must
  // not keep the rest from being paged.
  ForEachLocked([&](IKS_Drawable* d) { d->SaveDataOnCache(fileName); });
  return S_OK;
}

HRESULT KS_Layers::SaveDataOnCache(BSTR fileName) {
  ForEachLocked([&](IKS_Layer* l) { l->SaveDataOnCache(fileName); });
  return S_OK;
}

HRESULT KS_PaperSpaces::SaveDataOnCache(BSTR fileName) {
  ForEachLocked([&](IKS_PaperSpace* p) {
    ks::ComPtr<IKS_PaperSpace2> p2;
    // SaveDataOnCache belongs to IKS_PaperSpace2, while the collection hands out IKS_PaperSpace;
    // an element that lacks the second interface is passed over.
    if (SUCCEEDED(p->QueryInterface(ks::IidOf<IKS_PaperSpace2>(), p2.PutVoid()))) p2->SaveDataOnCache(fileName);
  });
  return S_OK;
}

// ---- layer ---------------------------------------------------------------

KS_Layer::KS_Layer() : id_(g_nextLayerId++) {}

KS_Layer::~KS_Layer() {
  // Every drawable and attribute goes now, even while others still hold
  // the collections.
  if (drawables_) drawables_->Clear();
  // Null when FinalConstruct failed, hence the test.
  if (attributes_) attributes_->Clear();
}

HRESULT KS_Layer::FinalConstruct() {
  drawables_ = ks::MakeComObject<KS_Drawables>();
  attributes_ = ks::MakeComObject<KS_Attributes>();
  return drawables_ && attributes_ ? S_OK : E_OUTOFMEMORY;
}

HRESULT KS_Layer::get_Name(BSTR* out) { return NameOut(out, name_); }
HRESULT KS_Layer::put_Name(BSTR name) { return NameIn(name_, name); }

// Hands out the layer's own collection, not a copy: what a caller adds to it is drawn by SaveToEmf
// and reached by paging. The caller owns the added reference.
HRESULT KS_Layer::get_Drawables(IKS_Drawables** out) {
  if (!out) return E_POINTER;
  *out = static_cast<IKS_Drawables*>(drawables_.Get());
  (*out)->AddRef();
  return S_OK;
}

HRESULT KS_Layer::get_Attributes(IKS_Attributes** out) {
  if (!out) return E_POINTER;
  *out = static_cast<IKS_Attributes*>(attributes_.Get());
  (*out)->AddRef();
  return S_OK;
}

HRESULT KS_Layer::get_Transform(IKS_Transform** out) {
  if (!out) return E_POINTER;
  transform_.CopyTo(out);  // null while none was set
  return S_OK;
}

HRESULT KS_Layer::put_Transform(IKS_Transform* xform) {
  // Null is refused, so a transform once set can be replaced but not removed.
  if (!xform) return E_POINTER;
  transform_ = xform;
  return S_OK;
}

HRESULT KS_Layer::get_Visible(VARIANT_BOOL* out) { return Get(out, visible_ ? VARIANT_TRUE : VARIANT_FALSE); }

HRESULT KS_Layer::put_Visible(VARIANT_BOOL visible) {
  // Only VARIANT_TRUE (-1) shows the layer; a caller passing 1 hides it.
  visible_ = visible == VARIANT_TRUE;
  return S_OK;
}

HRESULT KS_Layer::get_ID(LONG* out) { return Get(out, id_); }

HRESULT KS_Layer::SaveToEmf(double Width, double Height, double originX, double originY, BSTR metaFileName) {
  return ks::Guarded([&] {
    LONG count = 0;
    // Taken once before drawing, so drawables appended during the loop are not drawn. Item indexes
    // run from 1 to count.
    drawables_->get_Count(&count);
    ks::ComPtr<IKS_EmfGenerator> g = CreateEmfGenerator();
    if (!g) return E_OUTOFMEMORY;
    const std::u16string file(ks::BstrView(metaFileName));
    // A file that cannot be started (a missing folder) or written whole (a
    // folder as target, a full disk) is a failure the caller hears of; the
    // target is then left as it was.
    if (!g->Begin(0, 0, Width, Height, file.c_str())) return HRESULT_FROM_WIN32(ERROR_CANNOT_MAKE);
    lastOriginX_ = originX, lastOriginY_ = originY, lastHeight_ = Height;
    for (LONG i = 1; i <= count; ++i) {
      ks::ComPtr<IKS_Drawable> d;
      ks::ComPtr<IKS_PrivateDrawable> p;
      // A drawable that cannot be fetched or has no IKS_PrivateDrawable is left out and the others
      // are still drawn. SaveOnEmf results are ignored too, so after Begin only End decides the
      // outcome.
      if (FAILED(drawables_->get_Item(i, d.Put())) || !d ||
          FAILED(d->QueryInterface(ks::IidOf<IKS_PrivateDrawable>(), p.PutVoid())))
        continue;
      p->SaveOnEmf(g.Get(), originX, originY, Height);
    }
    return g->End() ? S_OK : HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
  });
}

HRESULT KS_Layer::SaveDataOnCache(BSTR fileName) {
  drawables_->SaveDataOnCache(fileName);
  return S_OK;
}

// ---- paper space ---------------------------------------------------------

KS_PaperSpace::KS_PaperSpace() : id_(g_nextPaperSpaceId++) {}

KS_PaperSpace::~KS_PaperSpace() {
  if (layers_) layers_->Clear();
}

HRESULT KS_PaperSpace::FinalConstruct() {
  layers_ = ks::MakeComObject<KS_Layers>();
  ks::ComPtr<KS_Transform> t = ks::MakeComObject<KS_Transform>();
  if (!layers_ || !t) return E_OUTOFMEMORY;
  // Set here, and never replaced by null in put_Transformation, so get_Transformation has an
  // object to hand out from the start.
  transformation_ = static_cast<IKS_Transform*>(t.Get());
  return S_OK;
}

HRESULT KS_PaperSpace::get_Layers(IKS_Layers** out) {
  if (!out) return E_POINTER;
  *out = static_cast<IKS_Layers*>(layers_.Get());
  (*out)->AddRef();
  return S_OK;
}

HRESULT KS_PaperSpace::get_Name(BSTR* out) { return NameOut(out, name_); }
HRESULT KS_PaperSpace::put_Name(BSTR name) { return NameIn(name_, name); }
HRESULT KS_PaperSpace::get_Width(float* out) { return Get(out, width_); }
HRESULT KS_PaperSpace::put_Width(float w) {
  width_ = w;
  return S_OK;
}
HRESULT KS_PaperSpace::get_Height(float* out) { return Get(out, height_); }
HRESULT KS_PaperSpace::put_Height(float h) {
  height_ = h;
  return S_OK;
}
HRESULT KS_PaperSpace::get_ID(LONG* out) { return Get(out, id_); }
HRESULT KS_PaperSpace::get_Position(_KS_PointStruct* out) { return Get(out, position_); }
HRESULT KS_PaperSpace::put_Position(_KS_PointStruct p) {
  position_ = p;
  return S_OK;
}

HRESULT KS_PaperSpace::get_Transformation(IKS_Transform** out) {
  if (!out) return E_POINTER;
  transformation_.CopyTo(out);
  return S_OK;
}

HRESULT KS_PaperSpace::put_Transformation(IKS_Transform* xform) {
  if (!xform) return S_OK;  // a null transformation changes nothing
  ks::ComPtr<IKS_Transform> t;
  // An object that does not answer the interface is ignored like null: the old transformation
  // stays and the caller still gets S_OK.
  if (FAILED(xform->QueryInterface(ks::IidOf<IKS_Transform>(), t.PutVoid()))) return S_OK;
  transformation_ = t;
  return S_OK;
}

HRESULT KS_PaperSpace::SaveDataOnCache(BSTR fileName) {
  layers_->SaveDataOnCache(fileName);
  return S_OK;
}

// ---- memory pressure -----------------------------------------------------

bool MemoryPressure() {
  constexpr SIZE_T kWorkingSetLimit = 1610612736;  // 1.5 GiB
  constexpr double kUsedShareLimit = 0.7;
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  // Either figure alone is enough; a working set over the limit returns at once without looking at
  // the machine's totals.
  if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)) &&
      counters.WorkingSetSize > kWorkingSetLimit)
    return true;
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof(status);
  if (!GlobalMemoryStatusEx(&status)) return false;
  // The page-file figures are physical memory plus swap.
  const uint64_t total = status.ullTotalPageFile;
  const uint64_t avail = status.ullAvailPageFile;
  // Keeps the division below from a zero total and the unsigned subtraction from wrapping round.
  if (total == 0 || avail > total) return false;
  // With a total of 16 GiB, 4 GiB available gives 12/16 = 0.75 and counts as pressure; 5 GiB
  // available gives 0.6875 and does not.
  return static_cast<double>(total - avail) / static_cast<double>(total) > kUsedShareLimit;
}

// ---- page ------------------------------------------------------------------

KS_Page::KS_Page() = default;

HRESULT KS_Page::FinalConstruct() {
  drawings_ = ks::MakeComObject<KS_PaperSpaces>();
  if (!drawings_) return E_OUTOFMEMORY;
  try {
    // Started last because Watch uses drawings_. The thread holds a bare pointer and no reference,
    // so it does not keep the page alive; the destructor has to join it.
    watch_ = std::thread([this] { Watch(); });
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

KS_Page::~KS_Page() {
  // Must come first: the thread walks drawings_ and adds to cacheFiles_ until it is joined.
  StopWatch();
  // Released before the files are deleted, since paged drawables read their data back from them.
  drawings_ = nullptr;
  std::list<std::u16string> files;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    files.swap(cacheFiles_);
  }
  for (const std::u16string& f : files) DeleteFileW(f.c_str());
}

void KS_Page::StopWatch() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    // Set under the mutex, so the change cannot fall between SleepFor's test of stop_ and its wait
    // and be missed.
    stop_ = true;
  }
  wake_.notify_all();
  // Not joinable after an earlier StopWatch or when the thread never started, so the destructor
  // can call this again.
  if (watch_.joinable()) watch_.join();  // a pass in progress completes first
}

std::list<std::u16string> KS_Page::CacheFiles() {
  std::lock_guard<std::mutex> hold(mutex_);
  // A copy, so the caller can walk it while a pass adds another file.
  return cacheFiles_;
}

uint64_t KS_Page::Passes() {
  std::lock_guard<std::mutex> hold(mutex_);
  return passes_;
}

uint64_t KS_Page::Checks() {
  std::lock_guard<std::mutex> hold(mutex_);
  return checks_;
}

bool KS_Page::SleepFor(DWORD ms) {
  ks::Clock& clock = ks::CurrentClock();
  // A fixed deadline keeps early wake-ups from stretching the sleep: at tick 5000 with ms 1000 it
  // is 6000, and a wake at 5400 waits only the remaining 600.
  const uint64_t deadline = clock.Ticks() + ms;
  std::unique_lock<std::mutex> hold(mutex_);
  while (!stop_ && clock.Ticks() < deadline) clock.WaitUntil(hold, wake_, deadline);
  return !stop_;
}

void KS_Page::Watch() {
  if (!SleepFor(kFirstSleepMs)) return;
  DWORD interval = kIntervalMs;
  for (;;) {
    if (MemoryPressure()) interval = PagingPass();
    {
      std::lock_guard<std::mutex> hold(mutex_);
      // Counted after the pass, so a caller who sees the count rise knows that check's pass has
      // finished.
      ++checks_;
    }
    if (!SleepFor(interval)) return;
  }
}

DWORD KS_Page::PagingPass() {
  WCHAR folder[MAX_PATH + 1] = {};
  WCHAR name[MAX_PATH + 1] = {};
  // Stands for "size unknown" until the file has been measured.
  uint64_t size = UINT64_MAX;
  std::u16string file;
  // With 0 as the unique number GetTempFileNameW also creates the file, so it has to be deleted
  // below when nothing was paged.
  if (GetTempPathW(MAX_PATH, folder) && GetTempFileNameW(folder, u"polyMesh", 0, name)) {
    file = name;
    try {
      drawings_->SaveDataOnCache(ks::Bstr(file.c_str()));
    } catch (...) {
      // A pass that fails pages what it could; the watch carries on.
    }
    size = CacheFileSize(file);
  }
  bool kept = false;
  if (!file.empty()) {
    // A file that cannot be read back counts as nothing paged: it is removed
    // and the watch keeps its normal interval.
    if (size == UINT64_MAX || size < 2) {
      DeleteFileW(file.c_str());
    } else {
      kept = true;
    }
  }
  {
    std::lock_guard<std::mutex> hold(mutex_);
    // Remembered until the page goes, because drawables reopen the file by name to get their data
    // back.
    if (kept) cacheFiles_.push_front(file);
    ++passes_;
  }
  wake_.notify_all();
  // The short interval needs a kept file of more than 1 GiB and pressure that persists after the
  // pass; a file of exactly 1 GiB gives the normal 1000 ms.
  if (kept && size > kQuickPassBytes && MemoryPressure()) return kQuickIntervalMs;
  return kIntervalMs;
}

// ---- page members ----------------------------------------------------------

HRESULT KS_Page::get_Drawings(IKS_PaperSpaces** out) {
  if (!out) return E_POINTER;
  *out = static_cast<IKS_PaperSpaces*>(drawings_.Get());
  (*out)->AddRef();
  return S_OK;
}

HRESULT KS_Page::get_Name(BSTR* out) { return NameOut(out, name_); }
HRESULT KS_Page::put_Name(BSTR name) { return NameIn(name_, name); }
HRESULT KS_Page::get_Width(float* out) { return Get(out, width_); }
HRESULT KS_Page::put_Width(float w) {
  width_ = w;
  return S_OK;
}
HRESULT KS_Page::get_Height(float* out) { return Get(out, height_); }
HRESULT KS_Page::put_Height(float h) {
  height_ = h;
  return S_OK;
}

// The new paper space is not put into drawings_; until the caller adds it there, the watch does
// not reach it through the page.
HRESULT KS_Page::CreateDrawing(IKS_PaperSpace** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return ks::Guarded([&] { return ks::CreateComObject<KS_PaperSpace>(ks::IidOf<IKS_PaperSpace>(), reinterpret_cast<void**>(out)); });
}

}  // namespace sdkapp
