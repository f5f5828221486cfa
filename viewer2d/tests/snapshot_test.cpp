// The 3D-view snapshot against the real 3D viewer: the control made by its
// ProgID from the build's registry, activated in place in a headless window
// with a box model imported, then pictured by the snapshot: the hidden
// views, the rendering size and the 150 dpi picture, Update's proportions,
// a view the viewer does not hold, a viewer that pictures nothing, what is
// refused, the camera badge, and the control's snapshot drawing and
// one-page snapshot document. Hidden views stay out of the viewer's list
// but keep their names. Where the viewer does not build a member the
// snapshot calls yet (it answers E_NOTIMPL), a test checks what it can and
// skips naming the member.
#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "platform/com/guid.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdiplus/graphics.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/drawables/plv_orbis_snapshot.h"
#include "viewer2d/tests/document_host.h"
#include "viewer2d/tests/orbis_viewer.h"

namespace {

using plover::PlvOrbisSnapshot;

constexpr char16_t kSource[] = u"{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}";

// A host of the 2D control beside the 3D viewer.
template <class Host>
class WithViewer : public Host {
 protected:
  void SetUp() override {
    if (!viewer_.HasRegistry()) GTEST_SKIP() << "KESTRANE_REGISTRY_ROOT is not set: no build registry";
    Host::SetUp();
    ASSERT_TRUE(viewer_.Start(this->scratch_.File(kModel)));
    orbis_ = viewer_.Orbis();
  }
  void TearDown() override {
    viewer_.Stop();
    if (viewer_.HasRegistry()) Host::TearDown();
  }
  IDispatch* Viewer() { return viewer_.Dispatch(); }

  // The box's file: its name, in a folder whose name has a dot, names the
  // snapshot drawings.
  static constexpr char kModel[] = "v2.1/pump.qvm";
  plover_test::OrbisViewer viewer_;  // the registry copy before the host's set-up
  IOrbis* orbis_ = nullptr;
};

class PlvSnapshotOrbis : public WithViewer<plover_test::DrawableHost> {
 protected:
  // The first of the viewer members the snapshot calls that answers
  // E_NOTIMPL, or "" when the viewer builds them all. The probes touch no
  // view the tests use.
  std::string Unbuilt() {
    VARIANT_BOOL flag = VARIANT_FALSE, answer = VARIANT_FALSE;
    LONG id = -1, result = -1;
    ULONG w = 0, h = 0;
    ks::Bstr none(u"{no such view}");
    ks::Bstr probe(ks::ToUtf16(scratch_.File("probe.bmp")));
    if (orbis_->get_AnimateTransitions(&flag) == E_NOTIMPL) return "get_AnimateTransitions";
    if (orbis_->put_AnimateTransitions(flag) == E_NOTIMPL) return "put_AnimateTransitions";
    if (orbis_->NewView(&id) == E_NOTIMPL) return "NewView";
    if (orbis_->ViewSetName(-7, none.Get(), &result) == E_NOTIMPL) return "ViewSetName";
    if (orbis_->ViewSetHidden(-7, VARIANT_TRUE, &result) == E_NOTIMPL) return "ViewSetHidden";
    if (orbis_->ViewGetID(none.Get(), &result) == E_NOTIMPL) return "ViewGetID";
    if (orbis_->ViewRemoveGeoState(-7, &answer) == E_NOTIMPL) return "ViewRemoveGeoState";
    if (orbis_->ViewApply(-7, 0, &result) == E_NOTIMPL) return "ViewApply";
    if (orbis_->ViewDelete(id, &result) == E_NOTIMPL) return "ViewDelete";
    if (orbis_->SceneGetWidthHeight(&w, &h) == E_NOTIMPL) return "SceneGetWidthHeight";
    if (orbis_->SceneSaveAsRaster(probe.Get(), 8, 8, &answer) == E_NOTIMPL) return "SceneSaveAsRaster";
    return "";
  }

