// sdk3d-model: builds a model the way an SDK importer does, through the 3D
// importer object model reached by ProgID, and shows what the kernel made
// of it.
//
//   sdk3d-model              builds the model, finalizes the space, writes
//                            its scene as QVM, reads the file back through
//                            the native importer into a fresh scene and
//                            prints the assembly XML and a line
//                            "nodes N, parts P, triangles T"
//   sdk3d-model --write FILE only writes the model's QVM file
//   sdk3d-model --nurbs      also gives "Plate"'s part an exact face, a
//                            bicubic NURBS surface with five round holes,
//                            and prints its triangles and area after the
//                            round trip: "nurbs triangles T, area A,
//                            exact E"
//
// The model: an assembly "Frame" holding three instances "Bracket" of one
// shared part (one face, a 12-triangle box given triangle by triangle, each
// instance placed by a transform) and an instance "Plate" whose part holds
// two faces of two triangles (one given in one indexed call, one with a
// material of its own). Every server is found through the registry
// (KESTRANE_REGISTRY_ROOT=<build>/registry).
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "import/ipanoptic_import.h"
#include "import/quillon/quillon_ids.h"
#include "import/sdk3d/sdk3d_interfaces.h"
#include "kernel/src/math/vantre_matrix.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/vantre_part.h"
#include "kernel/src/scene/scene_graph3.h"
#include "platform/base/tempfile.h"
#include "platform/com/com.h"
#include "platform/com/errorinfo.h"
#include "platform/registry/registry_root.h"

