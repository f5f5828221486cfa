// The 2D importer object model: collections, document structure, value
// objects, appearances and the geometric, text and raster drawables, each
// drawn into the recording generator.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "import/sdkapp/src/model/model_server.h"
#include "import/sdkapp/src/model/recording_generator.h"
#include "platform/base/clock.h"
#include "platform/base/file.h"
#include "platform/base/memstatus.h"
#include "platform/base/path.h"
#include "platform/base/tempfile.h"
#include "platform/com/apartment.h"
#include "testing/scratch_folder.h"

namespace {

using namespace sdkapp;

// The pointer is borrowed: nothing here calls AddRef, so the caller keeps its own reference for
// the length of the call and does not pass the result to VariantClear, which would release a
// reference never taken.
VARIANT Dispatch(IDispatch* d) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_DISPATCH;
  v.pdispVal = d;
  return v;
}

// The tag decides which union member is written. Anything other than VT_INT goes to lVal, so VT_I4
// is the one other tag this suits; the Remove checks use it to offer a right number under a wrong
// tag.
VARIANT Int(int value, VARTYPE vt = VT_INT) {
  VARIANT v;
  VariantInit(&v);
  v.vt = vt;
  if (vt == VT_INT)
    v.intVal = value;
  else
    v.lVal = value;
  return v;
}

// A null BSTR and an empty one are different results in this model, so null gets a text of its own
// that a comparison can see.
std::string Utf8(BSTR b) { return b ? ks::ToUtf8(ks::BstrView(b)) : "(null)"; }

struct Box {
  double minX, minY, maxX, maxY;
};

// Uses EXPECT rather than ASSERT because a function that returns a value cannot use ASSERT. If no
// box comes back, the zero box is returned and the caller's own comparison then reports the
// mismatch.
Box BoxOf(IKS_Drawable* d) {
  ks::ComPtr<IKS_BoundingBox2D> b;
  Box box{};
  EXPECT_EQ(d->get_BoundingBox(b.Put()), S_OK);
  if (!b) return box;
  b->get_MinX(&box.minX);
  b->get_MinY(&box.minY);
  b->get_MaxX(&box.maxX);
  b->get_MaxY(&box.maxY);
  return box;
}

void ExpectBox(const Box& b, double minX, double minY, double maxX, double maxY, double tol = 1e-9) {
  EXPECT_NEAR(b.minX, minX, tol);
  EXPECT_NEAR(b.minY, minY, tol);
  EXPECT_NEAR(b.maxX, maxX, tol);
  EXPECT_NEAR(b.maxY, maxY, tol);
}

// Each call makes a new recorder, so the ops it returns belong to one drawing only. ox and oy are
// the origin that is subtracted from the points, and h is the height used to flip y. The HRESULT
// is dropped; tests judge the drawing by what was recorded.
ks::ComPtr<RecordingGenerator> Draw(IKS_PrivateDrawable* d, double ox = 0, double oy = 0, double h = 0) {
  ks::ComPtr<RecordingGenerator> g = ks::MakeComObject<RecordingGenerator>();
  d->SaveOnEmf(static_cast<IKS_EmfGenerator*>(g.Get()), ox, oy, h);
  return g;
}

class Sdk2dTest : public ::testing::Test {
 protected:
  // Built with the fixture before each test body and destroyed after it, so objects held in a
  // test's local pointers are released while this is still in place.
  ks::ComInit com_;
};

// ---- collections -----------------------------------------------------------

