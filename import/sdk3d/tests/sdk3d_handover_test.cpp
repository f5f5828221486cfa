// The hand-over of a filled space to the real kernel scene graph, read back
// as the kernel's assembly XML and counted in the kernel's own tree.
#include <cmath>

#include "import/sdk3d/src/structure/handover.h"
#include "import/sdk3d/src/values/ks_transform3d.h"
#include "import/sdk3d/tests/sdk3d_fixture.h"

namespace {

using Sdk3dHandoverTest = Sdk3dTest;

// Fills spaces with assemblies, instances, parts and faces and checks what reaches the kernel
// scene through outlines, counts, transforms and colours. Nodes, names and visibility arrive when
// an entity joins the tree, or at once if changed later, while transforms wait for Finalize. A
// face stays open for more triangles until another geometry joins its part or the space is
// finalized. GuidOf links the two sides, turning an importer entity into the id of its kernel
// node. The R overloads convert to the renderable interface that names, transforms, visibility and
// materials are set through.
IKS_Renderable* R(KS_Assembly* a) { return a; }
IKS_Renderable* R(KS_Partinstance* p) { return p; }

// A pure x translation, which TransformOf shows in element 12.
ks::ComPtr<KS_Transform3D> Shift(double x) {
  ks::ComPtr<KS_Transform3D> t = ks::MakeComObject<KS_Transform3D>();
  t->Translate(x, 0, 0);
  return t;
}

TEST_F(Sdk3dHandoverTest, SpaceOfAssemblyAndSharedPartReachesTheKernel) {
  ks::ComPtr<KS_3DSpace> space = Make<KS_3DSpace>();
  ks::ComPtr<ISceneGraph3> sg = SceneOf(*space);
  ASSERT_TRUE(sg);

  ks::ComPtr<KS_Part> bracket = Make<KS_Part>();
  // The temporary face is released at the end of the statement; from then on the part keeps it
  // alive.
  AddGeometry(*bracket, static_cast<IKS_TriMesh*>(FaceOf(12).Get()));
  ks::ComPtr<KS_Assembly> frame = Make<KS_Assembly>();
  R(frame.Get())->put_Name(ks::Bstr(u"Frame"));
  ks::ComPtr<IKS_Renderables> inFrame = RenderablesOf(*frame);
  std::vector<ks::ComPtr<KS_Partinstance>> brackets;
  for (int i = 0; i < 3; ++i) {
    brackets.push_back(InstanceOf(bracket.Get(), u"Bracket"));
    // The shifts are 0, 10 and 20, so each instance of the shared part can be told apart by its
    // node's transform.
    R(brackets.back().Get())->put_Transform(Shift(10.0 * i).Get());
    AddRenderable(inFrame.Get(), static_cast<IKS_Partinstance*>(brackets.back().Get()));
  }
  ks::ComPtr<KS_Part> plate = Make<KS_Part>();
  AddGeometry(*plate, static_cast<IKS_TriMesh*>(FaceOf(2).Get()));
  // Two faces make two elements of one part. The outline shows this as Part(B:2): the letter tells
  // parts apart and the number counts elements, so the brackets share (A:1).
  AddGeometry(*plate, static_cast<IKS_TriMesh*>(FaceOf(2, 5).Get()));
  ks::ComPtr<IKS_Renderables> top = RenderablesOf(*space);
  // The assembly already holds its brackets, so this one Add has to hand over the whole subtree.
  AddRenderable(top.Get(), static_cast<IKS_Assembly*>(frame.Get()));
  AddRenderable(top.Get(), static_cast<IKS_Partinstance*>(InstanceOf(plate.Get(), nullptr).Get()));
  Finalize(*space);

  // The space node keeps the kernel's name until Name is put; same-named
  // siblings are numbered by the kernel.
  EXPECT_EQ(ks::testing::XmlOutline(Xml(*sg)), "/{No Name{Frame{Bracket(A:1) Bracket (1)(A:1) Bracket (2)(A:1)} Part(B:2)}}");
  // Six nodes are the space, Frame, three brackets and the plate's instance. The triangles are 12
  // for the shared bracket plus 2 + 2 for the plate, 16 in all.
  EXPECT_EQ(Count(*sg), (Counts{6, 2, 16}));
  // The last bracket was shifted by 10.0 * 2.
  EXPECT_EQ(TransformOf(*sg, GuidOf(R(brackets[2].Get())))[12], 20.0);
  ks::Bstr name;
  // The space reports its own default name even though its kernel node still shows "No Name".
  space->get_Name(name.Out());
  EXPECT_EQ(name.Str(), u"3DSpace");
}

TEST_F(Sdk3dHandoverTest, LaterNamesAndHidingReachTheNodeAndDefaultsAreSent) {
  ks::ComPtr<KS_3DSpace> space = Make<KS_3DSpace>();
  ks::ComPtr<ISceneGraph3> sg = SceneOf(*space);
  ks::ComPtr<KS_Assembly> assembly = Make<KS_Assembly>();
  // The kernel keeps visibility on the part's elements: every instance here has one.
  ks::ComPtr<KS_Part> part = Make<KS_Part>();
  AddGeometry(*part, static_cast<IKS_TriMesh*>(FaceOf(1).Get()));
  ks::ComPtr<KS_Partinstance> hidden = InstanceOf(part.Get(), nullptr);
  // Hidden before it joins a tree, unlike the instance called late, which is hidden when its node
  // already exists; both ways must reach the kernel.
  R(hidden.Get())->put_Visible(VARIANT_FALSE);
  AddRenderable(RenderablesOf(*assembly).Get(), static_cast<IKS_Partinstance*>(hidden.Get()));
  ks::ComPtr<KS_Partinstance> late = InstanceOf(part.Get(), nullptr);
  AddRenderable(RenderablesOf(*space).Get(), static_cast<IKS_Assembly*>(assembly.Get()));
  AddRenderable(RenderablesOf(*space).Get(), static_cast<IKS_Partinstance*>(late.Get()));
  // No Finalize runs in this test, so the tree and the default names "Assembly" and "Part" must
  // come from adding alone.
  EXPECT_EQ(ks::testing::XmlOutline(Xml(*sg)), "/{No Name{Assembly{Part(A:1)} Part(A:1)}}");

  // The entities are already attached, so these setters must change the existing nodes.
  R(late.Get())->put_Name(ks::Bstr(u"Late"));
  R(late.Get())->put_Visible(VARIANT_FALSE);
  space->put_Name(ks::Bstr(u"Model"));
  EXPECT_EQ(ks::testing::XmlOutline(Xml(*sg)), "/{Model{Assembly{Part(A:1)} Late(A:1)}}");
  // state starts at 0, so a call that fails also reads as hidden. The EXPECT_TRUE for the visible
  // instance is what proves that the query works.
  auto shown = [&](IUnknown* r) {
    int state = 0, err = 0;
    VARIANT_BOOL found = VARIANT_FALSE;
    sg->CheckNodeRenderModeFlag(ks::Bstr(ks::wstring_view(GuidOf(r))), 0x1000, &state, &found, &err);
    return state != 0;
  };
  EXPECT_FALSE(shown(R(hidden.Get())));
  EXPECT_FALSE(shown(R(late.Get())));
  // All four instances share one part, so this one also shows that hiding an instance does not
  // hide its siblings.
  ks::ComPtr<KS_Partinstance> visible = InstanceOf(part.Get(), u"Shown");
  R(visible.Get())->put_Visible(static_cast<VARIANT_BOOL>(1));  // only VARIANT_TRUE keeps it visible: 1 hides
  R(visible.Get())->put_Visible(VARIANT_TRUE);
  AddRenderable(RenderablesOf(*space).Get(), static_cast<IKS_Partinstance*>(visible.Get()));
  EXPECT_TRUE(shown(R(visible.Get())));
  ks::ComPtr<KS_Partinstance> one = InstanceOf(part.Get(), u"One");
  // VARIANT_TRUE is -1, so 1 is a different value and, left standing, hides the instance.
  R(one.Get())->put_Visible(static_cast<VARIANT_BOOL>(1));
  AddRenderable(RenderablesOf(*space).Get(), static_cast<IKS_Partinstance*>(one.Get()));
  EXPECT_FALSE(shown(R(one.Get())));
}

TEST_F(Sdk3dHandoverTest, TransformsAndTheUnitMultiplierAccumulate) {
  ks::ComPtr<KS_3DSpace> space = Make<KS_3DSpace>();
  ks::ComPtr<ISceneGraph3> sg = SceneOf(*space);
  // An instance without a part still gets a node, and that node can carry a transform.
  ks::ComPtr<KS_Partinstance> pi = InstanceOf(nullptr, u"P");
  R(pi.Get())->put_Transform(Shift(3).Get());
  AddRenderable(RenderablesOf(*space).Get(), static_cast<IKS_Partinstance*>(pi.Get()));
  const ks::wstring node = GuidOf(R(pi.Get()));
  EXPECT_EQ(TransformOf(*sg, node)[12], 0.0);  // transforms wait for Finalize
  Finalize(*space);
  // One shift of 3 applied once. Finalize composes onto what the node already has, so positions
  // come out as given only if it runs a single time.
  EXPECT_EQ(TransformOf(*sg, node)[12], 3.0);
  Finalize(*space);  // a second Finalize applies the transforms again
  EXPECT_EQ(TransformOf(*sg, node)[12], 6.0);

  // Each put scales the node again, so its x scale becomes 2 * 2 = 4, while the getter reports
  // just the last value, 2.
  space->put_UnitMeasureMultiplier(2.0);
  space->put_UnitMeasureMultiplier(2.0);
  double m = 0;
  space->get_UnitMeasureMultiplier(&m);
  EXPECT_EQ(m, 2.0);
  EXPECT_EQ(TransformOf(*sg, space->spaceNode())[0], 4.0);
}

TEST_F(Sdk3dHandoverTest, FaceIsFinishedWhenTheNextGeometryArrives) {
  ks::ComPtr<KS_3DSpace> space = Make<KS_3DSpace>();
  ks::ComPtr<ISceneGraph3> sg = SceneOf(*space);
  ks::ComPtr<KS_Part> part = Make<KS_Part>();
  // The instance is in the scene before its part has geometry, so each face added below goes to
  // the kernel as it arrives.
  AddRenderable(RenderablesOf(*space).Get(), static_cast<IKS_Partinstance*>(InstanceOf(part.Get(), u"P").Get()));
  ks::ComPtr<KS_Face> a = FaceOf(2), b = FaceOf(3);
  AddGeometry(*part, static_cast<IKS_TriMesh*>(a.Get()));
  EXPECT_FALSE(a->finalized());
  // Triangles added while the face is attached stream into the open mesh.
  double v[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0}, n[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
  // This third triangle must land in the kernel mesh, not only in the importer's face; the total
  // below counts it.
  EXPECT_EQ(a->AddTriangleWithNormal(v, n), S_OK);
  // A further geometry closes the one before it, so only the newest face of the part still accepts
  // triangles.
  AddGeometry(*part, static_cast<IKS_TriMesh*>(b.Get()));
  EXPECT_TRUE(a->finalized());
  EXPECT_FALSE(b->finalized());
  // No geometry follows b, so the space's Finalize has to close it.
  Finalize(*space);
  EXPECT_TRUE(b->finalized());
  // The nodes are the space and P; the triangles are 2 + 1 + 3 = 6.
  EXPECT_EQ(Count(*sg), (Counts{2, 1, 6}));
}

TEST_F(Sdk3dHandoverTest, FinalizedFaceIsNotResentForAFurtherInstance) {
  ks::ComPtr<KS_3DSpace> space = Make<KS_3DSpace>();
  ks::ComPtr<ISceneGraph3> sg = SceneOf(*space);
  ks::ComPtr<KS_Part> part = Make<KS_Part>();
  ks::ComPtr<KS_Face> face = FaceOf(4);
  AddGeometry(*part, static_cast<IKS_TriMesh*>(face.Get()));
  ks::ComPtr<IKS_Renderables> top = RenderablesOf(*space);
  AddRenderable(top.Get(), static_cast<IKS_Partinstance*>(InstanceOf(part.Get(), u"A").Get()));
  // Taken after the first instance has sent the face, so that a second sending would show as a
  // changed id.
  const int element = face->elementId();
  AddRenderable(top.Get(), static_cast<IKS_Partinstance*>(InstanceOf(part.Get(), u"B").Get()));
  Finalize(*space);
  EXPECT_EQ(face->elementId(), element);
  EXPECT_EQ(ks::testing::XmlOutline(Xml(*sg)), "/{No Name{A(A:1) B(A:1)}}");
  // The nodes are the space, A and B. Sending the face again would give 8 triangles here and two
  // elements in the outline.
  EXPECT_EQ(Count(*sg), (Counts{3, 1, 4}));
}

TEST_F(Sdk3dHandoverTest, MaterialChoiceColoursTheElement) {
  ks::ComPtr<KS_3DSpace> space = Make<KS_3DSpace>();
  ks::ComPtr<ISceneGraph3> sg = SceneOf(*space);
  // Returns only the first colour; the other variables exist because the call has to fill them.
  auto colourOf = [&](KS_Partinstance* pi, KS_Face* f) {
    ULONG ext = 0, in = 0, edges = 0, border = 0, back = 0;
    float transparency = 0;
    int err = 0;
    sg->GetEntityColors(ks::Bstr(ks::wstring_view(GuidOf(R(pi)))), f->elementId(), &ext, &in, &edges, &border, &back,
                        &transparency, &err);
    return ext;
  };
  // An assembly hands its own material to what it holds; a face's own
  // material wins when it is not default.
  ks::ComPtr<KS_Assembly> assembly = Make<KS_Assembly>();
  ks::ComPtr<IKS_Material> assemblyMaterial;
  // Reads the colour of the assembly's untouched material, so the test does not depend on a fixed
  // default.
  R(assembly.Get())->get_Material(assemblyMaterial.Put());
  ULONG assemblyRgb = 0;
  assemblyMaterial->get_ExternalDiffuseRGB(&assemblyRgb);
  ks::ComPtr<KS_Part> part = Make<KS_Part>();
  ks::ComPtr<KS_Face> plain = FaceOf(1), red = FaceOf(1, 3);
  ks::ComPtr<IKS_Material> redMaterial;
  static_cast<IKS_Geometry*>(red.Get())->get_Material(redMaterial.Put());
  // Writing a colour makes the face's material differ from the default, and from then on it takes
  // precedence over the inherited one.
  redMaterial->put_ExternalDiffuseRGB(0x0000FF);
  AddGeometry(*part, static_cast<IKS_TriMesh*>(plain.Get()));
  AddGeometry(*part, static_cast<IKS_TriMesh*>(red.Get()));
  ks::ComPtr<KS_Partinstance> pi = InstanceOf(part.Get(), u"P");
  AddRenderable(RenderablesOf(*assembly).Get(), static_cast<IKS_Partinstance*>(pi.Get()));
  AddRenderable(RenderablesOf(*space).Get(), static_cast<IKS_Assembly*>(assembly.Get()));
  Finalize(*space);
  // The plain face never had its material changed, so it takes the assembly's, passed down through
  // the instance.
  EXPECT_EQ(colourOf(pi.Get(), plain.Get()), assemblyRgb);
  EXPECT_EQ(colourOf(pi.Get(), red.Get()), 0x0000FFu);
}

TEST_F(Sdk3dHandoverTest, FaceHoldsTheInstanceMaterialItWasGiven) {
  ks::ComPtr<KS_3DSpace> space = Make<KS_3DSpace>();
  ks::ComPtr<ISceneGraph3> sg = SceneOf(*space);
  ks::ComPtr<KS_Part> part = Make<KS_Part>();
  ks::ComPtr<KS_Face> face = FaceOf(1);
  AddGeometry(*part, static_cast<IKS_TriMesh*>(face.Get()));
  ks::ComPtr<KS_Partinstance> pi = InstanceOf(part.Get(), u"P");
  AddRenderable(RenderablesOf(*space).Get(), static_cast<IKS_Partinstance*>(pi.Get()));
  {
    ks::ComPtr<KS_Material> green = Make<KS_Material>();
    green->put_ExternalDiffuseRGB(0x00FF00);
    // Given after the face joined its part but before Finalize. The face has to keep its own
    // reference, because the last outside one ends with this block.
    static_cast<IKS_Geometry*>(face.Get())->put_PartInstanceMaterial(pi.Get(), green.Get());
  }  // the caller lets its material go; the face still colours with it
  Finalize(*space);
  ULONG ext = 0, in = 0, edges = 0, border = 0, back = 0;
  float transparency = 0;
  int err = 0;
  sg->GetEntityColors(ks::Bstr(ks::wstring_view(GuidOf(R(pi.Get())))), face->elementId(), &ext, &in, &edges, &border,
                      &back, &transparency, &err);
  EXPECT_EQ(ext, 0x00FF00u);
}

TEST_F(Sdk3dHandoverTest, RenderableGuidIsACopiedStringAndATypedId) {
  ks::ComPtr<KS_3DSpace> space = Make<KS_3DSpace>();
  ks::ComPtr<KS_Part> part = Make<KS_Part>();
  ks::ComPtr<KS_Face> face = FaceOf(1);
  AddGeometry(*part, static_cast<IKS_TriMesh*>(face.Get()));
  ks::ComPtr<KS_Partinstance> pi = InstanceOf(part.Get(), u"P");
  AddRenderable(RenderablesOf(*space).Get(), static_cast<IKS_Partinstance*>(pi.Get()));
  // The instance and the face must both answer with the instance's node id, since a face has no
  // node of its own; the second value is what tells elements apart.
  for (IUnknown* entity : {static_cast<IUnknown*>(R(pi.Get())), static_cast<IUnknown*>(static_cast<IKS_TriMesh*>(face.Get()))}) {
    ks::Variant guid, id;
    ASSERT_EQ(sdk3d::ProtocolOf(entity)->GetRenderableSGGUID(&guid, &id), S_OK);
    EXPECT_EQ(guid.vt, VT_BSTR);
    EXPECT_EQ(id.vt, VT_I4);
    // GuidOf asks again and gets a string of its own, so the comparison is by text and not by
    // pointer.
    EXPECT_EQ(ks::wstring(ks::BstrView(guid.bstrVal)), GuidOf(R(pi.Get())));
  }
  ks::Variant guid, id;
  sdk3d::ProtocolOf(static_cast<IKS_TriMesh*>(face.Get()))->GetRenderableSGGUID(&guid, &id);
  // For a face the id is its kernel element, the same number that colour queries take.
  EXPECT_EQ(id.lVal, face->elementId());
}

}  // namespace
