// Another enhanced metafile's plain records appended to the one being
// written, placed by a world transform: the plain drawing of a metafile
// drawn inside a dual file, which readers of plain EMF show.
#include <cstring>
#include <map>
#include <vector>

#include "platform/gdi/emf_reader.h"
#include "platform/gdi/emf_writer.h"

namespace ks {
namespace {

// GDI's order: a then b.
emf::XForm Then(const emf::XForm& a, const emf::XForm& b) {
  return {a.eM11 * b.eM11 + a.eM12 * b.eM21,        a.eM11 * b.eM12 + a.eM12 * b.eM22,
          a.eM21 * b.eM11 + a.eM22 * b.eM21,        a.eM21 * b.eM12 + a.eM22 * b.eM22,
          a.eDx * b.eM11 + a.eDy * b.eM21 + b.eDx, a.eDx * b.eM12 + a.eDy * b.eM22 + b.eDy};
}

bool CreatesObject(uint32_t type) {
  switch (type) {
    case emf::kCreatePen: case emf::kCreateBrushIndirect: case emf::kExtCreateFontIndirectW:
    case 49 /* palette */: case 93 /* mono brush */: case emf::kCreateDibPatternBrushPt: case emf::kExtCreatePen:
    case 99: case 122:  // colour spaces
      return true;
    default: return false;
  }
}

// Records that set the page's mapping, which a world transform placed
// before them cannot be composed with.
bool SetsMapping(uint32_t type) {
  switch (type) {
    case emf::kSetWindowExtEx: case emf::kSetWindowOrgEx: case emf::kSetViewportExtEx: case emf::kSetViewportOrgEx:
    case emf::kSetMapMode: case 31: case 32:  // scaling the viewport or the window
      return true;
    default: return false;
  }
}

}  // namespace

bool EmfWriter::AppendMetafile(std::span<const uint8_t> emf, const emf::XForm& placement) {
  std::vector<EmfRecord> records;
  std::string error;
  if (!ok() || !ReadEmfRecords(emf, records, error)) return false;
  for (const EmfRecord& r : records)
    if (SetsMapping(r.type)) return false;
  const emf::XForm outer = xform_;
  const emf::RecordHead save{emf::kSaveDc, sizeof(emf::RecordHead)};
  Write(&save, sizeof save);
  std::map<uint32_t, uint32_t> objects;  // its index to ours
  std::vector<emf::XForm> saved;
  emf::XForm own;  // its world transform
  const auto place = [&] { SetWorldTransform(Then(own, placement)); };
  place();
  for (const EmfRecord& r : records) {
    if (r.type == emf::kHeader || r.type == emf::kEof || IsEmfPlusComment(r) || r.bytes.size() < 8) continue;
    std::vector<uint8_t> copy(r.bytes.begin(), r.bytes.end());
    uint32_t index = 0;
    const bool indexed = copy.size() >= 12 && (CreatesObject(r.type) || r.type == emf::kSelectObject ||
                                               r.type == emf::kDeleteObject || r.type == 48 /* palette */);
    if (indexed) std::memcpy(&index, copy.data() + 8, 4);
    if (indexed && CreatesObject(r.type)) {
      if (objects.count(index)) DeleteObject(objects[index]);
      objects[index] = NewIndex();
      std::memcpy(copy.data() + 8, &objects[index], 4);
    } else if (indexed && !(index & 0x80000000u)) {  // stock objects keep their index
      const auto found = objects.find(index);
      if (found == objects.end()) continue;
      std::memcpy(copy.data() + 8, &found->second, 4);
      if (r.type == emf::kDeleteObject) {
        DeleteObject(found->second);
        objects.erase(found);
        continue;
      }
    }
    switch (r.type) {
      case emf::kSetWorldTransform:
        if (copy.size() >= 32) std::memcpy(&own, copy.data() + 8, sizeof own);
        place();
        continue;
      case emf::kModifyWorldTransform: {
        emf::XForm x;
        uint32_t mode = 0;
        if (copy.size() < 36) continue;
        std::memcpy(&x, copy.data() + 8, sizeof x);
        std::memcpy(&mode, copy.data() + 32, 4);
        own = mode == 1 ? emf::XForm() : mode == 2 ? Then(x, own) : mode == 3 ? Then(own, x) : mode == 4 ? x : own;
        place();
        continue;
      }
      case emf::kSaveDc: saved.push_back(own); break;
      case emf::kRestoreDc: {
        int32_t n = 0;
        if (copy.size() >= 12) std::memcpy(&n, copy.data() + 8, 4);
        const size_t back = n < 0 ? size_t(-int64_t(n)) : saved.size() >= size_t(n) ? saved.size() - n + 1 : 0;
        if (back == 0 || back > saved.size()) continue;  // a level it never saved
        own = saved[saved.size() - back];
        saved.resize(saved.size() - back);
        break;
      }
      default: break;
    }
    Write(copy.data(), copy.size());
  }
  // Back to this file's own state, without what it left selected.
  const emf::ValueRecord restore{{emf::kRestoreDc, sizeof(emf::ValueRecord)}, uint32_t(-int32_t(1 + saved.size()))};
  Write(&restore, sizeof restore);
  xform_ = outer;
  for (const auto& [theirs, ours] : objects) DeleteObject(ours);
  return ok();
}

}  // namespace ks
