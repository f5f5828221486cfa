// Writes the seed corpus of the U3D reader's fuzz target into the folder
// given: the kernel's own U3D export of small scenes (a header alone; a
// meshed part shown in two views, with and without compression; two
// instances of one part with corner colours).
//
//   u3d_reader_fuzz_seeds <folder>
#include <cstdio>
#include <string>

#include "kernel/src/scene/scene_graph3.h"
#include "kernel/vantre_u3d_view_record.h"
#include "platform/com/com.h"

namespace {

ks::ComPtr<CSceneGraph3> MeshedScene(bool twoInstances) {
  ks::ComPtr<CSceneGraph3> sg = ks::MakeComObject<CSceneGraph3>();
  ks::Bstr first, second;
  int err = 0, part = 0, element = 0;
  sg->CreatePartInstance(ks::Bstr(u"0"), first.Out(), &err);
  sg->CreatePart(first.Get(), &part, &err);
  if (twoInstances) {
    sg->CreatePartInstance(ks::Bstr(u"0"), second.Out(), &err);
    sg->SetPart(second.Get(), part, &err);
  }
  const float tris[3][9] = {{0, 0, 0, 1, 0, 0, 0, 1, 0}, {1, 0, 0, 1, 1, 0, 0, 1, 0}, {0, 0, 0, 0, 1, 0, 0, 0, 1}};
  sg->BeginTriMesh(part, &err);
  for (const auto& t : tris) sg->AddTriangle3P(part, const_cast<float*>(t), &err);
  sg->EndTriMesh(part, &element, &err);
  if (twoInstances) {
    ULONG colours[5] = {0xFF, 0xFF00, 0xFF0000, 0x808080, 0x10};
    sg->SetVerticesColor(first.Get(), 1, colours, 5, &err);
    sg->SetEntityColors(second.Get(), 1, 0x3366CC, 0, 0, 0, 0, 0.5f, 0x21, &err);
  }
  return sg;
}

bool Export(CSceneGraph3& sg, const std::string& path, bool views, bool compress) {
  VantreU3DViewRecord records[2] = {{{0, -500, 200}, {0, 0, 0}, {0, 0, 1}, -1, u"Default"},
                                    {{100, 0, 0}, {0, 0, 0}, {0, 1, 0}, 0, u"Side"}};
  const HRESULT hr = sg.ExportU3D(ks::Bstr(ks::ToUtf16(path)), views ? reinterpret_cast<float*>(records) : nullptr,
                                  views ? 2 : 0, compress ? VARIANT_TRUE : VARIANT_FALSE);
  if (FAILED(hr)) std::fprintf(stderr, "u3d_reader_fuzz_seeds: %s could not be written\n", path.c_str());
  return SUCCEEDED(hr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: u3d_reader_fuzz_seeds <folder>\n");
    return 2;
  }
  ks::ComInit com;
  const std::string d = std::string(argv[1]) + "/";
  bool ok = Export(*ks::MakeComObject<CSceneGraph3>(), d + "views-only.u3d", true, true) &&
            Export(*MeshedScene(false), d + "mesh.u3d", true, true) &&
            Export(*MeshedScene(false), d + "mesh-plain.u3d", true, false) &&
            Export(*MeshedScene(true), d + "instances.u3d", false, true);
  return ok ? 0 : 1;
}
