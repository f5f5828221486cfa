// qvm-dump: reads a native QVM or QWD file through the native-format
// importer and prints the assembly XML of what it read.
//
//   qvm-dump                 builds a small model (an assembly holding two
//                            instances of one box part in two colours and
//                            a tessellated cylinder), writes it as QVM,
//                            reads it back and prints its XML
//   qvm-dump FILE            prints FILE's assembly XML and a line
//                            "nodes N, parts P, triangles T"
//   qvm-dump --write FILE    writes the small model to FILE
//   qvm-dump --write-grid N FILE
//                            writes one part of 2 x N x N triangles (an
//                            N x N grid of squares over a gently rippled
//                            plane) to FILE, for benchmarks and checks
//   qvm-dump [FILE] --stl OUT --vrml1 OUT --vrml2 OUT --u3d OUT
//                            exports FILE's scene (the small model when no
//                            FILE is named) as binary STL, VRML 1.0, VRML
//                            2.0 or U3D (one perspective view "Default"
//                            looking at the whole model), any of them
//   qvm-dump [FILE] --section PX,PY,PZ,NX,NY,NZ --section-xml OUT
//            --section-emf OUT --measures
//                            cuts the whole scene with the plane through
//                            P with normal N and writes its outlines as
//                            cross-section XML or an EMF metafile;
//                            --measures prints "volume V area A centre X Y
//                            Z section-length L" (the length of the cut,
//                            0 without a plane); any of them, with the
//                            exports above
//
// A file the importer cannot read gives its error code and a one-line
// message on stderr and exit status 1; so does an output that is the input
// file itself (nothing is written then). The scene is this program's own
// kernel scene; the importer is reached through the registry
// (KESTRANE_REGISTRY_ROOT=<build>/registry).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "import/ipanoptic_import.h"
#include "import/quillon/quillon_ids.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/vantre_part.h"
#include "kernel/src/scene/scene_graph3.h"
#include "kernel/vantre_u3d_view_record.h"
#include "platform/base/path.h"
#include "platform/base/tempfile.h"
#include "platform/com/com.h"
#include "platform/com/errorinfo.h"
#include "platform/registry/registry_root.h"

