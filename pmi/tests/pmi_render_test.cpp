// Notes drawn through the real renderer of a real 3D control in a headless
// host: pixels read back from the frame and the renderer's textures, the
// selected and plane-highlighted passes, half alpha at a grazing angle, a
// one-point leader, and the control's UpdatePMI event.
#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/com/comobject.h"
#include "platform/com/connectionpoint.h"
#include "platform/com/control_site.h"
#include "platform/com/variant.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "pmi/src/annotations/ks_leader.h"
#include "pmi/src/planes/ks_annotation_plane.h"
#include "pmi/tests/note_fixture.h"
#include "viewer3d/iks_orbis_private.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/orbis3d_ids.h"

namespace {

using pmi_test::MakeNote;

// The window, the viewport and the frame read back share this size, so a window coordinate is also
// a pixel index. The default camera of Frame, at (200, 150), stands over the middle.
constexpr int kWidth = 400;
constexpr int kHeight = 300;

// The ids of the events a host heard.
class EventIds final : public ks::ComObject<EventIds, IDispatch> {
 public:
  // Runs parallel to firstArgs: entry i of both belongs to the same event, and clearing one means
  // clearing the other.
  std::vector<DISPID> ids;
  std::vector<LONG> firstArgs;
  // No type information is offered, so a caller has to fire events by their ids.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // Arguments arrive last first, so the first one sits at cArgs - 1. An event without arguments
  // records 0, which keeps both lists the same length. lVal is read whatever the variant's type,
  // so the value means something only for events whose first argument is a LONG.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    ids.push_back(id);
    firstArgs.push_back(params && params->cArgs ? params->rgvarg[params->cArgs - 1].lVal : 0);
    return S_OK;
  }
  // The event interface is answered with the IDispatch pointer, as its events arrive through
  // Invoke. A connection point that asks the sink for _IOrbisEvents would turn it down without
  // this.
  HRESULT QueryOtherInterface(REFIID riid, void** ppv) {
    if (riid != ks::IidOf<_IOrbisEvents>()) return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
};

class PmiRender : public ::testing::Test {
 protected:
  void SetUp() override {
    // A window class name can be registered only once per process, while SetUp runs for each test.
    // The static keeps the first result, and later tests just check it.
    static const bool registered = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = DefWindowProcW;
      wc.lpszClassName = u"PmiRenderHost";
      return RegisterClassExW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    host_ = CreateWindowExW(0, u"PmiRenderHost", u"host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                            nullptr, nullptr, nullptr);
    ASSERT_EQ(CoCreateInstance(CLSID_Orbis, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IUnknown>(), control_.PutVoid()),
              S_OK);
    ks::ComPtr<IConnectionPointContainer> points;
    control_->QueryInterface(ks::IidOf<IConnectionPointContainer>(), points.PutVoid());
    ks::ComPtr<IConnectionPoint> point;
    // The sink is connected before the control is attached to its site, so events raised during
    // activation are recorded too. A failed connection doesn't stop the set-up; it would show in
    // the UpdatePMI test, the one that reads events_.
    if (points && SUCCEEDED(points->FindConnectionPoint(ks::IidOf<_IOrbisEvents>(), point.Put()))) {
      DWORD cookie = 0;
      point->Advise(events_->Identity(), &cookie);
    }
    site_ = ks::MakeComObject<ks::ControlSite>(host_, RECT{0, 0, kWidth, kHeight});
    site_->Attach(control_.Get());
    // Handles the messages that attaching has queued before the renderer is asked for.
    Pump();
    ks::ComPtr<IOrbis> orbis;
    control_->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid());
    ASSERT_NE(orbis, nullptr);
    ks::ComPtr<IDispatch> graphics;
    orbis->get_KSGraphics(graphics.Put());
    ASSERT_NE(graphics, nullptr) << "the control has a renderer";
    graphics->QueryInterface(ks::IidOf<IKSGraphics>(), renderer_.PutVoid());
    ASSERT_NE(renderer_, nullptr);
  }
  // Runs in the reverse order of SetUp: the renderer is released while its control still lives,
  // the control leaves its site before it is released, and the window that hosts both goes last.
  // After a failed SetUp the site can still be null.
  void TearDown() override {
    renderer_.Reset();
    if (site_) site_->Detach();
    control_.Reset();
    DestroyWindow(host_);
  }
  // Returns as soon as the queue is empty and never waits, so it delivers only what has been
  // posted by then.
  void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }

  // One frame in window pixels (model units are pixels, y up) with the
  // note drawn as the control's PMI pass would; the frame's pixels, rows
  // from the bottom, 3 bytes each.
  std::vector<uint8_t> Frame(pmi::KS_Note& note, PMIRenderOptions options, _KS_PointStruct camera = {200, 150, 1000},
                             _KS_PointStruct up = {0, 1, 0}, const std::function<void()>& before = {}) {
    return FrameOf([&] {
      // Runs inside the scene, after the clear and before the note, so that its colour and depth
      // are already in the buffers when the note is drawn.
      if (before) before();
      EXPECT_EQ(note.Render(camera, up, options), S_OK);
    });
  }
  // One frame in window pixels of what `draw` draws.
  std::vector<uint8_t> FrameOf(const std::function<void()>& draw) {
    VARIANT_BOOL ok = VARIANT_FALSE;
    // Success is reported twice, by the HRESULT and by the flag, and both are checked.
    EXPECT_EQ(renderer_->BeginScene(VARIANT_FALSE, &ok), S_OK);
    EXPECT_EQ(ok, VARIANT_TRUE);
    renderer_->SetViewport(0, 0, kWidth, kHeight);
    renderer_->SetClearColor(0, 0, 0, 1);
    // Depth is cleared along with colour; otherwise depth left by an earlier frame, such as the
    // green box, could hide what this one draws.
    renderer_->ClearBuffer(KSG_COLOR_BUFFER | KSG_DEPTH_BUFFER);
    renderer_->EnableScreenSpace(VARIANT_FALSE);
    draw();
    renderer_->DisableScreenSpace();
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 3);
    // The drawing is flushed and read back before EndScene, while the scene is still open.
    renderer_->FlushBuffers();
    EXPECT_EQ(renderer_->GetFrontBuffer(0, 0, kWidth, kHeight, pixels.data()), S_OK);
    renderer_->EndScene(VARIANT_FALSE);
    return pixels;
  }

  // A linked note at (x, y) of the window, laid out on the window's axes.
  ks::ComPtr<pmi::KS_Note> Note(double x, double y, const std::u16string& text = u"HOLE") {
    auto note = MakeNote({text});
    note->put_Position({x, y, 0});
    // The link comes before the layout, so the note already knows its control when
    // InitializeRendering runs.
    note->SetOrbisLink(control_.Get());
    EXPECT_EQ(note->InitializeRendering({x, y, 0}, {1, 0, 0}, {0, 1, 0}, PMIAlignLeft, PMIAlignTop), S_OK);
    return note;
  }

  // Colours are packed with red in the lowest byte, so 0x0000FF is red; the plane colour 0x00FF00
  // is green. This lets a test tell by channel which of the two was drawn. Options not set here
  // are zero, so stay-on-top and angle fading are off until a test turns them on.
  static PMIRenderOptions Options(LONG colour = 0x0000FF) {
    PMIRenderOptions o{};
    o.bAnnotationAutoRotate = VARIANT_TRUE;
    o.lAnnotationColor = colour;
    o.lAnnotationPlaneColor = 0x00FF00;
    return o;
  }

  // The brightest channel values over a window rectangle (y up).
  static std::array<int, 3> Peak(const std::vector<uint8_t>& frame, int x0, int y0, int x1, int y1) {
    // The upper bounds are exclusive and the rectangle is clipped to the frame; an empty one gives
    // 0, 0, 0. Each channel peaks on its own, so one red and one green pixel together give high
    // red and high green. Pixel (100, 200) starts at byte (200 * 400 + 100) * 3 = 240300.
    std::array<int, 3> peak{};
    for (int y = std::max(y0, 0); y < std::min(y1, kHeight); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, kWidth); ++x)
        for (int c = 0; c < 3; ++c) peak[c] = std::max<int>(peak[c], frame[(size_t(y) * kWidth + x) * 3 + c]);
    return peak;
  }

  // Declared first and so destroyed last, after the COM pointers below have released their
  // objects.
  ks::ComInit com_;
  HWND host_ = nullptr;
  ks::ComPtr<IUnknown> control_;
  ks::ComPtr<ks::ControlSite> site_;
  ks::ComPtr<IKSGraphics> renderer_;
  ks::ComPtr<EventIds> events_ = ks::MakeComObject<EventIds>();
};