  std::vector<LONG> Listed() { return viewer_.Listed(); }
  LONG StoredView(const std::u16string& name, bool hidden) { return viewer_.StoredView(name, hidden); }
  // The id the viewer finds a view by, by name (-1: none).
  LONG ViewNamed(const std::u16string& name) {
    ks::Bstr text(name);
    LONG id = -1;
    orbis_->ViewGetID(text.Get(), &id);
    return id;
  }

  // The picture holds the model: its middle differs from its corner.
  static ::testing::AssertionResult ShowsTheModel(const Gdiplus::Bitmap* picture) {
    if (!picture) return ::testing::AssertionFailure() << "no picture";
    const UINT w = picture->GetWidth(), h = picture->GetHeight();
    const auto& p = picture->Pixels();
    const Gdiplus::ARGB middle = p[static_cast<size_t>(h / 2) * w + w / 2], corner = p[2 * w + 2];
    if ((middle & 0xFFFFFFu) == (corner & 0xFFFFFFu))
      return ::testing::AssertionFailure() << "the middle has the corner's colour " << std::hex << corner;
    return ::testing::AssertionSuccess();
  }
};

TEST_F(PlvSnapshotOrbis, LoadPicturesTheSceneAtOnePointFiveTimesItsSizeInAHiddenView) {
  const std::string unbuilt = Unbuilt();
  const std::vector<LONG> before = Listed();
  ks::ComPtr<PlvOrbisSnapshot> snapshot = Make<PlvOrbisSnapshot>();
  VARIANT_BOOL ok = VARIANT_FALSE;
  ks::Bstr source(kSource);
  ASSERT_EQ(snapshot->Load(Viewer(), source.Get(), &ok), S_OK);
  ASSERT_EQ(ok, VARIANT_TRUE) << ks::ToUtf8(control_->LastErrorText());
  // 400 x 300 scaled by 1.5625, read back at 150 dpi.
  EXPECT_EQ(snapshot->PixelWidth(), 625u);
  EXPECT_EQ(snapshot->PixelHeight(), 468u);
  ASSERT_NE(snapshot->Picture(), nullptr);
  EXPECT_EQ(snapshot->Picture()->GetWidth(), 625u);
  EXPECT_EQ(snapshot->Picture()->GetHeight(), 468u);
  EXPECT_NEAR(snapshot->Width(), 625 / 150.0 * 25.4, 1e-3);
  EXPECT_NEAR(snapshot->Height(), 468 / 150.0 * 25.4, 1e-3);
  EXPECT_TRUE(ShowsTheModel(snapshot->Picture()));
  EXPECT_EQ(Listed(), before) << "the snapshot's view is hidden from the viewer's list";
  EXPECT_EQ(WorkingCopies().size(), 1u) << "the viewer's picture is gone, the working copy stays";
  BSTR text = nullptr;
  snapshot->GetSourceID(&text);
  EXPECT_EQ(std::u16string(text), u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
  SysFreeString(text);
  snapshot->GetSourcePSTATE(&text);
  const std::u16string first(ks::BstrView(text));
  SysFreeString(text);
  ASSERT_EQ(first.size(), 38u);

  // The size learnt stays; every load leaves one more hidden view.
  ASSERT_EQ(viewer_.Site()->Move(RECT{0, 0, 200, 150}), S_OK);
  ASSERT_EQ(snapshot->Load(Viewer(), source.Get(), &ok), S_OK);
  EXPECT_EQ(snapshot->PixelWidth(), 625u);
  EXPECT_EQ(snapshot->Picture()->GetWidth(), 625u);
  snapshot->GetSourcePSTATE(&text);
  const std::u16string second(ks::BstrView(text));
  SysFreeString(text);
  EXPECT_NE(second, first);
  EXPECT_EQ(Listed(), before);

  if (!unbuilt.empty()) GTEST_SKIP() << "the viewer's " << unbuilt << " answers E_NOTIMPL: no view to check";
  EXPECT_GE(ViewNamed(first), 100) << "the hidden view is found by its name";
  EXPECT_GE(ViewNamed(second), 100);
}

TEST_F(PlvSnapshotOrbis, UpdatePicturesItsNamedViewInThePictureProportions) {
  // Hidden or not, the viewer finds a saved document's view by its name.
  struct Case {
    bool hidden;
    int pixelsX, pixelsY;
    float wantWidth, wantHeight;
  } cases[] = {
      {true, 300, 150, 100, 50},
      {false, 150, 300, 25, 50},
  };
  const std::string unbuilt = Unbuilt();
  VARIANT_BOOL animate = VARIANT_TRUE;
  orbis_->get_AnimateTransitions(&animate);
  for (const Case& c : cases) {
    GUID guid{};
    CoCreateGuid(&guid);
    const std::u16string name = ks::FormatGuid(guid);
    const LONG stored = StoredView(name, c.hidden);
    ASSERT_GE(stored, 100);
    const std::vector<LONG> before = Listed();
    const std::string saved = scratch_.File("saved.png");
    ASSERT_TRUE(plover_test::WriteTestPng(saved, c.pixelsX, c.pixelsY, {}));
    ks::ComPtr<PlvOrbisSnapshot> snapshot = Make<PlvOrbisSnapshot>();
    ks::Bstr file(ks::ToUtf16(saved));
    VARIANT_BOOL ok = VARIANT_FALSE;
    snapshot->LoadImage(file.Get(), &ok);
    ASSERT_EQ(ok, VARIANT_TRUE);
    snapshot->SetSourcePSTATE(name);
    snapshot->MoveTo(10, 20);
    snapshot->ResizeTo(100, 50);
    ASSERT_EQ(snapshot->Update(Viewer(), &ok), S_OK);
    ASSERT_EQ(ok, VARIANT_TRUE) << c.hidden;
    ASSERT_NE(snapshot->Picture(), nullptr);
    EXPECT_EQ(snapshot->Picture()->GetWidth(), UINT(c.pixelsX));
    EXPECT_EQ(snapshot->Picture()->GetHeight(), UINT(c.pixelsY));
    EXPECT_TRUE(ShowsTheModel(snapshot->Picture())) << c.hidden;
    EXPECT_EQ(snapshot->X(), 10);
    EXPECT_EQ(snapshot->Y(), 20);
    EXPECT_NEAR(snapshot->Width(), c.wantWidth, 1e-3) << c.pixelsX;
    EXPECT_NEAR(snapshot->Height(), c.wantHeight, 1e-3) << c.pixelsX;
    EXPECT_EQ(Listed(), before) << "the temporary view is gone, the stored one stays";
    VARIANT_BOOL after = VARIANT_FALSE;
    orbis_->get_AnimateTransitions(&after);
    EXPECT_EQ(after, animate);
  }
  if (!unbuilt.empty())
    GTEST_SKIP() << "the viewer's " << unbuilt << " answers E_NOTIMPL: the view it showed is not kept to go back to";
}

TEST_F(PlvSnapshotOrbis, AViewTheViewerDoesNotHoldChangesNothingInIt) {
  const LONG other = StoredView(u"{00000000-0000-0000-0000-000000000002}", false);
  ASSERT_GE(other, 100);
  const std::vector<LONG> before = Listed();
  ks::ComPtr<PlvOrbisSnapshot> snapshot = Make<PlvOrbisSnapshot>();
  snapshot->SetSourcePSTATE(u"{00000000-0000-0000-0000-000000000001}");
  VARIANT_BOOL animate = VARIANT_FALSE;
  orbis_->get_AnimateTransitions(&animate);
  VARIANT_BOOL ok = VARIANT_TRUE;
  ASSERT_EQ(snapshot->Update(Viewer(), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_FALSE);
  EXPECT_EQ(snapshot->Picture(), nullptr);
  EXPECT_EQ(Listed(), before);
  VARIANT_BOOL after = VARIANT_TRUE;
  orbis_->get_AnimateTransitions(&after);
  EXPECT_EQ(after, animate);
}

TEST_F(PlvSnapshotOrbis, AViewerThatPicturesNothingOrIsNoViewer) {
  // A viewer never shown has nothing to render.
  ks::ComPtr<IDispatch> unplaced = plover_test::OrbisViewer::Unplaced();
  ASSERT_TRUE(unplaced);
  ks::ComPtr<PlvOrbisSnapshot> snapshot = Make<PlvOrbisSnapshot>();
  VARIANT_BOOL ok = VARIANT_TRUE;
  ks::Bstr source(kSource);
  ASSERT_EQ(snapshot->Load(unplaced.Get(), source.Get(), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_FALSE);
  BSTR text = nullptr;
  snapshot->GetSourceID(&text);
  EXPECT_EQ(std::u16string(text), u"{00000000-0000-0000-0000-000000000000}") << "the id is set only with a picture";
  SysFreeString(text);
  EXPECT_TRUE(WorkingCopies().empty()) << "no scratch picture is left";
  ok = VARIANT_TRUE;
  ASSERT_EQ(snapshot->Update(unplaced.Get(), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_FALSE);

  plover_test::StandInLayer notAViewer;
  EXPECT_EQ(snapshot->Load(static_cast<IDispatch*>(&notAViewer), source.Get(), &ok), E_INVALIDARG);
  EXPECT_EQ(snapshot->Load(nullptr, source.Get(), &ok), E_INVALIDARG);
  EXPECT_EQ(snapshot->Update(nullptr, &ok), E_INVALIDARG);
}

TEST_F(PlvSnapshotOrbis, TheCameraBadgeShowsInDrawingSelectionOnly) {
  ks::ComPtr<PlvOrbisSnapshot> snapshot = Make<PlvOrbisSnapshot>();
  ASSERT_NE(snapshot->Badge(), nullptr) << "resource 120 of the module";
  EXPECT_EQ(snapshot->Badge()->GetWidth(), 32u);
  const std::string white = scratch_.File("white.png");
  ASSERT_TRUE(plover_test::WriteTestPng(white, 64, 64, std::vector<uint32_t>(64 * 64, 0xFFFFFFFFu)));
  ks::Bstr name(ks::ToUtf16(white));
  VARIANT_BOOL ok = VARIANT_FALSE;
  snapshot->LoadImage(name.Get(), &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  // Drawn in pixels at Dpm 1: the badge's dark body lies near (10, 20).
  auto paint = [&](LONG mode) {
    control_->put_SelectionMode(mode);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateCompatibleBitmap(nullptr, 64, 64);
    HGDIOBJ old = SelectObject(dc, target);
    {
      Gdiplus::Graphics g(dc);
      g.SetPageUnit(Gdiplus::UnitPixel);
      snapshot->ResizeTo(64, 64);
      control_->SetGraphicsOverride(&g);
      snapshot->Render();
      control_->ClearGraphicsOverride();
    }
    const COLORREF c = GetPixel(dc, 2 / control_->Camera().Dpm() + 8, 2 / control_->Camera().Dpm() + 15);
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
    return c;
  };
  control_->Camera().SetDpm(1);
  EXPECT_EQ(paint(0), RGB(255, 255, 255));
  EXPECT_NE(paint(1), RGB(255, 255, 255));
}

// The control's snapshot drawing and its one-page snapshot document.
class PlvSnapshotDocument : public WithViewer<plover_test::DocumentHost> {
 protected:
  void SetUp() override {
    WithViewer::SetUp();
    if (!IsSkipped() && !HasFatalFailure()) control_->SetUnit(1);
  }
  LONG PageCount() {
    ks::ComPtr<IPlvDocPages> pages;
    LONG n = -1;
    if (SUCCEEDED(control_->get_Pages(pages.Put())) && pages) pages->get_Count(&n);
    return n;
  }
  int Heard(DISPID id) const {
    int n = 0;
    for (const auto& e : log_->heard) n += e.id == id;
    return n;
  }
};

TEST_F(PlvSnapshotDocument, ASnapshotDrawingIsNamedAfterTheModelAndItsId) {
  ks::ComPtr<IKS_PaperSpace> drawing;
  ks::ComPtr<plover_test::EventLog> notAViewer = ks::MakeComObject<plover_test::EventLog>();
  EXPECT_EQ(control_->CreateOrbisSnapshot(static_cast<IDispatch*>(notAViewer.Get()), ks::Bstr(kSource),
                                          drawing.Put()),
            S_OK);
  EXPECT_FALSE(drawing);
  ASSERT_EQ(control_->CreateOrbisSnapshot(Viewer(), ks::Bstr(kSource), drawing.Put()), S_OK);
  ASSERT_TRUE(drawing) << ks::ToUtf8(control_->LastErrorText());
  LONG id = 0;
  drawing->get_ID(&id);
  ks::Bstr name;
  drawing->get_Name(name.Out());
  EXPECT_EQ(ks::WView(name.Get()), u"pump_sn" + ks::ToUtf16(std::to_string(id)));
}

TEST_F(PlvSnapshotDocument, LoadSnapshotBuildsACentredOnePageDocument) {
  VARIANT_BOOL done = VARIANT_FALSE;
  ASSERT_EQ(control_->LoadSnapshot(Viewer(), ks::Bstr(kSource), VARIANT_FALSE, &done), S_OK);
  ASSERT_EQ(done, VARIANT_TRUE) << ks::ToUtf8(control_->LastErrorText());
  EXPECT_EQ(PageCount(), 1);
  EXPECT_EQ(Heard(kPloverEventDocumentLoadComplete), 1);
  EXPECT_FALSE(control_->Loading());
  EXPECT_FALSE(control_->ProgressBanner().Visible());
  ks::ComPtr<IPlvDocPages> pages;
  control_->get_Pages(pages.Put());
  ks::ComPtr<IPlvDocPage> page;
  pages->get_Item(1, page.Put());
  ks::ComPtr<IKS_BoundingBox2D> box;
  ASSERT_EQ(page->GetDrawingBoundingBox(box.Put()), S_OK);
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  box->get_MinX(&minX), box->get_MaxX(&maxX), box->get_MinY(&minY), box->get_MaxY(&maxY);
  float width = 0, height = 0;
  control_->get_PageWidth(&width);
  control_->get_PageHeight(&height);
  EXPECT_NEAR((minX + maxX) / 2, width / 2, 0.01);
  EXPECT_NEAR((minY + maxY) / 2, height / 2, 0.01);

  // A control showing a page keeps it when asked to fail if not empty.
  done = VARIANT_TRUE;
  EXPECT_EQ(control_->LoadSnapshot(Viewer(), ks::Bstr(kSource), VARIANT_TRUE, &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
  EXPECT_EQ(PageCount(), 1);

  // A viewer that cannot render leaves an empty document, not busy.
  ks::ComPtr<IDispatch> unplaced = plover_test::OrbisViewer::Unplaced();
  ASSERT_TRUE(unplaced);
  EXPECT_EQ(control_->LoadSnapshot(unplaced.Get(), ks::Bstr(kSource), VARIANT_FALSE, &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
  EXPECT_EQ(PageCount(), 0);
  EXPECT_FALSE(control_->Loading());
  EXPECT_FALSE(control_->ProgressBanner().Visible());
  EXPECT_EQ(Heard(kPloverEventDocumentLoadComplete), 1);
}

}  // namespace
