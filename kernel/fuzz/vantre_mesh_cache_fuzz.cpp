// libFuzzer target of the mesh paging cache records, read back at
// page-in: a small mesh (see vantre_mesh_cache_shapes.h) pages out to a
// cache file of the form the input's first byte picks, the file is then
// replaced by the rest of the input, and the mesh pages back in when it is
// next used. The mesh either comes back with every strip naming a vertex
// and a normal it has, or is empty and marked lost; it is then drawn into
// a native record, its triangles counted and its box taken.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "kernel/fuzz/vantre_mesh_cache_shapes.h"
#include "kernel/src/vantre_cache_files.h"
#include "platform/base/wstr.h"

namespace vantre_mesh_cache_fuzz {

// The file a mesh paged out to, by the form picked.
bool PageOut(VantreTriMesh& mesh, bool streamForm, VantreCacheFile& file) {
  if (!file.Create()) return false;
  if (!streamForm) {
    mesh.PageOutToFile(file);
    file.Close();
    return mesh.pagedOut();
  }
  file.Close();
  std::FILE* stream = std::fopen(ks::ToUtf8(file.name()).c_str(), "wb");
  if (!stream) return false;
  mesh.PageOutToStream(stream, file.name());
  std::fclose(stream);
  return mesh.pagedOut();
}

bool Replace(const ks::wstring& name, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(ks::ToUtf8(name).c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

}  // namespace vantre_mesh_cache_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool streamForm = (data[0] & 1) != 0;
  const int shape = (data[0] >> 1) % vantre::fuzz::kMeshShapes;
  VantreNormalTable table;
  auto mesh = vantre::fuzz::MakeCacheShape(table, shape);
  VantreCacheFile file;
  if (!mesh || !vantre_mesh_cache_fuzz::PageOut(*mesh, streamForm, file) ||
      !vantre_mesh_cache_fuzz::Replace(file.name(), data + 1, size - 1))
    __builtin_trap();

  mesh->EnsureLoaded();
  const VantreTriMeshData& d = mesh->data();
  if (mesh->geometryLost()) {
    if (!d.Vertices().empty() || d.StripCount() != 0) __builtin_trap();
  } else {
    for (const VantreStripPair& pair : d.StripPairs())
      if (pair.vertex >= d.Vertices().size() || pair.normal >= table.Count()) __builtin_trap();
  }
  VantreRecordWriter out;
  mesh->WriteRecord(out);
  out.Flush();
  d.GetTriangleCount();
  mesh->GetBoundBox(u"", VantreMatrix(), 0, VantreMatrix());
  file.Delete();
  return 0;
}
