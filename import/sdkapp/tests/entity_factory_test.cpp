// The entity factory: what each of its creators returns while the markups,
// the PMI classes not built yet and the control are not registered, the
// configured creators' defaults and failure texts, and CreateMaterial2's
// sharing.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "import/sdkapp/ks_importersdk_ids.h"
#include "import/sdkapp/src/ks_entity_factory.h"
#include "import/sdkapp/tests/sdkapp_fixture.h"
#include "platform/registry/registry.h"
#include "platform/com/apartment.h"

namespace {

using Creator = HRESULT (*)(IKS_EntityFactory*, IUnknown**);

// Ties a creator's name to a function with one common signature, so a loop can call creators whose
// out parameters all have different interface types. The name is also the key that the tests look
// up in kExpected and in their case tables.
struct Member {
  const char* name;
  Creator create;
};

// Expands to one Member initializer with its trailing comma. The stringized member name must match
// a key of kExpected. The typed pointer starts as null, so a creator that fails without writing
// its out parameter hands back null, and a reference that it does return passes to the caller
// through the cast pointer.
#define KS_FACTORY_MEMBER(member, I)                               \
  Member{#member, [](IKS_EntityFactory* f, IUnknown** out) {       \
           I* p = nullptr;                                         \
           const HRESULT hr = f->member(&p);                       \
           *out = reinterpret_cast<IUnknown*>(p);                  \
           return hr;                                              \
         }},
// The creator list comes from the factory's own header, so a creator added there appears here by
// itself. It then needs an entry in kExpected and a new count in the size assertion.
const Member kMembers[] = {KS_ENTITY_FACTORY_CREATORS(KS_FACTORY_MEMBER)};
#undef KS_FACTORY_MEMBER

// The outcomes differ in what is checked: kMade wants S_OK and an object, kFail and kNotRegistered
// want their code and a null object, and kNotImpl looks at the code alone.
enum Expect { kMade, kFail, kNotImpl, kNotRegistered };

// On the build's registry: both object models and the 3D control (whose
// reference frames the factory makes) are registered, nothing else that
// the factory creates is.
const std::map<std::string, Expect> kExpected = {
    {"CreateLayer", kMade}, {"CreateTransform", kMade}, {"CreateAttribute", kMade},
    {"CreateDuplicate", kNotImpl}, {"CreateArc2D", kMade}, {"CreateEllipse2D", kMade}, {"CreateText2D", kMade},
    {"CreatePolyline2D", kMade}, {"CreateComposite", kMade}, {"CreateLineAppearance", kMade},
    {"CreateFillAppearance", kMade}, {"CreateText2DAppearance", kMade}, {"CreateAssembly", kMade},
    {"CreatePartInstance", kMade}, {"CreateTransform3D", kMade}, {"CreatePart", kMade}, {"CreateMaterial", kMade},
    {"CreateFace", kMade}, {"CreatePolyline3D", kMade}, {"CreatePoints3D", kMade}, {"CreateTriMeshLOD", kMade},
    {"CreatePolyline3DLOD", kMade}, {"CreatePoints3DLOD", kMade}, {"Create3DText", kMade},
    {"Create3DPoint", kMade}, {"CreateRasterImage", kMade}, {"CreateNoteMarkup", kMade},
    {"CreateDatumMarkup", kNotRegistered}, {"CreateGDTMarkup", kNotRegistered},
    {"CreatePolygon2D", kMade}, {"CreatePolyLineMaker", kMade},
    {"CreateNURBSSurface", kMade}, {"CreateNURBSCurve", kMade}, {"CreateOuterLoop", kMade},
    {"CreateInnerLoop", kMade}, {"CreateAnnotationPlane", kMade}, {"CreateLeader", kMade},
    {"CreateView", kMade}, {"CreateGeoProxy", kMade}, {"CreateDatum", kMade},
    {"CreateFeatureControlFrame", kMade}, {"CreateDimension", kMade},
    {"CreateNote", kMade}, {"CreatePMIText", kMade}, {"CreateSurfaceFinish", kMade},
    {"CreateLineWeld", kMade}, {"CreateReferenceFrame", kMade},
};

