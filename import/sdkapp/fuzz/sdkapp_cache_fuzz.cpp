// libFuzzer target of the 2D model's page cache blocks, read back when a
// paged-out drawable is next used: a polyline maker or a polygon (see
// sdkapp_cache_shapes.h) pages out to a fresh cache file, the file is then
// replaced by the input after its first byte, and the drawable is drawn
// into a recording generator, asked its box, given more data and drawn
// again. A block that does not read back leaves nothing drawn and no fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "import/sdkapp/fuzz/sdkapp_cache_shapes.h"
#include "import/sdkapp/src/model/recording_generator.h"
#include "platform/base/memstatus.h"
#include "platform/base/wstr.h"
#include "platform/com/apartment.h"

namespace sdkapp_cache_fuzz {

// One cache file per process, removed at exit (the name outlives every
// static destructor).
const std::string& CachePath() {
  static const std::string* const path = [] {
    const char* tmp = std::getenv("TMPDIR");
    const std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (tmp && *tmp ? tmp : "/tmp");
    auto* made = new std::string(folder + "/sdkapp_cache_fuzz." + std::to_string(getpid()));
    std::atexit([] { std::remove(CachePath().c_str()); });
    return made;
  }();
  return *path;
}

bool WriteFile(const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(CachePath().c_str(), "wb");
  if (!f) return false;
  const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

void Use(IKS_PrivateDrawable* d) {
  ks::ComPtr<sdkapp::RecordingGenerator> g = ks::MakeComObject<sdkapp::RecordingGenerator>();
  d->SaveOnEmf(static_cast<sdkapp::IKS_EmfGenerator*>(g.Get()), 0, 0, 100);
}

}  // namespace sdkapp_cache_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ks::ComInit com;
  // Memory is never short here: a polygon's points never wait for it.
  ks::SetProcTextsForTesting("MemTotal: 100000 kB\nMemAvailable: 90000 kB\n", "VmRSS: 1000 kB\n");
  if (size < 1) return 0;
  const std::u16string file = ks::ToUtf16(sdkapp_cache_fuzz::CachePath());
  if (!sdkapp_cache_fuzz::WriteFile(nullptr, 0)) __builtin_trap();
  if (data[0] & 1) {
    ks::ComPtr<sdkapp::KS_Polygon2D> p = sdkapp::fuzz::MakeCachePolygon();
    p->SaveDataOnCache(ks::Bstr(file.c_str()));
    if (!p->PagedOut() || !sdkapp_cache_fuzz::WriteFile(data + 1, size - 1)) __builtin_trap();
    sdkapp_cache_fuzz::Use(p.Get());
    ks::ComPtr<IKS_BoundingBox2D> box;
    p->get_BoundingBox(box.Put());
    _KS_PointStruct* points = nullptr;
    int count = 0;
    p->getPoints(&points, &count);
    delete[] points;
  } else {
    ks::ComPtr<sdkapp::KS_PolyLineMaker> m = sdkapp::fuzz::MakeCacheMaker();
    m->SaveDataOnCache(ks::Bstr(file.c_str()));
    if (!m->PagedOut() || !sdkapp_cache_fuzz::WriteFile(data + 1, size - 1)) __builtin_trap();
    sdkapp_cache_fuzz::Use(m.Get());
    // A block read once: using the maker again reads nothing more.
    const size_t groups = m->GroupCount();
    sdkapp_cache_fuzz::Use(m.Get());
    if (m->GroupCount() != groups) __builtin_trap();
    ks::ComPtr<IKS_BoundingBox2D> box;
    m->get_BoundingBox(box.Put());
    m->AddElement(0, 0, 1, 1, Solid, 0, 0, 4, 4);
    sdkapp_cache_fuzz::Use(m.Get());
  }
  return 0;
}
