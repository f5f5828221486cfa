// Colours, materials, transforms and the collections' rules.
#include <gtest/gtest.h>

#include <numbers>

#include "import/sdk3d/src/geometry/ks_geometries.h"
#include "import/sdk3d/src/geometry/ks_points3d.h"
#include "import/sdk3d/src/geometry/ks_trimesh_lod.h"
#include "import/sdk3d/src/storage/process_state.h"
#include "import/sdk3d/src/structure/ks_collections.h"
#include "import/sdk3d/src/structure/ks_partinstance.h"
#include "import/sdk3d/src/structure/ks_renderables.h"
#include "import/sdk3d/src/structure/ks_scene.h"
#include "import/sdk3d/src/values/colour.h"
#include "import/sdk3d/src/values/ks_color.h"
#include "import/sdk3d/src/values/ks_material.h"
#include "import/sdk3d/src/values/ks_transform3d.h"
#include "platform/com/com.h"
#include "platform/com/taskmem.h"

namespace {

// Pins down the observable rules of the SDK's 3D value objects and collections by calling them
// through their COM interfaces and checking results, HRESULTs and reference counts. The fixture
// enters a COM apartment and resets the process-wide state before each test, so random-number
// state cannot leak from one test into the next. Each test then builds its own objects with
// MakeComObject and holds them in local smart pointers. The value tests cover rounding, defaults
// and matrix layout; the collection tests cover index bases, accepted variant types and who owns a
// returned pointer.
class Sdk3dValuesTest : public ::testing::Test {
 protected:
  // S_OK is demanded rather than mere success: CoInitializeEx answers S_FALSE when the thread is
  // already initialised, which would reveal an unbalanced earlier test.
  void SetUp() override {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    sdk3d::ResetProcessStateForTesting();
  }
  // Runs after the test body's locals are destroyed, so their COM references are released while
  // the apartment still exists.
  void TearDown() override { CoUninitialize(); }
};

// Reads the count from Release's return value; the preceding AddRef balances it, so the object is
// left as it was.
ULONG RefsOf(IUnknown* p) {
  p->AddRef();
  return p->Release();
}

TEST_F(Sdk3dValuesTest, ChannelsRoundAsCeilOfScaledMinusHalf) {
  struct Case {
    double v;
    uint32_t byte;
  };
  // The byte is ceil(v * 255 - 0.5), so exact halves go down: 0.5 gives ceil(127.0) = 127, while
  // 0.502 gives ceil(127.51) = 128. Adding 0.5 and truncating would turn the first into 128.
  for (const Case& c : {Case{0.5, 127}, Case{1.0, 255}, Case{0.0, 0}, Case{100 / 255.0, 100}, Case{0.502, 128}}) {
    EXPECT_EQ(sdk3d::ChannelByte(c.v), c.byte) << c.v;
  }
  ks::ComPtr<KS_Color> colour = ks::MakeComObject<KS_Color>();
  VARIANT_BOOL isDefault = VARIANT_FALSE;
  colour->get_IsDefault(&isDefault);
  EXPECT_EQ(isDefault, VARIANT_TRUE);
  // Values outside 0 to 1 must leave the colour untouched, including its default flag.
  for (double bad : {1.5, -0.1}) colour->put_Red(bad);
  colour->get_IsDefault(&isDefault);
  EXPECT_EQ(isDefault, VARIANT_TRUE);
  // Red sits in the low byte, so 0x0000FF is pure red; after Red becomes 0.5 the packed value is
  // just 127.
  colour->put_rgb(0x0000FF);
  double r = 0, g = 1;
  colour->get_Red(&r);
  colour->get_Green(&g);
  EXPECT_EQ(r, 1.0);
  EXPECT_EQ(g, 0.0);
  colour->put_Red(0.5);
  ULONG rgb = 0;
  colour->get_rgb(&rgb);
  EXPECT_EQ(rgb, 127u);
}

TEST_F(Sdk3dValuesTest, RandomColoursAreLightAndFollowTheWindowsGenerator) {
  // srand(1): rand() gives 41, 18467, 6334, 26500, 19169, 15724...
  sdk3d::ResetProcessStateForTesting(1);
  EXPECT_EQ(sdk3d::WindowsRand(), 41);
  EXPECT_EQ(sdk3d::WindowsRand(), 18467);
  EXPECT_EQ(sdk3d::WindowsRand(), 6334);
  // The three draws above advanced the generator; reseeding makes 41 the first draw again, which
  // the check on the low byte relies on.
  sdk3d::ResetProcessStateForTesting(1);
  // The generator is seeded once: two colours of one second differ.
  const uint32_t a = sdk3d::RandomLightColour(), b = sdk3d::RandomLightColour();
  EXPECT_NE(a, b);
  // A draw of 0 to 32767 divided by 65534 adds at most 0.5, so channels span 0.5 to 1.0, or bytes
  // 127 to 255. Here 41 gives about 0.50063 and byte 128, and the first draw lands in red.
  EXPECT_EQ(a & 0xFF, sdk3d::ChannelByte(41 / 65534.0 + 0.5));
  for (uint32_t c : {a, b}) {
    for (int shift : {0, 8, 16}) {
      EXPECT_GE((c >> shift) & 0xFF, 127u);
      EXPECT_LE((c >> shift) & 0xFF, 255u);
    }
  }
}

TEST_F(Sdk3dValuesTest, MaterialDefaultsOpacityAndColourObjects) {
  ks::ComPtr<KS_Material> m = ks::MakeComObject<KS_Material>();
  float opacity = 0;
  VARIANT_BOOL isDefault = VARIANT_FALSE;
  m->get_Opacity(&opacity);
  m->get_IsDefault(&isDefault);
  EXPECT_EQ(opacity, 1.0f);
  EXPECT_EQ(isDefault, VARIANT_TRUE);
  // The opacity still reads 1.0 after this put, yet the material no longer counts as default. The
  // slight overshoot 1.000005 further down is stored as given.
  m->put_Opacity(1.5f);
  m->get_Opacity(&opacity);
  m->get_IsDefault(&isDefault);
  EXPECT_EQ(opacity, 1.0f);
  EXPECT_EQ(isDefault, VARIANT_FALSE);
  m->put_Opacity(1.000005f);
  m->get_Opacity(&opacity);
  EXPECT_EQ(opacity, 1.000005f);

  // A fresh material's colour object decides IsDefault, and RGB puts reach it.
  ks::ComPtr<KS_Material> fresh = ks::MakeComObject<KS_Material>();
  ks::ComPtr<IKS_Color> external, again;
  // Fetched before the RGB put on purpose: the put must change this same object, so a caller
  // already holding it sees the new colour.
  fresh->get_ExternalDiffuseColor(external.Put());
  fresh->get_IsDefault(&isDefault);
  EXPECT_EQ(isDefault, VARIANT_TRUE);
  fresh->put_ExternalDiffuseRGB(0x0000FF);
  fresh->get_ExternalDiffuseColor(again.Put());
  EXPECT_EQ(again.Get(), external.Get());
  ULONG rgb = 0;
  external->get_rgb(&rgb);
  EXPECT_EQ(rgb, 0x0000FFu);
  fresh->get_IsDefault(&isDefault);
  EXPECT_EQ(isDefault, VARIANT_FALSE);
}

TEST_F(Sdk3dValuesTest, TransformsMultiplyOnTheRight) {
  struct Case {
    const char* what;
    void (*apply)(KS_Transform3D&);
    int index;
    double value;
  };
  const Case cases[] = {
      {"translate", [](KS_Transform3D& t) { t.Translate(1, 2, 3); }, 13, 2},
      {"translate then scale", [](KS_Transform3D& t) { t.Translate(1, 0, 0), t.Scale(2, 2, 2); }, 12, 2},
      {"rotate z", [](KS_Transform3D& t) { t.RotateZ(std::numbers::pi / 2); }, 1, -1},
      {"rotate z", [](KS_Transform3D& t) { t.RotateZ(std::numbers::pi / 2); }, 4, 1},
      {"rotate x", [](KS_Transform3D& t) { t.RotateX(std::numbers::pi / 2); }, 6, -1},
      {"rotate y", [](KS_Transform3D& t) { t.RotateY(std::numbers::pi / 2); }, 2, 1},
  };
  for (const Case& c : cases) {
    ks::ComPtr<KS_Transform3D> t = ks::MakeComObject<KS_Transform3D>();
    c.apply(*t);
    double* e = nullptr;
    ASSERT_EQ(t->get_Elements(&e), S_OK);
    EXPECT_NEAR(e[c.index], c.value, 1e-12) << c.what;
    // Each get_Elements call hands over a task-memory array that the caller frees.
    CoTaskMemFree(e);
  }
  ks::ComPtr<KS_Transform3D> t = ks::MakeComObject<KS_Transform3D>();
  double v = 0;
  // Rows and columns run from 0 to 3, so 4 and -1 both fall just outside.
  EXPECT_EQ(t->get_At(4, 0, &v), E_INVALIDARG);
  EXPECT_EQ(t->put_At(0, -1, 1.0), E_INVALIDARG);
  // A renderable without a transform hands out a fresh identity each time.
  ks::ComPtr<KS_Partinstance> pi = ks::MakeComObject<KS_Partinstance>();
  ks::ComPtr<IKS_Transform3D> a, b;
  static_cast<IKS_Renderable*>(pi.Get())->get_Transform(a.Put());
  static_cast<IKS_Renderable*>(pi.Get())->get_Transform(b.Put());
  // Both pointers are still held, so differing addresses prove two objects rather than one address
  // reused.
  EXPECT_NE(a.Get(), b.Get());
}

TEST_F(Sdk3dValuesTest, CollectionRules) {
  ks::ComPtr<KS_LevelOfDetails> list = ks::MakeComObject<KS_LevelOfDetails>();
  ks::ComPtr<KS_TriMeshLOD> first = ks::MakeComObject<KS_TriMeshLOD>(), second = ks::MakeComObject<KS_TriMeshLOD>();
  IKS_LevelOfDetails* c = list.Get();
  // The cast to IUnknown selects the VT_UNKNOWN constructor of the variant; the IDispatch cast
  // below yields VT_DISPATCH, which is refused even for the same object.
  ASSERT_EQ(c->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_LevelOfDetail*>(first.Get())))), S_OK);
  ASSERT_EQ(c->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_LevelOfDetail*>(second.Get())))), S_OK);
  ks::Variant asDispatch(static_cast<IDispatch*>(static_cast<IKS_TriMesh*>(first.Get())));
  EXPECT_EQ(c->Add(asDispatch), E_INVALIDARG);  // VT_UNKNOWN only
  EXPECT_EQ(c->Add(ks::Variant(int32_t{3})), E_INVALIDARG);

  struct ItemCase {
    LONG index;
    HRESULT hr;
  };
  // Item is 1-based, and its two failures differ: 0 is an invalid argument, while 3, past the two
  // elements, is E_FAIL.
  for (const ItemCase& k : {ItemCase{0, E_INVALIDARG}, ItemCase{1, S_OK}, ItemCase{2, S_OK}, ItemCase{3, E_FAIL}}) {
    IKS_LevelOfDetail* item = nullptr;
    EXPECT_EQ(c->get_Item(k.index, &item), k.hr) << k.index;
  }
  IKS_LevelOfDetail* item = nullptr;
  const ULONG before = RefsOf(static_cast<IKS_LevelOfDetail*>(first.Get()));
  c->get_Item(1, &item);
  EXPECT_EQ(item, static_cast<IKS_LevelOfDetail*>(first.Get()));
  EXPECT_EQ(RefsOf(item), before);  // no reference for the caller

  VARIANT i4;
  VariantInit(&i4);
  i4.vt = VT_I4;
  i4.lVal = 0;
  // Index 0 would be valid, so the refusal is due to the type: VT_I4 is not accepted in place of
  // VT_INT.
  EXPECT_EQ(c->Remove(i4), E_INVALIDARG);
  VARIANT index;
  VariantInit(&index);
  index.vt = VT_INT;
  index.intVal = 2;
  EXPECT_EQ(c->Remove(index), E_INVALIDARG);  // 0-based: 2 is past the end
  index.intVal = 0;
  EXPECT_EQ(c->Remove(index), S_OK);
  // The second element has moved up to position 1, which Item counts from 1 although Remove
  // counted from 0.
  c->get_Item(1, &item);
  EXPECT_EQ(item, static_cast<IKS_LevelOfDetail*>(second.Get()));
  LONG count = 0;
  c->get_Count(&count);
  EXPECT_EQ(count, 1);
}