// The rules every collection keeps, over its element kind.
template <class C, class I, class E, class IEnum, class Make>
void CheckCollection(Make make) {
  ks::ComPtr<C> c = ks::MakeComObject<C>();
  I* coll = static_cast<I*>(c.Get());
  // Two separate elements, so that comparing pointers later shows which position an element came
  // from.
  ks::ComPtr<E> a = make(), b = make();
  ks::ComPtr<IDispatch> da, db;
  a->QueryInterface(IID_IDispatch, da.PutVoid());
  b->QueryInterface(IID_IDispatch, db.PutVoid());
  ASSERT_EQ(coll->Add(Dispatch(da.Get())), S_OK);
  ASSERT_EQ(coll->Add(Dispatch(db.Get())), S_OK);

  // Add: VT_DISPATCH of the element kind only.
  VARIANT unknown;
  // The pointer is a valid element of the right kind, so the tag alone is the reason for the
  // refusal.
  VariantInit(&unknown);
  unknown.vt = VT_UNKNOWN;
  unknown.punkVal = a.Get();
  EXPECT_EQ(coll->Add(unknown), E_INVALIDARG);
  // The opposite case: the tag is right, but the object is not of the element kind.
  ks::ComPtr<KS_Transform> stranger = ks::MakeComObject<KS_Transform>();
  EXPECT_EQ(coll->Add(Dispatch(static_cast<IDispatch*>(static_cast<IKS_Transform*>(stranger.Get())))),
            E_INVALIDARG);
  // Still 2, so neither refused Add left anything behind.
  LONG count = 0;
  coll->get_Count(&count);
  EXPECT_EQ(count, 2);

  // Item: 1-based, with a reference.
  E* item = nullptr;
  // The two ends fail with different codes: 0 can never be an index and gives E_INVALIDARG, while
  // 3 is merely past the current count of 2 and gives E_FAIL. Remove makes no such difference and
  // gives E_INVALIDARG for both.
  EXPECT_EQ(coll->get_Item(0, &item), E_INVALIDARG);
  EXPECT_EQ(coll->get_Item(3, &item), E_FAIL);
  ASSERT_EQ(coll->get_Item(2, &item), S_OK);
  EXPECT_EQ(item, b.Get());
  // get_Item hands over a counted reference in a raw pointer, so each successful call is paired
  // with a Release.
  item->Release();

  // The enumerator: private IID, Next past the end gives S_FALSE, Clone
  // keeps the position.
  ks::ComPtr<IUnknown> enumUnknown;
  ASSERT_EQ(coll->get__NewEnum(enumUnknown.Put()), S_OK);
  ks::ComPtr<IEnum> e;
  ASSERT_EQ(enumUnknown->QueryInterface(ks::IidOf<IEnum>(), e.PutVoid()), S_OK);
  E* got[3] = {};
  ULONG fetched = 0;
  // Moves the enumerator past the first element, so that the clone has a position to keep. A clone
  // that started over would return a first.
  EXPECT_EQ(e->Next(1, got, &fetched), S_OK);
  EXPECT_EQ(got[0], a.Get());
  got[0]->Release();
  IKS_EnumOf<E>* clone = nullptr;
  ASSERT_EQ(e->Clone(&clone), S_OK);
  // Three are asked for but only b is left, so S_FALSE comes with fetched = 1 and only got[0] is a
  // new reference to release.
  EXPECT_EQ(clone->Next(3, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 1u);
  EXPECT_EQ(got[0], b.Get());
  got[0]->Release();
  clone->Release();

  // Remove: a 1-based VT_INT only.
  EXPECT_EQ(coll->Remove(Int(1, VT_I4)), E_INVALIDARG);
  // With two elements the valid indexes are 1 and 2, so 0 and 3 are the nearest values outside the
  // range.
  EXPECT_EQ(coll->Remove(Int(0)), E_INVALIDARG);
  EXPECT_EQ(coll->Remove(Int(3)), E_INVALIDARG);
  EXPECT_EQ(coll->Remove(Int(1)), S_OK);
  ASSERT_EQ(coll->get_Item(1, &item), S_OK);
  EXPECT_EQ(item, b.Get());  // the later element moved up
  item->Release();
  EXPECT_EQ(coll->Clear(), S_OK);
  coll->get_Count(&count);
  EXPECT_EQ(count, 0);
}

// Each lambda builds a new element every time it is called, since CheckCollection needs two
// different ones. KS_Polyline2D stands for the drawables here because the element kind is the
// interface IKS_Drawable.
TEST_F(Sdk2dTest, Sdk2dCollectionsKeepOneRuleForEveryElementKind) {
  CheckCollection<KS_PaperSpaces, IKS_PaperSpaces, IKS_PaperSpace, IEnumPaperSpace>([] {
    ks::ComPtr<IKS_PaperSpace> p;
    ks::ComPtr<KS_PaperSpace> o = ks::MakeComObject<KS_PaperSpace>();
    o->QueryInterface(ks::IidOf<IKS_PaperSpace>(), p.PutVoid());
    return p;
  });
  CheckCollection<KS_Layers, IKS_Layers, IKS_Layer, IEnumLayer>([] {
    ks::ComPtr<IKS_Layer> p;
    // The temporary pointer from MakeComObject goes at the end of this statement; the reference
    // that QueryInterface stored in p keeps the object alive.
    ks::MakeComObject<KS_Layer>()->QueryInterface(ks::IidOf<IKS_Layer>(), p.PutVoid());
    return p;
  });
  CheckCollection<KS_Drawables, IKS_Drawables, IKS_Drawable, IEnumDrawable>([] {
    ks::ComPtr<IKS_Drawable> p;
    ks::MakeComObject<KS_Polyline2D>()->QueryInterface(ks::IidOf<IKS_Drawable>(), p.PutVoid());
    return p;
  });
  CheckCollection<KS_Attributes, IKS_Attributes, IKS_Attribute, IEnumAttribute>([] {
    ks::ComPtr<IKS_Attribute> p;
    ks::MakeComObject<KS_Attribute>()->QueryInterface(ks::IidOf<IKS_Attribute>(), p.PutVoid());
    return p;
  });
}

TEST_F(Sdk2dTest, Sdk2dCollectionsAreReachedByLateBinding) {
  ks::ComPtr<KS_Layers> layers = ks::MakeComObject<KS_Layers>();
  ks::ComPtr<KS_Layer> layer = ks::MakeComObject<KS_Layer>();
  // Goes the way a script client would: the method name is turned into a DISPID, and Invoke then
  // calls by that number without knowing the interface.
  IDispatch* d = static_cast<IKS_Layers*>(layers.Get());
  // GetIDsOfNames takes non-const strings, so the name is an array that can be written to and not
  // a literal.
  OLECHAR name[] = u"Add";
  LPOLESTR names[] = {name};
  DISPID id = 0;
  ASSERT_EQ(d->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  VARIANT arg = Dispatch(static_cast<IDispatch*>(layer.Get()));
  // One positional argument and no named ones. The null result, exception and argument-error
  // pointers in the Invoke below must be accepted.
  DISPPARAMS params{&arg, nullptr, 1, 0};
  EXPECT_EQ(d->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr), S_OK);
  LONG count = 0;
  layers->get_Count(&count);
  EXPECT_EQ(count, 1);
}

// ---- document --------------------------------------------------------------

TEST_F(Sdk2dTest, Sdk2dDocumentDefaultsIdsAndNames) {
  ks::ComPtr<KS_Page> page = ks::MakeComObject<KS_Page>();
  ks::Bstr name;
  page->get_Name(name.Out());
  EXPECT_EQ(name.Utf8(), "Paper");

  ks::ComPtr<IKS_PaperSpace> first, second;
  ASSERT_EQ(page->CreateDrawing(first.Put()), S_OK);
  ASSERT_EQ(page->CreateDrawing(second.Put()), S_OK);
  LONG id1 = 0, id2 = 0;
  first->get_ID(&id1);
  second->get_ID(&id2);
  // Only the step between the two is checked. The first value may depend on how many paper spaces
  // were made earlier in the process.
  EXPECT_EQ(id2, id1 + 1);
  ks::ComPtr<IKS_PaperSpaces> drawings;
  page->get_Drawings(drawings.Put());
  LONG count = -1;
  drawings->get_Count(&count);
  EXPECT_EQ(count, 0);  // not added until the importer adds them

  // A paper space's name starts empty, a layer's null; both keep null apart.
  BSTR text = nullptr;
  // The getter returns a new BSTR that the caller frees. After put_Name(nullptr) it returns null,
  // and there is nothing to free.
  first->get_Name(&text);
  EXPECT_NE(text, nullptr);
  EXPECT_EQ(Utf8(text), "");
  SysFreeString(text);
  first->put_Name(nullptr);
  first->get_Name(&text);
  EXPECT_EQ(text, nullptr);

  ks::ComPtr<KS_Layer> layer = ks::MakeComObject<KS_Layer>(), next = ks::MakeComObject<KS_Layer>();
  layer->get_Name(&text);
  EXPECT_EQ(text, nullptr);
  // An empty name put on a layer must come back as empty and not fall back to the null it started
  // with.
  layer->put_Name(ks::Bstr(u""));
  layer->get_Name(&text);
  EXPECT_EQ(Utf8(text), "");
  SysFreeString(text);
  LONG l1 = 0, l2 = 0;
  layer->get_ID(&l1);
  next->get_ID(&l2);
  EXPECT_EQ(l2, l1 + 1);
}

TEST_F(Sdk2dTest, Sdk2dLayerVisibilityAndTransforms) {
  ks::ComPtr<KS_Layer> layer = ks::MakeComObject<KS_Layer>();
  struct {
    // Only -1 (VARIANT_TRUE) reads back as visible; 1 is stored as false. The -1 before each of
    // the other values makes the layer visible again, so a put that was ignored would show as -1
    // where 0 is wanted.
    short put, read;
  } visible[] = {{-1, -1}, {1, 0}, {-1, -1}, {0, 0}};
  for (auto c : visible) {
    layer->put_Visible(static_cast<VARIANT_BOOL>(c.put));
    VARIANT_BOOL v = VARIANT_TRUE;
    layer->get_Visible(&v);
    EXPECT_EQ(static_cast<short>(v), c.read) << c.put;
  }
  // No transform: S_OK and null; a null put is refused.
  IKS_Transform* t = reinterpret_cast<IKS_Transform*>(1);
  // t starts as a non-null dummy, so the check below passes only if the getter really writes null.
  EXPECT_EQ(layer->get_Transform(&t), S_OK);
  EXPECT_EQ(t, nullptr);
  EXPECT_EQ(layer->put_Transform(nullptr), E_POINTER);
  ks::ComPtr<KS_Transform> xf = ks::MakeComObject<KS_Transform>();
  EXPECT_EQ(layer->put_Transform(xf.Get()), S_OK);
  ks::ComPtr<IKS_Transform> back;
  layer->get_Transform(back.Put());
  // The same object comes back and not a copy, so a later change through xf is also a change to
  // the layer's transform.
  EXPECT_EQ(back.Get(), static_cast<IKS_Transform*>(xf.Get()));

  // A paper space's transformation: identity at first, a null put changes nothing.
  ks::ComPtr<KS_PaperSpace> sheet = ks::MakeComObject<KS_PaperSpace>();
  ks::ComPtr<IKS_Transform> before, after;
  sheet->get_Transformation(before.Put());
  ASSERT_TRUE(before);
  EXPECT_EQ(sheet->put_Transformation(nullptr), S_OK);
  sheet->get_Transformation(after.Put());
  // before still holds its reference, so equal pointers mean the same object and not a new one at
  // a reused address.
  EXPECT_EQ(before.Get(), after.Get());
}

TEST_F(Sdk2dTest, Sdk2dLayerFinalReleaseLetsGoOfItsDrawables) {
  ks::ComPtr<KS_Layer> layer = ks::MakeComObject<KS_Layer>();
  ks::ComPtr<IKS_Drawables> drawables;
  layer->get_Drawables(drawables.Put());
  ks::ComPtr<KS_Polyline2D> line = ks::MakeComObject<KS_Polyline2D>();
  drawables->Add(Dispatch(static_cast<IKS_Polyline2D*>(line.Get())));
  // Drops the only reference the test has to the layer. Its end must empty the collection although
  // drawables still keeps the collection itself alive; otherwise the count would stay 1.
  layer = nullptr;  // the collection is still held here
  LONG count = -1;
  drawables->get_Count(&count);
  EXPECT_EQ(count, 0);
}

TEST_F(Sdk2dTest, Sdk2dLayerDrawsEachDrawableInOrderOrNothingWithoutAGenerator) {
  ks::ComPtr<KS_Layer> layer = ks::MakeComObject<KS_Layer>();
  ks::ComPtr<IKS_Drawables> drawables;
  layer->get_Drawables(drawables.Put());
  ks::ComPtr<KS_Polyline2D> line = ks::MakeComObject<KS_Polyline2D>();
  line->Add({1, 2, 0});
  line->Add({3, 4, 0});
  ks::ComPtr<KS_Ellipse2D> ellipse = ks::MakeComObject<KS_Ellipse2D>();
  drawables->Add(Dispatch(static_cast<IKS_Polyline2D*>(line.Get())));
  drawables->Add(Dispatch(static_cast<IKS_Ellipse2D*>(ellipse.Get())));

  // Static so that the lambda below can use it without a capture; only a lambda without captures
  // converts to a plain function pointer.
  static ks::ComPtr<RecordingGenerator> recorder;
  recorder = ks::MakeComObject<RecordingGenerator>();
  // The factory stays set after this call, so the previous one is kept and put back at the end.
  // The tests that follow need the real generator again.
  EmfGeneratorFactory previous = SetEmfGeneratorFactory(
      []() -> ks::ComPtr<IKS_EmfGenerator> { return static_cast<IKS_EmfGenerator*>(recorder.Get()); });
  EXPECT_EQ(layer->SaveToEmf(100, 50, 1, 2, ks::Bstr(u"/tmp/x.emf")), S_OK);
  const std::vector<std::string> names = recorder->Names();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "Begin");
  EXPECT_EQ(names.back(), "End");
  // A polyline of exactly two points is drawn as DrawLine; from three points on it is
  // DrawPolyline.
  const auto lines = recorder->Named("DrawLine");
  ASSERT_EQ(lines.size(), 1u);  // shifted by the origin, flipped within the height
  // With origin (1, 2) and height 50, the point (1, 2) becomes x = 1 - 1 = 0 and y = 50 - (2 - 2)
  // = 50, and (3, 4) becomes x = 3 - 1 = 2 and y = 50 - (4 - 2) = 48.
  EXPECT_EQ(lines[0].values, (std::vector<double>{0, 50, 2, 48}));
  EXPECT_EQ(recorder->Named("DrawEllipse").size(), 1u);

  // A generator that cannot begin: the failure and nothing drawn.
  recorder = ks::MakeComObject<RecordingGenerator>();
  recorder->failBegin = true;
  EXPECT_EQ(layer->SaveToEmf(100, 50, 0, 0, ks::Bstr(u"/tmp/x.emf")), HRESULT_FROM_WIN32(ERROR_CANNOT_MAKE));
  // Not even Begin or End is recorded: the layer stops at the failed begin and does not go on to
  // its drawables.
  EXPECT_TRUE(recorder->ops.empty());
  SetEmfGeneratorFactory(previous);
  recorder = nullptr;
}

