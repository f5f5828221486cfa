// The 3D-view snapshot against the real 3D viewer: the control made by its
// ProgID from the build's registry, activated in place in a headless window
// with a box model imported, then pictured by the snapshot. What the real
// viewer answers where the stand-in is simpler: hidden views stay out of its
// list but keep their names, and a view it does not hold changes nothing.
// Where the viewer does not build a member the snapshot calls yet (it
// answers E_NOTIMPL), a test checks what it can and skips naming the member.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/com/activation.h"
#include "platform/com/bstr.h"
#include "platform/com/control_site.h"
#include "platform/com/guid.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/fresh_registry.h"
#include "viewer2d/src/drawables/plv_orbis_snapshot.h"
#include "viewer2d/tests/drawable_fixture.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/orbis3d_ids.h"
#include "testing/box_model.h"

namespace {

using plover::PlvOrbisSnapshot;

constexpr char16_t kSource[] = u"{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}";

class PlvSnapshotOrbis : public plover_test::DrawableHost {
 protected:
  void SetUp() override {
    // The 3D viewer and the servers it calls come from a copy of the build's
    // registry, so what the controls write stays in the test's folder.
    const char* root = std::getenv("KESTRANE_REGISTRY_ROOT");
    if (!root) GTEST_SKIP() << "KESTRANE_REGISTRY_ROOT is not set: no build registry";
    ks::testing::CopyRegistry(root, registry_.File("registry"));
    useRegistry_ = std::make_unique<ks::testing::ScopedRegistryRoot>(registry_.File("registry"));
    DrawableHost::SetUp();
    StartViewer();
  }
  void TearDown() override {
    if (viewerSite_) viewerSite_->Detach();
    viewerSite_ = nullptr;
    viewer_ = nullptr;
    orbis_ = nullptr;
    if (viewerWindow_) DestroyWindow(viewerWindow_);
    if (useRegistry_) DrawableHost::TearDown();
  }

  // The viewer made by its ProgID, 400 x 300 in its own window, the box in it.
  void StartViewer() {
    static const bool registered = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = DefWindowProcW;
      wc.lpszClassName = u"PlvSnapshotOrbisHost";
      return RegisterClassExW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    viewerWindow_ = CreateWindowExW(0, u"PlvSnapshotOrbisHost", u"viewer", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                                    nullptr, nullptr, nullptr, nullptr);
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(kOrbisProgId, &clsid), S_OK);
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IDispatch>(), viewer_.PutVoid()), S_OK);
    ASSERT_EQ(viewer_->QueryInterface(ks::IidOf<IOrbis>(), orbis_.PutVoid()), S_OK);
    viewerSite_ = ks::MakeComObject<ks::ControlSite>(viewerWindow_, RECT{0, 0, 400, 300});
    ASSERT_EQ(viewerSite_->Attach(viewer_.Get()), S_OK);
    Pump();
    const std::string model = scratch_.File("box.qvm");
    ASSERT_TRUE(ks::testing::WriteBoxQvm(model));
    LONG imported = -2;
    ks::Bstr name(ks::ToUtf16(model));
    ASSERT_EQ(orbis_->SceneImportFile(name.Get(), &imported), S_OK);
    ASSERT_GE(imported, 0) << "the box is imported";
    Pump();
  }
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }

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

  // The views the viewer lists (hidden ones left out).
  std::vector<LONG> Listed() {
    std::vector<LONG> ids;
    LONG id = -1;
    for (orbis_->ViewGetFirst(&id); id >= 0; orbis_->ViewGetNext(&id)) ids.push_back(id);
    return ids;
  }
  // A view of the viewer's own, named and hidden as a saved document holds it.
  LONG StoredView(const std::u16string& name, bool hidden) {
    const std::u16string xml = u"<ks:PSTATE xmlns:ks='urn:k' ID='" + name + u"'" +
                               (hidden ? u" HIDE='true'" : u"") + u"/>";
    ks::Bstr text(xml);
    LONG id = -1;
    EXPECT_EQ(orbis_->NewViewXMLText(text.Get(), &id), S_OK);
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

  IDispatch* Viewer() { return viewer_.Get(); }

  ks::testing::ScratchFolder registry_;
  std::unique_ptr<ks::testing::ScopedRegistryRoot> useRegistry_;
  HWND viewerWindow_ = nullptr;
  ks::ComPtr<IDispatch> viewer_;
  ks::ComPtr<IOrbis> orbis_;
  ks::ComPtr<ks::ControlSite> viewerSite_;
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

  if (!unbuilt.empty()) GTEST_SKIP() << "the viewer's " << unbuilt << " answers E_NOTIMPL: no view to check";
  BSTR text = nullptr;
  snapshot->GetSourcePSTATE(&text);
  ks::Bstr viewName(std::u16string(ks::BstrView(text)));
  SysFreeString(text);
  LONG id = -1;
  orbis_->ViewGetID(viewName.Get(), &id);
  EXPECT_GE(id, 100) << "the hidden view is found by its name";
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

}  // namespace