TEST_F(Sdk3dValuesTest, LateBoundItemGivesTheScriptAReference) {
  ks::ComPtr<KS_Renderables> list = ks::MakeComObject<KS_Renderables>();
  ks::ComPtr<KS_Partinstance> pi = ks::MakeComObject<KS_Partinstance>();
  IKS_Renderables* c = list.Get();
  c->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_Renderable*>(pi.Get()))));
  IDispatch* d = c;
  DISPID id = 99;
  LPOLESTR name = const_cast<LPOLESTR>(u"Item");
  ASSERT_EQ(d->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
  const ULONG before = RefsOf(static_cast<IKS_Renderable*>(pi.Get()));
  ks::Variant arg(int32_t{1});
  DISPPARAMS params{&arg, nullptr, 1, 0};
  VARIANT result;
  VariantInit(&result);
  ASSERT_EQ(d->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &params, &result, nullptr, nullptr), S_OK);
  // Invoke's result variant owns a reference, unlike the pointer from a direct get_Item in
  // CollectionRules, because VariantClear will release it.
  EXPECT_EQ(RefsOf(static_cast<IKS_Renderable*>(pi.Get())), before + 1);
  VariantClear(&result);  // the script's release
  EXPECT_EQ(RefsOf(static_cast<IKS_Renderable*>(pi.Get())), before);
}