// The real generator: a metafile that cannot be made or put in place fails
// and leaves the folder as it was.
TEST_F(Sdk2dTest, Sdk2dLayerSaveToEmfFailsWhenTheFileCannotTakeItsPlace) {
  ks::ComPtr<KS_Layer> layer = ks::MakeComObject<KS_Layer>();
  ks::ComPtr<IKS_Drawables> drawables;
  layer->get_Drawables(drawables.Put());
  ks::ComPtr<KS_Polyline2D> line = ks::MakeComObject<KS_Polyline2D>();
  line->Add({1, 2, 0});
  line->Add({3, 4, 0});
  drawables->Add(Dispatch(static_cast<IKS_Polyline2D*>(line.Get())));
  ks::testing::ScratchFolder dir;
  // A folder already has the target's name, so a finished metafile cannot replace it.
  std::filesystem::create_directory(dir.File("folder.emf"));
  // The two failures keep their own codes: a missing parent folder means the metafile cannot be
  // made at all, while a target that cannot be replaced is a write fault.
  EXPECT_EQ(layer->SaveToEmf(100, 50, 0, 0, ks::Bstr(dir.Wide("missing/layer.emf"))),
            HRESULT_FROM_WIN32(ERROR_CANNOT_MAKE));
  EXPECT_EQ(layer->SaveToEmf(100, 50, 0, 0, ks::Bstr(dir.Wide("folder.emf"))), HRESULT_FROM_WIN32(ERROR_WRITE_FAULT));
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  // The whole listing is compared, so a temporary file left next to the target by either failure
  // would show up here.
  EXPECT_EQ(names, std::vector<std::string>{"folder.emf"});
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("folder.emf")));
  EXPECT_EQ(layer->SaveToEmf(100, 50, 0, 0, ks::Bstr(dir.Wide("layer.emf"))), S_OK);
  // The same layer and folder now succeed, so the failures above came from the paths. The size is
  // a loose lower bound that only shows something was written.
  EXPECT_GT(std::filesystem::file_size(dir.File("layer.emf")), 100u);
}

// ---- transform, box, attributes ------------------------------------------

std::vector<double> MatrixOf(IKS_Transform* t) {
  // get_Matrix allocates 16 doubles that the caller frees with delete[]; they are copied into the
  // vector first.
  double* m = nullptr;
  EXPECT_EQ(t->get_Matrix(&m), S_OK);
  std::vector<double> v(m, m + 16);
  delete[] m;
  return v;
}

// Read from the object's own value and not through the interface, so it shows the stored inverse
// and not one worked out for the test.
std::vector<double> InverseOf(KS_Transform* t) {
  return std::vector<double>(t->Value().Inverse(), t->Value().Inverse() + 16);
}

// Multiplies the matrix by the stored inverse, both row by row, and expects the identity. An
// inverse left behind by a setter would show up as a wrong element, named by its row and column.
void ExpectInverse(KS_Transform* t) {
  const std::vector<double> m = MatrixOf(t), inv = InverseOf(t);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += m[i * 4 + k] * inv[k * 4 + j];
      EXPECT_NEAR(s, i == j ? 1 : 0, 1e-12) << i << "," << j;
    }
}

