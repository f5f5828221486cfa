// polythin-run: reduces a triangle mesh through the mesh decimator, as the
// kernel's level-of-detail builder does, and writes the result.
//
//   polythin-run IN.stl|IN.qvm TARGET OUT.stl
//
// The triangles of IN (an STL file, binary or ASCII, or every part of a
// QVM/QWD file read by the native-format importer) are welded into one
// mesh as the kernel welds a part's meshes before reducing them; the
// decimator (the Polythin class, created by its CLSID through the
// registry) reduces them to at most TARGET triangles, and the strips it
// answers are written to OUT as binary STL. It prints
//   triangles T -> R, points P, strips S
// and exits 0, or prints the reason on stderr and exits 1.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "decimator/polythin_ids.h"
#include "examples/polythin-run/stl_file.h"
#include "import/ipanoptic_import.h"
#include "import/quillon/quillon_ids.h"
#include "kernel/ks_decimator_answer.h"
#include "kernel/mesh/vantre_mesh_welder.h"
#include "kernel/src/math/point_tolerance.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/nodes/vantre_part_instance.h"
#include "kernel/src/parts/scoped_element_lock.h"
#include "kernel/src/parts/vantre_part.h"
#include "kernel/src/scene/scene_graph3.h"
#include "platform/com/com.h"
#include "platform/registry/registry_root.h"

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "polythin-run: %s\n", why.c_str());
  return 1;
}

bool EndsWithNoCase(const std::string& text, const std::string& suffix) {
  if (text.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i) {
    char c = text[text.size() - suffix.size() + i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

// Every part's triangles, in part coordinates (the geometry a part's levels
// are made of), each part once however many instances it has.
bool ReadQvm(const std::string& path, VantreMeshWelder& welder, std::string& why) {
  ks::ComPtr<CSceneGraph3> scene = ks::MakeComObject<CSceneGraph3>();
  ks::ComPtr<IPanopticImport> importer;
  if (FAILED(
          CoCreateInstance(CLSID_QVMParser, nullptr, CLSCTX_INPROC_SERVER, IID_IPanopticImport, importer.PutVoid()))) {
    why = ks::NotRegisteredMessage("the Quillon importer");
    return false;
  }
  int err = 0, root = 0;
  importer->SetPtr2SG(static_cast<ISceneGraph3*>(scene.Get()), &err);
  importer->SetQuietMode(1, &err);
  err = -100;
  if (FAILED(importer->Import(ks::Bstr(ks::ToUtf16(path)), &root, &err)) || err != 0) {
    why = path + ": the importer could not read it (error " + std::to_string(err) + ")";
    return false;
  }
  std::set<VantrePart*> parts;
  scene->root().ForEachNode([&](VantreNode& node) {
    if (node.GetNodeType() != VantreNode::kPartInstanceNode) return;
    VantrePart* part = static_cast<VantrePartInstance&>(node).part();
    if (!part || !parts.insert(part).second) return;
    part->ForEachElement([&](VantreBasicElement& e) {
      if (e.GetElementType() != VantreBasicElement::kTriMesh) return;
      auto& mesh = static_cast<VantreTriMesh&>(e);
      vantre::ScopedElementLock hold(mesh.lock());
      welder.AddMesh(mesh.data());
    });
  });
  return true;
}

bool ReadStlInto(const std::string& path, VantreMeshWelder& welder, std::string& why) {
  std::vector<float> soup;
  if (!polythin_run::ReadStl(path, soup, why)) return false;
  for (size_t t = 0; t + 9 <= soup.size(); t += 9) welder.AddTriangle(&soup[t]);
  return true;
}

std::vector<float> SoupOf(const KSDecimatorAnswer& answer) {
  std::vector<float> out;
  answer.ForEachTriangle([&](const float* a, const float* b, const float* c) {
    out.insert(out.end(), {a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]});
  });
  return out;
}

int Run(const std::string& in, long target, const std::string& out) {
  // Welded as the kernel welds a part before reducing it.
  VantreMeshWelder welder;
  std::string why;
  const bool qvm = EndsWithNoCase(in, ".qvm") || EndsWithNoCase(in, ".qwd");
  if (!(qvm ? ReadQvm(in, welder, why) : ReadStlInto(in, welder, why))) return Fail(why);
  VantreWeldedMesh mesh = std::move(welder).Finish(VantrePointTolerance());

  ks::ComPtr<IKSDecimator> decimator;
  if (FAILED(CoCreateInstance(CLSID_KSDecimator, nullptr, CLSCTX_INPROC_SERVER, IID_IKSDecimator, decimator.PutVoid())))
    return Fail(ks::NotRegisteredMessage("the Polythin decimator"));
  HRESULT hr = decimator->SetTriangleData(mesh.points.data(), ULONG(mesh.points.size()), mesh.corners.data(),
                                          ULONG(mesh.corners.size()));
  KSDecimatorAnswer r;
  if (SUCCEEDED(hr)) hr = r.Fetch(*decimator, int(target));
  decimator->Reset();
  if (FAILED(hr)) return Fail("the decimator failed with " + std::to_string(static_cast<unsigned long>(hr)));
  const std::vector<float> reduced = SoupOf(r);
  if (!polythin_run::WriteBinaryStl(out, reduced, why)) return Fail(why);
  std::printf("triangles %zu -> %zu, points %u, strips %u\n", mesh.corners.size() / 3, reduced.size() / 9, r.pointCount,
              r.stripCount);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Fail("usage: polythin-run IN.stl|IN.qvm TARGET OUT.stl");
  char* end = nullptr;
  errno = 0;
  const long target = std::strtol(argv[2], &end, 10);
  if (end == argv[2] || *end != '\0' || errno == ERANGE || target < INT32_MIN || target > INT32_MAX)
    return Fail(std::string("TARGET must be a whole number of triangles, not \"") + argv[2] + "\"");
  if (CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED) != S_OK) return Fail("COM could not be initialised");
  const int code = Run(argv[1], target, argv[3]);
  CoUninitialize();
  return code;
}
