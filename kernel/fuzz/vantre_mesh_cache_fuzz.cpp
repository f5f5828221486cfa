// libFuzzer target of the mesh paging cache records, read back at
// page-in: a small mesh (see vantre_mesh_cache_shapes.h) pages out to a
// cache file of the form the input's first byte picks, the file is then
// replaced by the rest of the input, and the mesh pages back in when it is
// next used. The mesh either comes back with every strip naming a vertex
// and a normal it has, or is empty and marked lost; its triangles are then
// counted and its box taken. (Writing its native record is left out: the
// writer's buffer of a megabyte per record would cost more than the read.)
//
// Finishing a mesh (welding, strips) costs far more than reading its
// record, so each kind of mesh is finished once, as a template: a mesh that
// came back keeps its record current and pages out again without writing,
// and a lost one is replaced by a mesh holding the template's geometry, as
// a page-in leaves it (its first page-out writes the record the input
// replaces).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kernel/fuzz/vantre_mesh_cache_shapes.h"
#include "kernel/src/paging/vantre_cache_files.h"
#include "platform/base/wstr.h"

namespace vantre_mesh_cache_fuzz {

// A finished mesh of one shape and the normal table it indexes.
struct Template {
  VantreNormalTable table;
  std::unique_ptr<VantreTriMesh> mesh;
};

// Never destroyed, like everything this target keeps.
Template& TemplateOf(int shape) {
  static Template* const templates = [] {
    auto* made = new Template[vantre::fuzz::kMeshShapes];
    for (int s = 0; s < vantre::fuzz::kMeshShapes; ++s) made[s].mesh = vantre::fuzz::MakeCacheShape(made[s].table, s);
    return made;
  }();
  return templates[shape];
}

// A mesh on the template's table holding a copy of its geometry.
std::unique_ptr<VantreTriMesh> CopyOf(Template& t) {
  auto copy = std::make_unique<VantreTriMesh>(&t.table);
  const VantreTriMeshData& d = t.mesh->data();
  const auto pairs = d.StripPairs();
  std::vector<uint32_t> starts(1, 0);
  for (size_t s = 0; s < d.StripCount(); ++s) starts.push_back(starts.back() + static_cast<uint32_t>(d.Strip(s).size()));
  copy->data().RestoreGeometry(d.Vertices(), {pairs.begin(), pairs.end()}, std::move(starts));
  return copy;
}

// One kind of mesh with its cache file, kept from input to input.
struct Kept {
  VantreNormalTable* table = nullptr;
  std::unique_ptr<VantreTriMesh> mesh;
  VantreCacheFile file;  // the strip form's
  ks::wstring streamName;  // the stream form's
};

// Pages the mesh out (building it first when there is none or it was
// lost) and answers the file its record now lies in, at offset 0.
bool PageOut(Kept& k, int shape, bool streamForm) {
  if (!k.mesh || k.mesh->geometryLost()) {
    Template& t = TemplateOf(shape);
    if (!t.mesh) return false;
    k.table = &t.table;
    k.mesh = CopyOf(t);
  }
  if (!streamForm) {
    if (!k.file.IsOpen() && !k.file.Create()) return false;
    k.file.Rewind();  // a fresh mesh's record goes at offset 0
    k.mesh->PageOutToFile(k.file);
  } else {
    if (k.streamName.empty()) {
      const char* tmp = std::getenv("TMPDIR");
      const std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (tmp && *tmp ? tmp : "/tmp");
      k.streamName = ks::ToUtf16(folder + "/vantre_mesh_cache_fuzz." + std::to_string(getpid()) + "." +
                                 std::to_string(shape));
    }
    std::FILE* stream = std::fopen(ks::ToUtf8(k.streamName).c_str(), "wb");
    if (!stream) return false;
    k.mesh->PageOutToStream(stream, k.streamName);
    std::fclose(stream);
  }
  return k.mesh->pagedOut() && k.mesh->cacheOffset() == 0;
}

bool Replace(const ks::wstring& name, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(ks::ToUtf8(name).c_str(), "wb");
  if (!f) return false;
  const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

// Never destroyed: the files go at exit, after static destructors.
Kept* KeptMeshes() {
  static Kept* const kept = [] {
    auto* made = new Kept[2 * vantre::fuzz::kMeshShapes];
    std::atexit([] {
      for (int i = 0; i < 2 * vantre::fuzz::kMeshShapes; ++i) {
        KeptMeshes()[i].file.Delete();
        if (!KeptMeshes()[i].streamName.empty()) std::remove(ks::ToUtf8(KeptMeshes()[i].streamName).c_str());
      }
    });
    return made;
  }();
  return kept;
}

}  // namespace vantre_mesh_cache_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool streamForm = (data[0] & 1) != 0;
  const int shape = (data[0] >> 1) % vantre::fuzz::kMeshShapes;
  vantre_mesh_cache_fuzz::Kept& k = vantre_mesh_cache_fuzz::KeptMeshes()[2 * shape + (streamForm ? 1 : 0)];
  if (!vantre_mesh_cache_fuzz::PageOut(k, shape, streamForm) ||
      !vantre_mesh_cache_fuzz::Replace(k.mesh->cacheFile(), data + 1, size - 1))
    __builtin_trap();

  VantreTriMesh& mesh = *k.mesh;
  mesh.EnsureLoaded();
  const VantreTriMeshData& d = mesh.data();
  if (mesh.geometryLost()) {
    if (!d.Vertices().empty() || d.StripCount() != 0) __builtin_trap();
  } else {
    for (const VantreStripPair& pair : d.StripPairs())
      if (pair.vertex >= d.Vertices().size() || pair.normal >= k.table->Count()) __builtin_trap();
  }
  d.GetTriangleCount();
  mesh.GetBoundBox(u"", VantreMatrix(), 0, VantreMatrix());
  return 0;
}
