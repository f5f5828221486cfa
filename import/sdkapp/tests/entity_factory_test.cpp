// The entity factory: what each of its creators returns while the 2D
// model, the markups, PMI and the control are not registered, the
// configured creators' texts, and CreateMaterial2's sharing.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "import/sdkapp/src/ks_entity_factory.h"
#include "platform/com/apartment.h"

namespace {

using Creator = HRESULT (*)(IKS_EntityFactory*, IUnknown**);

struct Member {
  const char* name;
  Creator create;
};

#define KS_FACTORY_MEMBER(member, I)                               \
  Member{#member, [](IKS_EntityFactory* f, IUnknown** out) {       \
           I* p = nullptr;                                         \
           const HRESULT hr = f->member(&p);                       \
           *out = reinterpret_cast<IUnknown*>(p);                  \
           return hr;                                              \
         }},
const Member kMembers[] = {KS_ENTITY_FACTORY_CREATORS(KS_FACTORY_MEMBER)};
#undef KS_FACTORY_MEMBER

enum Expect { kMade, kFail, kNotImpl, kNotRegistered, kPending };

// On the build's registry: the 3D model is registered, nothing else that
// the factory creates is.
const std::map<std::string, Expect> kExpected = {
    {"CreateLayer", kFail}, {"CreateTransform", kFail}, {"CreateAttribute", kNotRegistered},
    {"CreateDuplicate", kNotImpl}, {"CreateArc2D", kFail}, {"CreateEllipse2D", kFail}, {"CreateText2D", kFail},
    {"CreatePolyline2D", kFail}, {"CreateComposite", kNotRegistered}, {"CreateLineAppearance", kFail},
    {"CreateFillAppearance", kNotRegistered}, {"CreateText2DAppearance", kFail}, {"CreateAssembly", kMade},
    {"CreatePartInstance", kMade}, {"CreateTransform3D", kMade}, {"CreatePart", kMade}, {"CreateMaterial", kMade},
    {"CreateFace", kMade}, {"CreatePolyline3D", kMade}, {"CreatePoints3D", kMade}, {"CreateTriMeshLOD", kMade},
    {"CreatePolyline3DLOD", kMade}, {"CreatePoints3DLOD", kMade}, {"Create3DText", kMade},
    {"Create3DPoint", kMade}, {"CreateRasterImage", kNotRegistered}, {"CreateNoteMarkup", kNotRegistered},
    {"CreateDatumMarkup", kNotRegistered}, {"CreateGDTMarkup", kNotRegistered},
    {"CreatePolygon2D", kNotRegistered}, {"CreatePolyLineMaker", kNotRegistered},
    {"CreateNURBSSurface", kMade}, {"CreateNURBSCurve", kMade}, {"CreateOuterLoop", kMade},
    {"CreateInnerLoop", kMade}, {"CreateAnnotationPlane", kNotRegistered}, {"CreateLeader", kNotRegistered},
    {"CreateView", kNotRegistered}, {"CreateGeoProxy", kNotRegistered}, {"CreateDatum", kNotRegistered},
    {"CreateFeatureControlFrame", kNotRegistered}, {"CreateDimension", kNotRegistered},
    {"CreateNote", kNotRegistered}, {"CreatePMIText", kNotRegistered}, {"CreateSurfaceFinish", kNotRegistered},
    {"CreateLineWeld", kNotRegistered}, {"CreateReferenceFrame", kNotRegistered},
};

class ImporterAppFactory : public ::testing::Test {
 protected:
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

  ks::ComInit com_;
  ks::ComPtr<sdkapp::KS_EntityFactory> factory_ = ks::MakeComObject<sdkapp::KS_EntityFactory>();
};

TEST_F(ImporterAppFactory, EveryCreatorReturnsItsCreationOutcome) {
  ASSERT_EQ(std::size(kMembers), 47u);  // and CreateMaterial2, the 48th
  for (const Member& m : kMembers) {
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
      case kPending:  // the 3D text, which registers with its own work
        EXPECT_TRUE(hr == REGDB_E_CLASSNOTREG || (hr == S_OK && object)) << m.name;
        break;
    }
  }
}

TEST_F(ImporterAppFactory, ConfiguredCreatorsWriteTheirTexts) {
  ks::ComPtr<IUnknown> unused;
  struct Case {
    const char* member;
    const char* description;
  } cases[] = {{"CreateArc2D", "CreateArc2D failed"},
               {"CreateText2D", "Creation of KS_Text2D failed"},
               {"CreateText2DAppearance", "Creation of KS_Text2DAppearance failed"}};
  for (const Case& c : cases) {
    for (const Member& m : kMembers)
      if (std::string(m.name) == c.member) m.create(factory_.Get(), unused.Put());
    EXPECT_EQ(Description(), c.description) << c.member;
  }
  // A null out pointer: E_POINTER, and for texts "Null Pointer" first.
  EXPECT_EQ(factory_->CreateText2D(nullptr), E_POINTER);
  EXPECT_EQ(Title(), "KS_EntityFactory");
  EXPECT_EQ(Description(), "Null Pointer");
  EXPECT_EQ(factory_->CreateArc2D(nullptr), E_POINTER);
  EXPECT_EQ(Description(), "");
}

TEST_F(ImporterAppFactory, CreateMaterial2SharesEqualMaterials) {
  ks::ComPtr<IKS_Material> first, again, close, apart, other;
  ASSERT_EQ(factory_->CreateMaterial2(0xFF0000, 0xFF0000, 0.5f, first.Put()), S_OK);
  factory_->CreateMaterial2(0xFF0000, 0xFF0000, 0.5f, again.Put());
  factory_->CreateMaterial2(0xFF0000, 0xFF0000, 0.50005f, close.Put());
  factory_->CreateMaterial2(0xFF0000, 0xFF0000, 0.5002f, apart.Put());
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
  EXPECT_FLOAT_EQ(opacity, 0.5002f);
  EXPECT_EQ(factory_->CreateMaterial2(1, 1, 1, nullptr), S_OK);
}

}  // namespace