TEST_F(PmiRender, ANoteDrawsAtItsPlaceInTheOptionsColour) {
  auto note = Note(100, 200);
  const pmi::KS_AnnotationLabel& cell = *note->FirstCell();
  const auto& corners = cell.Corners();
  const auto frame = Frame(*note, Options(0x0000FF));
  // Corners 0 and 2 lie diagonally opposite. The cast cuts off fractions, so the added 1 keeps a
  // partly covered last pixel: a corner at 131.4 gives the exclusive bound 132, which includes
  // pixel 131.
  const auto inside = Peak(frame, int(corners[0].x), int(corners[0].y), int(corners[2].x) + 1, int(corners[2].y) + 1);
  EXPECT_GT(inside[0], 100) << "red, the options' colour";
  EXPECT_EQ(inside[1], 0);
  EXPECT_EQ(inside[2], 0);
  // The strip left of the note, which starts at x = 100: nothing may spill over there.
  const auto outside = Peak(frame, 0, 0, 90, 300);
  EXPECT_EQ(outside[0], 0);
  // The renderer holds the cell's pixels as its texture.
  UINT w = 0, h = 0;
  VARIANT_BOOL known = VARIANT_FALSE;
  ASSERT_EQ(renderer_->GetTextureDimensions(cell.TextureHandle(), &w, &h, &known), S_OK);
  EXPECT_EQ(known, VARIANT_TRUE);
  // The texture has exactly the size of the cell's image, neither padded nor scaled.
  EXPECT_EQ(int(w), cell.ImageWidth());
  EXPECT_EQ(int(h), cell.ImageHeight());
}

TEST_F(PmiRender, ASelectedNoteShowsAYellowCopyAndAHighlightedPlaneItsColour) {
  auto note = Note(100, 200);
  note->put_DisplayState(PMIDisplaySelected);
  const auto& corners = note->FirstCell()->Corners();
  const double shift = note->GetTextHeight() * 0.1;
  const auto frame = Frame(*note, Options(0x0000FF));
  // The copy, 0.1 × text height up and right (a tenth of a pixel here),
  // covers the note in yellow.
  const auto inside = Peak(frame, int(corners[0].x), int(corners[0].y), int(corners[2].x + shift) + 2,
                           int(corners[2].y + shift) + 2);
  EXPECT_GT(inside[0], 100);
  EXPECT_GT(inside[1], 100) << "green of the yellow copy";
  // Neither red nor yellow has any blue, so blue anywhere in the frame would mean a third colour
  // was drawn.
  EXPECT_EQ(Peak(frame, 0, 0, kWidth, kHeight)[2], 0);
  note->put_DisplayState(PMIDisplayPlaneHighlighted);
  const auto highlighted = Peak(Frame(*note, Options(0x0000FF)), 0, 0, kWidth, kHeight);
  // No red in the whole frame: the plane colour replaces the note's own colour instead of being
  // drawn over it.
  EXPECT_EQ(highlighted[0], 0);
  EXPECT_GT(highlighted[1], 100) << "the plane colour";
}