class ImporterAppFactory : public ::testing::Test {
 protected:
  // Reads the text from the result object that the factory itself holds, so it shows what the
  // latest creator call left there.
  std::string Description() {
    ks::Bstr d;
    factory_->result()->get_Description(d.Out());
    return d.Utf8();
  }
  std::string Title() {
    ks::Bstr t;
    factory_->result()->get_Title(t.Out());
    return t.Utf8();
  }

  // Must stay before factory_: members are built in order and destroyed in reverse, so COM is
  // initialized before the factory exists and is still up when the factory is released.
  ks::ComInit com_;
  // gtest builds a new fixture for each test, so counters and shared objects of the factory start
  // afresh. The layer test relies on this when it expects numbering from 0.
  ks::ComPtr<sdkapp::KS_EntityFactory> factory_ = ks::MakeComObject<sdkapp::KS_EntityFactory>();
};

TEST_F(ImporterAppFactory, EveryCreatorReturnsItsCreationOutcome) {
  // Stops the test when the creator list grows or shrinks, before the lookups below. A name that
  // kExpected lacks would make at() throw.
  ASSERT_EQ(std::size(kMembers), 47u);  // and CreateMaterial2, the 48th
  for (const Member& m : kMembers) {
    // Declared inside the loop so that an object is released before the next creator runs and
    // cannot be mistaken for that creator's output.
    ks::ComPtr<IUnknown> object;
    const HRESULT hr = m.create(factory_.Get(), object.Put());
    switch (kExpected.at(m.name)) {
      case kMade:
        EXPECT_EQ(hr, S_OK) << m.name;
        EXPECT_TRUE(object) << m.name;
        break;
      case kFail:
        EXPECT_EQ(hr, E_FAIL) << m.name;
        EXPECT_FALSE(object) << m.name;
        EXPECT_EQ(Title(), "KS_EntityFactory") << m.name;
        break;
      case kNotImpl:
        EXPECT_EQ(hr, E_NOTIMPL) << m.name;
        break;
      case kNotRegistered:
        EXPECT_EQ(hr, REGDB_E_CLASSNOTREG) << m.name;
        EXPECT_FALSE(object) << m.name;
        break;
    }
  }
}

