// ISceneGraph3::ExportU3D: the caller's views, then every part instance's
// meshes, written as one U3D file through a temporary file that replaces
// the target only when complete.
#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "kernel/src/exports/vantre_part_u3d.h"
#include "kernel/src/exports/vantre_tree_export.h"
#include "kernel/src/exports/vantre_u3d_writer.h"
#include "kernel/src/records/vantre_replacing_file.h"
#include "kernel/src/scene/com_guard.h"
#include "kernel/src/scene/draw_word.h"
#include "kernel/src/scene/scene_graph3.h"
#include "kernel/vantre_u3d_view_record.h"

using vantre::Guarded;

namespace {

// A name holds at most 255 characters: the UTF-8 text is cut before its
// 256th character, never inside one (continuation bytes are 10xxxxxx), so
// two long names stay apart for as many characters as fit.
std::string CutU3dName(std::string text) {
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (++characters > 255) {
      text.resize(i);
      break;
    }
  }
  return text;
}

struct Axis {
  float x, y, z;
};

Axis Unit(Axis a) {
  const float length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  return length > 0 ? Axis{a.x / length, a.y / length, a.z / length} : a;
}

Axis Cross(Axis a, Axis b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// The view's camera: rows right, up, backward (each with 0) and the eye
// (with 1), as the world-to-view placement of a view node.
void CameraMatrix(const VantreU3DViewRecord& view, float out[16]) {
  const Axis f = Unit({view.target[0] - view.eye[0], view.target[1] - view.eye[1], view.target[2] - view.eye[2]});
  const Axis u = Unit({view.up[0], view.up[1], view.up[2]});
  const Axis r = Cross(f, u);  // rows 0 and 1 stay as they come out
  const Axis up = Cross(r, f);
  const float m[16] = {r.x, r.y, r.z, 0, up.x, up.y, up.z, 0, -f.x, -f.y, -f.z, 0,
                       view.eye[0], view.eye[1], view.eye[2], 1};
  std::copy(m, m + 16, out);
}

}  // namespace

HRESULT CSceneGraph3::ExportU3D(BSTR fname, float* pViews, unsigned long numViews, VARIANT_BOOL useCompression) {
  if (numViews && !pViews) return E_INVALIDARG;
  vantre::DrawWord word(drawInProgress_);
  word.Wait();
  vantre::BusyScope busy(scan_);
  return Guarded([&] {
    VantreU3DWriter writer(useCompression == VARIANT_TRUE);
    const auto* views = reinterpret_cast<const VantreU3DViewRecord*>(pViews);
    for (unsigned long i = 0; i < numViews; ++i) {
      const VantreU3DViewRecord& v = views[i];
      const std::string name = CutU3dName(ks::ToUtf8(ks::wstring_view(v.name ? v.name : u"")));
      const std::string resource = CutU3dName("VR_" + name);
      writer.AddViewResource(resource);
      VantreU3DViewNode node;
      node.node.name = name;
      node.perspective = static_cast<VARIANT_BOOL>(v.perspective & 0xFFFF) == VARIANT_TRUE;
      node.projection = 40.0f;
      VantreU3DParent world;
      world.name = kVantreU3DWorld;
      CameraMatrix(v, world.matrix);
      node.node.parents.push_back(world);
      writer.AddViewNode(node, resource);
    }
    VantrePlacedNodes walk;
    walk.instance = [&](VantrePartInstance& pi, VantrePart& part, const VantreMatrix& m, bool) {
      VantreExportPartU3D(writer, part, pi.guidText(), m);
    };
    walk.Run(*root_);
    const bool written = vantre::WriteReplacing(ks::BstrView(fname), [&](VantreRecordWriter& out) {
      writer.WriteTo([&](const uint8_t* p, size_t n) { out.Bytes(p, n); });
      return true;
    });
    return written ? S_OK : E_FAIL;
  });
}
