// Test fixture of the 3D importer object model: COM initialised, the
// process-wide counters reset, and helpers that build entities in-process
// (the kernel scene graph comes through the build's registry) and read the
// space's scene back as an outline of its assembly XML.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "import/sdk3d/src/geometry/ks_face.h"
#include "import/sdk3d/src/storage/process_state.h"
#include "import/sdk3d/src/structure/handover.h"
#include "import/sdk3d/src/structure/ks_3dspace.h"
#include "import/sdk3d/src/structure/ks_assembly.h"
#include "import/sdk3d/src/structure/ks_part.h"
#include "import/sdk3d/src/structure/ks_partinstance.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/vantre_part.h"
#include "kernel/src/scene/scene_graph3.h"
#include "kernel/vantre_ids.h"
#include "platform/com/classfactory.h"
#include "platform/com/com.h"
#include "testing/xml_outline.h"

// Gives a test a single-threaded COM apartment, reset process state and the scene graph class
// served from this process, so that spaces and direct creation both reach kernel objects the test
// can look into. Helpers build faces, parts and instances, attach them through the collections
// that a space, assembly or part hands out, and read the result back as counts, XML, transforms or
// node ids. SetUp has to finish before a space or scene is created, and TearDown undoes its steps
// in reverse order.
class Sdk3dTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // S_FALSE would mean COM was already initialised on this thread, so demanding S_OK also
    // catches an earlier test that left its apartment open.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    sdk3d::ResetProcessStateForTesting();
    // Spaces get kernel scenes of this process, so tests can count what
    // the kernel holds.
    ks::ComPtr<IUnknown> factory;
    ASSERT_EQ(ks::ClassFactory<CSceneGraph3>::GetClassObject(ks::IidOf<IUnknown>(), factory.PutVoid()), S_OK);
    // REGCLS_MULTIPLEUSE lets one registration serve repeated creations. COM holds its own
    // reference to the factory, so the local pointer may go when SetUp returns.
    ASSERT_EQ(CoRegisterClassObject(CLSID_SceneGraph3, factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                    &kernelCookie_),
              S_OK);
  }
  void TearDown() override {
    // Revoking needs a live apartment, so it comes before CoUninitialize.
    CoRevokeClassObject(kernelCookie_);
    CoUninitialize();
  }

  struct Counts {
    size_t nodes = 0, parts = 0, triangles = 0;
    bool operator==(const Counts&) const = default;
  };
  // Nodes below the root, distinct parts and their triangles.
  static Counts Count(ISceneGraph3& sg) {
    // The downcast holds because SetUp registers CSceneGraph3 itself in this process; a proxy or
    // another implementation of the interface would break it.
    CSceneGraph3& scene = static_cast<CSceneGraph3&>(sg);
    Counts counts;
    std::set<VantrePart*> parts;
    scene.root().ForEachNode([&](VantreNode& node) {
      // The walk visits the root as well, which the count leaves out.
      if (&node != &scene.root()) ++counts.nodes;
      if (node.GetNodeType() != VantreNode::kPartInstanceNode) return;
      VantrePart* part = static_cast<VantrePartInstance&>(node).part();
      // insert reports false for a part met before, so a part of 12 triangles under three
      // instances adds 12, not 36.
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

  static ks::Variant Unknown(IUnknown* p) { return ks::Variant(p); }

  DWORD kernelCookie_ = 0;

  template <class T>
  static ks::ComPtr<T> Make() {
    ks::ComPtr<T> p = ks::MakeComObject<T>();
    // gtest's ASSERT macros need a void function, so helpers that return a value use EXPECT and go
    // on after a failure.
    EXPECT_TRUE(p);
    return p;
  }

  // A face of n triangles added one by one with normals.
  static ks::ComPtr<KS_Face> FaceOf(int n, double dx = 0) {
    ks::ComPtr<KS_Face> f = Make<KS_Face>();
    for (int i = 0; i < n; ++i) {
      // Triangle i stands one unit further along x: with dx = 5 and i = 1 the corners are (6,0,0),
      // (7,0,0) and (6,1,0), wound so that they face +z like the normals.
      double v[9] = {dx + i, 0, 0, dx + i + 1, 0, 0, dx + i, 1, 0};
      double nn[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
      EXPECT_EQ(f->AddTriangleWithNormal(v, nn), S_OK);
    }
    return f;
  }

  // A failed ASSERT here leaves only this helper; the calling test runs on.
  static void AddGeometry(KS_Part& part, IUnknown* g) {
    ks::ComPtr<IKS_Geometries> gs;
    ASSERT_EQ(part.get_Geometries(gs.Put()), S_OK);
    ASSERT_EQ(gs->Add(Unknown(g)), S_OK);
  }

  // A null name or part skips its setter, so tests can check the default name or an instance
  // without a part.
  static ks::ComPtr<KS_Partinstance> InstanceOf(KS_Part* part, const char16_t* name) {
    ks::ComPtr<KS_Partinstance> pi = Make<KS_Partinstance>();
    if (name) static_cast<IKS_Renderable*>(pi.Get())->put_Name(ks::Bstr(name));
    if (part) pi->put_Part(part);
    return pi;
  }

  static void AddRenderable(IKS_Renderables* list, IUnknown* r) { ASSERT_EQ(list->Add(Unknown(r)), S_OK); }

  static ks::ComPtr<IKS_Renderables> RenderablesOf(KS_3DSpace& space) {
    ks::ComPtr<IKS_Renderables> r;
    space.get_Renderables(r.Put());
    return r;
  }
  static ks::ComPtr<IKS_Renderables> RenderablesOf(KS_Assembly& a) {
    ks::ComPtr<IKS_Renderables> r;
    a.get_Renderables(r.Put());
    return r;
  }

  // Gives an empty pointer if the space has no scene or the query fails.
  static ks::ComPtr<ISceneGraph3> SceneOf(KS_3DSpace& space) {
    ks::ComPtr<IUnknown> unk;
    space.get_SG(unk.Put());
    ks::ComPtr<ISceneGraph3> sg;
    if (unk) unk->QueryInterface(IID_ISceneGraph3, sg.PutVoid());
    return sg;
  }

  // The default node "0" is the root. The error code is dropped, so a failed call shows only in
  // the outline a test compares.
  static std::string Xml(ISceneGraph3& sg, const ks::wstring& node = u"0") {
    ks::Bstr xml;
    int err = 0;
    sg.GetAssemblyXML(ks::Bstr(ks::wstring_view(node)), xml.Out(), &err);
    return xml.Utf8();
  }

  static void Finalize(KS_3DSpace& space) {
    ASSERT_EQ(static_cast<IKS_Set3DSpaceSGPrivate*>(&space)->Finalize(), S_OK);
  }

  // The node's transform as the kernel keeps it.
  static std::array<double, 16> TransformOf(ISceneGraph3& sg, const ks::wstring& node) {
    // Zeros remain if the call fails. In this layout element 0 is the x scale and element 12 the x
    // translation.
    std::array<double, 16> m{};
    int err = 0;
    sg.GetTransform(ks::Bstr(ks::wstring_view(node)), m.data(), &err);
    return m;
  }

  static ks::wstring GuidOf(IUnknown* entity) {
    ks::Variant guid, id;
    sdk3d::ProtocolOf(entity)->GetRenderableSGGUID(&guid, &id);
    // An answer that is not a string becomes an empty id.
    return guid.vt == VT_BSTR ? ks::wstring(ks::BstrView(guid.bstrVal)) : ks::wstring();
  }
};