TEST_F(Sdk2dTest, Sdk2dTransformSequencesKeepTheInverseInStep) {
  struct Step {
    const char* what;
    double value;
  };
  // Each step applies after the ones before it. In the turned case (0, 1) becomes (-1, 0) by a
  // quarter turn. In the last case the offset (2, 0) is untouched by the y scale, as its y is 0;
  // the turn gives (2 cos 0.3, 2 sin 0.3), and the x scale then halves x alone.
  struct Case {
    std::vector<Step> steps;
    double tx, ty;
  } cases[] = {
      {{}, 0, 0},
      {{{"tx", 5}, {"tx", 5}}, 10, 0},  // translations add up
      {{{"tx", 5}, {"sx", 2}}, 10, 0},  // the scale applies after
      {{{"sx", 0}, {"ty", 3}}, 0, 3},   // a zero scale is ignored
      {{{"ty", 1}, {"rot", std::numbers::pi / 2}}, -1, 0},
      {{{"tx", 2}, {"sy", -4}, {"rot", 0.3}, {"sx", 0.5}}, 2 * std::cos(0.3) * 0.5, 2 * std::sin(0.3)},
  };
  for (const Case& c : cases) {
    ks::ComPtr<KS_Transform> t = ks::MakeComObject<KS_Transform>();
    for (const Step& s : c.steps) {
      const std::string w = s.what;
      if (w == "tx") t->put_Translate_X(s.value);
      if (w == "ty") t->put_Translate_Y(s.value);
      if (w == "sx") t->put_Scale_X(s.value);
      if (w == "sy") t->put_Scale_Y(s.value);
      if (w == "rot") t->put_Rotate(s.value);
    }
    double tx = 0, ty = 0;
    t->get_Translate_X(&tx);
    t->get_Translate_Y(&ty);
    EXPECT_NEAR(tx, c.tx, 1e-12) << c.steps.size();
    EXPECT_NEAR(ty, c.ty, 1e-12) << c.steps.size();
    // Checked for every sequence, including the zero scale: had that been applied, the matrix
    // would have no inverse and the product could not be the identity.
    ExpectInverse(t.Get());
  }
  // A quarter turn maps (1, 0) to (0, 1).
  ks::ComPtr<KS_Transform> r = ks::MakeComObject<KS_Transform>();
  r->put_Rotate(std::numbers::pi / 2);
  const std::vector<double> m = MatrixOf(r.Get());
  // Points are row vectors, so (1, 0) picks out the first row, (cos, sin) = (0, 1). The sign of
  // m[4] fixes the direction of the turn. The tolerance is needed because the double nearest to pi
  // / 2 does not give a cosine of exactly 0.
  EXPECT_NEAR(m[0], 0, 1e-15);
  EXPECT_NEAR(m[1], 1, 1e-15);
  EXPECT_NEAR(m[4], -1, 1e-15);
  EXPECT_NEAR(m[5], 0, 1e-15);
}

TEST_F(Sdk2dTest, Sdk2dTransformSingularMatricesAndConcatenation) {
  ks::ComPtr<KS_Transform> t = ks::MakeComObject<KS_Transform>();
  // Gives the transform an inverse other than the identity, so that keeping it can be told apart
  // from resetting it.
  t->put_Translate_X(3);
  const std::vector<double> inverseBefore = InverseOf(t.Get());
  // The second row is twice the first, so the determinant of that corner is 1 x 4 - 2 x 2 = 0 and
  // no inverse exists. The put succeeds all the same, and the matrix is stored.
  double singular[16] = {1, 2, 0, 0, 2, 4, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  EXPECT_EQ(t->put_Matrix(singular), S_OK);
  EXPECT_EQ(MatrixOf(t.Get()), std::vector<double>(singular, singular + 16));
  EXPECT_EQ(InverseOf(t.Get()), inverseBefore);  // kept

  // Concatenating a singular transform multiplies M and leaves M^-1.
  ks::ComPtr<KS_Transform> a = ks::MakeComObject<KS_Transform>(), s = ks::MakeComObject<KS_Transform>();
  a->put_Translate_X(1);
  s->put_Matrix(singular);
  const std::vector<double> aInverse = InverseOf(a.Get());
  EXPECT_EQ(a->Concatenate(s.Get()), S_OK);
  EXPECT_EQ(MatrixOf(a.Get())[12], 1);  // row 3 = (1, 0, 0, 1) x S
  // This element shows the order of the product. With S on the left, row 3 would be (0, 0, 0, 1) x
  // A = (1, 0, 0, 1), and this would be 0 instead of 2.
  EXPECT_EQ(MatrixOf(a.Get())[13], 2);
  EXPECT_EQ(InverseOf(a.Get()), aInverse);

  // Two translations.
  ks::ComPtr<KS_Transform> x = ks::MakeComObject<KS_Transform>(), y = ks::MakeComObject<KS_Transform>();
  x->put_Translate_X(1);
  y->put_Translate_Y(2);
  ASSERT_EQ(x->Concatenate(y.Get()), S_OK);
  const std::vector<double> m = MatrixOf(x.Get()), inv = InverseOf(x.Get());
  // The translation sits in row 3, elements 12 to 14. The inverse holds the same offsets negated,
  // which shows that Concatenate updates it as well when the argument can be inverted.
  EXPECT_EQ(std::vector<double>(m.begin() + 12, m.end()), (std::vector<double>{1, 2, 0, 1}));
  EXPECT_EQ(std::vector<double>(inv.begin() + 12, inv.end()), (std::vector<double>{-1, -2, 0, 1}));
  EXPECT_EQ(x->Concatenate(nullptr), E_POINTER);
  EXPECT_EQ(x->put_Matrix(nullptr), E_POINTER);
  EXPECT_EQ(x->get_Matrix(nullptr), E_POINTER);
}

TEST_F(Sdk2dTest, Sdk2dBoxIntersections) {
  struct Case {
    // Corners are in the order minX, minY, maxX, maxY. Boxes that do not meet still give S_OK and
    // an all-zero box, so the result code does not tell a caller whether they met.
    double a[4], b[4], want[4];
  } cases[] = {
      {{0, 0, 2, 2}, {1, 1, 3, 3}, {1, 1, 2, 2}},
      {{0, 0, 1, 1}, {1, 0, 2, 1}, {1, 0, 1, 1}},  // touching: zero width
      {{0, 0, 1, 1}, {2, 2, 3, 3}, {0, 0, 0, 0}},  // disjoint
      {{0, 0, 4, 4}, {1, 1, 2, 2}, {1, 1, 2, 2}},  // inside
  };
  for (const Case& c : cases) {
    ks::ComPtr<KS_BoundingBox2D> a = ks::MakeComObject<KS_BoundingBox2D>(), b = ks::MakeComObject<KS_BoundingBox2D>();
    // The cases are const, so the corners are copied into arrays that can be passed as a plain
    // double*.
    double ca[4] = {c.a[0], c.a[1], c.a[2], c.a[3]}, cb[4] = {c.b[0], c.b[1], c.b[2], c.b[3]};
    a->put_coords(ca);
    b->put_coords(cb);
    ks::ComPtr<IKS_BoundingBox2D> r;
    ASSERT_EQ(a->Intersection(b.Get(), r.Put()), S_OK);
    double got[4];
    r->get_MinX(&got[0]), r->get_MinY(&got[1]), r->get_MaxX(&got[2]), r->get_MaxY(&got[3]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], c.want[i]) << c.a[0] << " " << c.b[0] << " " << i;
  }
  ks::ComPtr<KS_BoundingBox2D> box = ks::MakeComObject<KS_BoundingBox2D>();
  // The x corners are the wrong way round, 5 before 2. The width still comes out as 3 and not -3,
  // and with a height of 3 the area is 9.
  double reversed[4] = {5, 0, 2, 3};
  box->put_coords(reversed);
  double w = 0, area = 0;
  box->get_Width(&w);
  box->get_Area(&area);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(area, 9);
  EXPECT_EQ(box->Intersection(nullptr, nullptr), E_POINTER);
  EXPECT_EQ(box->put_coords(nullptr), E_POINTER);
}

