// Writes the seed corpus of the reader's fuzz target, one file each in the
// folder given: small valid QVM files of the current version made by the
// kernel's own writer (an empty scene; an assembly with two instances of
// one meshed part with corner colours; a part with a polyline and a point
// set), and files of the older layouts the reader accepts, built byte by
// byte (the flat layouts 2 and 3, a tree before 448 with 32-bit element
// tags, before and after the display flags of 719, the part records of 929,
// triangle meshes in the triangle form with float normal tables, and a QWD
// file).
//
//   quillon_reader_fuzz_seeds <folder>
#include <cstdio>
#include <fstream>
#include <string>

#include "import/quillon/tests/qvm_test_bytes.h"
#include "kernel/src/scene/scene_graph3.h"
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

bool WriteBytes(const QvmBytes& file, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data.data()), static_cast<std::streamsize>(file.data.size()));
  if (!out) std::fprintf(stderr, "quillon_fuzz_seeds: %s could not be written\n", path.c_str());
  return static_cast<bool>(out);
}

// Files of the older layouts the reader accepts.
bool OlderLayouts(const std::string& folder) {
  bool ok = true;
  for (const int version : {2, 3}) {
    QvmBytes f = QvmBytes::Header(version);
    f.FlatPart(version, "Bolt").PointSet(version, 3).U32(2);
    f.FlatPart(version, "Nut").U32(2);
    f.U32(6);
    ok = WriteBytes(f, folder + "flat-" + std::to_string(version) + ".qvm") && ok;
  }
  const QvmPartLook look{.transparency = 0.25f, .displayFlag = 1, .capping = 1, .name = "Bolt part"};
  for (const int version : {400, 440, 600, 719, 929, 1099}) {
    ok = WriteBytes(SharedPartFile(version, look), folder + "tree-" + std::to_string(version) + ".qvm") && ok;
  }
  // Triangle meshes in the triangle form with a float normal table: float
  // normals per corner, then indexed corners after a level list, the second
  // colour, the appearance list and colour block.
  for (const int version : {400, 440, 719, 930, 1099}) {
    ok = WriteBytes(SharedMeshFile(version), folder + "mesh-" + std::to_string(version) + ".qvm") && ok;
  }
  return WriteBytes(SharedPartFile(1102, {}, /*qwd=*/true), folder + "shared.qwd") && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quillon_reader_fuzz_seeds <folder>\n");
    return 2;
  }
  ks::ComInit com;
  const std::string folder = std::string(argv[1]) + "/";
  ks::ComPtr<CSceneGraph3> empty = ks::MakeComObject<CSceneGraph3>();
  const bool ok = Write(*empty, folder + "empty.qvm") && MeshedScene(folder + "meshed.qvm") &&
                  LinesAndPoints(folder + "lines.qvm") && OlderLayouts(folder);
  return ok ? 0 : 1;
}