TEST_F(Sdk3dValuesTest, GeometriesForgetRemovedAndClearedElements) {
  ks::ComPtr<KS_Geometries> list = ks::MakeComObject<KS_Geometries>();
  IKS_Geometries* c = list.Get();
  // ASSERT_EQ needs a function returning void, and a failure leaves only this lambda, not the
  // test.
  auto add = [&](IUnknown* g) { ASSERT_EQ(c->Add(ks::Variant(g)), S_OK); };
  // The temporary smart pointer dies at the end of this statement, so the test keeps no reference
  // and a later Remove or Clear can destroy the geometry. A leftover deferred entry would then
  // point at a dead object.
  add(static_cast<IKS_Points3D*>(ks::MakeComObject<KS_Points3D>().Get()));
  add(static_cast<IKS_Points3D*>(ks::MakeComObject<KS_Points3D>().Get()));
  EXPECT_EQ(list->DeferredCount(), 2u);
  VARIANT index;
  VariantInit(&index);
  index.vt = VT_INT;
  index.intVal = 0;
  ASSERT_EQ(c->Remove(index), S_OK);
  EXPECT_EQ(list->DeferredCount(), 1u);
  c->Clear();
  EXPECT_EQ(list->DeferredCount(), 0u);
  EXPECT_EQ(list->PendingCount(), 0u);
  // A finalize after the release reaches no released geometry.
  EXPECT_EQ(static_cast<IKS_Set3DSpaceSGPrivate*>(list.Get())->Finalize(), S_OK);
}