namespace {

// The twelve triangles of a box 40 x 20 x 10, corners counter-clockwise
// seen from outside.
void AddBox(ISceneGraph3& sg, int part) {
  const float x = 40, y = 20, z = 10;
  const float c[8][3] = {{0, 0, 0}, {x, 0, 0}, {x, y, 0}, {0, y, 0}, {0, 0, z}, {x, 0, z}, {x, y, z}, {0, y, z}};
  const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
  int err = 0;
  for (const auto& f : faces) {
    for (const std::array<int, 3>& t : {std::array{f[0], f[1], f[2]}, std::array{f[0], f[2], f[3]}}) {
      float p[9];
      for (int k = 0; k < 3; ++k) std::memcpy(p + 3 * k, c[t[k]], sizeof(float) * 3);
      sg.AddTriangle3P(part, p, &err);
    }
  }
}

// A closed cylinder of radius r and height h standing on the xy plane at
// the origin, its side cut into `segments` facets (smooth once the mesh's
// normals are averaged across the small angles), corners counter-clockwise
// seen from outside.
void AddCylinder(ISceneGraph3& sg, int part, float r, float h, int segments) {
  int err = 0;
  auto at = [&](int k, float z) {
    const double a = 2 * std::numbers::pi * k / segments;
    return std::array<float, 3>{float(r * std::cos(a)), float(r * std::sin(a)), z};
  };
  auto triangle = [&](const std::array<float, 3>& a, const std::array<float, 3>& b, const std::array<float, 3>& c) {
    float p[9];
    std::memcpy(p, a.data(), 12);
    std::memcpy(p + 3, b.data(), 12);
    std::memcpy(p + 6, c.data(), 12);
    sg.AddTriangle3P(part, p, &err);
  };
  const std::array<float, 3> bottom{0, 0, 0}, top{0, 0, h};
  for (int k = 0; k < segments; ++k) {
    const auto a0 = at(k, 0), a1 = at(k + 1, 0), b0 = at(k, h), b1 = at(k + 1, h);
    triangle(a0, a1, b1);
    triangle(a0, b1, b0);
    triangle(bottom, a1, a0);
    triangle(top, b0, b1);
  }
}

// COLORREF values (0x00BBGGRR).
constexpr ULONG kSteelBlue = 0xB48246;
constexpr ULONG kOrange = 0x2080F0;
constexpr ULONG kBrass = 0x40B0D0;

bool BuildSample(ISceneGraph3& sg) {
  int err = 0;
  ks::Bstr assembly, first, second, pin;
  sg.CreateAssemblyWithProperties(ks::Bstr(u"0"), assembly.Out(), ks::Bstr(u"Bracket assembly"),
                                  ks::Bstr(u"material=steel"), nullptr, VARIANT_TRUE, &err);
  if (err != 1) return false;
  double shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 60, 0, 0, 1};
  double pinAt[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 50, 40, 0, 1};
  sg.CreatePartInstanceWithProperties(assembly.Get(), first.Out(), ks::Bstr(u"Bracket"), nullptr, nullptr,
                                      VARIANT_TRUE, &err);
  sg.CreatePartInstanceWithProperties(assembly.Get(), second.Out(), ks::Bstr(u"Bracket"), nullptr, shift,
                                      VARIANT_TRUE, &err);
  sg.CreatePartInstanceWithProperties(assembly.Get(), pin.Out(), ks::Bstr(u"Pin"), nullptr, pinAt, VARIANT_TRUE,
                                      &err);
  int bracket = 0, cylinder = 0, element = 0;
  sg.CreatePart(first.Get(), &bracket, &err);
  sg.SetPart(second.Get(), bracket, &err);
  sg.BeginTriMesh(bracket, &err);
  AddBox(sg, bracket);
  sg.EndTriMesh(bracket, &element, &err);
  if (err != 1 || element != 1) return false;
  sg.CreatePart(pin.Get(), &cylinder, &err);
  sg.BeginTriMesh(cylinder, &err);
  AddCylinder(sg, cylinder, 8, 30, 32);
  sg.EndTriMesh(cylinder, &element, &err);
  if (err != 1 || element != 1) return false;
  // One part, two instances, two colours (External and Internal).
  const std::pair<BSTR, ULONG> colours[] = {{first.Get(), kSteelBlue}, {second.Get(), kOrange}, {pin.Get(), kBrass}};
  for (const auto& [node, colour] : colours) {
    sg.SetPartColors(node, colour, colour, 0, 0, 0, 1.0f, 0x03, &err);
    if (err != 1) return false;
  }
  return true;
}

// The benchmark grid: (n + 1)^2 points over x, y in 0..n with a small
// ripple in z, two triangles per square.
bool BuildGrid(ISceneGraph3& sg, int n) {
  ks::Bstr instance;
  int err = 0, part = 0, element = 0;
  sg.CreatePartInstance(ks::Bstr(u"0"), instance.Out(), &err);
  sg.CreatePart(instance.Get(), &part, &err);
  const int points = n + 1;
  std::vector<float> xyz;
  xyz.reserve(3 * size_t(points) * points);
  for (int j = 0; j < points; ++j)
    for (int i = 0; i < points; ++i) xyz.insert(xyz.end(), {float(i), float(j), 0.01f * float((i * 7 + j * 3) % 50)});
  std::vector<ULONG> corners;
  corners.reserve(6 * size_t(n) * n);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const ULONG a = 3 * (j * points + i), b = a + 3, c = a + 3 * points, d = c + 3;
      corners.insert(corners.end(), {a, b, d, a, d, c});
    }
  }
  sg.BeginTriMesh(part, &err);
  sg.AddTriangles3P3NFloat(part, xyz.data(), ULONG(xyz.size() / 3), corners.data(), nullptr, 0, nullptr, nullptr, 0,
                           nullptr, ULONG(corners.size() / 3), VARIANT_FALSE, &err);
  sg.EndTriMesh(part, &element, &err);
  return err == 1 && element == 1;
}