// A null name or value is put as a default Bstr, so a test can tell an attribute without a value
// from one with an empty text.
ks::ComPtr<IKS_Attribute> Attribute(const char16_t* name, const char16_t* value) {
  ks::ComPtr<IKS_Attribute> a;
  ks::MakeComObject<KS_Attribute>()->QueryInterface(ks::IidOf<IKS_Attribute>(), a.PutVoid());
  a->put_Name(name ? ks::Bstr(name) : ks::Bstr());
  a->put_value(value ? ks::Bstr(value) : ks::Bstr());
  return a;
}

TEST_F(Sdk2dTest, Sdk2dAttributesGetByName) {
  ks::ComPtr<KS_Attributes> all = ks::MakeComObject<KS_Attributes>();
  for (auto [n, v] : std::vector<std::pair<const char16_t*, const char16_t*>>{
           {u"Mass", nullptr}, {u"Mass", u"2"}, {u"Color", u"red"}, {nullptr, u"unnamed"}})
    all->Add(Dispatch(Attribute(n, v).Get()));
  // The first Mass has no value, and the lookup gives the second one's "2". Names are compared
  // with case, so "color" finds nothing. An empty name finds the attribute whose name was put as
  // null. A name that is not there is no error: S_OK with a null value.
  struct Case {
    const char16_t* name;
    const char* want;
  } cases[] = {{u"Mass", "2"}, {u"Color", "red"}, {u"color", "(null)"}, {u"", "unnamed"}, {u"Size", "(null)"}};
  for (const Case& c : cases) {
    // A non-null dummy, so a lookup that finds nothing must really write null. It also keeps
    // SysFreeString below, which accepts null, from being given the dummy.
    BSTR value = reinterpret_cast<BSTR>(1);
    EXPECT_EQ(all->GetByName(ks::Bstr(c.name), &value), S_OK);
    EXPECT_EQ(Utf8(value), c.want) << ks::ToUtf8(c.name);
    SysFreeString(value);
  }
  EXPECT_EQ(all->GetByName(ks::Bstr(u"Mass"), nullptr), E_POINTER);
}

// ---- appearances -----------------------------------------------------------

TEST_F(Sdk2dTest, Sdk2dAppearanceDefaultsColoursAndDashTexts) {
  ks::ComPtr<KS_LineAppearance> line = ks::MakeComObject<KS_LineAppearance>();
  // The three floats are allocated by the getter and freed here with delete[].
  float* rgb = nullptr;
  ASSERT_EQ(line->get_RGBColor(&rgb), S_OK);
  EXPECT_EQ(std::vector<float>(rgb, rgb + 3), (std::vector<float>{1, 1, 1}));
  delete[] rgb;
  int r = 0, g = 0, b = 0;
  line->GetIntRGBColor(&r, &g, &b);
  EXPECT_EQ(std::vector<int>({r, g, b}), (std::vector<int>{255, 255, 255}));
  // Each part is multiplied by 255 and cut off, not rounded: 0.5 gives 127.5 and so 127, 0.25
  // gives 63.75 and so 63, 0.999 gives 254.745 and so 254. Nothing is clamped, so 2.0 gives 510.
  struct {
    float in[3];
    int out[3];
  } colours[] = {{{0.5f, 0.25f, 1.0f}, {127, 63, 255}}, {{0.999f, 0, 2.0f}, {254, 0, 510}}};
  for (auto& c : colours) {
    line->put_RGBColor(c.in);
    line->GetIntRGBColor(&r, &g, &b);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>(c.out, c.out + 3));
  }
  EXPECT_EQ(line->put_RGBColor(nullptr), E_POINTER);

  double width = -5;
  line->put_Width(0.5);
  // A negative width is ignored, so the 0.5 put just before stays.
  line->put_Width(-1);
  line->get_Width(&width);
  EXPECT_EQ(width, 0.5);
  ks::Bstr dash;
  line->get_CustomDashPatternString(dash.Out());
  EXPECT_FALSE(dash.IsNull());
  EXPECT_EQ(dash.Utf8(), "");
  // Putting a dash text also switches the style to CustomDashPattern. It does not work the other
  // way: putting Dashed afterwards changes the style and leaves the text "2,1" in place.
  line->put_CustomDashPatternString(ks::Bstr(u"2,1"));
  LineStyle style = Solid;
  line->get_Style(&style);
  EXPECT_EQ(style, CustomDashPattern);
  line->put_Style(Dashed);
  line->get_Style(&style);
  EXPECT_EQ(style, Dashed);
  line->get_CustomDashPatternString(dash.Out());
  EXPECT_EQ(dash.Utf8(), "2,1");

  // The fill appearance stands as a line appearance without a dash text.
  ks::ComPtr<KS_FillAppearance> fill = ks::MakeComObject<KS_FillAppearance>();
  ks::ComPtr<IKS_LineAppearance> asLine;
  ASSERT_EQ(fill->QueryInterface(ks::IidOf<IKS_LineAppearance>(), asLine.PutVoid()), S_OK);
  // Here the dash text is null, where a true line appearance gives an empty string.
  BSTR none = nullptr;
  EXPECT_EQ(asLine->get_CustomDashPatternString(&none), S_OK);
  EXPECT_EQ(none, nullptr);
  asLine->put_CustomDashPatternString(ks::Bstr(u"1,1"));
  asLine->put_Style(Dotted);
  asLine->get_Style(&style);
  EXPECT_EQ(style, Dotted);
  // The fill appearance keeps two styles apart. Dotted was put through the line interface, yet the
  // fill style is still its default, Empty; fs starts at another value so that the read must write
  // it.
  FillStyle fs = SolidFill;
  fill->get_Style(&fs);
  EXPECT_EQ(fs, Empty);

  ks::ComPtr<KS_Text2DAppearance> text = ks::MakeComObject<KS_Text2DAppearance>();
  ks::Bstr font;
  // The starting values all differ from the expected defaults, so a getter that wrote nothing
  // would fail the comparison.
  double height = 0, angle = 1, scale = 0;
  text->get_FontName(font.Out());
  text->get_PointHeight(&height);
  text->get_Angle(&angle);
  text->get_WidthScale(&scale);
  EXPECT_EQ(font.Utf8(), "Arial");
  EXPECT_EQ(std::vector<double>({height, angle, scale}), (std::vector<double>{2.0, 0.0, 1.0}));
}