namespace {

template <class I>
ks::ComPtr<I> Create(const char16_t* progId) {
  ks::ComPtr<I> p;
  if (FAILED(ks::CreateInstance(progId, p.Put()))) {
    std::fprintf(stderr, "sdk3d-model: %s\n", ks::NotRegisteredMessage(ks::ToUtf8(progId)).c_str());
    std::exit(1);
  }
  return p;
}

ks::Variant AsUnknown(IUnknown* p) { return ks::Variant(p); }

// The twelve triangles of a box 40 x 20 x 10 with their face normals.
void AddBox(IKS_TriMesh& face) {
  const double x = 40, y = 20, z = 10;
  const double c[8][3] = {{0, 0, 0}, {x, 0, 0}, {x, y, 0}, {0, y, 0}, {0, 0, z}, {x, 0, z}, {x, y, z}, {0, y, z}};
  const int sides[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
  const double normals[6][3] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {1, 0, 0}, {-1, 0, 0}};
  for (int s = 0; s < 6; ++s) {
    const int* f = sides[s];
    for (const std::array<int, 3>& t : {std::array{f[0], f[1], f[2]}, std::array{f[0], f[2], f[3]}}) {
      double v[9], n[9];
      for (int k = 0; k < 3; ++k) {
        std::memcpy(v + 3 * k, c[t[k]], sizeof(double) * 3);
        std::memcpy(n + 3 * k, normals[s], sizeof(double) * 3);
      }
      face.AddTriangleWithNormal(v, n);
    }
  }
}

// A square of two triangles at height z, given in one indexed call.
void SetSquare(IKS_TriMesh& face, double z) {
  double v[12] = {0, 0, z, 50, 0, z, 50, 50, z, 0, 50, z};
  double n[3] = {0, 0, 1};
  ULONG vi[6] = {0, 1, 2, 0, 2, 3}, ni[6] = {0, 0, 0, 0, 0, 0};
  face.SetTrianglesNormalsColors(v, 4, vi, n, 1, ni, nullptr, 0, nullptr, 2);
}

ks::ComPtr<IKS_Renderable> Instance(IKS_Part* part, const char16_t* name, double dx) {
  ks::ComPtr<IKS_Partinstance> pi = Create<IKS_Partinstance>(u"KS_3DImporterSDK.KS_Partinstance");
  pi->put_Part(part);
  ks::ComPtr<IKS_Renderable> r = pi.As<IKS_Renderable>();
  r->put_Name(ks::Bstr(name));
  ks::ComPtr<IKS_Transform3D> t = Create<IKS_Transform3D>(u"KS_3DImporterSDK.KS_Transform3D");
  t->Translate(dx, 0, 0);
  r->put_Transform(t.Get());
  return r;
}

void AddFace(IKS_Part& part, IKS_TriMesh* face) {
  ks::ComPtr<IKS_Geometries> geometries;
  part.get_Geometries(geometries.Put());
  geometries->Add(AsUnknown(face));
}

constexpr double kBicubicArea = 9666.036;

ks::Variant AsItem(IDispatch* p) { return ks::Variant(static_cast<IUnknown*>(p)); }

// A curve of the (u, v) plane, control points given homogeneous.
ks::ComPtr<IKS_NURBSCurve> PlaneCurve(int degree, std::vector<double> knots, const std::vector<double>& uv,
                                      const std::vector<double>& weights) {
  ks::ComPtr<IKS_NURBSCurve> c = Create<IKS_NURBSCurve>(u"KS_3DImporterSDK.KS_NURBSCurve");
  std::vector<_KS_PointStruct> points;
  for (size_t i = 0; i < weights.size(); ++i) points.push_back({uv[2 * i] * weights[i], uv[2 * i + 1] * weights[i], 0});
  std::vector<double> w = weights;
  VARIANT_BOOL ok = VARIANT_FALSE;
  c->createCurve(degree, LONG(knots.size()), LONG(points.size()), knots.data(), points.data(), w.data(), &ok);
  return c;
}

// A rational quadratic circle of radius r about (cu, cv).
ks::ComPtr<IKS_NURBSCurve> Circle(double cu, double cv, double r) {
  const double x[9] = {1, 1, 0, -1, -1, -1, 0, 1, 1}, y[9] = {0, 1, 1, 1, 0, -1, -1, -1, 0};
  std::vector<double> uv, w;
  for (int i = 0; i < 9; ++i) {
    uv.insert(uv.end(), {cu + r * x[i], cv + r * y[i]});
    w.push_back(i % 2 ? std::sqrt(0.5) : 1.0);
  }
  return PlaneCurve(2, {0, 0, 0, .25, .25, .5, .5, .75, .75, 1, 1, 1}, uv, w);
}

// The bicubic face: 20 x 20 poles on a 100 x 100 grid, z = 5 sin(x/15)
// cos(y/20), clamped uniform knots, trimmed by the unit square of (u, v)
// with holes of radius 0.06 near the corners and 0.08 in the middle.
ks::ComPtr<IKS_Face> BicubicFace() {
  const int n = 20;
  std::vector<double> knots = {0, 0, 0, 0};
  for (int i = 1; i < n - 3; ++i) knots.push_back(double(i) / (n - 3));
  knots.insert(knots.end(), {1, 1, 1, 1});
  std::vector<_KS_PointStruct> poles;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const double x = 100.0 * i / (n - 1), y = 100.0 * j / (n - 1);
      poles.push_back({x, y, 5 * std::sin(x / 15) * std::cos(y / 20)});
    }
  }
  std::vector<double> weights(poles.size(), 1.0), knotsV = knots;
  ks::ComPtr<IKS_NURBSSurface> surface = Create<IKS_NURBSSurface>(u"KS_3DImporterSDK.KS_NURBSSurface");
  VARIANT_BOOL ok = VARIANT_FALSE;
  surface->createSurface(3, 3, LONG(knots.size()), LONG(knots.size()), n, n, knots.data(), knotsV.data(),
                         poles.data(), weights.data(), &ok);

  ks::ComPtr<IKS_OuterLoop> outer = Create<IKS_OuterLoop>(u"KS_3DImporterSDK.KS_OuterLoop");
  ks::ComPtr<IKS_NURBSCurves> sides;
  outer->get_OuterLoopCurves(sides.Put());
  const double corner[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  for (int s = 0; s < 4; ++s) {
    sides->Add(AsItem(PlaneCurve(1, {0, 0, 1, 1}, {corner[s][0], corner[s][1], corner[s + 1][0], corner[s + 1][1]},
                                 {1, 1})
                          .Get()));
  }
  ks::ComPtr<IKS_InnerLoops> holes;
  outer->get_InnerLoops(holes.Put());
  const double hole[5][3] = {{.2, .2, .06}, {.8, .2, .06}, {.2, .8, .06}, {.8, .8, .06}, {.5, .5, .08}};
  for (const auto& h : hole) {
    ks::ComPtr<IKS_InnerLoop> inner = Create<IKS_InnerLoop>(u"KS_3DImporterSDK.KS_InnerLoop");
    ks::ComPtr<IKS_NURBSCurves> curves;
    inner->get_InnerLoopCurves(curves.Put());
    curves->Add(AsItem(Circle(h[0], h[1], h[2]).Get()));
    holes->Add(AsItem(inner.Get()));
  }
  ks::ComPtr<IKS_OuterLoops> loops;
  surface->GetTrimmingCurves(loops.Put());
  loops->Add(AsItem(outer.Get()));

  ks::ComPtr<IKS_Face> face = Create<IKS_Face>(u"KS_3DImporterSDK.KS_Face");
  face->put_NurbsSurface(surface.Get());
  return face;
}