ks::wstring FromUtf8(const char* text) { return ks::ToUtf16(text); }

std::string ErrorMessage() {
  ks::ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.Put()) != S_OK || !info) return "no further detail";
  ks::Bstr description;
  info->GetDescription(description.Out());
  return description.Get() ? ks::ToUtf8(description.Get()) : "no further detail";
}

// Reads the file into the scene; returns the importer's error code.
int Import(ISceneGraph3& sg, const ks::wstring& path, std::string& message) {
  ks::ComPtr<IPanopticImport> importer;
  HRESULT hr = CoCreateInstance(CLSID_QVMParser, nullptr, CLSCTX_INPROC_SERVER, IID_IPanopticImport,
                                importer.PutVoid());
  if (FAILED(hr)) {
    message = ks::NotRegisteredMessage("the Quillon importer");
    return 4;
  }
  int err = 0, root = 0, version = 0;
  importer->GetVersion(&version, &err);
  importer->SetPtr2SG(&sg, &err);
  importer->SetQuietMode(0, &err);
  err = -100;
  hr = importer->Import(ks::Bstr(path), &root, &err);
  if (FAILED(hr) || err != 0) {
    message = ErrorMessage();
    if (err == -100) err = 3;
  }
  return err;
}

struct Counts {
  size_t nodes = 0, parts = 0, triangles = 0;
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
        counts.triangles += static_cast<VantreTriMesh&>(e).GetTriangleCount();
      }
    });
  });
  counts.parts = parts.size();
  return counts;
}

bool PrintXml(ISceneGraph3& sg) {
  ks::Bstr xml;
  int err = 0;
  sg.GetAssemblyXML(ks::Bstr(u"0"), xml.Out(), &err);
  if (err != 1) return false;
  std::printf("%s\n", ks::ToUtf8(xml.Get()).c_str());
  return true;
}

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "qvm-dump: importer error %d: %s\n", code, message.c_str());
  return 1;
}

// Writes the model `build` makes to `path`.
template <class Build>
int WriteModel(const ks::wstring& path, Build build) {
  ks::ComPtr<CSceneGraph3> scene = ks::MakeComObject<CSceneGraph3>();
  int err = 0;
  if (!build(*scene)) {
    std::fprintf(stderr, "qvm-dump: building the model failed\n");
    return 1;
  }
  scene->WriteQWDM(ks::Bstr(path), &err);
  if (err != 1) {
    std::fprintf(stderr, "qvm-dump: %s: the file could not be written\n", ks::ToUtf8(path).c_str());
    return 1;
  }
  return 0;
}

int Dump(const ks::wstring& path, bool withCounts) {
  ks::ComPtr<CSceneGraph3> scene = ks::MakeComObject<CSceneGraph3>();
  std::string message;
  const int code = Import(*scene, path, message);
  if (code != 0) return Fail(code, message);
  if (!PrintXml(*scene)) return Fail(3, ks::ToUtf8(path) + ": the scene gave no assembly XML");
  if (withCounts) {
    const Counts c = Count(*scene);
    std::printf("nodes %zu, parts %zu, triangles %zu\n", c.nodes, c.parts, c.triangles);
  }
  return 0;
}

struct ExportRequest {
  std::string option;
  ks::wstring path;
};