TEST_F(Sdk2dTest, Sdk2dAppearancesAreReadInTheOrderPenColourFill) {
  struct Case {
    const char* what;
    // Only the line appearance supplies a pen and a dash text; fill and text give four zeros and
    // no text. The dash text counts as present for the line even though none was put.
    std::vector<double> pen;
    bool dash;
    std::vector<double> colour;
    double fill;
  };
  // Three points, so that the drawing ends in DrawPolyline and not in DrawLine.
  ks::ComPtr<KS_Polyline2D> line = ks::MakeComObject<KS_Polyline2D>();
  line->Add({0, 0, 0});
  line->Add({1, 1, 0});
  line->Add({2, 0, 0});
  ks::ComPtr<KS_LineAppearance> la = ks::MakeComObject<KS_LineAppearance>();
  la->put_Style(Dashed);
  la->put_Width(0.25);
  la->put_EndCap(LineCapStyleFilledArrow);
  float half[3] = {0.5f, 0.5f, 0.5f};
  la->put_RGBColor(half);
  ks::ComPtr<KS_FillAppearance> fa = ks::MakeComObject<KS_FillAppearance>();
  fa->put_Style(FillStyleCross);
  ks::ComPtr<KS_Text2DAppearance> ta = ks::MakeComObject<KS_Text2DAppearance>();
  const Case cases[] = {
      {"line", {1, 0.25, 0, 4}, true, {127, 127, 127}, 0},
      {"fill", {0, 0, 0, 0}, false, {255, 255, 255}, FillStyleCross},
      {"text", {0, 0, 0, 0}, false, {255, 255, 255}, 0},
  };
  // In the same order as cases, because the loop uses one index for both.
  IKS_Appearance* appearances[] = {la.Get(), fa.Get(), ta.Get()};
  for (size_t i = 0; i < std::size(cases); ++i) {
    line->put_Appearance(appearances[i]);
    ks::ComPtr<RecordingGenerator> g = Draw(line.Get());
    // Stops the test here if too little was recorded, since the lines below index ops 0 to 3
    // directly.
    ASSERT_GE(g->ops.size(), 4u);
    EXPECT_EQ(g->ops[0].name, "SetPen");
    EXPECT_EQ(g->ops[0].values, cases[i].pen) << cases[i].what;
    EXPECT_EQ(g->ops[0].hasText, cases[i].dash) << cases[i].what;
    EXPECT_EQ(g->ops[1].name, "SetColor");
    EXPECT_EQ(g->ops[1].values, cases[i].colour) << cases[i].what;
    EXPECT_EQ(g->ops[2].name, "SetFillStyle");
    EXPECT_EQ(g->ops[2].values[0], cases[i].fill) << cases[i].what;
    EXPECT_EQ(g->ops[3].name, "DrawPolyline");
  }
}

// ---- geometric drawables -----------------------------------------------------

TEST_F(Sdk2dTest, Sdk2dDrawableTypeCodesAndAppearanceRules) {
  ks::ComPtr<KS_LineAppearance> line = ks::MakeComObject<KS_LineAppearance>();
  ks::ComPtr<KS_FillAppearance> fill = ks::MakeComObject<KS_FillAppearance>();
  ks::ComPtr<KS_Text2DAppearance> text = ks::MakeComObject<KS_Text2DAppearance>();
  struct Case {
    ks::ComPtr<IKS_Drawable> d;
    int type;
    // What put_Appearance answers for a line, a fill, a text appearance and null. The arc and the
    // text answer E_NOINTERFACE to null, type 8 accepts it, and the rest give E_POINTER.
    HRESULT lineHr, fillHr, textHr, nullHr;
    // Whether an appearance is there before any put. Without one, get_Appearance still gives S_OK,
    // so a caller must test the pointer.
    bool hasDefault;
  };
  // obj is taken by value, which keeps the new object alive until QueryInterface has stored its
  // own reference in d.
  auto drawable = [](auto obj) {
    ks::ComPtr<IKS_Drawable> d;
    obj->QueryInterface(ks::IidOf<IKS_Drawable>(), d.PutVoid());
    return d;
  };
  const Case cases[] = {
      {drawable(ks::MakeComObject<KS_Arc2D>()), 5, S_OK, S_OK, E_NOINTERFACE, E_NOINTERFACE, false},
      {drawable(ks::MakeComObject<KS_Ellipse2D>()), 3, S_OK, S_OK, S_OK, E_POINTER, true},
      {drawable(ks::MakeComObject<KS_Polyline2D>()), 2, S_OK, S_OK, S_OK, E_POINTER, true},
      {drawable(ks::MakeComObject<KS_Polygon2D>()), 7, S_OK, S_OK, S_OK, E_POINTER, true},
      {drawable(ks::MakeComObject<KS_Composite>()), 9, S_OK, S_OK, S_OK, E_POINTER, false},
      {drawable(ks::MakeComObject<KS_Text2D>()), 6, E_NOINTERFACE, E_NOINTERFACE, S_OK, E_NOINTERFACE, false},
      {drawable(ks::MakeComObject<KS_RasterImage>()), 0, S_OK, S_OK, S_OK, E_POINTER, false},
      {drawable(ks::MakeComObject<KS_PolyLineMaker>()), 8, S_OK, S_OK, S_OK, S_OK, false},
  };
  for (const Case& c : cases) {
    int type = -1;
    c.d->get_Type(&type);
    EXPECT_EQ(type, c.type);
    // Read before the puts below, which would replace the default this checks.
    ks::ComPtr<IKS_Appearance> a;
    EXPECT_EQ(c.d->get_Appearance(a.Put()), S_OK) << type;
    EXPECT_EQ(static_cast<bool>(a), c.hasDefault) << type;
    EXPECT_EQ(c.d->get_Appearance(nullptr), E_POINTER) << type;
    EXPECT_EQ(c.d->put_Appearance(line.Get()), c.lineHr) << type;
    EXPECT_EQ(c.d->put_Appearance(fill.Get()), c.fillHr) << type;
    EXPECT_EQ(c.d->put_Appearance(text.Get()), c.textHr) << type;
    EXPECT_EQ(c.d->put_Appearance(nullptr), c.nullHr) << type;
    const HRESULT cache = c.d->SaveDataOnCache(ks::Bstr(u"/nonexistent/cache"));
    // Types 7 and 8 answer S_OK even for a path that does not exist; the others do not implement
    // the call.
    EXPECT_EQ(cache, type == 7 || type == 8 ? S_OK : E_NOTIMPL) << type;
  }
}

TEST_F(Sdk2dTest, Sdk2dArcBoxesFollowTheAnglesPassed) {
  struct Case {
    // The arc runs anticlockwise from start to end, so swapping the points gives the other part of
    // the circle. From (1, 0) to (0, 1) is a quarter and its box is 0..1 both ways; from (0, 1) to
    // (1, 0) it passes (-1, 0) and (0, -1), so the box is the full -1..1.
    _KS_PointStruct start, end;
    Box box;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1, 1}},       // a quarter
      {{0, 1, 0}, {1, 0, 0}, {-1, -1, 1, 1}},     // the long way round
      {{-1, 0, 0}, {1, 0, 0}, {-1, -1, 1, 0}},    // the lower half
      {{1, 0, 0}, {-1, 0, 0}, {-1, 0, 1, 1}},     // the upper half
      {{0, -1, 0}, {0, 1, 0}, {0, -1, 1, 1}},     // through 0 degrees
  };
  for (const Case& c : cases) {
    ks::ComPtr<KS_Arc2D> arc = ks::MakeComObject<KS_Arc2D>();
    // No origin is put in these cases: the centre is (0, 0) by default.
    arc->put_Radius(1);
    arc->put_StartPoint(c.start);
    arc->put_EndPoint(c.end);
    SCOPED_TRACE(std::to_string(c.start.x) + "," + std::to_string(c.start.y));
    ExpectBox(BoxOf(arc.Get()), c.box.minX, c.box.minY, c.box.maxX, c.box.maxY, 1e-12);
  }
  // The box moves with the origin; Origin reads z as 0.
  ks::ComPtr<KS_Arc2D> arc = ks::MakeComObject<KS_Arc2D>();
  arc->put_Origin({10, 20, 5});
  arc->put_Radius(2);
  arc->put_StartPoint({12, 20, 0});
  arc->put_EndPoint({10, 22, 0});
  ExpectBox(BoxOf(arc.Get()), 10, 20, 12, 22);
  _KS_PointStruct o{};
  arc->get_Origin(&o);
  EXPECT_EQ(o.z, 0);
  // A height of 100 is passed on purpose, as a flip would show in the values: y would come out
  // near 100 and not near 0.
  const auto g = Draw(arc.Get(), 10, 20, 100);
  const auto arcs = g->Named("DrawArc");
  ASSERT_EQ(arcs.size(), 1u);  // shifted by the origin, not flipped
  // Centre, radius, start and end after the shift by (10, 20): (10, 20) becomes (0, 0), the radius
  // stays 2, (12, 20) becomes (2, 0) and (10, 22) becomes (0, 2).
  EXPECT_EQ(arcs[0].values, (std::vector<double>{0, 0, 2, 2, 0, 0, 2}));
}