// The model in a new space, finalized; its scene graph.
ks::ComPtr<ISceneGraph3> BuildModel(bool nurbs) {
  ks::ComPtr<IKS_3DSpace> space = Create<IKS_3DSpace>(u"KS_3DImporterSDK.KS_3DSpace");

  ks::ComPtr<IKS_Part> bracket = Create<IKS_Part>(u"KS_3DImporterSDK.KS_Part");
  ks::ComPtr<IKS_TriMesh> box = Create<IKS_TriMesh>(u"KS_3DImporterSDK.KS_Face");
  AddBox(*box);
  AddFace(*bracket, box.Get());
  ks::ComPtr<IKS_Assembly> frame = Create<IKS_Assembly>(u"KS_3DImporterSDK.KS_Assembly");
  frame.As<IKS_Renderable>()->put_Name(ks::Bstr(u"Frame"));
  ks::ComPtr<IKS_Renderables> inFrame;
  frame->get_Renderables(inFrame.Put());
  for (int i = 0; i < 3; ++i) inFrame->Add(AsUnknown(Instance(bracket.Get(), u"Bracket", 60.0 * i).Get()));

  ks::ComPtr<IKS_Part> plate = Create<IKS_Part>(u"KS_3DImporterSDK.KS_Part");
  ks::ComPtr<IKS_TriMesh> top = Create<IKS_TriMesh>(u"KS_3DImporterSDK.KS_Face");
  SetSquare(*top, 0);
  ks::ComPtr<IKS_TriMesh> painted = Create<IKS_TriMesh>(u"KS_3DImporterSDK.KS_Face");
  SetSquare(*painted, 5);
  ks::ComPtr<IKS_Material> blue = Create<IKS_Material>(u"KS_3DImporterSDK.KS_Material");
  blue->put_ExternalDiffuseRGB(0xFF0000);
  painted.As<IKS_Geometry>()->put_Material(blue.Get());
  AddFace(*plate, top.Get());
  AddFace(*plate, painted.Get());
  if (nurbs) AddFace(*plate, BicubicFace().As<IKS_TriMesh>().Get());

  ks::ComPtr<IKS_Renderables> renderables;
  space->get_Renderables(renderables.Put());
  renderables->Add(AsUnknown(frame.Get()));
  renderables->Add(AsUnknown(Instance(plate.Get(), u"Plate", 0).Get()));
  space.As<IKS_Set3DSpaceSGPrivate>()->Finalize();

  ks::ComPtr<IUnknown> sg;
  space->get_SG(sg.Put());
  return sg ? sg.As<ISceneGraph3>() : nullptr;
}