// One view from above the front right corner whose 40-degree field of
// view holds the model's bounding sphere.
VantreU3DViewRecord DefaultView(CSceneGraph3& scene) {
  const VantreBBox& box = scene.root().BoundingBox();
  VantreU3DViewRecord view{{0, -1, 0}, {0, 0, 0}, {0, 0, 1}, VARIANT_TRUE, u"Default"};
  if (box.IsEmpty()) return view;
  const float centre[3] = {(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2, (box.minZ + box.maxZ) / 2};
  const float dx = box.maxX - box.minX, dy = box.maxY - box.minY, dz = box.maxZ - box.minZ;
  const float radius = std::sqrt(dx * dx + dy * dy + dz * dz) / 2;
  const float distance = std::max(radius, 1.0f) / std::sin(float(std::numbers::pi) / 9);
  const float direction[3] = {0.5773503f, -0.5773503f, 0.5773503f};
  for (int a = 0; a < 3; ++a) {
    view.target[a] = centre[a];
    view.eye[a] = centre[a] + distance * direction[a];
  }
  // Up square to the line of sight, so the camera's rows come out unit length.
  const float up[3] = {-direction[2] * direction[0], -direction[2] * direction[1], 1 - direction[2] * direction[2]};
  const float length = std::sqrt(up[0] * up[0] + up[1] * up[1] + up[2] * up[2]);
  for (int a = 0; a < 3; ++a) view.up[a] = up[a] / length;
  return view;
}

bool RunExport(CSceneGraph3& scene, const ExportRequest& request) {
  const ks::Bstr path(request.path);
  if (request.option == "--stl") {
    VARIANT_BOOL written = VARIANT_FALSE;
    scene.ExportSTL(path, &written);
    return written == VARIANT_TRUE;
  }
  if (request.option == "--vrml1") return scene.WriteVRML(path) == S_OK && std::ifstream(ks::ToUtf8(request.path)).good();
  if (request.option == "--vrml2") return scene.WriteVRML_2(path) == S_OK && std::ifstream(ks::ToUtf8(request.path)).good();
  if (request.option == "--section-xml" || request.option == "--section-emf") {
    VARIANT_BOOL written = VARIANT_FALSE;
    if (request.option == "--section-xml")
      scene.SaveXSectionXML(path, &written);
    else
      scene.SaveXSectionEMF(path, &written);
    return written == VARIANT_TRUE;
  }
  VantreU3DViewRecord view = DefaultView(scene);
  return scene.ExportU3D(path, reinterpret_cast<float*>(&view), 1, VARIANT_TRUE) == S_OK;
}

// The whole scene's measures on one line.
bool PrintMeasures(CSceneGraph3& scene) {
  const ks::Bstr root(u"0");
  double volume = 0, area = 0;
  float x = 0, y = 0, z = 0, length = 0;
  int err[4] = {};
  scene.GetVolume(root, &volume, &err[0]);
  scene.GetSurfaceArea(root, &area, &err[1]);
  scene.GetCenterOfMass(root, &x, &y, &z, &err[2]);
  scene.GetCrossSectionLength(root, &length, &err[3]);
  if (std::any_of(std::begin(err), std::end(err), [](int e) { return e != 1; })) return false;
  std::printf("volume %.6g area %.6g centre %.6g %.6g %.6g section-length %.6g\n", volume, area, x, y, z, length);
  return true;
}

// Six numbers "PX,PY,PZ,NX,NY,NZ"; false for anything else.
bool ParsePlane(const char* text, std::array<float, 6>& plane) {
  const char* at = text;
  for (size_t i = 0; i < plane.size(); ++i) {
    char* end = nullptr;
    const float v = std::strtof(at, &end);
    if (end == at || !std::isfinite(v)) return false;
    plane[i] = v;
    const char expected = i + 1 < plane.size() ? ',' : '\0';
    if (*end != expected) return false;
    at = end + 1;
  }
  return true;
}

struct Options {
  const char* input = nullptr;
  std::vector<ExportRequest> exports;
  bool section = false;
  std::array<float, 6> plane{};
  bool measures = false;
};

// The scene of FILE (or the small model), cut by the plane when one is
// given, written once per request, then measured when asked.
int Export(const Options& options) {
  const char* input = options.input;
  const std::vector<ExportRequest>& requests = options.exports;
  for (const ExportRequest& r : requests) {
    if (input && ks::IsSameLocalFile(input, ks::ToUtf8(r.path))) {
      std::fprintf(stderr, "qvm-dump: %s: is the input file; refusing to overwrite it\n", ks::ToUtf8(r.path).c_str());
      return 1;
    }
  }
  ks::ComPtr<CSceneGraph3> scene = ks::MakeComObject<CSceneGraph3>();
  if (input) {
    std::string message;
    if (const int code = Import(*scene, FromUtf8(input), message); code != 0) return Fail(code, message);
  } else if (!BuildSample(*scene)) {
    std::fprintf(stderr, "qvm-dump: building the model failed\n");
    return 1;
  }
  if (options.section) {
    int err = 0;
    std::array<float, 6> plane = options.plane;
    scene->SetCrossSectionPlane(ks::Bstr(u"0"), plane.data(), plane.data() + 3, &err);
    scene->EnableSceneCrossSection(VARIANT_TRUE);
  }
  for (const ExportRequest& r : requests) {
    if (!RunExport(*scene, r)) {
      std::fprintf(stderr, "qvm-dump: %s: the %s export could not be written\n", ks::ToUtf8(r.path).c_str(),
                   r.option.c_str() + 2);
      return 1;
    }
    std::printf("wrote %s\n", ks::ToUtf8(r.path).c_str());
  }
  if (options.measures && !PrintMeasures(*scene)) {
    std::fprintf(stderr, "qvm-dump: the scene could not be measured\n");
    return 1;
  }
  return 0;
}

bool IsExportOption(const char* arg) {
  for (const char* o : {"--stl", "--vrml1", "--vrml2", "--u3d", "--section-xml", "--section-emf"})
    if (std::strcmp(arg, o) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  ks::ComInit com;
  if (argc == 3 && std::strcmp(argv[1], "--write") == 0) return WriteModel(FromUtf8(argv[2]), BuildSample);
  if (argc == 4 && std::strcmp(argv[1], "--write-grid") == 0) {
    char* end = nullptr;
    const long n = std::strtol(argv[2], &end, 10);
    // 2 x 4096^2 triangles is past what one mesh's 32-bit counts hold safely.
    if (end == argv[2] || *end != '\0' || n < 1 || n > 4096) {
      std::fprintf(stderr, "qvm-dump: --write-grid wants a grid size from 1 to 4096, not '%s'\n", argv[2]);
      return 2;
    }
    return WriteModel(FromUtf8(argv[3]), [n](ISceneGraph3& sg) { return BuildGrid(sg, int(n)); });
  }
  Options options;
  bool understood = true;
  for (int i = 1; i < argc && understood; ++i) {
    if (IsExportOption(argv[i]) && i + 1 < argc) {
      options.exports.push_back({argv[i], FromUtf8(argv[i + 1])});
      ++i;
    } else if (std::strcmp(argv[i], "--section") == 0 && i + 1 < argc) {
      options.section = true;
      if (!ParsePlane(argv[++i], options.plane)) {
        std::fprintf(stderr, "qvm-dump: --section wants six numbers PX,PY,PZ,NX,NY,NZ, not '%s'\n", argv[i]);
        return 2;
      }
    } else if (std::strcmp(argv[i], "--measures") == 0) {
      options.measures = true;
    } else if (argv[i][0] != '-' && !options.input) {
      options.input = argv[i];
    } else {
      understood = false;
    }
  }
  if (understood && (!options.exports.empty() || options.measures || options.section)) return Export(options);
  if (argc == 2 && argv[1][0] != '-') return Dump(FromUtf8(argv[1]), true);
  if (argc != 1) {
    std::fprintf(stderr,
                 "usage: qvm-dump [FILE | --write FILE | --write-grid N FILE | [FILE] --stl|--vrml1|--vrml2|--u3d OUT... "
                 "[--section PX,PY,PZ,NX,NY,NZ] [--section-xml OUT] [--section-emf OUT] [--measures]]\n");
    return 2;
  }
  const ks::wstring path = ks::ToUtf16(ks::TempFolder() + "sample.qvm");
  if (const int rc = WriteModel(path, BuildSample); rc != 0) return rc;
  const int rc = Dump(path, true);
  std::remove(ks::ToUtf8(path).c_str());
  return rc;
}
