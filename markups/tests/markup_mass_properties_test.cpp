// The mass-properties markup on the host's real kernel: one part against
// the kernel's own measures, several parts summed with their centres
// weighted by volume, the precision handed to the scene, a mesh element's
// centre found by the axis rays, the labels and the element.
#include <gtest/gtest.h>

#include "markups/iks_markup_mass_properties.h"
#include "markups/src/kinds/markup_mass_properties.h"
#include "markups/tests/markup_fixture.h"

namespace {

class MarkupMassPropertiesTest : public MarkupTest {
 protected:
  // The markup is made by the graph from its type name, so it belongs to the graph whose settings,
  // such as the volume precision, the tests change.
  ks::ComPtr<IKS_MarkupMassProperties> NewMass() {
    ks::ComPtr<IUnknown> made;
    EXPECT_EQ(graph->CreateMarkup(ks::Bstr(u"massproperties"), &made), S_OK);
    return As<IKS_MarkupMassProperties>(made.Get());
  }
  // The way from the interface to the class leads through the Dual base. Both casts are unchecked,
  // so the pointer must come from a markup of exactly this class, as NewMass makes it.
  static ombra::KS_MarkupMassProperties* Impl(IKS_MarkupMassProperties* m) {
    return static_cast<ombra::KS_MarkupMassProperties*>(static_cast<ks::Dual<IKS_MarkupMassProperties>*>(m));
  }
  static std::u16string Text(IKS_MarkupMassProperties* m) {
    ks::Bstr text;
    m->get_text(text.Out());
    return text.Str();
  }
  // EXPECT is used because gtest's ASSERT macros return without a value and so can't stand in a
  // function that returns one. After a failed AddBox the test goes on with whatever guid was left.
  std::u16string Part(const GP_Point<double>& low, const GP_Point<double>& high) {
    std::u16string guid;
    EXPECT_TRUE(host->AddBox(low, high, &guid));
    return guid;
  }
};

TEST_F(MarkupMassPropertiesTest, APartsValuesAreTheKernels) {
  // The sides 2, 4 and 10 give a volume of 80, an area of 2 * (8 + 20 + 40) = 136 and the centre
  // (2, 3, 6).
  const std::u16string guid = Part({1, 1, 1}, {3, 5, 11});
  ks::ComPtr<IKS_MarkupMassProperties> mass = NewMass();
  ASSERT_EQ(mass->SetNode(host->Node(guid).Get()), S_OK);
  int err = 0;
  double volume = 0, area = 0;
  // The scene answers the centre in floats, so the centre is compared with a tolerance, while
  // volume and area must agree as doubles.
  float c[3] = {};
  const ks::Bstr id(guid.c_str());
  host->Scene()->GetVolume(id, &volume, &err);
  host->Scene()->GetSurfaceArea(id, &area, &err);
  host->Scene()->GetCenterOfMass(id, &c[0], &c[1], &c[2], &err);
  double v = 0, a = 0, x = 0, y = 0, z = 0;
  mass->ComputeVolume(&v);
  mass->ComputeSurfaceArea(&a);
  mass->ComputeCenterofMassX(&x), mass->ComputeCenterofMassY(&y), mass->ComputeCenterofMassZ(&z);
  EXPECT_DOUBLE_EQ(v, volume);
  EXPECT_NEAR(v, 80, 1e-3);
  EXPECT_DOUBLE_EQ(a, area);
  EXPECT_NEAR(x, c[0], 1e-6);
  EXPECT_NEAR(y, c[1], 1e-6);
  EXPECT_NEAR(z, c[2], 1e-6);
  mass->SetPosition(0, 0, 0);
  // No type was set yet, so the volume is shown; type 1 shows the surface and type 2 the centre.
  // The strings are compared whole, including the two blanks before the surface's unit.
  EXPECT_EQ(Text(mass.Get()), u"Volume = 80.00 mm\u00B3");
  mass->SetPType(1);
  EXPECT_EQ(Text(mass.Get()), u"Surface = 136.00  mm\u00B2");
  mass->SetPType(2);
  EXPECT_EQ(Text(mass.Get()), u"Center Of Mass = [2.00,3.00,6.00] mm");
  ks::ComPtr<IUnknown> node;
  mass->get_node(node.Put());
  EXPECT_TRUE(node);
}

TEST_F(MarkupMassPropertiesTest, FurtherNodesAddTheirVolumesAndWeighTheCentres) {
  // The expected centre is the volume-weighted mean: (10 * 1 + 30 * 5) / 40 = 4 in the first case
  // and (8 * 0 + 8 * 3) / 16 = 1.5 in the second. The first two boxes overlap between x = 1.25 and
  // 2.25, and the shared part is counted twice, since volumes are simply added.
  struct Case {
    GP_Point<double> lowA, highA, lowB, highB;
    double volume, centreX;
  };
  const Case cases[] = {
      // 10 at (1, 0, 0) and 30 at (5, 0, 0).
      {{-0.25, -1, -1}, {2.25, 1, 1}, {1.25, -1, -1}, {8.75, 1, 1}, 40, 4},
      // A first centre at the origin is a centre like any other.
      {{-1, -1, -1}, {1, 1, 1}, {2, -1, -1}, {4, 1, 1}, 16, 1.5},
  };
  for (const Case& c : cases) {
    const std::u16string a = Part(c.lowA, c.highA), b = Part(c.lowB, c.highB);
    ks::ComPtr<IKS_MarkupMassProperties> mass = NewMass();
    mass->SetNode(host->Node(a).Get());
    // SetNode must have measured the first part before this call, which adds to the values already
    // held.
    mass->ComputeMultiNodeProperties(host->Node(b).Get());
    // y starts at 1 so that the expected 0 has to be written by the call.
    double v = 0, x = 0, y = 1;
    mass->ComputeVolume(&v);
    mass->ComputeCenterofMassX(&x);
    mass->ComputeCenterofMassY(&y);
    EXPECT_NEAR(v, c.volume, 1e-3);
    EXPECT_NEAR(x, c.centreX, 1e-4);
    EXPECT_NEAR(y, 0, 1e-4);
  }
  // A markup without a node takes the first node's centre whole.
  const std::u16string lone = Part({4, 4, 4}, {6, 6, 6});
  ks::ComPtr<IKS_MarkupMassProperties> mass = NewMass();
  mass->ComputeMultiNodeProperties(host->Node(lone).Get());
  double x = 0;
  mass->ComputeCenterofMassX(&x);
  EXPECT_NEAR(x, 5, 1e-4);
}

TEST_F(MarkupMassPropertiesTest, ThePrecisionLevelReachesTheScene) {
  const std::u16string a = Part({0, 0, 0}, {1, 1, 1}), b = Part({2, 0, 0}, {3, 1, 1});
  // The level is set before SetNode, because that call measures the part and hands the precision
  // on.
  graph->SetVolumePrecision(2);
  ks::ComPtr<IKS_MarkupMassProperties> mass = NewMass();
  mass->SetNode(host->Node(a).Get());
  mass->ComputeMultiNodeProperties(host->Node(b).Get());
  // The part keeps the precision it was given plus one.
  float kept = 0;
  int err = 0;
  host->Scene()->GetVolumePrecision(ks::Bstr(a.c_str()), &kept, &err);
  // The level 2 set on the graph plus one gives 3.
  EXPECT_FLOAT_EQ(kept, 3.0f);
  host->Scene()->GetVolumePrecision(ks::Bstr(b.c_str()), &kept, &err);
  // By the same rule the further node was given 1.2, not the graph's 2, so the two ways of adding
  // a node differ in precision.
  EXPECT_FLOAT_EQ(kept, 2.2f);
}

TEST_F(MarkupMassPropertiesTest, AMeshElementsCentreIsTheFirstRayHitOnIt) {
  // The half sides 1, 2 and 3 differ, so a hit along another axis couldn't pass for the one at x =
  // 1.
  const std::u16string guid = Part({-1, -2, -3}, {1, 2, 3});
  ks::ComPtr<IKS_MarkupMassProperties> mass = NewMass();
  mass->SetNode(host->Node(guid, 1).Get());
  ombra::KS_MarkupMassProperties* impl = Impl(mass.Get());
  // For a mesh element -1 stands for a volume that wasn't found. The centre holds the hit point
  // but is flagged as not valid, and that flag is why the label below says N/A although a point is
  // there.
  EXPECT_EQ(impl->Volume(), -1);
  EXPECT_FALSE(impl->CentreValid());
  EXPECT_NEAR(impl->Centre().x, 1, 1e-4);  // along +X first
  EXPECT_NEAR(impl->Centre().y, 0, 1e-4);
  mass->SetPType(2);
  EXPECT_EQ(Text(mass.Get()), u"Center Of Mass = N/A  mm");
  mass->SetPType(0);
  EXPECT_EQ(Text(mass.Get()), u"Volume = N/A  mm\u00B3");
}

TEST_F(MarkupMassPropertiesTest, TheElementRoundTripsAndReadsACentreAlone) {
  const std::u16string guid = Part({0, 0, 0}, {2, 3, 4});
  ks::ComPtr<IKS_MarkupMassProperties> mass = NewMass();
  mass->SetNode(host->Node(guid).Get());
  mass->SetPosition(5, 5, 5);
  ks::Bstr xml;
  ASSERT_EQ(mass->GetXML(xml.Out()), S_OK);
  EXPECT_NE(xml.Str().find(u"<ks:VOLUME>"), std::u16string::npos) << ks::ToUtf8(xml.View());
  EXPECT_NE(xml.Str().find(u"<ks:CENTERMASS>"), std::u16string::npos);
  ks::ComPtr<IKS_MarkupMassProperties> copy = NewMass();
  // The copy finds its node again because the box is still in the scene. The volume shown is 2 * 3
  // * 4 = 24.
  ASSERT_EQ(copy->loadXML(xml.Get()), S_OK);
  EXPECT_EQ(Text(copy.Get()), u"Volume = 24.00 mm\u00B3");
  ks::ComPtr<IUnknown> node;
  copy->get_node(node.Put());
  EXPECT_TRUE(node);

  // Without the unit the cube still ends the volume.
  ks::ComPtr<IKS_MarkupMassProperties> bare = NewMass();
  const std::u16string noUnit = u"<ks:MARKUP xmlns:ks=\"x\" TYPE=\"massproperties\" SHOWUNIT=\"false\">" +
                                std::u16string(u"<ks:POSITION>0 0 0</ks:POSITION><ks:VOLUME>8</ks:VOLUME>") +
                                u"<ks:SURFAREA>24</ks:SURFAREA><ks:CENTER_OF_MASS>1 1 1</ks:CENTER_OF_MASS>" +
                                u"<ks:GEOMETRY>" + ks::Bstr().Str() + u"</ks:GEOMETRY></ks:MARKUP>";
  ASSERT_EQ(bare->loadXML(ks::Bstr(noUnit.c_str())), S_OK);
  // No node: only the read centre is shown.
  LONG type = -1;
  // Loading itself switches the type to the centre, the one value that can be shown without a
  // node.
  bare->GetPType(&type);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(Text(bare.Get()), u"Center Of Mass = [1.00,1.00,1.00]");
  bare->SetPType(0);
  // The volume of 8 in the element isn't used without a node, even when type 0 is asked for.
  EXPECT_EQ(Text(bare.Get()), u"Volume = N/A \u00B3");

  // Neither a node nor a centre: the element is refused.
  ks::ComPtr<IKS_MarkupMassProperties> empty = NewMass();
  EXPECT_NE(empty->loadXML(ks::Bstr(u"<ks:MARKUP xmlns:ks=\"x\" TYPE=\"massproperties\"><ks:POSITION>0 0 0</ks:POSITION>"
                                    u"</ks:MARKUP>")),
            S_OK);
}

TEST_F(MarkupMassPropertiesTest, TheReferenceFrameIsRefused) {
  ks::ComPtr<IKS_MarkupMassProperties> mass = NewMass();
  ks::ComPtr<IKS_ReferenceFrame> frame = host->AddReferenceFrame(u"f", {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  VARIANT_BOOL ok = VARIANT_TRUE;
  // The refusal is told by the flag alone, since the call returns S_OK. Both flags start true, so
  // each false must have been written.
  EXPECT_EQ(mass->SetReferenceFrame(As<IDispatch>(frame.Get()).Get(), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_FALSE);
  VARIANT_BOOL relative = VARIANT_TRUE;
  mass->get_Relative(&relative);
  EXPECT_EQ(relative, VARIANT_FALSE);
}

}  // namespace