int Write(const ks::wstring& path, bool nurbs) {
  ks::ComPtr<ISceneGraph3> sg = BuildModel(nurbs);
  int err = 0;
  if (!sg || FAILED(sg->WriteQWDM(ks::Bstr(path), &err)) || err != 1) {
    std::fprintf(stderr, "sdk3d-model: %s: the file could not be written\n", ks::ToUtf8(path).c_str());
    return 1;
  }
  return 0;
}

struct Counts {
  size_t nodes = 0, parts = 0, triangles = 0;
  // The exact face: the one mesh of more than the box's 12 triangles.
  size_t nurbsTriangles = 0;
  double nurbsArea = 0;
};

Counts Count(CSceneGraph3& scene) {
  Counts counts;
  std::set<VantrePart*> parts;
  scene.root().ForEachNode([&](VantreNode& node) {
    if (&node != &scene.root()) ++counts.nodes;
    if (node.GetNodeType() != VantreNode::kPartInstanceNode) return;
    VantrePart* part = static_cast<VantrePartInstance&>(node).part();
    if (part == nullptr || !parts.insert(part).second) return;
    part->ForEachElement([&](VantreBasicElement& e) {
      if (e.GetElementType() == VantreBasicElement::kTriMesh) {
        VantreTriMesh& mesh = static_cast<VantreTriMesh&>(e);
        counts.triangles += mesh.GetTriangleCount();
        if (mesh.GetTriangleCount() > 12) {
          counts.nurbsTriangles += mesh.GetTriangleCount();
          counts.nurbsArea += mesh.GetArea(VantreMatrix());
        }
      }
    });
  });
  counts.parts = parts.size();
  return counts;
}

int ReadBack(const ks::wstring& path, bool nurbs) {
  ks::ComPtr<CSceneGraph3> scene = ks::MakeComObject<CSceneGraph3>();
  ks::ComPtr<IPanopticImport> importer;
  if (FAILED(CoCreateInstance(CLSID_QVMParser, nullptr, CLSCTX_INPROC_SERVER, IID_IPanopticImport,
                              importer.PutVoid()))) {
    std::fprintf(stderr, "sdk3d-model: the Quillon importer is not registered\n");
    return 1;
  }
  int err = 0, root = 0;
  importer->SetPtr2SG(static_cast<ISceneGraph3*>(scene.Get()), &err);
  importer->SetQuietMode(0, &err);
  err = -100;
  if (FAILED(importer->Import(ks::Bstr(path), &root, &err)) || err != 0) {
    std::fprintf(stderr, "sdk3d-model: the written file could not be read back (error %d)\n", err);
    return 1;
  }
  ks::Bstr xml;
  scene->GetAssemblyXML(ks::Bstr(u"0"), xml.Out(), &err);
  std::printf("%s\n", xml.Utf8().c_str());
  const Counts c = Count(*scene);
  std::printf("nodes %zu, parts %zu, triangles %zu\n", c.nodes, c.parts, c.triangles);
  if (nurbs) {
    std::printf("nurbs triangles %zu, area %.3f, exact %.3f\n", c.nurbsTriangles, c.nurbsArea, kBicubicArea);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ks::ComInit com;
  if (argc == 3 && std::strcmp(argv[1], "--write") == 0) return Write(ks::ToUtf16(argv[2]), false);
  const bool nurbs = argc == 2 && std::strcmp(argv[1], "--nurbs") == 0;
  if (argc != 1 && !nurbs) {
    std::fprintf(stderr, "usage: sdk3d-model [--write FILE | --nurbs]\n");
    return 2;
  }
  const ks::wstring path = ks::ToUtf16(ks::TempFolder() + (nurbs ? "sdk3d-model-nurbs.qvm" : "sdk3d-model.qvm"));
  int rc = Write(path, nurbs);
  if (rc == 0) rc = ReadBack(path, nurbs);
  std::remove(ks::ToUtf8(path).c_str());
  return rc;
}