TEST_F(Sdk3dValuesTest, MarkupsAndScene) {
  ks::ComPtr<KS_Markups> markups = ks::MakeComObject<KS_Markups>();
  ks::ComPtr<KS_Color> stand = ks::MakeComObject<KS_Color>();  // any object stands for a markup
  IKS_MarkupObj* m = reinterpret_cast<IKS_MarkupObj*>(static_cast<IUnknown*>(static_cast<IKS_Color*>(stand.Get())));
  markups->Add(m);
  IKS_MarkupObj* out = nullptr;
  // With one markup, 0 and 2 lie on either side of the valid range; this collection answers S_OK
  // and null instead of an error.
  for (LONG bad : {0, 2}) {
    EXPECT_EQ(markups->get_Item(bad, &out), S_OK);
    EXPECT_EQ(out, nullptr);
  }
  markups->Remove(-1);
  LONG count = 0;
  markups->get_Count(&count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(markups->get_Item(1, &out), S_OK);
  EXPECT_EQ(out, m);
  // This get_Item does add a reference, so the raw pointer must be released here.
  reinterpret_cast<IUnknown*>(out)->Release();

  ks::ComPtr<KS_Scene> scene = ks::MakeComObject<KS_Scene>();
  ks::Bstr name;
  scene->get_Name(name.Out());
  EXPECT_EQ(name.Str(), u"3DSCene");
  ks::ComPtr<IKS_3DSpaces> documents;
  scene->get_Documents(documents.Put());
  VARIANT i4;
  // VariantInit leaves the variant VT_EMPTY, so Add is offered no object at all.
  VariantInit(&i4);
  EXPECT_EQ(documents->Add(i4), E_INVALIDARG);
  EXPECT_EQ(documents->SaveDataOnCache(ks::Bstr(u"none")), S_OK);
}

}  // namespace
