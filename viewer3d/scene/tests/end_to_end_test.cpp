// The scene link on the real servers: a QVM file chosen by its extension
// through Tarnel and read by Quillon under a parent node of the kernel
// scene, its box, a GUID pick at the projected centre of a known instance,
// and the draw step's frame against qvm-render's image of the same scene.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "examples/qvm-render/scene_image.h"
#include "kernel/vantre_ids.h"
#include "platform/com/apartment.h"
#include "platform/com/storage.h"
#include "platform/gl/device_context.h"
#include "testing/box_model.h"
#include "testing/dib_pixels.h"
#include "testing/scratch_folder.h"
#include "viewer3d/scene/ox_importer_manager.h"
#include "viewer3d/scene/tests/fake_control.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Two instances of a 4 x 2 x 1 box part, "Near" at the origin and "Far" at
// (10, 0, 0), written as a QVM file by a kernel scene of its own.
bool WriteTwoBoxes(const std::string& path) {
  ks::ComPtr<ISceneGraph3> scene;
  if (FAILED(CoCreateInstance(CLSID_SceneGraph3, nullptr, CLSCTX_INPROC_SERVER, IID_ISceneGraph3, scene.PutVoid())))
    return false;
  int part = 0, err = 0;
  for (const auto& [name, dx] : {std::pair{u"Near", 0.0}, std::pair{u"Far", 10.0}}) {
    ks::Bstr instance;
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, dx, 0, 0, 1};
    scene->CreatePartInstanceWithProperties(ks::Bstr(u"0"), instance.Out(), ks::Bstr(name), nullptr, m, VARIANT_TRUE,
                                            &err);
    if (part != 0) {
      scene->SetPart(instance, part, &err);
      continue;
    }
    scene->CreatePart(instance, &part, &err);
    ks::testing::AddBoxMesh(scene.Get(), part);
  }
  err = 0;
  scene->WriteQWDM(ks::Bstr(ks::ToUtf16(path)), &err);
  return err == 1;
}

// The file's bytes as the stream "boxes.qvm" of a memory storage.
ks::ComPtr<IStorage> StorageWith(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ks::ComPtr<IStorage> storage;
  ks::ComPtr<IStream> stream;
  ks::CreateMemoryStorage(storage.Put());
  storage->CreateStream(u"boxes.qvm", STGM_CREATE | STGM_READWRITE, 0, 0, stream.Put());
  ULONG written = 0;
  stream->Write(bytes.data(), ULONG(bytes.size()), &written);
  return storage;
}

struct SceneLinkEndToEnd : ::testing::Test {
  SceneLinkEndToEnd() {
    renderer = MakeRenderer();
    graphics = renderer.As<IKSGraphics>();
    control.renderer = renderer;
  }
  ~SceneLinkEndToEnd() override {
    if (window) ks::gl::DestroyHeadlessWindow(window);
  }

  // Draws one frame through the link's draw step into `bits` (rows top-down).
  bool DrawThroughLink(GL_Viewport& viewport, const GP_Point<double>& low, const GP_Point<double>& high,
                       std::vector<uint32_t>& bits) {
    bits.assign(size_t(kWidth) * kHeight, 0);
    const HDC memory = ks::gl::CreateBitmapDC(bits.data(), kWidth, -kHeight);
    VARIANT_BOOL ok = VARIANT_FALSE;
    graphics->SetViewportSize(kWidth, kHeight);
    graphics->StartAlternateRenderingContext(memory, kWidth, kHeight, low.x, low.y, low.z, high.x, high.y, high.z,
                                             VARIANT_TRUE);
    link.AttachControl(&control);   // hands the renderer to the kernel again
    graphics->BeginScene(VARIANT_FALSE, &ok);
    LONG* vp = reinterpret_cast<LONG*>(&viewport);
    VARIANT_BOOL world = VARIANT_FALSE;
    graphics->SetupWorld(vp, VARIANT_FALSE, &world);
    float nearClip = 0, farClip = 0;
    graphics->GetNearClip(&nearClip);
    graphics->GetFarClip(&farClip);
    link.SetupCamera(viewport, nearClip, farClip);
    link.UpdateAll();
    link.measureNextDraw = true;
    link.DrawScene(0, nullptr);
    graphics->CloseWorld(vp, VARIANT_FALSE, VARIANT_FALSE);
    graphics->EndScene(VARIANT_FALSE);
    graphics->StopAlternateRenderingContext();
    ks::gl::DeleteDC(memory);
    return ok == VARIANT_TRUE;
  }