TEST_F(PmiRender, AGrazingViewHalvesTheAlpha) {
  auto note = Note(100, 200);
  // White on a black background, so a pixel's brightness follows the alpha directly.
  PMIRenderOptions options = Options(0xFFFFFF);
  options.bAnnotationAngleFading = VARIANT_TRUE;
  const pmi::Point c = note->FirstCell()->Centre();
  const _KS_PointStruct front{c.x, c.y, 1000};
  // Puts the viewer where the cosine to the note's normal is 0.4. The sideways offset is 1000 *
  // sqrt(0.84) / 0.4, about 2291, and the distance is 2500, so 1000 / 2500 = 0.4. Measuring from
  // the cell's centre makes that exact for this cell.
  const _KS_PointStruct grazing{c.x + 1000 * std::sqrt(1 - 0.16) / 0.4, c.y, 1000};
  const auto full = Peak(Frame(*note, options, front), 0, 0, kWidth, kHeight);
  const auto half = Peak(Frame(*note, options, grazing), 0, 0, kWidth, kHeight);
  // Guards the comparison below: an empty frame would otherwise pass, as 0 is half of 0.
  ASSERT_GT(full[0], 60);
  EXPECT_NEAR(half[0], full[0] / 2.0, 4);
}

TEST_F(PmiRender, StayOnTopDrawsOverABoxInFront) {
  auto note = Note(100, 200);
  const auto& corners = note->FirstCell()->Corners();
  // An opaque green box nearer the viewer than the note, its depth written.
  auto box = [&] {
    renderer_->EnableRenderState(KSG_DEPTH_TEST);
    // Without the depth mask the box would leave no depth behind, and the note drawn after it
    // would not be hidden.
    renderer_->EnableRenderState(KSG_DEPTH_MASK);
    renderer_->SetColor(0, 1, 0, 1);
    renderer_->BeginPrimitives(KSG_QUADS);
    // The box spans (50, 150) to (250, 250) and so encloses the note's place at (100, 200).
    for (const auto& [x, y] : {std::pair{50, 150}, {250, 150}, {250, 250}, {50, 250}})
      renderer_->AddVertex(float(x), float(y), 0.5f);
    renderer_->EndPrimitives();
  };
  auto red = [&](PMIRenderOptions o) {
    // The box is pure green, so any red found in the cell's rectangle comes from the note.
    return Peak(Frame(*note, o, {200, 150, 1000}, {0, 1, 0}, box), int(corners[0].x), int(corners[0].y),
                int(corners[2].x) + 1, int(corners[2].y) + 1)[0];
  };
  PMIRenderOptions options = Options(0x0000FF);
  EXPECT_EQ(red(options), 0) << "hidden behind the box";
  // The only change between the two frames, so the difference in red is due to this option.
  options.bAnnotationStayOnTop = VARIANT_TRUE;
  EXPECT_GT(red(options), 100);
}

TEST_F(PmiRender, ThreeColumnsSeenFromBehindAreMirroredWhole) {
  // Ink only at the start of a line three cells wide.
  auto note = Note(30, 250, std::u16string(8, u'\u2588') + std::u16string(150, u' '));
  // Has to hold before Cell(2) is used; with fewer columns there would be no third cell to
  // measure.
  ASSERT_EQ(note->Columns(), 3);
  const double left = note->Cell(0)->Corners()[0].x, right = note->Cell(2)->Corners()[1].x;
  const auto front = Frame(*note, Options(0x0000FF), {200, 150, 1000});
  // The camera goes only to the note's Render; FrameOf's projection stays the same. Ink that moves
  // to the other end was therefore moved by the note itself, not by a turned view.
  const auto behind = Frame(*note, Options(0x0000FF), {200, 150, -1000});
  EXPECT_GT(Peak(front, int(left), 150, int(left) + 40, 260)[0], 100);
  EXPECT_EQ(Peak(front, int(right) - 40, 150, int(right), 260)[0], 0);
  EXPECT_EQ(Peak(behind, int(left), 150, int(left) + 40, 260)[0], 0);
  EXPECT_GT(Peak(behind, int(right) - 40, 150, int(right), 260)[0], 100) << "column 0 drawn where column 2 was";
  // These flags are read after the frame from behind, the last one drawn. The flip is horizontal
  // only, so the text stays upright.
  EXPECT_TRUE(note->Cell(0)->FlippedHorizontally());
  EXPECT_FALSE(note->Cell(0)->FlippedVertically());
}