TEST_F(ImporterAppFactory, ConfiguredCreatorsGiveTheirDefaults) {
  // Layers: Layer 0, 1, 2, sharing one identity transform.
  ks::ComPtr<IKS_Layer> layers[3];
  // Keeps a reference to the first layer's transform, so its address cannot be reused by another
  // object while the later layers are compared with it.
  ks::ComPtr<IKS_Transform> first;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(factory_->CreateLayer(layers[i].Put()), S_OK);
    ks::Bstr name;
    layers[i]->get_Name(name.Out());
    EXPECT_EQ(name.Utf8(), "Layer " + std::to_string(i));
    ks::ComPtr<IKS_Transform> t;
    layers[i]->get_Transform(t.Put());
    ASSERT_TRUE(t);
    if (i == 0) first = t;
    // Compares addresses, not matrices: three separate identity transforms would fail here.
    EXPECT_EQ(t.Get(), first.Get());
  }
  // The getter hands out an array that the caller owns and frees with delete[]; the colour getter
  // further down works the same way.
  double* m = nullptr;
  first->get_Matrix(&m);
  // Elements 0, 5, 10 and 15 are the diagonal of a 4 x 4 matrix, so the identity gives 1 + 1 + 1 +
  // 1 = 4.
  EXPECT_EQ(m[0] + m[5] + m[10] + m[15], 4);
  delete[] m;
  // Polylines, arcs and ellipses share one white solid line appearance.
  ks::ComPtr<IKS_Polyline2D> p1, p2;
  ks::ComPtr<IKS_Arc2D> arc;
  factory_->CreatePolyline2D(p1.Put());
  factory_->CreatePolyline2D(p2.Put());
  factory_->CreateArc2D(arc.Put());
  // Goes through IUnknown and QueryInterface so that one helper serves polylines, arcs and texts
  // alike. The returned ComPtr keeps the appearance alive after the drawable pointer is released.
  auto appearanceOf = [](IUnknown* o) {
    ks::ComPtr<IKS_Drawable> d;
    o->QueryInterface(ks::IidOf<IKS_Drawable>(), d.PutVoid());
    ks::ComPtr<IKS_Appearance> a;
    d->get_Appearance(a.Put());
    return a;
  };
  ks::ComPtr<IKS_Appearance> shared = appearanceOf(p1.Get());
  ASSERT_TRUE(shared);
  EXPECT_EQ(appearanceOf(p2.Get()).Get(), shared.Get());
  EXPECT_EQ(appearanceOf(arc.Get()).Get(), shared.Get());
  float* rgb = nullptr;
  shared->get_RGBColor(&rgb);
  EXPECT_EQ(std::vector<float>(rgb, rgb + 3), (std::vector<float>{1, 1, 1}));
  delete[] rgb;
  float red[3] = {1, 0, 0};
  // Written through the first polyline's appearance and read back through the second's, which
  // proves that the object is shared and not merely equal.
  shared->put_RGBColor(red);  // shows on every drawable carrying it
  int r = 0, g = 0, b = 0;
  appearanceOf(p2.Get())->GetIntRGBColor(&r, &g, &b);
  // Green tells the two colours apart: it is full in white and 0 in red, while the red channel is
  // full in both.
  EXPECT_EQ(g, 0);
  // Texts share a text appearance "Arial" 10 0.
  ks::ComPtr<IKS_Text2D> t1, t2;
  factory_->CreateText2D(t1.Put());
  factory_->CreateText2D(t2.Put());
  ks::ComPtr<IKS_Appearance> text = appearanceOf(t1.Get());
  EXPECT_EQ(appearanceOf(t2.Get()).Get(), text.Get());
  ks::ComPtr<IKS_Text2DAppearance> ta;
  ASSERT_EQ(text->QueryInterface(ks::IidOf<IKS_Text2DAppearance>(), ta.PutVoid()), S_OK);
  ks::Bstr font;
  // The angle starts at 1 and the height at 0, so the expected 0 and 10 can only be there if the
  // getters wrote them.
  double height = 0, angle = 1;
  ta->get_FontName(font.Out());
  ta->get_PointHeight(&height);
  ta->get_Angle(&angle);
  EXPECT_EQ(font.Utf8(), "Arial");
  EXPECT_EQ(height, 10);
  EXPECT_EQ(angle, 0);
}

// On a registry where the 2D classes the configured creators make are
// missing, each fails with its text.
class ImporterAppFactoryWithout2D : public sdkapp::testing::SdkAppTest {
 protected:
  // Registers the SDK library first and then removes four of its classes, so the rest,
  // KS_Polyline2D among them, can still be created. The factory is made last, directly as a C++
  // object, and so does not depend on a registry entry of its own.
  void SetUp() override {
    Register({"libKS_ImporterSDK.so"});
    for (const CLSID& c : {CLSID_KS_Arc2D, CLSID_KS_Text2D, CLSID_KS_Text2DAppearance, CLSID_KS_Layer}) {
      // StringFromGUID2 writes 38 characters with braces and a terminator, 39 in all, which fits
      // the 64. The braced form is also how the keys under CLSID are named.
      OLECHAR text[64] = {};
      StringFromGUID2(c, text, 64);
      // Deletes the class key with its subkeys; a plain key delete would refuse while the server
      // subkey is still below it.
      RegDeleteTreeW(HKEY_CLASSES_ROOT, (std::u16string(u"CLSID\\") + text).c_str());
    }
    factory_ = ks::MakeComObject<sdkapp::KS_EntityFactory>();
    ASSERT_TRUE(factory_);
  }
  std::string Description() {
    ks::Bstr d;
    factory_->result()->get_Description(d.Out());
    return d.Utf8();
  }
  std::string Title() {
    ks::Bstr t;
    factory_->result()->get_Title(t.Out());
    return t.Utf8();
  }
  ks::ComPtr<sdkapp::KS_EntityFactory> factory_;
};