TEST_F(Sdk2dTest, Sdk2dEllipseBoxIsTheSquareOfTheLargerRadius) {
  for (double angle : {0.0, 30.0, 90.0}) {
    ks::ComPtr<KS_Ellipse2D> e = ks::MakeComObject<KS_Ellipse2D>();
    e->put_Origin({10, 10, 0});
    e->put_MajorRadius(3);
    e->put_MinorRadius(1);
    e->put_MajorAxisAngle(angle);
    e->put_StartPoint({13, 10, 0});
    // The major radius counts in both directions: 10 - 3 = 7 and 10 + 3 = 13, for y as well,
    // although the minor radius is 1. So the angle makes no difference, and at 0 degrees the box
    // is taller than the curve.
    ExpectBox(BoxOf(e.Get()), 7, 7, 13, 13);
  }
}

TEST_F(Sdk2dTest, Sdk2dPolylinePointsAndDrawing) {
  ks::ComPtr<KS_Polyline2D> p = ks::MakeComObject<KS_Polyline2D>();
  p->Add({1, 2, 3});
  EXPECT_TRUE(Draw(p.Get())->ops.empty());  // one point draws nothing
  _KS_PointStruct more[] = {{4, 5, 6}, {-1, 7, 0}};
  // The refused call adds nothing: the count below is 1 + 2 = 3.
  EXPECT_EQ(p->AddPoints(nullptr, 2), E_POINTER);
  p->AddPoints(more, 2);
  int count = 0;
  p->get_Count(&count);
  EXPECT_EQ(count, 3);
  _KS_PointStruct got{};
  // Points are indexed from 0, unlike the collections, so with three points 3 is the first index
  // past the end.
  EXPECT_EQ(p->getPoint(3, &got), E_INVALIDARG);
  EXPECT_EQ(p->getPoint(-1, &got), E_INVALIDARG);
  EXPECT_EQ(p->getPoint(1, &got), S_OK);
  EXPECT_EQ(got.z, 6);
  _KS_PointStruct* array = nullptr;
  // The count asked for is only an upper limit; three points come back in an array that the caller
  // frees with delete[].
  EXPECT_EQ(p->getPoints(&array, 10), S_OK);  // min(10, 3)
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(array[2].x, -1);
  delete[] array;
  ExpectBox(BoxOf(p.Get()), -1, 2, 4, 7);
  const auto g = Draw(p.Get(), 1, 0, 10);
  const auto lines = g->Named("DrawPolyline");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].points[0].x, 0);
  // The first point (1, 2) with origin (1, 0) and height 10 gives x = 1 - 1 = 0 and y = 10 - (2 -
  // 0) = 8.
  EXPECT_EQ(lines[0].points[0].y, 8);
}

TEST_F(Sdk2dTest, Sdk2dPolygonPointsBoxAndMemoryWait) {
  ks::ComPtr<KS_Polygon2D> p = ks::MakeComObject<KS_Polygon2D>();
  // Both outputs start at wrong values, so an empty polygon must write null and 0 itself. There is
  // no array to free then.
  _KS_PointStruct* array = reinterpret_cast<_KS_PointStruct*>(1);
  int count = -1;
  EXPECT_EQ(p->getPoints(&array, &count), S_OK);
  EXPECT_EQ(array, nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(p->SetPoints(nullptr, 2), E_POINTER);
  _KS_PointStruct pts[] = {{0, 0, 0}, {4, 1, 0}, {2, 3, 9}};
  EXPECT_EQ(p->SetPoints(pts, 3), S_OK);
  ExpectBox(BoxOf(p.Get()), 0, 0, 4, 3);
  ASSERT_EQ(p->getPoints(&array, &count), S_OK);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(array[2].z, 9);
  delete[] array;
  EXPECT_EQ(Draw(p.Get())->Named("DrawPolygon").size(), 1u);

  // The memory wait: a load above 90 % waits in 2 s steps, 240 s at most.
  struct Case {
    int load;
    uint64_t waited;
  } cases[] = {{95, 240000}, {90, 0}, {50, 0}};
  for (const Case& c : cases) {
    // The load is made from the share of free memory: 95 gives (100 - 95) x 1000 = 5000 kB
    // available out of 100000. No swap is given, so it adds nothing.
    ks::SetProcTextsForTesting("MemTotal: 100000 kB\nMemAvailable: " + std::to_string((100 - c.load) * 1000) +
                                   " kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n",
                               std::nullopt);
    // The wait runs on this clock, so the full 240 s are counted without the test really taking
    // that long.
    ks::TestClock clock;
    ks::ScopedClock use(clock);
    const uint64_t before = clock.Ticks();
    p->SetPoints(pts, 3);
    // The load text never changes, so at 95 the wait uses up all its 120 steps of 2000 ms, and
    // SetPoints then returns instead of waiting on. Exactly 90 is not above the limit and waits
    // for nothing.
    EXPECT_EQ(clock.Ticks() - before, c.waited) << c.load;
  }
  // The made-up memory figures would outlast this test, so they are taken away again.
  ks::SetProcTextsForTesting(std::nullopt, std::nullopt);
}

TEST_F(Sdk2dTest, Sdk2dCompositeDrawsOnePathAndUnitesBoxes) {
  ks::ComPtr<KS_Composite> c = ks::MakeComObject<KS_Composite>();
  // With no members the box is inside out, minimum 1e10 and maximum -1e10. It is the starting
  // value for a union, as the first member's corners replace it, so a caller must not read it as a
  // real extent.
  ExpectBox(BoxOf(c.Get()), 1e10, 1e10, -1e10, -1e10);
  ks::ComPtr<IKS_Drawables> members;
  c->get_Drawables(members.Put());
  for (double shift : {0.0, 5.0}) {
    ks::ComPtr<KS_Polyline2D> p = ks::MakeComObject<KS_Polyline2D>();
    p->Add({shift, shift, 0});
    p->Add({shift + 1, shift + 2, 0});
    members->Add(Dispatch(static_cast<IKS_Polyline2D*>(p.Get())));
  }
  // The members span (0, 0) to (1, 2) and (5, 5) to (6, 7); the union takes the smallest and
  // largest corners, (0, 0) and (6, 7).
  ExpectBox(BoxOf(c.Get()), 0, 0, 6, 7);
  ks::ComPtr<KS_FillAppearance> fill = ks::MakeComObject<KS_FillAppearance>();
  fill->put_Style(SolidFill);
  c->put_Appearance(fill.Get());
  // Every member sets its own pen, colour and fill before its line. The composite's appearance
  // therefore has to come after the last member and before EndPath, or the path would be closed
  // with the last member's settings.
  const std::vector<std::string> names = Draw(c.Get())->Names();
  const std::vector<std::string> want = {"BeginPath", "SetPen",    "SetColor", "SetFillStyle", "DrawLine",
                                         "SetPen",    "SetColor",  "SetFillStyle", "DrawLine", "SetPen",
                                         "SetColor",  "SetFillStyle", "EndPath"};
  EXPECT_EQ(names, want);
  const auto fills = Draw(c.Get())->Named("SetFillStyle");
  EXPECT_EQ(fills.back().values[0], SolidFill);  // the path is filled with the composite's brush
}

// ---- text and raster -----------------------------------------------------------

TEST_F(Sdk2dTest, Sdk2dTextBoxesComeFromTheMeasuredString) {
  ks::ComPtr<KS_Text2DAppearance> look = ks::MakeComObject<KS_Text2DAppearance>();
  look->put_PointHeight(10);
  // All the texts share the one look, so each call sets the angle again and does not inherit the
  // one before.
  auto boxFor = [&](const std::u16string& s, double angle) {
    ks::ComPtr<KS_Text2D> t = ks::MakeComObject<KS_Text2D>();
    t->put_Appearance(look.Get());
    look->put_Angle(angle);
    t->put_Text(ks::Bstr(s.c_str()));
    t->put_Origin({100, 50, 0});
    return BoxOf(t.Get());
  };
  // One string on each side of the limit: up to 75 characters the measured width is used as it is,
  // and from 76 on it is widened by 15 %.
  const Box box75 = boxFor(std::u16string(75, u'n'), 0);
  const Box box76 = boxFor(std::u16string(76, u'n'), 0);
  // Without a font the width would be 0 and the per-character figures below would mean nothing, so
  // the test stops here with the reason.
  ASSERT_GT(box75.maxX - box75.minX, 0) << "no font for Arial";
  EXPECT_EQ(box75.minX, 100);
  EXPECT_EQ(box75.minY, 50);
  EXPECT_GT(box75.maxY - box75.minY, 10);  // a line is taller than its point height
  EXPECT_LT(box75.maxY - box75.minY, 14);
  const double perChar = (box75.maxX - box75.minX) / 75;
  // The expected width is 76 x 1.15 = 87.4 characters. Without the factor it would be 76, far
  // outside the tolerance of a twentieth of a character.
  EXPECT_NEAR(box76.maxX - box76.minX, perChar * 76 * 1.15, perChar * 0.05);
  const Box turned = boxFor(std::u16string(75, u'n'), 90);
  // The angle is left out of the box: a text turned by 90 degrees keeps the box of the level one.
  ExpectBox(turned, box75.minX, box75.minY, box75.maxX, box75.maxY);

  // Without an appearance it still measures (at point height 5) and draws.
  ks::ComPtr<KS_Text2D> bare = ks::MakeComObject<KS_Text2D>();
  bare->put_Text(ks::Bstr(u"n"));
  const Box small = BoxOf(bare.Get());
  EXPECT_GT(small.maxY - small.minY, 5);
  // SetFont is recorded only when there is an appearance to take the font from; the colour is set
  // either way.
  EXPECT_EQ(Draw(bare.Get())->Names(), (std::vector<std::string>{"SetColor", "DrawText"}));
  bare->put_Appearance(look.Get());
  EXPECT_EQ(Draw(bare.Get())->Names(), (std::vector<std::string>{"SetColor", "SetFont", "DrawText"}));
}

// A 24-bit BMP of w x h pixels with the resolution in pixels per metre.
void WriteBmp(const std::string& path, int w, int h, int ppm) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 10 needs 30 bytes and gets (30 + 3) /
  // 4 * 4 = 32, while 960 needs 2880 and stays as it is.
  const int stride = (w * 3 + 3) / 4 * 4;
  // 54 is the 14-byte file header plus the 40-byte info header. The pixels stay zero, as only the
  // size and resolution matter here.
  std::vector<uint8_t> b(54 + size_t(stride) * h, 0);
  // Writes the low byte first, as BMP requires, whatever the byte order of the machine.
  auto u32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
  };
  b[0] = 'B', b[1] = 'M';
  u32(2, uint32_t(b.size()));
  u32(10, 54);
  u32(14, 40);
  u32(18, uint32_t(w));
  u32(22, uint32_t(h));
  // Planes and bits per pixel are 16-bit fields; both values fit the low byte, and the high byte
  // is already 0.
  b[26] = 1, b[28] = 24;
  u32(38, uint32_t(ppm));
  u32(42, uint32_t(ppm));
  // The temporary stream closes at the end of this statement, so the file is complete before an
  // image loads it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

