// Writes the seed corpus of the reader's fuzz target: small valid QVM files
// made by the kernel's own writer (an empty scene; an assembly with two
// instances of one meshed part with corner colours; a part with a polyline
// and a point set), one per file in the folder given.
//
//   quillon_fuzz_seeds <folder>
#include <cstdio>
#include <string>

#include "kernel/src/scene_graph3.h"
#include "platform/com/com.h"

namespace {

bool Write(CSceneGraph3& scene, const std::string& path) {
  int err = 0;
  scene.WriteQWDM(ks::Bstr(ks::ToUtf16(path)), &err);
  if (err != 1) std::fprintf(stderr, "quillon_fuzz_seeds: %s could not be written\n", path.c_str());
  return err == 1;
}

void AddMesh(CSceneGraph3& sg, int part) {
  int err = 0, element = 0;
  const float tris[2][9] = {{0, 0, 0, 1, 0, 0, 0, 1, 0}, {1, 0, 0, 1, 1, 0, 0, 1, 0}};
  sg.BeginTriMesh(part, &err);
  for (const auto& t : tris) sg.AddTriangle3P(part, const_cast<float*>(t), &err);
  sg.EndTriMesh(part, &element, &err);
}

bool MeshedScene(const std::string& path) {
  ks::ComPtr<CSceneGraph3> sg = ks::MakeComObject<CSceneGraph3>();
  ks::Bstr assembly, first, second;
  int err = 0, part = 0;
  sg->CreateAssembly(ks::Bstr(u"0"), assembly.Out(), &err);
  sg->CreatePartInstance(assembly.Get(), first.Out(), &err);
  sg->CreatePartInstance(assembly.Get(), second.Out(), &err);
  sg->CreatePart(first.Get(), &part, &err);
  sg->SetPart(second.Get(), part, &err);
  AddMesh(*sg, part);
  ULONG colours[6] = {0xFF, 0xFF00, 0xFF0000, 0x808080, 0x10, 0x20};
  sg->SetVerticesColor(first.Get(), 1, colours, 6, &err);
  sg->SetEntityColors(second.Get(), 1, 0x3366CC, 0, 0, 0, 0, 0.5f, 0x21, &err);
  return Write(*sg, path);
}

bool LinesAndPoints(const std::string& path) {
  ks::ComPtr<CSceneGraph3> sg = ks::MakeComObject<CSceneGraph3>();
  ks::Bstr instance;
  int err = 0, part = 0, element = 0;
  sg->CreatePartInstance(ks::Bstr(u"0"), instance.Out(), &err);
  sg->CreatePart(instance.Get(), &part, &err);
  float points[3][3] = {{0, 0, 0}, {1, 2, 3}, {4, 5, 6}};
  sg->BeginPolyLine(part, &err);
  for (auto& p : points) sg->AddPolyLinePoint(part, p, &err);
  sg->EndPolyLine(part, &element, &err);
  sg->BeginPointSet(part, &err);
  for (auto& p : points) sg->AddPointSetPoint(part, p, &err);
  sg->EndPointSet(part, &element, &err);
  return Write(*sg, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quillon_fuzz_seeds <folder>\n");
    return 2;
  }
  ks::ComInit com;
  const std::string folder = std::string(argv[1]) + "/";
  ks::ComPtr<CSceneGraph3> empty = ks::MakeComObject<CSceneGraph3>();
  const bool ok = Write(*empty, folder + "empty.qvm") && MeshedScene(folder + "meshed.qvm") &&
                  LinesAndPoints(folder + "lines.qvm");
  return ok ? 0 : 1;
}