TEST_F(ImporterAppFactoryWithout2D, ConfiguredCreatorsWriteTheirTexts) {
  ks::ComPtr<IUnknown> unused;
  struct Case {
    const char* member;
    const char* description;
  } cases[] = {{"CreateArc2D", "CreateArc2D failed"},
               {"CreateText2D", "Creation of KS_Text2D failed"},
               {"CreateText2DAppearance", "Creation of KS_Text2DAppearance failed"},
               {"CreateLayer", "Creation of KS_Layer failed"}};
  for (const Case& c : cases) {
    // Starts as S_OK so that a case whose name matches no member fails the E_FAIL check instead of
    // passing unnoticed.
    HRESULT hr = S_OK;
    for (const Member& m : kMembers)
      if (std::string(m.name) == c.member) hr = m.create(factory_.Get(), unused.Put());
    // A configured creator turns the missing class into E_FAIL plus a text in the result, whereas
    // the plain creators in the table above pass REGDB_E_CLASSNOTREG through.
    EXPECT_EQ(hr, E_FAIL) << c.member;
    EXPECT_FALSE(unused) << c.member;
    EXPECT_EQ(Title(), "KS_EntityFactory") << c.member;
    EXPECT_EQ(Description(), c.description) << c.member;
  }
  // A null out pointer: E_POINTER, and for texts "Null Pointer" first.
  EXPECT_EQ(factory_->CreateText2D(nullptr), E_POINTER);
  EXPECT_EQ(Title(), "KS_EntityFactory");
  EXPECT_EQ(Description(), "Null Pointer");
  EXPECT_EQ(factory_->CreateArc2D(nullptr), E_POINTER);
  // The empty text shows that this call did not leave the "Null Pointer" of the preceding
  // CreateText2D call in the result.
  EXPECT_EQ(Description(), "");
  // A configured creator whose class is there still succeeds.
  ks::ComPtr<IKS_Polyline2D> line;
  EXPECT_EQ(factory_->CreatePolyline2D(line.Put()), S_OK);
}

TEST_F(ImporterAppFactory, CreateMaterial2SharesEqualMaterials) {
  ks::ComPtr<IKS_Material> first, again, close, apart, other;
  ASSERT_EQ(factory_->CreateMaterial2(0xFF0000, 0xFF0000, 0.5f, first.Put()), S_OK);
  factory_->CreateMaterial2(0xFF0000, 0xFF0000, 0.5f, again.Put());
  factory_->CreateMaterial2(0xFF0000, 0xFF0000, 0.50005f, close.Put());
  factory_->CreateMaterial2(0xFF0000, 0xFF0000, 0.5002f, apart.Put());
  // Differs from the first material in one of the two colours only, which is enough to prevent
  // sharing.
  factory_->CreateMaterial2(0x00FF00, 0xFF0000, 0.5f, other.Put());
  EXPECT_EQ(again.Get(), first.Get());
  EXPECT_EQ(close.Get(), first.Get());
  EXPECT_NE(apart.Get(), first.Get());
  EXPECT_NE(other.Get(), first.Get());
  ULONG external = 0, internal = 0;
  float opacity = 0;
  apart->get_ExternalDiffuseRGB(&external);
  apart->get_InternalDiffuseRGB(&internal);
  apart->get_Opacity(&opacity);
  EXPECT_EQ(external, 0xFF0000u);
  EXPECT_EQ(internal, 0xFF0000u);
  // The new material keeps the opacity it was asked for; it is not pulled to the nearby 0.5 of the
  // first one.
  EXPECT_FLOAT_EQ(opacity, 0.5002f);
  // A null out pointer is accepted here, unlike in CreateText2D and CreateArc2D, which return
  // E_POINTER.
  EXPECT_EQ(factory_->CreateMaterial2(1, 1, 1, nullptr), S_OK);
}

}  // namespace
