// A scene for the drawing tests: parts built from flat squares, lines and
// points, placed by part instances whose looks the tests set, and a
// recording renderer handed to the scene.
#pragma once

#include <array>
#include <sstream>
#include <string>

#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/nodes/vantre_part_instance.h"
#include "kernel/tests/scene_fixture.h"
#include "testing/recording_graphics.h"

class DrawTest : public SceneTest {
 protected:
  // Shown, meshes / lines / points displayed, flat faces.
  static constexpr ULONG kFlat = 0x701001;
  static constexpr ULONG kShaded = 0x701002;

  // A new instance under the root with a new part; returns the part id.
  int NewPart(ks::wstring& instance) {
    instance = Instance(u"0");
    int part = 0, err = 0;
    EXPECT_EQ(sg->CreatePart(ks::Bstr(instance), &part, &err), S_OK);
    return part;
  }
  // Another instance of an existing part.
  ks::wstring Place(int part) {
    const ks::wstring instance = Instance(u"0");
    int err = 0;
    sg->SetPart(ks::Bstr(instance), part, &err);
    EXPECT_EQ(err, 1);
    return instance;
  }
  // A mesh of the square [x0, x1] x [y0, y1] at height z, facing +z.
  int AddSquare(int part, float x0, float y0, float x1, float y1, float z = 0) {
    int err = 0, element = 0;
    sg->BeginTriMesh(part, &err);
    std::array<float, 9> a = {x0, y0, z, x1, y0, z, x1, y1, z};
    std::array<float, 9> b = {x0, y0, z, x1, y1, z, x0, y1, z};
    sg->AddTriangle3P(part, a.data(), &err);
    sg->AddTriangle3P(part, b.data(), &err);
    sg->EndTriMesh(part, &element, &err);
    return element;
  }
  int AddLine(int part, std::initializer_list<std::array<float, 3>> points, std::initializer_list<int> codes = {}) {
    int err = 0, element = 0;
    sg->BeginPolyLine(part, &err);
    auto code = codes.begin();
    for (auto p : points) {
      if (code != codes.end()) sg->SetLineStipple(part, *code++, &err);
      sg->AddPolyLinePoint(part, p.data(), &err);
    }
    sg->EndPolyLine(part, &element, &err);
    return element;
  }
  int AddPoints(int part, std::initializer_list<std::array<float, 3>> points) {
    int err = 0, element = 0;
    sg->BeginPointSet(part, &err);
    for (auto p : points) sg->AddPointSetPoint(part, p.data(), &err);
    sg->EndPointSet(part, &element, &err);
    return element;
  }
  void Mode(const ks::wstring& node, ULONG bits, int element = 0) {
    int err = 0;
    sg->SetEntityRenderMode(ks::Bstr(node), element, bits, &err);
    EXPECT_EQ(err, 1);
  }
  void Colour(const ks::wstring& node, ULONG external, float opacity = 1.0f, int element = 0) {
    int err = 0;
    sg->SetEntityColors(ks::Bstr(node), element, external, external, 0x020202, 0x0202FF, 0x323232, opacity, 0x21,
                        &err);
    EXPECT_EQ(err, 1);
  }
  void Move(const ks::wstring& node, float x, float y, float z) {
    int err = 0;
    sg->Translate(ks::Bstr(node), x, y, z, &err);
  }
  VantrePart* PartOf(const ks::wstring& instance) {
    return static_cast<VantrePartInstance*>(sg->FindNode(instance))->part();
  }
  void UseFake() { ASSERT_EQ(sg->SetKSGraphics(static_cast<IKSGraphics*>(&g)), S_OK); }
  HRESULT Draw(const ks::wstring& node = u"0", int* errOut = nullptr) {
    int err = 42;
    const HRESULT hr = sg->Draw2(ks::Bstr(node), &err);
    if (errOut) *errOut = err;
    return hr;
  }

  // The fake outlives the scene's reference to it.
  ~DrawTest() override { sg->SetKSGraphics(nullptr); }

  ks::testing::RecordingGraphics g;
};

// What a frame drew, coarsely: per primitive run its mode and vertex count
// ("P<mode>:<n>"), per indexed draw "T:<indices>".
inline std::vector<std::string> Runs(const ks::testing::RecordingGraphics& g) {
  std::vector<std::string> runs;
  int vertices = -1;
  std::string open;
  for (const auto& c : g.calls) {
    if (c.name == "BeginPrimitives") {
      open = std::to_string(int(c.args[0]));
      vertices = 0;
    } else if (c.name == "AddVertex" && vertices >= 0) {
      ++vertices;
    } else if (c.name == "EndPrimitives") {
      std::ostringstream run;
      run << 'P' << open << ':' << vertices;
      runs.push_back(run.str());
      vertices = -1;
    } else if (c.name == "DrawTriangles") {
      std::ostringstream run;
      run << "T:" << int(c.args[0]);
      runs.push_back(run.str());
    }
  }
  return runs;
}
