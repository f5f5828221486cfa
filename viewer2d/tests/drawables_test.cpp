// The 2D box, the drawables' shared behaviour and their collection, the
// image files and the raster and metafile drawables, against a sited
// control.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "platform/base/file.h"
#include "platform/com/bstr.h"
#include "platform/com/storage.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/enh_metafile.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdiplus/image.h"
#include "testing/file_bytes.h"
#include "testing/metafile_fixtures.h"
#include "viewer2d/src/drawables/plv_bound_box_2d.h"
#include "viewer2d/src/drawables/plv_drawables.h"
#include "viewer2d/src/drawables/plv_image_files.h"
#include "viewer2d/src/drawables/plv_metafile.h"
#include "viewer2d/src/drawables/plv_raster.h"
#include "viewer2d/tests/drawable_fixture.h"

namespace {

using plover::PlvBoundBox2D;
using plover::PlvDrawables;
using plover::PlvMetafile;
using plover::PlvRaster;
using plover_test::DrawableHost;
using plover_test::EmfBytes;

// Minimum corner first, then maximum. Nothing orders them: a maximum below the minimum is how the
// tests describe an inverted, and so empty, box.
struct BoxCorners {
  float x0, y0, x1, y1;
};

// The flag is set last because setting a corner works it out again; forced earlier, it would be
// lost.
ks::ComPtr<PlvBoundBox2D> BoxOf(BoxCorners c, bool empty = false) {
  ks::ComPtr<PlvBoundBox2D> box = ks::MakeComObject<PlvBoundBox2D>();
  box->SetMinPoint(c.x0, c.y0);
  box->SetMaxPoint(c.x1, c.y1);
  if (empty) box->put_Empty(VARIANT_TRUE);
  return box;
}

// Starts from zeros, so a getter that wrote nothing would show up as a zero corner rather than a
// random value.
BoxCorners CornersOf(IPlvBoundBox2D* box) {
  BoxCorners c{};
  box->GetMinPoint(&c.x0, &c.y0);
  box->GetMaxPoint(&c.x1, &c.y1);
  return c;
}

// VARIANT_TRUE is -1, and the comparison is with that exact value, so another nonzero answer would
// count as not empty.
bool IsEmpty(IPlvBoundBox2D* box) {
  VARIANT_BOOL e = VARIANT_FALSE;
  box->get_Empty(&e);
  return e == VARIANT_TRUE;
}

TEST(PlvBox, TheFlagFollowsTheCornersAndOnlyMinusOneForcesIt) {
  ks::ComPtr<PlvBoundBox2D> box = ks::MakeComObject<PlvBoundBox2D>();
  EXPECT_TRUE(IsEmpty(box.Get()));
  box->SetMinPoint(0, 0);
  EXPECT_FALSE(IsEmpty(box.Get())) << "equal corners hold a point";
  // One inverted axis is enough: x now runs from 0 to -1 while y, from 0 to 5, is in order.
  box->SetMaxPoint(-1, 5);
  EXPECT_TRUE(IsEmpty(box.Get()));
  // The value 1 even clears the flag, although the corners are still inverted. Flag and corners
  // can therefore disagree until a corner is set again.
  box->put_Empty(static_cast<VARIANT_BOOL>(1));
  EXPECT_FALSE(IsEmpty(box.Get())) << "only VARIANT_TRUE sets the flag";
  box->put_Empty(VARIANT_TRUE);
  EXPECT_TRUE(IsEmpty(box.Get()));
  // Forcing the flag leaves the corners as they were.
  BoxCorners c = CornersOf(box.Get());
  EXPECT_EQ(c.x1, -1);
  EXPECT_EQ(c.y1, 5);
}

// A union skips an empty operand, and an empty receiver takes over the other box's corners. An
// intersection takes the larger minimum and the smaller maximum: 0..10 with 5..20 gives 5..10,
// while 0..1 with 2..3 gives the inverted 2..1, which is empty. Intersecting with an empty box
// keeps the receiver's corners and only sets its flag.
TEST(PlvBox, UnionAndIntersection) {
  struct Case {
    BoxCorners a;
    bool aEmpty;
    BoxCorners b;
    bool bEmpty;
    bool intersect;
    BoxCorners want;
    bool wantEmpty;
  } cases[] = {
      {{0, 0, 10, 10}, false, {1, 1, 2, 2}, true, false, {0, 0, 10, 10}, false},
      {{7, 7, 9, 9}, true, {1, 1, 2, 2}, false, false, {1, 1, 2, 2}, false},
      {{0, 0, 1, 1}, false, {-2, 3, 0.5f, 4}, false, false, {-2, 0, 1, 4}, false},
      {{0, 0, 10, 10}, false, {5, 5, 20, 20}, false, true, {5, 5, 10, 10}, false},
      {{0, 0, 1, 1}, false, {2, 2, 3, 3}, false, true, {2, 2, 1, 1}, true},
      {{0, 0, 10, 10}, false, {5, 5, 20, 20}, true, true, {0, 0, 10, 10}, true},
  };
  for (const Case& c : cases) {
    // Both operations write their result into the receiver, so each case needs new boxes.
    ks::ComPtr<PlvBoundBox2D> a = BoxOf(c.a, c.aEmpty), b = BoxOf(c.b, c.bEmpty);
    ASSERT_EQ(c.intersect ? a->IntersectWith(b.Get()) : a->UnionWith(b.Get()), S_OK);
    const BoxCorners got = CornersOf(a.Get());
    // Exact comparison is right here because the results are picked from the input corners, not
    // computed.
    EXPECT_EQ(got.x0, c.want.x0);
    EXPECT_EQ(got.y0, c.want.y0);
    EXPECT_EQ(got.x1, c.want.x1);
    EXPECT_EQ(got.y1, c.want.y1);
    // Checked apart from the corners, since the last case ends with the ordinary corners 0..10 and
    // is still empty.
    EXPECT_EQ(IsEmpty(a.Get()), c.wantEmpty);
  }
}

TEST(PlvBox, ContainsIncludesEdgesWhateverTheFlag) {
  // The box is marked empty on purpose: the hit test and the centre below work from the corners
  // alone.
  ks::ComPtr<PlvBoundBox2D> box = BoxOf({0, 0, 10, 10}, true);
  VARIANT_BOOL in = VARIANT_FALSE;
  box->Contains(10, 10, &in);
  EXPECT_EQ(in, VARIANT_TRUE);
  box->Contains(10.001f, 5, &in);
  EXPECT_EQ(in, VARIANT_FALSE);
  float cx = 0, cy = 0;
  box->GetCenterPoint(&cx, &cy);
  EXPECT_EQ(cx, 5);
  EXPECT_EQ(cy, 5);
  ks::ComPtr<IKS_BoundingBox2D> face;
  ASSERT_EQ(box->QueryInterface(ks::IidOf<IKS_BoundingBox2D>(), face.PutVoid()), S_OK);
  // A marker address that must never be dereferenced. It is held in a raw pointer because a ComPtr
  // would call Release through it; finding it unchanged shows that the unimplemented call does not
  // write its output.
  IKS_BoundingBox2D* untouched = reinterpret_cast<IKS_BoundingBox2D*>(0x1);
  EXPECT_EQ(face->Intersection(face.Get(), &untouched), E_NOTIMPL);
  EXPECT_EQ(untouched, reinterpret_cast<IKS_BoundingBox2D*>(0x1));
}

TEST_F(DrawableHost, PlvBoxReportsInTheEnvironmentUnitButTheAreaInSquareMillimetres) {
  ASSERT_EQ(control_->SetUnit(12), S_OK);  // inches
  ks::ComPtr<PlvBoundBox2D> box = BoxOf({0, 0, 25.4f, 50.8f});
  // Init ties the box to the control whose unit was just set. The corners stay in millimetres and
  // the getters convert: 25.4 x 50.8 reads as 1 x 2 inches, while the area remains 25.4 * 50.8 =
  // 1290.32.
  ASSERT_EQ(box->Init(Owner()), S_OK);
  double width = 0, height = 0, area = 0, maxY = 0;
  box->get_Width(&width);
  box->get_Height(&height);
  box->get_Area(&area);
  box->get_MaxY(&maxY);
  EXPECT_NEAR(width, 1.0, 1e-6);
  EXPECT_NEAR(height, 2.0, 1e-6);
  EXPECT_NEAR(maxY, 2.0, 1e-6);
  EXPECT_NEAR(area, 1290.32, 1e-3);
}

TEST_F(DrawableHost, PlvBoxAndDrawablesBindOnlyToALiveControl) {
  int notAControl = 0;
  VARIANT byPointer{}, byRef{}, asInteger{}, nothing{};
  // The type is right but the address is that of a plain int, so the refusal must not depend on
  // calling through the pointer.
  byPointer.vt = plover::kPlvVtPtr, byPointer.byref = &notAControl;
  // Accepted although the type says integer: the by-reference form carries the control's address
  // as well as the pointer form does.
  byRef.vt = VT_BYREF | VT_I4, byRef.byref = control_.Get();
  asInteger.vt = VT_I4, asInteger.lVal = 5;
  // The value is left at the null pointer from the zero initialisation.
  nothing.vt = plover::kPlvVtPtr;
  ks::ComPtr<PlvBoundBox2D> box = ks::MakeComObject<PlvBoundBox2D>();
  ks::ComPtr<PlvRaster> raster = ks::MakeComObject<PlvRaster>();
  // Starts as true so that the first refusal shows Init writing false itself.
  VARIANT_BOOL ok = VARIANT_TRUE;
  for (const VARIANT& bad : {byPointer, asInteger, nothing}) {
    EXPECT_EQ(box->Init(bad), E_INVALIDARG);
    EXPECT_EQ(raster->Init(bad, &ok), E_INVALIDARG);
    EXPECT_EQ(ok, VARIANT_FALSE);
  }
  EXPECT_EQ(box->Init(byRef), S_OK);
  EXPECT_EQ(raster->Init(byRef, &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE);
}

TEST_F(DrawableHost, PlvDrawableNeedsALayerAndStaysInStepWithItsBox) {
  // The drawable is bound to the control but not to a layer, so the missing layer alone explains
  // the two refusals.
  ks::ComPtr<PlvRaster> raster = Make<PlvRaster>(false);
  EXPECT_EQ(raster->Render(), plover::kPlvNotReady);
  EXPECT_EQ(raster->MoveBy(1, 1), plover::kPlvNotReady);
  raster->SetLayer(&layer_);
  // The box goes from 10,20..110,70 after the first two calls to 15,15..115,65 after MoveBy, and
  // to 15,15..116,67 after ResizeBy, which moves only the maximum corner.
  ASSERT_EQ(raster->ResizeTo(100, 50), S_OK);
  ASSERT_EQ(raster->MoveTo(10, 20), S_OK);
  ASSERT_EQ(raster->MoveBy(5, -5), S_OK);
  ASSERT_EQ(raster->ResizeBy(1, 2), S_OK);
  ks::ComPtr<IPlvBoundBox2D> box;
  ASSERT_EQ(raster->GetBoundBox(box.Put()), S_OK);
  const BoxCorners c = CornersOf(box.Get());
  EXPECT_EQ(c.x0, 15);
  EXPECT_EQ(c.y0, 15);
  EXPECT_EQ(c.x1, 116);
  EXPECT_EQ(c.y1, 67);
  VARIANT_BOOL hit = VARIANT_FALSE;
  // The maximum corner itself still counts as a hit; half a unit further right does not.
  raster->Picking(116, 67, &hit);
  EXPECT_EQ(hit, VARIANT_TRUE);
  raster->Picking(116.5f, 67, &hit);
  EXPECT_EQ(hit, VARIANT_FALSE);

  // The object-model face: fixed values, type 1, a raster has no snap point.
  int type = 0;
  raster->get_Type(&type);
  EXPECT_EQ(type, 1);
  double width = 0;
  // This getter answers 1.0 although the box is 101 wide, so it cannot be used to learn the
  // drawable's real size.
  raster->get_Width(&width);
  EXPECT_EQ(width, 1.0);
  _KS_PointStruct origin{};
  raster->get_Origin(&origin);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 1.0);
  // Seeded with 7 so that the zeros below prove the outputs are reset even when no snap point is
  // found.
  float sx = 7, sy = 7;
  raster->FindSnapPoint(15, 15, &sx, &sy, &hit);
  EXPECT_EQ(hit, VARIANT_FALSE);
  EXPECT_EQ(sx, 0);
  EXPECT_EQ(sy, 0);

  // Delete takes the drawable back to the state it had without a layer; the object itself lives on
  // while the ComPtr holds it.
  ASSERT_EQ(raster->Delete(), S_OK);
  EXPECT_EQ(raster->MoveBy(1, 1), plover::kPlvNotReady);
}

TEST_F(DrawableHost, PlvDrawableCollectionAddsRemovesAndClears) {
  // Declared before the collection that is bound to its address, so it is destroyed after it.
  plover::PlvDrawableList list;
  ks::ComPtr<PlvDrawables> drawables = ks::MakeComObject<PlvDrawables>();
  drawables->Bind(control_.Get(), &layer_, &list);
  // Made without a layer, so that Render can succeed below only because Add supplied one.
  ks::ComPtr<PlvRaster> items[3] = {Make<PlvRaster>(false), Make<PlvRaster>(false), Make<PlvRaster>(false)};
  for (auto& item : items) {
    VARIANT v{};
    v.vt = VT_UNKNOWN;
    // The cast chooses one interface of an object that has several. The VARIANT merely borrows the
    // pointer, which is why it is not cleared.
    v.punkVal = static_cast<IPlvDrawable*>(item.Get());
    ASSERT_EQ(drawables->Add(v), S_OK);
    EXPECT_EQ(item->Render(), S_OK) << "Add gives the drawable its layer";
  }
  VARIANT wrong{};
  wrong.vt = VT_I4;
  // Two kinds of refusal: a VARIANT that holds no object is an invalid argument, while an object
  // that is not a drawable answers kPlvNotReady.
  EXPECT_EQ(drawables->Add(wrong), E_INVALIDARG);
  ks::ComPtr<PlvBoundBox2D> notADrawable = ks::MakeComObject<PlvBoundBox2D>();
  VARIANT box{};
  box.vt = VT_UNKNOWN;
  box.punkVal = static_cast<IPlvBoundBox2D*>(notADrawable.Get());
  EXPECT_EQ(drawables->Add(box), plover::kPlvNotReady);

  VARIANT index{};
  index.vt = VT_I4, index.lVal = 0;
  // Indices count from 1, so with three items both 0 and 4 lie outside.
  EXPECT_EQ(drawables->Remove(index), E_INVALIDARG);
  index.lVal = 4;
  EXPECT_EQ(drawables->Remove(index), E_INVALIDARG);
  VARIANT text{};
  text.vt = VT_BSTR, text.bstrVal = ks::NewBstr(u"second");
  // A string index is reported as success and changes nothing, as the count below shows; the
  // result code alone does not prove a removal.
  EXPECT_EQ(drawables->Remove(text), S_OK);
  // Unlike the borrowed object pointers above, this VARIANT owns its string and has to free it.
  VariantClear(&text);
  LONG count = 0;
  drawables->get_Count(&count);
  EXPECT_EQ(count, 3) << "an index that is no number removes nothing";

  index.lVal = 2;
  ASSERT_EQ(drawables->Remove(index), S_OK);
  ks::ComPtr<IKS_Drawable> second;
  // Items close up after a removal: the third drawable is now number 2.
  ASSERT_EQ(drawables->get_Item(2, second.Put()), S_OK);
  // Both sides are compared as the same interface, because two interfaces of one object may have
  // different addresses.
  EXPECT_EQ(second.Get(), static_cast<IKS_Drawable*>(items[2].Get()));
  EXPECT_EQ(items[1]->Render(), S_OK) << "a removed drawable keeps its layer";
  ks::ComPtr<IKS_Drawable> none;
  // get_Item tells its failures apart, which Remove does not: 0 is an invalid argument, while 3,
  // past the two items left, is E_FAIL.
  EXPECT_EQ(drawables->get_Item(0, none.Put()), E_INVALIDARG);
  EXPECT_EQ(drawables->get_Item(3, none.Put()), E_FAIL);
  EXPECT_EQ(drawables->get_Item(1, nullptr), E_POINTER);
  ASSERT_EQ(drawables->Clear(), S_OK);
  drawables->get_Count(&count);
  EXPECT_EQ(count, 0);
}

// An empty subclass gives these tests a suite name of their own, since TEST_F takes the suite from
// the fixture class.
class PlvImageFiles : public DrawableHost {};

TEST_F(PlvImageFiles, AFileLoadReadsAPrivateCopyThatGoesWithTheDrawable) {
  const std::string source = scratch_.File("plan.png");
  // No resolution is written to the file, so the size below rests on 96 dpi: 960 / 96 * 25.4 = 254
  // mm wide and 127 mm high.
  ASSERT_TRUE(plover_test::WriteTestPng(source, 960, 480, {}));
  ks::ComPtr<PlvRaster> raster = Make<PlvRaster>();
  ks::Bstr name(ks::ToUtf16(source));
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(raster->LoadImage(name.Get(), &ok), S_OK);
  ASSERT_EQ(ok, VARIANT_TRUE) << ks::ToUtf8(control_->LastErrorText());
  std::vector<std::string> copies = WorkingCopies();
  // Fatal, because the next line reads the first name.
  ASSERT_EQ(copies.size(), 1u);
  // The copy's name keeps the source's extension after its own .TMP.
  EXPECT_EQ(copies[0].substr(copies[0].size() - 8), ".TMP.png");
  // The caller may delete its file at once.
  std::filesystem::remove(source);
  EXPECT_EQ(raster->Render(), S_OK);
  EXPECT_EQ(raster->Width(), 254.0f);
  EXPECT_EQ(raster->Height(), 127.0f);

  // A second load replaces the first copy; a failed one keeps the picture.
  const std::string other = scratch_.File("other.png");
  // 96 pixels at 192 dpi are half an inch, 12.7 mm. The PNG stores whole pixels per metre, 7559
  // instead of 7559.06, hence the tolerance below.
  ASSERT_TRUE(plover_test::WriteTestPng(other, 96, 96, {}, 192));
  ks::Bstr otherName(ks::ToUtf16(other));
  ASSERT_EQ(raster->LoadImage(otherName.Get(), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE);
  EXPECT_NEAR(raster->Width(), 12.7f, 0.01f);
  ks::Bstr missing(ks::ToUtf16(scratch_.File("docs/gone.jpg")));
  // A file that cannot be loaded still returns S_OK; only the flag and the control's last error
  // tell of the failure.
  ASSERT_EQ(raster->LoadImage(missing.Get(), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_FALSE);
  EXPECT_NEAR(raster->Width(), 12.7f, 0.01f);
  EXPECT_EQ(control_->LastErrorCode(), static_cast<HRESULT>(0xC00B02DE));
  // The message names the file without its folder.
  EXPECT_EQ(control_->LastErrorText(), u"The gone.jpg image cannot be found in the .3D.");
  copies = WorkingCopies();
  EXPECT_EQ(copies.size(), 1u) << "only the failed load's empty copy is left";

  // Delete also clears away the copy that the failed load left behind.
  raster->Delete();
  EXPECT_TRUE(WorkingCopies().empty());
}

// Each drawable removes its own copy on Delete, so a shared name would let one drawable delete the
// file of another.
TEST_F(PlvImageFiles, WorkingCopiesNeverShareAName) {
  ks::ComPtr<PlvRaster> a = Make<PlvRaster>(), b = Make<PlvRaster>();
  const std::string source = scratch_.File("p.png");
  ASSERT_TRUE(plover_test::WriteTestPng(source, 4, 4, {}));
  ks::Bstr name(ks::ToUtf16(source));
  VARIANT_BOOL ok = VARIANT_FALSE;
  a->LoadImage(name.Get(), &ok);
  b->LoadImage(name.Get(), &ok);
  EXPECT_NE(a->WorkingCopy(), b->WorkingCopy());
  EXPECT_EQ(WorkingCopies().size(), 2u);
}

TEST_F(PlvImageFiles, AShortWorkingFolderMeansTheTemporaryFolder) {
  // Process-wide state, but the fixture's TearDown resets it, so the odd value does not outlast
  // this test.
  plover::SetProcessWorkingFolder(u"C:");
  // A slash added to the bare drive would give its root; the function must answer with some other
  // folder.
  const std::u16string folder = plover::PlvImageFolder();
  EXPECT_NE(folder, u"C:/");
  EXPECT_EQ(GetFileAttributesW(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(PlvImageFiles, StorageLoadsNameTheStreamWhenItIsMissingAndTheFileWhenItDoesNotDecode) {
  ks::ComPtr<IStorage> storage;
  ASSERT_EQ(ks::CreateMemoryStorage(storage.Put()), S_OK);
  ks::ComPtr<IStream> stream;
  ASSERT_EQ(storage->CreateStream(u"junk.png", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                  stream.Put()),
            S_OK);
  // 13 is the length of the text without its terminating zero.
  stream->Write("not a picture", 13, nullptr);
  // The stream was opened for exclusive use, so it is released before the drawable opens it by
  // name; this also frees the pointer for the next CreateStream.
  stream = nullptr;
  ks::ComPtr<PlvRaster> raster = Make<PlvRaster>();
  VARIANT_BOOL ok = VARIANT_TRUE;
  ks::Bstr logo(u"logo.jpg"), junk(u"junk.png");
  // The two failures are told apart only by their text: a missing stream is reported against the
  // storage, while a stream that is there but does not decode gets the message used for files.
  ASSERT_EQ(raster->LoadImageFromStorage(storage.Get(), logo.Get(), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_FALSE);
  EXPECT_EQ(control_->LastErrorText(), u"The logo.jpg image cannot be found within the storage.");
  ASSERT_EQ(raster->LoadImageFromStorage(storage.Get(), junk.Get(), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_FALSE);
  EXPECT_EQ(control_->LastErrorText(), u"The junk.png image cannot be found in the .3D.");
  // The name of the stream is remembered even though its load failed. The caller owns the returned
  // string and frees it.
  BSTR source = nullptr;
  raster->get_ImageFileName(&source);
  EXPECT_EQ(std::u16string(source), u"junk.png");
  SysFreeString(source);

  // A good stream loads without a working copy.
  const std::string png = scratch_.File("good.png");
  ASSERT_TRUE(plover_test::WriteTestPng(png, 96, 48, {}));
  const std::string bytes = ks::testing::FileBytes(png);
  ASSERT_EQ(storage->CreateStream(u"good.png", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                  stream.Put()),
            S_OK);
  stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
  stream = nullptr;
  ks::Bstr good(u"good.png");
  ASSERT_EQ(raster->LoadImageFromStorage(storage.Get(), good.Get(), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE);
  // 96 pixels at the assumed 96 dpi make one inch.
  EXPECT_EQ(raster->Width(), 25.4f);
  EXPECT_TRUE(WorkingCopies().empty());
}

class PlvRasterTest : public DrawableHost {};

TEST_F(PlvRasterTest, TransparentPixelsComeOutWhiteAndIsOkClearsItsStatus) {
  const std::string source = scratch_.File("half.png");
  // The words hold red in the lowest byte and alpha in the highest: one fully transparent pixel,
  // then one opaque red pixel.
  ASSERT_TRUE(plover_test::WriteTestPng(source, 2, 1, {0x00000000u, 0xFF0000FFu}));
  ks::ComPtr<PlvRaster> raster = Make<PlvRaster>();
  VARIANT_BOOL ok = VARIANT_FALSE;
  raster->IsOK(&ok);
  EXPECT_EQ(ok, VARIANT_FALSE) << "no picture yet";
  ks::Bstr name(ks::ToUtf16(source));
  raster->LoadImage(name.Get(), &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  raster->IsOK(&ok);
  EXPECT_EQ(ok, VARIANT_TRUE);
  HBITMAP handle = nullptr;
  ASSERT_EQ(raster->GetHBITMAP(&handle), S_OK);
  ASSERT_NE(handle, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, handle);
  // The transparent pixel was black underneath, so white shows that the bitmap is composed over a
  // white ground.
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 0, 0));
  // A bitmap can be selected into only one DC at a time, and DeleteObject fails on a selected one,
  // so it is taken out before it is used again below.
  SelectObject(dc, old);
  DeleteDC(dc);

  // The handle goes back in as a new picture; the caller keeps it.
  ASSERT_EQ(raster->FromHBITMAP(handle), S_OK);
  raster->IsOK(&ok);
  EXPECT_EQ(ok, VARIANT_TRUE);
  BSTR source16 = nullptr;
  raster->get_ImageFileName(&source16);
  // A picture taken from a handle brings no name, and the name of the earlier file stays.
  EXPECT_EQ(std::u16string(source16), ks::ToUtf16(source));
  SysFreeString(source16);
  // Deleting succeeds because the raster neither took the handle over nor left it selected in a
  // DC.
  EXPECT_TRUE(DeleteObject(handle));
  // A null handle is no error, but it drops the current picture, so IsOK turns false.
  EXPECT_EQ(raster->FromHBITMAP(nullptr), S_OK);
  raster->IsOK(&ok);
  EXPECT_EQ(ok, VARIANT_FALSE);
}

// A PNG of one colour type and depth over a pattern of samples
// (KindSample), a palette image with the palette and transparency below.
struct PngKind {
  // Serves as the file name and as the trace label when a check fails.
  const char* name;
  int colourType, depth;
  bool interlaced;
};

// Four entries, so a 2-bit index always finds one.
const std::vector<png_color> kKindPalette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
// Shorter than the palette, which PNG allows.
const std::vector<png_byte> kKindPaletteAlphas = {0, 128};  // the rest opaque

// Sample `channel` of pixel `i`, within the depth's range; 16-bit samples
// have different high and low bytes, so the wrong one taken shows.
unsigned KindSample(const PngKind& kind, int i, int channel) {
  if (kind.colourType == PNG_COLOR_TYPE_PALETTE) return unsigned(i) % kKindPalette.size();
  // For pixel 1, channel 0, v is 37 + 13 = 50. At depth 4 that gives 50 % 16 = 2; at depth 16 it
  // gives 50 * 613 = 30650, or 0x77BA, with the unequal bytes 0x77 and 0xBA.
  const unsigned v = unsigned(i * 37 + channel * 91 + 13);
  return kind.depth == 16 ? (v * 613u) & 0xFFFF : v % (1u << kind.depth);
}

bool WriteKindPng(const std::string& path, const PngKind& kind, int w, int h) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, kind.depth, kind.colourType, kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The palette and its transparency are chunks ahead of the pixel data, so they are set before
  // png_write_info puts those out.
  if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
    png_set_PLTE(png, info, kKindPalette.data(), int(kKindPalette.size()));
    png_set_tRNS(png, info, kKindPaletteAlphas.data(), int(kKindPaletteAlphas.size()), nullptr);
  }
  png_write_info(png, info);
  if (kind.depth < 8) png_set_packing(png);  // one sample a byte in the rows below
  // The count comes from libpng and so follows the colour type: 1 for grey and palette, 2 for grey
  // with alpha, 3 for RGB and 4 with alpha.
  const int channels = png_get_channels(png, info), bytes = kind.depth == 16 ? 2 : 1;
  std::vector<png_byte> image(size_t(w) * h * channels * bytes);
  std::vector<png_bytep> rows(static_cast<size_t>(h));
  // The whole image is kept with one pointer for each row, because an interlaced PNG goes over the
  // rows in several passes, which png_write_image takes care of.
  for (int y = 0; y < h; ++y) rows[y] = image.data() + size_t(y) * w * channels * bytes;
  for (int i = 0; i < w * h; ++i)
    for (int c = 0; c < channels; ++c) {
      // KindPixel takes its samples from the same function, so the file and the expected pixels
      // share one source.
      const unsigned v = KindSample(kind, i, c);
      png_byte* at = image.data() + (size_t(i) * channels + c) * bytes;
      if (bytes == 2) at[0] = png_byte(v >> 8), at[1] = png_byte(v);  // big-endian
      else at[0] = png_byte(v);
    }
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

// The unpremultiplied ARGB pixel `i` of a PNG of the kind: 16 bits keep
// their high byte, fewer widen over the 8-bit range.
Gdiplus::ARGB KindPixel(const PngKind& kind, int i) {
  // Examples: 0x77BA at 16 bits becomes 0x77, 2 at 4 bits becomes 2 * 255 / 15 = 34, and 1 at 1
  // bit becomes 255.
  const auto to8 = [&kind](unsigned v) {
    return kind.depth == 16 ? v >> 8 : kind.depth < 8 ? v * 255 / ((1u << kind.depth) - 1) : v;
  };
  const auto sample = [&](int c) { return to8(KindSample(kind, i, c)); };
  const bool alpha = kind.colourType & PNG_COLOR_MASK_ALPHA;
  unsigned a = 255, r, g, b;
  // Tested first because the palette type also has the colour bit set and would otherwise be read
  // as RGB.
  if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
    const unsigned k = KindSample(kind, i, 0);
    r = kKindPalette[k].red, g = kKindPalette[k].green, b = kKindPalette[k].blue;
    // Entries past the short alpha list keep 255. Index 1 gives 0x8000FF00, half transparent with
    // its green at full strength.
    if (k < kKindPaletteAlphas.size()) a = kKindPaletteAlphas[k];
  } else if (kind.colourType & PNG_COLOR_MASK_COLOR) {
    r = sample(0), g = sample(1), b = sample(2);
    if (alpha) a = sample(3);
  } else {
    r = g = b = sample(0);
    // Alpha follows the colour samples, so it is channel 1 for grey and channel 3 for RGB.
    if (alpha) a = sample(1);
  }
  return (a << 24) | (r << 16) | (g << 8) | b;
}

TEST_F(PlvRasterTest, EveryKindOfPngGivesItsUnpremultipliedPixels) {
  // Seven pixels do not fill whole bytes at 1, 2 or 4 bits (7, 14 and 28 bits), so the padding at
  // the end of a row is tested too.
  constexpr int kW = 7, kH = 5;
  const PngKind kinds[] = {
      {"grey1", PNG_COLOR_TYPE_GRAY, 1, false},          {"grey4", PNG_COLOR_TYPE_GRAY, 4, false},
      {"grey-alpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, true}, {"palette2", PNG_COLOR_TYPE_PALETTE, 2, false},
      {"rgb16", PNG_COLOR_TYPE_RGB, 16, false},          {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
  };
  for (const PngKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const std::string source = scratch_.File(std::string(kind.name) + ".png");
    ASSERT_TRUE(WriteKindPng(source, kind, kW, kH));
    ks::ComPtr<PlvRaster> raster = Make<PlvRaster>();
    ks::Bstr name(ks::ToUtf16(source));
    VARIANT_BOOL ok = VARIANT_FALSE;
    raster->LoadImage(name.Get(), &ok);
    ASSERT_EQ(ok, VARIANT_TRUE);
    // Fatal, because the picture is dereferenced on the next line.
    ASSERT_NE(raster->Picture(), nullptr);
    const std::vector<Gdiplus::ARGB>& got = raster->Picture()->Pixels();
    ASSERT_EQ(got.size(), size_t(kW) * kH);
    for (int i = 0; i < kW * kH; ++i) ASSERT_EQ(got[size_t(i)], KindPixel(kind, i)) << "pixel " << i;
  }
}

TEST_F(PlvRasterTest, AFormatIsToldByItsBytesAndThePictureIsDrawnInItsRectangle) {
  // A BMP named .png.
  std::vector<uint8_t> bmp(54 + 4 * 4, 0);
  // The file is put together by hand: a 14-byte file header, a 40-byte info header and four 32-bit
  // pixels, 70 bytes in all.
  bmp[0] = 'B', bmp[1] = 'M';
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(bmp.data() + at, &v, 4); };
  // In order: file size, offset of the pixels, size of the info header, width and height.
  put32(2, uint32_t(bmp.size())), put32(10, 54), put32(14, 40), put32(18, 2), put32(22, 2);
  // One plane and 32 bits a pixel.
  bmp[26] = 1, bmp[28] = 32;
  for (size_t i = 0; i < 4; ++i) put32(54 + 4 * i, 0xFF00FF00u);  // green, opaque
  const std::string source = scratch_.File("green.png");
  ASSERT_TRUE(plover_test::WriteBytes(source, bmp));
  ks::ComPtr<PlvRaster> raster = Make<PlvRaster>();
  ks::Bstr name(ks::ToUtf16(source));
  VARIANT_BOOL ok = VARIANT_FALSE;
  raster->LoadImage(name.Get(), &ok);
  ASSERT_EQ(ok, VARIANT_TRUE) << ks::ToUtf8(control_->LastErrorText());

  // Drawn on a memory DC in pixels: the rectangle is green, outside white.
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP target = CreateCompatibleBitmap(nullptr, 40, 40);
  HGDIOBJ old = SelectObject(dc, target);
  {
    // The inner block ends the Graphics before the bitmap under it is deselected and deleted.
    Gdiplus::Graphics g(dc);
    g.Clear(Gdiplus::Color(0xFFFFFFFFu));
    // With pixels as the page unit, the move and resize below cover 10 to 30 on both axes: the
    // probe at 20,20 lies inside and the one at 5,5 outside.
    g.SetPageUnit(Gdiplus::UnitPixel);
    raster->MoveTo(10, 10);
    raster->ResizeTo(20, 20);
    control_->SetGraphicsOverride(&g);
    EXPECT_EQ(raster->Render(), S_OK);
    // The override points at a local object, so it is cleared before that object goes out of
    // scope.
    control_->ClearGraphicsOverride();
  }
  EXPECT_EQ(GetPixel(dc, 20, 20), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 255, 255));
  SelectObject(dc, old);
  DeleteObject(target);
  DeleteDC(dc);
}

// The luminance quantisation table of a JPEG file, and libjpeg's own for a
// quality: equal tables are what quality estimators (identify's %Q) read.
std::vector<unsigned> FileLuminanceTable(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {};
  jpeg_decompress_struct d{};
  jpeg_error_mgr err{};
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_stdio_src(&d, f);
  // Reading the header is enough, as it collects the tables that stand before the first scan;
  // nothing is decompressed.
  jpeg_read_header(&d, TRUE);
  std::vector<unsigned> table;
  if (d.quant_tbl_ptrs[0]) table.assign(d.quant_tbl_ptrs[0]->quantval, d.quant_tbl_ptrs[0]->quantval + DCTSIZE2);
  jpeg_destroy_decompress(&d);
  std::fclose(f);
  return table;
}

std::vector<unsigned> LibjpegLuminanceTable(int quality) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  // The colour space is set first because jpeg_set_defaults derives its settings from it.
  c.in_color_space = JCS_RGB, c.input_components = 3;
  jpeg_set_defaults(&c);
  // Called after the defaults, which set a quality of their own. No output is attached, since only
  // the table is wanted.
  jpeg_set_quality(&c, quality, TRUE);
  std::vector<unsigned> table(c.quant_tbl_ptrs[0]->quantval, c.quant_tbl_ptrs[0]->quantval + DCTSIZE2);
  jpeg_destroy_compress(&c);
  return table;
}

TEST_F(PlvRasterTest, SaveAsWritesJpegWhateverTheNameAndAFailureIsToldOnce) {
  const std::string source = scratch_.File("red.png");
  // With no pixels given, the writer fills the picture with opaque red, which the check after the
  // save relies on.
  ASSERT_TRUE(plover_test::WriteTestPng(source, 16, 8, {}));
  ks::ComPtr<PlvRaster> raster = Make<PlvRaster>();
  VARIANT_BOOL ok = VARIANT_FALSE;
  ks::Bstr none(ks::ToUtf16(scratch_.File("none.jpg")));
  raster->SaveAs(none.Get(), &ok);
  EXPECT_EQ(ok, VARIANT_FALSE) << "no picture";
  ks::Bstr name(ks::ToUtf16(source));
  raster->LoadImage(name.Get(), &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  const std::string saved = scratch_.File("copy.png");
  ks::Bstr savedName(ks::ToUtf16(saved));
  ASSERT_EQ(raster->SaveAs(savedName.Get(), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE);
  const std::string bytes = ks::testing::FileBytes(saved);
  ASSERT_GE(bytes.size(), 3u);
  // The JPEG start marker under a .png name shows that the extension does not choose the format.
  EXPECT_EQ(bytes.substr(0, 3), std::string("\xFF\xD8\xFF"));
  EXPECT_EQ(FileLuminanceTable(saved), LibjpegLuminanceTable(90)) << "saved at quality 90";
  // Guards the check above: the tables do differ with quality, so equality with the one for 90
  // means something.
  EXPECT_NE(FileLuminanceTable(saved), LibjpegLuminanceTable(75));
  std::unique_ptr<Gdiplus::Image> back(Gdiplus::Image::FromFile(savedName.Get()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetWidth(), 16u);
  EXPECT_GT((back->Pixels()[0] >> 16) & 0xFF, 240u) << "red survives at quality 90";

  ks::Bstr nowhere(ks::ToUtf16(scratch_.File("no/folder/x.jpg")));
  raster->SaveAs(nowhere.Get(), &ok);
  EXPECT_EQ(ok, VARIANT_FALSE);
  // The failed save is reported by one IsOK call and cleared by it, so the second call is true
  // again; the picture itself was not lost.
  raster->IsOK(&ok);
  EXPECT_EQ(ok, VARIANT_FALSE);
  raster->IsOK(&ok);
  EXPECT_EQ(ok, VARIANT_TRUE);
}

class PlvMetafileTest : public DrawableHost {};

TEST_F(PlvMetafileTest, LoadsItsSizeKeepsItsColourAndSavesAWholeCopy) {
  const std::vector<uint8_t> emf = EmfBytes({0, 0, 199, 99}, {0, 0, 5292, 2646})
                                       .Record(43, {10, 10, 110, 60})  // a rectangle
                                       .Finish();
  const std::string source = scratch_.File("layer.emf");
  ASSERT_TRUE(plover_test::WriteBytes(source, emf));
  ks::ComPtr<PlvMetafile> metafile = Make<PlvMetafile>();
  ks::Bstr name(ks::ToUtf16(source));
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(metafile->LoadImage(name.Get(), &ok), S_OK);
  ASSERT_EQ(ok, VARIANT_TRUE) << ks::ToUtf8(control_->LastErrorText());
  // Its physical size: the frame's 52.92 x 26.46 mm (inclusive corners).
  EXPECT_NEAR(metafile->Width(), 52.93f, 1e-3);
  EXPECT_NEAR(metafile->Height(), 26.47f, 1e-3);
  metafile->IsOK(&ok);
  EXPECT_EQ(ok, VARIANT_TRUE);
  // Asked twice because IsOK clears a failure as it reports it; a good state has to survive being
  // read.
  metafile->IsOK(&ok);
  EXPECT_EQ(ok, VARIANT_TRUE);

  ASSERT_EQ(metafile->put_CustomColor(0x00FF8040u), S_OK);
  ULONG colour = 0;
  metafile->get_CustomColor(&colour);
  EXPECT_EQ(colour, 0x00FF8040u);
  // The colour goes in as 0x00BBGGRR, blue FF, green 80 and red 40, and comes out as opaque ARGB
  // with red and blue changed round.
  EXPECT_EQ(metafile->CustomArgb(), 0xFF4080FFu);
  int ox = 3, oy = 4;
  // The answer is no, and the offset passed in is left alone, so a caller's value survives.
  metafile->RequiresOffset(&ox, &oy, &ok);
  EXPECT_EQ(ok, VARIANT_FALSE);
  EXPECT_EQ(ox, 3);

  const std::string saved = scratch_.File("saved.emf");
  ks::Bstr savedName(ks::ToUtf16(saved));
  ASSERT_EQ(metafile->SaveAs(savedName.Get(), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE);
  // An enhanced metafile is saved byte for byte as it was loaded, not recorded anew.
  EXPECT_EQ(ks::testing::FileBytes(saved), std::string(emf.begin(), emf.end()));
  ks::Bstr nowhere(ks::ToUtf16(scratch_.File("no/such/folder/x.emf")));
  metafile->SaveAs(nowhere.Get(), &ok);
  EXPECT_EQ(ok, VARIANT_FALSE);
  metafile->IsOK(&ok);
  EXPECT_EQ(ok, VARIANT_FALSE);
  metafile->IsOK(&ok);
  EXPECT_EQ(ok, VARIANT_TRUE);

  // A raster picture is no metafile.
  const std::string png = scratch_.File("p.png");
  ASSERT_TRUE(plover_test::WriteTestPng(png, 4, 4, {}));
  ks::Bstr pngName(ks::ToUtf16(png));
  // The metafile drawable refuses the PNG through the flag, and IsOK below reports that failure.
  metafile->LoadImage(pngName.Get(), &ok);
  EXPECT_EQ(ok, VARIANT_FALSE);
  metafile->IsOK(&ok);
  EXPECT_EQ(ok, VARIANT_FALSE);
}


// Pictures from other programs take their physical size: the frame, or
// without one the bounds at the reference device's resolution (a 56 x 36 mm
// picture of LibreOffice at 96 dpi, of Inkscape at 1200 dpi).
using MetafileSize = DrawableHost;

// The first two cases share a frame of 5600 x 3600 steps, 56 x 36 mm, and the device resolution
// must not change that. The third has an inverted frame, which counts as none, so its 2645 pixels
// are scaled by 254 / 12000 to 55.99 mm; taken at 96 dpi they would come to about 700 mm.
TEST_F(MetafileSize, OutsidePicturesTakeTheirPhysicalSize) {
  struct Case {
    const char* what;
    ks::emf::RectL bounds, frame;
    ks::emf::SizeL device, millimetres;
    float width, height;
  };
  const Case cases[] = {
      {"96 dpi reference", {0, 0, 211, 135}, {0, 0, 5599, 3599}, {1920, 1080}, {508, 286}, 56, 36},
      {"1200 dpi reference", {0, 0, 2644, 1700}, {0, 0, 5599, 3599}, {12000, 12000}, {254, 254}, 56, 36},
      {"no frame, 1200 dpi", {0, 0, 2644, 1700}, {0, 0, -1, -1}, {12000, 12000}, {254, 254}, 2645 * 254 / 12000.0f,
       1701 * 254 / 12000.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> emf = EmfBytes(c.bounds, c.frame).Record(43, {10, 10, 110, 60}).Finish();
    // The device fields are patched into the finished bytes because EmfBytes takes only bounds and
    // frame.
    std::memcpy(emf.data() + offsetof(ks::emf::Header, device), &c.device, sizeof c.device);
    std::memcpy(emf.data() + offsetof(ks::emf::Header, millimeters), &c.millimetres, sizeof c.millimetres);
    const std::string source = scratch_.File("outside.emf");
    ASSERT_TRUE(plover_test::WriteBytes(source, emf));
    ks::ComPtr<PlvMetafile> metafile = Make<PlvMetafile>();
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(metafile->LoadImage(ks::Bstr(ks::ToUtf16(source)).Get(), &ok), S_OK);
    ASSERT_EQ(ok, VARIANT_TRUE);
    EXPECT_NEAR(metafile->Width(), c.width, 0.02);
    EXPECT_NEAR(metafile->Height(), c.height, 0.02);
  }
}

TEST_F(PlvMetafileTest, DrawsOnScreenInItsOwnColoursOrAllInTheReplacementColour) {
  // The player's fixture drawing as WMF: red, blue, black and green on 200 x 150.
  const std::vector<uint8_t> wmf = ks::testing::GdiDrawingWmf();
  const std::string source = scratch_.File("layer.wmf");
  ASSERT_TRUE(plover_test::WriteBytes(source, wmf));
  ks::ComPtr<PlvMetafile> metafile = Make<PlvMetafile>();
  ks::Bstr name(ks::ToUtf16(source));
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(metafile->LoadImage(name.Get(), &ok), S_OK);
  ASSERT_EQ(ok, VARIANT_TRUE) << ks::ToUtf8(control_->LastErrorText());
  EXPECT_NEAR(metafile->Width(), 200 * 25.4f / 96, 1e-3);  // 200 pixels at 96 dpi
  // Renders into a new 200 x 150 bitmap and returns its pixels row by row, so the pixel at x, y
  // has the index y * 200 + x.
  const auto draw = [&](bool recolour) {
    // The colour is set on both runs, so the first one also shows that a replacement colour stays
    // without effect until it is switched on.
    metafile->put_CustomColor(RGB(0, 255, 0));
    metafile->put_UseCustomColor(recolour ? VARIANT_TRUE : VARIANT_FALSE);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateCompatibleBitmap(nullptr, 200, 150);
    HGDIOBJ old = SelectObject(dc, target);
    {
      Gdiplus::Graphics g(dc);
      g.Clear(Gdiplus::Color(0xFFFFFFFFu));
      g.SetPageUnit(Gdiplus::UnitPixel);
      // The picture is about 52.92 mm wide, so one millimetre becomes about 3.78 pixels.
      g.SetPageScale(200 / metafile->Width());  // the picture over the 200 x 150 pixels
      control_->SetGraphicsOverride(&g);
      EXPECT_EQ(metafile->Render(), S_OK);
      control_->ClearGraphicsOverride();
    }
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 200; ++x) pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
    return pixels;
  };
  const auto own = draw(false);
  EXPECT_EQ(own[50 * 200 + 60], RGB(0, 0, 255)) << "the rectangle's own blue";
  EXPECT_EQ(own[50 * 200 + 20], RGB(255, 0, 0)) << "its own red edge";
  EXPECT_TRUE(metafile->SnapBuilt()) << "the first ordinary draw collects the snap points";
  const auto green = draw(true);
  size_t ink = 0;
  // Pure green on white leaves the green channel at 255 and keeps red equal to blue, including on
  // smoothed edges. A remnant of the drawing's own red, blue or black would break one of the two
  // checks.
  for (COLORREF c : green) {
    ASSERT_EQ(GetRValue(c), GetBValue(c));
    ASSERT_EQ(GetGValue(c), 255);
    ink += GetRValue(c) < 200;
  }
  // A blank white picture would pass the loop as well, so a minimum of clearly coloured pixels is
  // required.
  EXPECT_GT(ink, 2000u);
  metafile->IsOK(&ok);
  EXPECT_EQ(ok, VARIANT_TRUE);

  // From a handle: a copy, the handle left to its owner.
  const std::vector<uint8_t> emf = ks::testing::DualDrawingEmf();
  HENHMETAFILE handle = SetEnhMetaFileBits(UINT(emf.size()), emf.data());
  ks::ComPtr<PlvMetafile> fromHandle = Make<PlvMetafile>();
  ASSERT_EQ(fromHandle->FromHMETAFILE(handle), S_OK);
  fromHandle->IsOK(&ok);
  EXPECT_EQ(ok, VARIANT_TRUE);
  EXPECT_NEAR(fromHandle->Height(), 150 * 25.4f / 96, 0.02);
  // Called without a buffer, this returns only the size, which shows the handle is still valid and
  // complete after the copy was made.
  EXPECT_EQ(GetEnhMetaFileBits(handle, 0, nullptr), emf.size());
  EXPECT_TRUE(DeleteEnhMetaFile(handle));
  // The handle no longer exists, so the call leaves the drawable without a picture, even though it
  // held a good copy before.
  fromHandle->FromHMETAFILE(handle);  // now stale: no picture
  fromHandle->IsOK(&ok);
  EXPECT_EQ(ok, VARIANT_FALSE);

  // Saved, a WMF picture is written as the EMF that draws it.
  const std::string saved = scratch_.File("saved.emf");
  ks::Bstr savedName(ks::ToUtf16(saved));
  ASSERT_EQ(metafile->SaveAs(savedName.Get(), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE);
  const std::string bytes = ks::testing::FileBytes(saved);
  ASSERT_GE(bytes.size(), 44u);
  // The signature stands at offset 40 of the header, so at least 44 bytes are required before it
  // is read.
  EXPECT_EQ(bytes.substr(40, 4), " EMF");
}

}  // namespace