  ks::ComInit com;
  ks::testing::ScratchFolder folder;
  ks::ComPtr<IDispatch> renderer;
  ks::ComPtr<IKSGraphics> graphics;
  HWND window = ks::gl::CreateHeadlessWindow(16, 16);
  FakeControl control;
  OX_ImporterManager importers;
  OX_SceneGraph3 link;
};

TEST_F(SceneLinkEndToEnd, ImportsBoxesPicksOneAndDrawsTheSceneAsQvmRenderDoes) {
  ASSERT_TRUE(link.IsCreated());
  ASSERT_TRUE(importers.IsCreated());
  ASSERT_TRUE(graphics);
  VARIANT_BOOL started = VARIANT_FALSE;
  graphics->Initialize(window, &started);
  ASSERT_EQ(started, VARIANT_TRUE);
  link.SetImporterManager(&importers);
  link.SetFrameRate(10);
  link.AttachControl(&control);

  const std::string file = folder.path() + "/boxes.qvm";
  ASSERT_TRUE(WriteTwoBoxes(file));
  const int parent = link.CreateNamedAssembly(u"Holder");
  ASSERT_GT(parent, 0);
  const ks::ComPtr<IStorage> storage = StorageWith(file);
  const int root = link.ImportFile(u"boxes.qvm", storage.Get(), parent);
  ASSERT_GT(root, 0) << ks::ToUtf8(link.errorText);
  EXPECT_TRUE(link.drawingEnabled);
  // Quillon places the file's nodes under the parent, which it answers as the root.
  EXPECT_EQ(root, parent);
  const int first = link.GetFirstChild(parent);
  ASSERT_GT(first, 0);
  int above = -1;
  link.Kernel2()->GetParent(first, &above);
  EXPECT_EQ(above, parent);

  GP_Point<double> low, high;
  link.GetBoundBox(u"0", low, high);
  EXPECT_NEAR(low.x, 0, 1e-4);
  EXPECT_NEAR(high.x, 14, 1e-4);
  EXPECT_NEAR(high.y, 2, 1e-4);
  EXPECT_NEAR(high.z, 1, 1e-4);

  // qvm-render's image of the same scene, then the link's frame.
  std::vector<uint8_t> reference;
  std::string error;
  SceneView view;
  ASSERT_TRUE(RenderSceneImage(*link.Kernel3(), kWidth, kHeight, reference, error, &view)) << error;
  GL_Camera camera;
  camera.SetViewType(GL_Camera::kIsometric);
  camera.SetProjection(GL_Camera::kPerspective);
  camera.SetAspect(static_cast<double>(kWidth) / kHeight);   // the fit holds the box at the view's shape
  camera.FitBox(low, high, true);
  GL_Viewport viewport(0, 0, kWidth, kHeight, &camera, 0);
  link.lodMode = false;   // the whole scene, as qvm-render draws it
  std::vector<uint32_t> frame;
  ASSERT_TRUE(DrawThroughLink(viewport, low, high, frame));
  int differing = 0;
  for (int row = 0; row < kHeight; ++row)
    for (int column = 0; column < kWidth; ++column) {
      const uint8_t* want = &reference[(size_t(row) * kWidth + column) * 3];
      if (!Near(PixelOf(frame, kWidth, column, row), Bgr{want[2], want[1], want[0]}, 6)) ++differing;
    }
  EXPECT_LE(differing, kWidth * kHeight / 200) << "pixels unlike qvm-render's image";
  int model = 0;   // pixels unlike the background's corner: the boxes were drawn
  for (int row = 0; row < kHeight; ++row)
    for (int column = 0; column < kWidth; ++column)
      if (!Near(PixelOf(frame, kWidth, column, row), PixelOf(frame, kWidth, 0, 0), 12)) ++model;
  EXPECT_GT(model, kWidth * kHeight / 50);

  // The centre of "Far" as the draw left the view; y counted from the bottom.
  const double centre[3] = {12, 1, 0.5};
  double column = 0, row = 0;
  view.Project(centre, column, row);
  ks::Bstr node;
  int entity = 0;
  GP_Point<double> hit;
  GP_UnitVector<double> normal;
  ASSERT_TRUE(link.PickPartInstance(int(column), kHeight - int(row), viewport, node.Out(), entity, hit, normal));
  ks::Bstr name;
  EXPECT_TRUE(link.GetNodeName(node, 0, name.Out()));
  EXPECT_EQ(name, ks::Bstr(u"Far"));
  EXPECT_GT(hit.x, 9.99);
}

}  // namespace
