// A small model for the tests that load one into a viewer (the 3D control's
// and the 2D control's, the scene link's): a 4 x 2 x 1 box written as a QVM
// file by a kernel scene of the test's own, so the kernel server must be in
// the test's registry; or the box's mesh put in a part of a scene.
//
//   ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
//   ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("plate.qvm"), 0));   // flat
//   ks::testing::AddBoxMesh(scene.Get(), part);
#pragma once

#include <array>
#include <cstring>
#include <span>
#include <string>

#include "kernel/iscenegraph3.h"
#include "kernel/vantre_ids.h"
#include "platform/com/activation.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"

namespace ks::testing {

// The 4 x 2 x 1 box's twelve triangles, as the triangle mesh of `part`
// (`height` 0: a flat 4 x 2 plate, its bottom face alone).
inline void AddBoxMesh(ISceneGraph3* scene, int part, float height = 1) {
  int err = 0;
  scene->BeginTriMesh(part, &err);
  const float h = height;
  const float c[8][3] = {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}, {0, 0, h}, {4, 0, h}, {4, 2, h}, {0, 2, h}};
  const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
  for (const auto& f : height == 0 ? std::span(faces).first(1) : std::span(faces))
    for (const std::array<int, 3>& t : {std::array{f[0], f[1], f[2]}, std::array{f[0], f[2], f[3]}}) {
      float p[9];
      for (int k = 0; k < 3; ++k) std::memcpy(p + 3 * k, c[t[k]], sizeof(float) * 3);
      scene->AddTriangle3P(part, p, &err);
    }
  int element = 0;
  scene->EndTriMesh(part, &element, &err);
}

// One box part (a plate for `height` 0), written as a QVM file by a kernel
// scene of its own.
inline bool WriteBoxQvm(const std::string& path, float height = 1) {
  ks::ComPtr<ISceneGraph3> scene;
  if (FAILED(CoCreateInstance(CLSID_SceneGraph3, nullptr, CLSCTX_INPROC_SERVER, IID_ISceneGraph3, scene.PutVoid())))
    return false;
  int part = 0, err = 0;
  ks::Bstr instance;
  double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  scene->CreatePartInstanceWithProperties(ks::Bstr(u"0"), instance.Out(), ks::Bstr(u"Box"), nullptr, m, VARIANT_TRUE,
                                          &err);
  scene->CreatePart(instance, &part, &err);
  AddBoxMesh(scene.Get(), part, height);
  err = 0;
  scene->WriteQWDM(ks::Bstr(ks::ToUtf16(path)), &err);
  return err == 1;
}

}  // namespace ks::testing