TEST_F(PmiRender, AOnePointLeaderRunsToTheAttachPoint) {
  auto note = Note(100, 200);
  ks::ComPtr<IKS_Leader> leader;
  ASSERT_EQ(CoCreateInstance(CLSID_KS_Leader, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_Leader>(), leader.PutVoid()),
            S_OK);
  _KS_PointStruct end{300, 100, 0};
  leader->AddLeader(&end, 1);
  ks::ComPtr<IKS_Leaders> leaders;
  note->get_Leaders(leaders.Put());
  ASSERT_NE(leaders, nullptr);
  ks::Variant item;
  item.vt = VT_UNKNOWN;
  item.punkVal = leader.Get();
  // Setting punkVal by hand takes no reference, so the variant is given one of its own here.
  leader->AddRef();
  ASSERT_EQ(leaders->Add(item), S_OK);
  const pmi::Point attach = note->GetLeaderAttachPoint({300, 100, 0});
  const auto frame = Frame(*note, Options(0xFFFFFF));
  // The middle of the line from the leader's point to the attach point.
  const int mx = int((300 + attach.x) / 2), my = int((100 + attach.y) / 2);
  // A square of three by three pixels around the middle absorbs the rounding of a thin line.
  EXPECT_GT(Peak(frame, mx - 1, my - 1, mx + 2, my + 2)[0], 60);
  EXPECT_EQ(Peak(frame, 300, 150, 400, 300)[0], 0) << "nothing beside the line";
}

TEST_F(PmiRender, AProxyTheSceneDoesNotKnowGivesNoNode) {
  auto note = Note(100, 200);
  ks::ComPtr<IKS_GeoProxy> proxy;
  ASSERT_EQ(CoCreateInstance(CLSID_KS_GeoProxy, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_GeoProxy>(),
                             proxy.PutVoid()),
            S_OK);
  // A well-formed id that no object of this empty scene carries, so looking it up finds nothing.
  proxy->PutSGGeometryID(ks::Bstr(u"{00000000-0000-0000-0000-000000000001}"), 3);
  ks::ComPtr<IKS_GeoProxys> proxies;
  note->get_GeoProxys(proxies.Put());
  ks::Variant item;
  item.vt = VT_UNKNOWN;
  item.punkVal = proxy.Get();
  proxy->AddRef();
  ASSERT_EQ(proxies->Add(item), S_OK);
  ks::ComPtr<IDispatch> geometry;
  // An unknown geometry is no error: the call succeeds and hands back null.
  EXPECT_EQ(note->GetGeometry(1, geometry.Put()), S_OK);
  EXPECT_EQ(geometry, nullptr);
  EXPECT_EQ(note->SelectGeoproxies(), S_OK);
  // Starts at zero, so the 100 checked below must have been written by the call.
  _KS_PointStruct p{};
  EXPECT_EQ(note->get_TransformedPosition(&p), S_OK);
  EXPECT_EQ(p.x, 100.0) << "no node: the identity";
}

TEST_F(PmiRender, VisibleTellsTheControlWhichRaisesUpdatePmi) {
  auto note = Note(100, 200);
  LONG id = 0;
  note->get_ID(&id);
  // Forgets what the set-up raised, so an UpdatePMI found below was caused by put_Visible.
  events_->ids.clear();
  events_->firstArgs.clear();
  ASSERT_EQ(note->put_Visible(VARIANT_TRUE), S_OK);
  // Delivers the event in case the control raises it from a posted message.
  Pump();
  // Other events (the control's late initialisation) may come in between.
  const auto at = std::find(events_->ids.begin(), events_->ids.end(), kOrbisEventUpdatePMI);
  ASSERT_NE(at, events_->ids.end());
  EXPECT_EQ(events_->firstArgs[size_t(at - events_->ids.begin())], id);
}

}  // namespace

namespace {

// The lit pixels of a frame in a window rectangle (y up), in the green
// channel.
int GreenPixels(const std::vector<uint8_t>& frame, int x0, int y0, int x1, int y1) {
  // Unlike Peak, this doesn't clip: the rectangle must lie within the frame. The upper bounds are
  // exclusive.
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += frame[(size_t(y) * kWidth + x) * 3 + 1] > 100;
  return n;
}

// The green of a window rectangle summed up (a wider line carries more).
long GreenSum(const std::vector<uint8_t>& frame, int x0, int y0, int x1, int y1) {
  // Has no threshold, so the faint edge pixels of a line count too. The largest band used here,
  // 207 by 11 pixels, sums to at most 580635.
  long sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) sum += frame[(size_t(y) * kWidth + x) * 3 + 1];
  return sum;
}

