// The scene link's value mappings and node operations: transparency,
// shade modes with their textures, colours, assemblies, the explode
// rotation, boxes and the flat-model test, and the geometry save.
#include <gtest/gtest.h>

#include <cmath>

#include "viewer3d/scene/tests/scripted_kernel.h"

namespace {

using SceneLinkNodes = ScriptedSceneLink;

// Opacity is one minus transparency, with both ends adjusted: 0.97 would give 0.03 and is raised
// to 0.05, while 0.02 would give 0.98 and is sent as fully opaque 1. In between the value passes
// unchanged, so 0.5 stays 0.5.
TEST_F(SceneLinkNodes, TransparencyBecomesAClampedOpacityAfterThePreamble) {
  struct Case {
    float transparency;
    float opacity;
  };
  for (const Case c : {Case{0.97f, 0.05f}, Case{0.02f, 1.0f}, Case{0.5f, 0.5f}, Case{0.98f, 0.05f}}) {
    // The list of modes grows with every call and is compared whole and in order below, so each
    // case has to start from an empty one.
    kernel.modes.clear();
    EXPECT_TRUE(link.SetTransparency(u"", 0, c.transparency));
    // The recorded field is called transparency, but what the link sends in it is the opacity.
    EXPECT_FLOAT_EQ(kernel.lastColors.transparency, c.opacity) << c.transparency;
    EXPECT_EQ(kernel.lastColors.mask, 0x20u);
    EXPECT_EQ(kernel.modes, (std::vector<std::string>{"Remove 0x80", "Push 0x0"}));
  }
  // The integer-id form: -1 is the kernel's root id.
  EXPECT_TRUE(link.SetTransparency(-1, 0.98f));
  // The link replaces -1 by the id the kernel gives for its root, 7 here, before it makes the
  // call.
  EXPECT_EQ(kernel.idTouched, kernel.rootId);
  EXPECT_FLOAT_EQ(kernel.valueSent, 0.05f);
}

TEST_F(SceneLinkNodes, OpacityReadsBackAsTransparency) {
  struct Case {
    float opacity;
    float transparency;
  };
  for (const Case c : {Case{0.5f, 0.5f}, Case{0.97f, 0.0f}, Case{0.03f, 0.95f}}) {
    kernel.opacity = c.opacity;
    // Neither form may leave its output untouched; -1 is no expected result, so an unwritten value
    // fails.
    float byId = -1, byGuid = -1;
    EXPECT_TRUE(link.GetTransparency(4, byId));
    EXPECT_TRUE(link.GetEntityTransparency(u"{N}", 0, byGuid));
    EXPECT_FLOAT_EQ(byId, c.transparency);
    EXPECT_FLOAT_EQ(byGuid, c.transparency);
  }
}

TEST_F(SceneLinkNodes, ShadeModesTravelAsKernelModesWithTextures) {
  struct Case {
    int mode;
    int sent;                  // -99: no shade mode sent
    std::u16string texture;    // empty: none set
  };
  // Mode 8 goes out as the kernel's 0, because the link's own 0 is taken for hiding. Mode 12 has
  // no kernel number of its own: it travels as 11 and differs from 11 only in the texture.
  const Case cases[] = {{8, 0, u""}, {11, 11, u"KSDefault"}, {12, 11, u"KSStripes"}, {14, 14, u"KSReflective"},
                        {3, 3, u""}};
  for (const Case& c : cases) {
    // Both records are reset for each case. Without that the texture left by mode 14 would still
    // be there when mode 3, which sets none, is checked.
    kernel.shadeSent = -99;
    kernel.textureSent.clear();
    EXPECT_TRUE(link.SetShadeMode(5, c.mode));
    EXPECT_EQ(kernel.shadeSent, c.sent) << c.mode;
    EXPECT_EQ(kernel.textureSent, c.texture) << c.mode;
  }
  // Mode 0 hides the node instead.
  kernel.calls.clear();
  EXPECT_TRUE(link.SetShadeMode(5, 0));
  EXPECT_TRUE(kernel.Called("EnableDrawing2"));
  EXPECT_EQ(kernel.shadeSent, 0);
  EXPECT_FALSE(kernel.Called("SetShadeMode2"));
  EXPECT_FALSE(link.SetShadeMode(5, -1));

  struct Back {
    int kernelMode;
    std::u16string texture;
    int reported;
  };
  // The way back needs the texture as well as the mode: kernel mode 11 is reported as 12 with
  // KSStripes and as 11 with KSDefault. Kernel mode 0 comes back as 8, the reverse of the table
  // above.
  for (const Back& b : {Back{11, u"KSStripes", 12}, Back{11, u"KSDefault", 11}, Back{14, u"KSReflective", 14},
                       Back{0, u"", 8}, Back{3, u"", 3}}) {
    kernel.kernelShade = b.kernelMode;
    kernel.kernelTexture = b.texture;
    int mode = -1;
    EXPECT_TRUE(link.GetShadeMode(5, mode));
    EXPECT_EQ(mode, b.reported) << b.kernelMode;
  }
}

TEST_F(SceneLinkNodes, OptionsShadeModeOfTheRootIsKeptByTheLink) {
  int mode = -1;
  EXPECT_TRUE(link.GetOptionsShadeMode(0, mode));
  EXPECT_EQ(mode, 0);   // the field's initial value
  // The value is set through id -1 and read through id 0, so both have to reach the same field of
  // the link.
  EXPECT_TRUE(link.SetOptionsShadeMode(-1, 11));
  EXPECT_TRUE(link.GetOptionsShadeMode(0, mode));
  EXPECT_EQ(mode, 11);
  EXPECT_FALSE(kernel.Called("GetOptionsShadeMode"));
}

// The link learns whether the parent exists by asking for its name. That question has to come
// before the creation, or a refused call would leave an assembly without a parent in the kernel.
TEST_F(SceneLinkNodes, AnAssemblyUnderAnUnknownParentIsNeverCreated) {
  kernel.nodeNameErr = 0;
  EXPECT_EQ(link.CreateAssembly(99), -1);
  EXPECT_FALSE(kernel.Called("CreateAssembly2"));
  kernel.nodeNameErr = 1;
  EXPECT_EQ(link.CreateAssembly(3), 12);
  EXPECT_TRUE(kernel.Called("SetParent2"));
}

// Colour reads turn element 0 into 1 and pass other elements on, while the transparency read at
// the end keeps 0. The scripted external word 0x00FF8000 has red in its lowest byte, so it reads
// as red 0, green 128 and blue 255.
TEST_F(SceneLinkNodes, ColoursOfElementZeroAreReadFromElementOne) {
  GL_Color colour;
  EXPECT_TRUE(link.GetEntityColor(u"{N}", 0, colour));
  EXPECT_EQ(kernel.askedElement, 1);
  EXPECT_FLOAT_EQ(colour.Green(), 128 / 255.0f);
  EXPECT_FLOAT_EQ(colour.Blue(), 1.0f);
  EXPECT_TRUE(link.GetEntityInternalColor(u"{N}", 2, colour));
  EXPECT_EQ(kernel.askedElement, 2);
  EXPECT_FLOAT_EQ(colour.Red(), 1.0f);
  float transparency = 0;
  EXPECT_TRUE(link.GetEntityTransparency(u"{N}", 0, transparency));
  EXPECT_EQ(kernel.askedElement, 0);
}

// Each channel takes one byte with red lowest: 1.0, 0.5 and 0 become FF, 80 and 00, hence
// 0x000080FF. The external, edge and border words all carry the colour, and the mask tells the
// kind of call apart.
TEST_F(SceneLinkNodes, ColoursArePackedPerWordAndMask) {
  EXPECT_TRUE(link.SetColor(u"{N}", 0, GL_Color(1.0f, 0.5f, 0.0f)));
  EXPECT_EQ(kernel.lastColors.external, 0x000080FFu);   // ceil(0.5 x 255) = 128
  EXPECT_EQ(kernel.lastColors.edges, 0x000080FFu);
  EXPECT_EQ(kernel.lastColors.border, 0x000080FFu);
  EXPECT_EQ(kernel.lastColors.mask, 0x01u);
  kernel.modes.clear();
  EXPECT_TRUE(link.SetBorderColor(u"{N}", 1, GL_Color(0, 0, 1)));
  EXPECT_EQ(kernel.lastColors.border, 0x00FF0000u);
  EXPECT_EQ(kernel.lastColors.mask, 0x08u);
  EXPECT_EQ(kernel.modes.back(), "Apply 0x10000");
  kernel.modes.clear();
  // A channel above 1 is held at 255, so 1.2 gives FF and does not spill into the green byte.
  link.SetBackgroundColor(1.2f, 0.5f, 0.5f);
  EXPECT_EQ(kernel.lastColors.background, 0x008080FFu);
  EXPECT_EQ(kernel.lastColors.mask, 0x10u);
  EXPECT_FLOAT_EQ(kernel.lastColors.transparency, 1.0f);
  EXPECT_EQ(kernel.modes, std::vector<std::string>{"Remove 0x80"});   // no push for the background
}

// The angle is in degrees, as the quarter turn of 90 below shows. The recorded matrix starts as
// all zeros, so the ones on the diagonal (indices 0, 5, 10 and 15) prove that an identity was
// really sent and the call not skipped.
TEST_F(SceneLinkNodes, ExplodeRotationsBelowTheAngleThresholdAreTheIdentity) {
  EXPECT_TRUE(link.RotateExplode(u"{N}", GP_UnitVector<double>(0, 0, 1), 5e-6));
  for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(kernel.explode[i], i % 5 == 0 ? 1.0 : 0.0) << i;
  // A quarter turn about z takes x to y (row vectors).
  EXPECT_TRUE(link.RotateExplode(3, GP_UnitVector<double>(0, 0, 1), 90));
  // Row 0 is the image of x, (0, 1, 0), and row 1 the image of y, (-1, 0, 0). The tolerance is
  // needed because the cosine of 90 degrees does not come out as exactly 0 in floating point.
  EXPECT_NEAR(kernel.explode[0], 0, 1e-12);
  EXPECT_NEAR(kernel.explode[1], 1, 1e-12);
  EXPECT_NEAR(kernel.explode[4], -1, 1e-12);
  EXPECT_NEAR(kernel.explode[10], 1, 1e-12);
}

TEST_F(SceneLinkNodes, BoxesFollowTheEmptyAndInvertedAxisRules) {
  // For an empty scene the link answers with the box from -1 to 1 by itself and does not ask the
  // kernel.
  kernel.empty = 1;
  GP_Point<double> low, high;
  link.GetBoundBox(u"0", low, high);
  EXPECT_TRUE(low.IsEqual(GP_Point<double>(-1, -1, -1)));
  EXPECT_TRUE(high.IsEqual(GP_Point<double>(1, 1, 1)));
  EXPECT_FALSE(kernel.Called("GetBoundBox"));
  GP_Point<double> sceneLow(-5, -5, -5), sceneHigh(5, 5, 5);
  link.GetSceneBoundBox(sceneLow, sceneHigh);
  EXPECT_TRUE(sceneLow.IsEqual(GP_Point<double>(-5, -5, -5)));
  EXPECT_TRUE(sceneHigh.IsEqual(GP_Point<double>(5, 5, 5)));
  // On an empty scene the box passed in is widened until it holds -1 to 1 on each axis. Here y
  // from 0 to 3 becomes -1 to 3, so the larger end survives; the box from -5 to 5 above already
  // held it and stayed as it was.
  sceneLow = GP_Point<double>(-0.5, 0, 0), sceneHigh = GP_Point<double>(0.5, 3, 0);
  link.GetSceneBoundBox(sceneLow, sceneHigh);
  EXPECT_TRUE(sceneLow.IsEqual(GP_Point<double>(-1, -1, -1)));
  EXPECT_TRUE(sceneHigh.IsEqual(GP_Point<double>(1, 3, 1)));
  EXPECT_FALSE(link.IsPlanarModel());

  kernel.empty = 0;
  // The low x of 4 lies above the high x of 2, so that axis alone falls back to -1 to 1; y and z
  // keep the kernel's values.
  const float low0[3] = {4, 0, 1}, high0[3] = {2, 5, 6};   // x inverted
  std::copy_n(low0, 3, kernel.boxLow);
  std::copy_n(high0, 3, kernel.boxHigh);
  link.GetBoundBox(u"{N}", low, high);
  EXPECT_TRUE(low.IsEqual(GP_Point<double>(-1, 0, 1)));
  EXPECT_TRUE(high.IsEqual(GP_Point<double>(1, 5, 6)));
  EXPECT_EQ(low.w, 1.0);
}

TEST_F(SceneLinkNodes, TheFlatModelTestComparesHeightWithTheFootprint) {
  struct Case {
    float sx, sy, sz;
    bool flat;
  };
  // On a 10 by 10 footprint a height of 0.1 is flat and 0.2 is not. Zero height alone is not
  // enough: the footprints of 0.05 and 0.005 are too small to count. One side may be zero if the
  // other is long enough, as 0.2 by 0 shows.
  for (const Case c : {Case{10, 10, 0.1f, true}, Case{10, 10, 0.2f, false}, Case{0.05f, 0.05f, 0, false},
                       Case{0.005f, 0.005f, 0, false}, Case{0.2f, 0, 0.001f, true}}) {
    // With the low corner at the origin the high corner equals the size.
    kernel.boxLow[0] = kernel.boxLow[1] = kernel.boxLow[2] = 0;
    kernel.boxHigh[0] = c.sx, kernel.boxHigh[1] = c.sy, kernel.boxHigh[2] = c.sz;
    EXPECT_EQ(link.IsFlat(), c.flat) << c.sx << " " << c.sy << " " << c.sz;
  }
}

TEST_F(SceneLinkNodes, GeometryIsSavedOnlyWhenTheKernelWroteTheFile) {
  kernel.writeErr = 0;
  EXPECT_FALSE(link.SaveGeometry(u"/nowhere/a.qvm"));
  kernel.writeErr = 1;
  EXPECT_TRUE(link.SaveGeometry(u"/tmp/a.qvm"));
}

TEST_F(SceneLinkNodes, AssembliesRefuseVertexColoursAndTriangles) {
  // Type 0 marks an assembly. The link has to look at the type first, since neither kernel call
  // may be made.
  kernel.nodeType = 0;
  ULONG colours[3] = {1, 2, 3};
  EXPECT_FALSE(link.SetVerticesColor(u"{A}", 0, colours, 3));
  ULONG count = 0;
  double* vertices = nullptr;
  ULONG* indices = nullptr;
  EXPECT_FALSE(link.GetElementTriangles(u"{A}", 0, &vertices, &indices, nullptr, nullptr, nullptr, count));
  EXPECT_FALSE(kernel.Called("SetVerticesColor"));
  EXPECT_FALSE(kernel.Called("GetElementTriangles"));
}

TEST_F(SceneLinkNodes, TheCachedSectionPlaneWinsOverTheKernel) {
  EXPECT_TRUE(link.SetCrossSectionPlane(u"", GP_Point<double>(1, 2, 3), GP_UnitVector<double>(0, 0, 1)));
  // Dropping the calls made while setting the plane leaves those of the read alone to be checked.
  // The plane was set under an empty name and is read under another, and the cached one still
  // answers.
  kernel.calls.clear();
  GP_Point<double> point;
  GP_UnitVector<double> normal;
  EXPECT_TRUE(link.GetCrossSectionPlane(u"{N}", point, normal));
  EXPECT_TRUE(point.IsEqual(GP_Point<double>(1, 2, 3)));
  EXPECT_TRUE(normal == GP_UnitVector<double>(0, 0, 1));
  EXPECT_FALSE(kernel.Called("GetCrossSectionPlane"));
}

}  // namespace
