// qvm-dump: reads a native QVM or QWD file through the native-format
// importer and prints the assembly XML of what it read.
//
//   qvm-dump                 builds a small model (an assembly holding two
//                            instances of one meshed part), writes it as
//                            QVM, reads it back and prints its XML
//   qvm-dump FILE            prints FILE's assembly XML and a line
//                            "nodes N, parts P, triangles T"
//   qvm-dump --write FILE    writes the small model to FILE
//
// A file the importer cannot read gives its error code and a one-line
// message on stderr and exit status 1. The scene is this program's own
// kernel scene; the importer is reached through the registry
// (KESTRANE_REGISTRY_ROOT=<build>/registry).
#include <cstdio>
#include <cstring>
#include <set>
#include <array>
#include <string>

#include "import/ipanoptic_import.h"
#include "import/quillon/quillon_ids.h"
#include "kernel/src/scene_graph3.h"
#include "kernel/src/vantre_part.h"
#include "kernel/src/vantre_tri_mesh.h"
#include "platform/base/tempfile.h"
#include "platform/com/com.h"
#include "platform/com/errorinfo.h"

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

bool BuildSample(ISceneGraph3& sg) {
  int err = 0;
  ks::Bstr assembly, first, second;
  sg.CreateAssemblyWithProperties(ks::Bstr(u"0"), assembly.Out(), ks::Bstr(u"Bracket assembly"),
                                  ks::Bstr(u"material=steel"), nullptr, VARIANT_TRUE, &err);
  if (err != 1) return false;
  double shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 60, 0, 0, 1};
  sg.CreatePartInstanceWithProperties(assembly.Get(), first.Out(), ks::Bstr(u"Bracket"), nullptr, nullptr,
                                      VARIANT_TRUE, &err);
  sg.CreatePartInstanceWithProperties(assembly.Get(), second.Out(), ks::Bstr(u"Bracket"), nullptr, shift,
                                      VARIANT_TRUE, &err);
  int part = 0, element = 0;
  sg.CreatePart(first.Get(), &part, &err);
  sg.SetPart(second.Get(), part, &err);
  sg.BeginTriMesh(part, &err);
  AddBox(sg, part);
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
    message = "the Quillon importer is not registered (set KESTRANE_REGISTRY_ROOT)";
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

int WriteSample(const ks::wstring& path) {
  ks::ComPtr<CSceneGraph3> scene = ks::MakeComObject<CSceneGraph3>();
  int err = 0;
  if (!BuildSample(*scene)) {
    std::fprintf(stderr, "qvm-dump: building the sample model failed\n");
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

}  // namespace

int main(int argc, char** argv) {
  ks::ComInit com;
  if (argc == 3 && std::strcmp(argv[1], "--write") == 0) return WriteSample(FromUtf8(argv[2]));
  if (argc == 2 && argv[1][0] != '-') return Dump(FromUtf8(argv[1]), true);
  if (argc != 1) {
    std::fprintf(stderr, "usage: qvm-dump [FILE | --write FILE]\n");
    return 2;
  }
  const ks::wstring path = ks::ToUtf16(ks::TempFolder() + "sample.qvm");
  if (const int rc = WriteSample(path); rc != 0) return rc;
  const int rc = Dump(path, true);
  std::remove(ks::ToUtf8(path).c_str());
  return rc;
}