// Columns of the band between x0 and x1 without any lit pixel: the
// stipple's gaps.
int DarkColumns(const std::vector<uint8_t>& frame, int x0, int x1, int y0, int y1) {
  // Takes both x bounds before the y bounds, unlike the two helpers above. Each column is tested
  // as a rectangle one pixel wide, and a single lit pixel is enough to make it not dark.
  int dark = 0;
  for (int x = x0; x < x1; ++x) dark += GreenPixels(frame, x, y0, x + 1, y1) == 0;
  return dark;
}

TEST_F(PmiRender, APlaneOutlineIsDashedInThePlaneColourAndWiderWhenHighlighted) {
  auto plane = ks::MakeComObject<pmi::KS_AnnotationPlane>();
  plane->CreatePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  // A note at (100, 100) whose leader ends at (300, 200): the outline runs
  // 3 pixels outside, from (97, 97) to (303, 203).
  auto note = MakeNote({});
  note->put_Position({100, 100, 0});
  ks::ComPtr<IKS_Leaders> leaders;
  note->get_Leaders(leaders.Put());
  auto leader = ks::MakeComObject<pmi::KS_Leader>();
  _KS_PointStruct points[2] = {{100, 100, 0}, {300, 200, 0}};
  leader->AddLeader(points, 2);
  // The cast goes through IKS_Leader to pick one definite IUnknown base of the class.
  leaders->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_Leader*>(leader.Get()))));
  ks::ComPtr<IKS_Annotations> list;
  plane->get_Annotations(list.Put());
  list->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_Note*>(note.Get()))), plane.Get());
  // Comes after the list is filled, because the outline is fitted around the annotations and their
  // leaders.
  ASSERT_EQ(plane->InitializeRendering(), S_OK);
  ASSERT_EQ(plane->SetOrbisLink(control_.Get()), S_OK);
  const PMIRenderOptions options = Options();
  // Captures by reference, so each call draws the plane in the state it has at that moment.
  auto draw = [&] { EXPECT_EQ(plane->Render({200, 150, 1000}, {0, 1, 0}, options), S_OK); };
  const auto normal = FrameOf(draw);
  // The bottom edge: green only (the options' plane colour), with gaps.
  EXPECT_GT(GreenPixels(normal, 97, 94, 304, 101), 150);
  // Columns 110 to 289 stay clear of the corners, where the upright edges would light the band. Of
  // these 180 columns 5 to 39 must be dark, which rules out both a solid line and a nearly empty
  // one.
  const int gaps = DarkColumns(normal, 110, 290, 94, 101);
  EXPECT_GT(gaps, 4) << "the stipple leaves gaps";
  EXPECT_LT(gaps, 40);
  EXPECT_EQ(Peak(normal, 0, 0, kWidth, kHeight)[0], 0);
  EXPECT_EQ(GreenPixels(normal, 120, 120, 280, 180), 0) << "the inside stays empty";
  plane->put_DisplayState(PMIDisplayPlaneHighlighted);
  // Here thin comes from the frame taken before the highlight and wide from a new one. The band of
  // 11 rows leaves the thicker line room on both sides of y = 97.
  const long thin = GreenSum(normal, 97, 92, 304, 103), wide = GreenSum(FrameOf(draw), 97, 92, 304, 103);
  EXPECT_GT(wide, thin * 3 / 2) << "twice as wide: " << thin << " " << wide;
  // Hidden or unlinked, nothing is drawn.
  plane->put_Visible(VARIANT_FALSE);
  EXPECT_EQ(GreenPixels(FrameOf(draw), 0, 0, kWidth, kHeight), 0);
  // The plane lets go of the control before the fixture tears it down.
  plane->SetOrbisLink(nullptr);
}

}  // namespace