TEST_F(Sdk2dTest, Sdk2dRasterImagesMeasureCopyAndKeepTheirOwnCopies) {
  ks::testing::ScratchFolder scratch;
  const std::string bmp = scratch.File("b.bmp");
  WriteBmp(bmp, 960, 480, 0);  // no resolution: the screen's 96
  ks::ComPtr<KS_RasterImage> image = ks::MakeComObject<KS_RasterImage>();
  ExpectBox(BoxOf(image.Get()), 0, 0, 0, 0);
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(image->LoadImage(ks::Bstr(ks::ToUtf16(bmp).c_str()), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE);
  double w = 0, h = 0;
  image->get_Width(&w);
  image->get_Height(&h);
  // 960 pixels at 96 per inch are 10 inches, which is 254 mm; 480 pixels are 5 inches, 127 mm.
  EXPECT_NEAR(w, 254, 1e-9);
  EXPECT_NEAR(h, 127, 1e-9);
  int type = -1;
  image->get_Type(&type);
  EXPECT_EQ(type, 1);
  ks::Bstr copy;
  image->get_ImageFileName(copy.Out());
  WCHAR folder[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, folder);
  // The image keeps its copy in the temporary folder, with ".tmp" put between the base name and
  // the extension: b.bmp becomes b.tmp.bmp.
  EXPECT_EQ(copy.Str(), ks::PathJoin(folder, u"b.tmp.bmp"));
  // Sizes set by the importer stay; a second image of the same base name
  // gets its own copy, and destroying one leaves the other's.
  const std::string other = scratch.File("sub");
  std::filesystem::create_directories(other);
  WriteBmp(other + "/b.bmp", 10, 10, 7559);  // 192 dpi
  ks::ComPtr<KS_RasterImage> second = ks::MakeComObject<KS_RasterImage>();
  ASSERT_EQ(second->LoadImage(ks::Bstr(ks::ToUtf16(other + "/b.bmp").c_str()), &ok), S_OK);
  double w2 = 0;
  second->get_Width(&w2);
  // 7559 pixels per metre times 0.0254 is about 192 per inch, so 10 pixels are about 1.323 mm.
  EXPECT_NEAR(w2, 10 / (7559 * 0.0254) * 25.4, 1e-6);
  ks::Bstr copy2;
  second->get_ImageFileName(copy2.Out());
  EXPECT_NE(copy2.Str(), copy.Str());
  // Drops the last reference, and the object deletes its own copy as it goes. The first image's
  // copy must still be there.
  second = nullptr;
  EXPECT_NE(GetFileAttributesW(copy.Get()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesW(copy2.Get()), INVALID_FILE_ATTRIBUTES);

  // A metafile: type 0, sizes unchanged.
  image->put_Width(10);
  image->put_Height(0);
  ExpectBox(BoxOf(image.Get()), 0, 0, 0, 0);  // one size 0: the zero box
  // The extension is in capitals, and the file's content is no metafile. Loading must still treat
  // it as one, so the kind is decided by the name, without regard to case.
  const std::string emf = scratch.File("m.EMF");
  std::ofstream(emf) << "not read";
  image->LoadImage(ks::Bstr(ks::ToUtf16(emf).c_str()), &ok);
  image->get_Type(&type);
  image->get_Width(&w);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(w, 10);
  EXPECT_EQ(GetFileAttributesW(copy.Get()), INVALID_FILE_ATTRIBUTES);  // the earlier copy went
  const auto g = Draw(image.Get(), 1, 1, 0);
  ASSERT_EQ(g->Named("DrawImage").size(), 1u);
  EXPECT_EQ(g->Named("DrawImage")[0].values[5], 0);  // its size was set: stretched
  image = nullptr;
}

}  // namespace
