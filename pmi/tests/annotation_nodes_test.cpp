// An annotation's geometry proxies resolved to the nodes of a real control
// with qvm-dump's sample loaded: GetGeometry answers the node a proxy
// names (none for a GUID the scene lacks) and SelectGeoproxies highlights
// it, which the control reports as HilightedPart.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/com/comobject.h"
#include "platform/com/connectionpoint.h"
#include "platform/com/control_site.h"
#include "platform/com/variant.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "import/sdk3d/sdk3d_ids.h"
#include "import/sdk3d/sdk3d_interfaces.h"
#include "pmi/pmi_ids.h"
#include "pmi/tests/note_fixture.h"
#include "testing/scratch_folder.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/orbis3d_ids.h"

namespace {

// The HilightedPart events a host heard: the instance's GUID and the flag.
class HilightEvents final : public ks::ComObject<HilightEvents, IDispatch> {
 public:
  // Kept in order of arrival. The tests empty it just before they select, so that events from
  // loading the scene are not counted.
  std::vector<std::pair<std::u16string, bool>> seen;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // Answers S_OK to every event and records only a HilightedPart with three arguments whose first
  // is a BSTR. In the reversed array that first argument is rgvarg[2], the GUID, and the flag is
  // rgvarg[0]; rgvarg[1] is passed over.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    // Arguments arrive last first.
    if (id == kOrbisEventHilightedPart && params && params->cArgs == 3 && params->rgvarg[2].vt == VT_BSTR)
      seen.emplace_back(std::u16string(ks::BstrView(params->rgvarg[2].bstrVal)),
                        params->rgvarg[0].boolVal == VARIANT_TRUE);
    return S_OK;
  }
  // The sink implements only IDispatch, but a connection point may ask it for the event
  // interface's own id. Both are answered by the same pointer, since the events come in through
  // Invoke. AddRef is needed because a successful query hands out a counted reference.
  HRESULT QueryOtherInterface(REFIID riid, void** ppv) {
    if (riid != ks::IidOf<_IOrbisEvents>()) return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
};

// Every test gets a control of its own with the sample scene loaded. SetUp connects the event
// sink, sites the control in a window and imports the file, in that order, and the tests then
// build notes whose proxies name nodes of that scene.
class AnnotationNodes : public ::testing::Test {
 protected:
  void SetUp() override {
    // A window class is registered for the whole process and a second registration under the same
    // name fails. The static makes it happen once, however many tests use the fixture.
    static const bool registered = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = DefWindowProcW;
      wc.lpszClassName = u"AnnotationNodesHost";
      return RegisterClassExW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    const std::string sample = dir_.File("sample.qvm");
    // The path stands in single quotes so that a space in it does not split the argument in the
    // shell. A nonzero exit status ends the test here rather than at the import.
    ASSERT_EQ(std::system((std::string(KESTRANE_BIN_DIR) + "/qvm-dump --write '" + sample + "' > /dev/null").c_str()), 0);
    host_ = CreateWindowExW(0, u"AnnotationNodesHost", u"host", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr,
                            nullptr, nullptr, nullptr);
    ASSERT_EQ(CoCreateInstance(CLSID_Orbis, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IOrbis>(), control_.PutVoid()),
              S_OK);
    ks::ComPtr<IConnectionPointContainer> points;
    control_->QueryInterface(ks::IidOf<IConnectionPointContainer>(), points.PutVoid());
    ks::ComPtr<IConnectionPoint> point;
    ASSERT_TRUE(points && SUCCEEDED(points->FindConnectionPoint(ks::IidOf<_IOrbisEvents>(), point.Put())));
    DWORD cookie = 0;
    // Connected before the control is sited and the scene loaded, so the sink is in place from the
    // start.
    point->Advise(events_->Identity(), &cookie);
    site_ = ks::MakeComObject<ks::ControlSite>(host_, RECT{0, 0, 320, 240});
    site_->Attach(control_.Get());
    Pump();
    LONG result = -1;
    ASSERT_EQ(control_->SceneImportFile(ks::Bstr(ks::ToUtf16(sample)), &result), S_OK);
    // The import has to succeed twice over: the call returns S_OK and also replaces the -1 with a
    // value that is not negative.
    ASSERT_GE(result, 0);
    Pump();
  }
  // Runs even when an assertion in SetUp failed, so site_ may still be null. The site is detached
  // first, then the fixture's control reference is dropped, and the window that hosted them goes
  // last.
  void TearDown() override {
    if (site_) site_->Detach();
    control_.Reset();
    DestroyWindow(host_);
  }
  void Pump() {
    // The null window argument takes the messages of every window of this thread. PeekMessageW
    // returns at once on an empty queue, so the loop ends instead of waiting.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  // The sample's part instance of that name, under its one assembly.
  ks::ComPtr<IKS_Node> Instance(const std::u16string& name) {
    // Goes from the root to its first child, the assembly, and then along that node's children.
    // The result is null when the scene has no root, the root no child, or no child bears exactly
    // this name.
    ks::ComPtr<IKS_Node> root;
    control_->SceneGetRootNode(root.Put());
    ks::ComPtr<IDispatch> child;
    if (!root || FAILED(root->GetFirstChild(child.Put())) || !child) return nullptr;
    ks::ComPtr<IKS_Node> assembly = child.As<IKS_Node>();
    ks::ComPtr<IDispatch> next;
    assembly->GetFirstChild(next.Put());
    while (next) {
      ks::ComPtr<IKS_Node> node = next.As<IKS_Node>();
      ks::Bstr shown;
      node->get_Name(shown.Out());
      if (ks::BstrView(shown.Get()) == name) return node;
      // node holds a reference of its own, so next can be let go and filled with the sibling.
      // After the last sibling it stays null, which ends the loop.
      next.Reset();
      node->GetNextChild(next.Put());  // the sibling after it
    }
    return nullptr;
  }
  // A linked note with one proxy naming `guid`.
  ks::ComPtr<pmi::KS_Note> NoteNaming(const ks::Bstr& guid, LONG element) {
    auto note = pmi_test::MakeNote({u"PIN"});
    note->SetOrbisLink(control_.Get());
    ks::ComPtr<IKS_GeoProxy> proxy;
    // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and so cannot
    // stand in a function that returns one.
    EXPECT_EQ(CoCreateInstance(CLSID_KS_GeoProxy, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_GeoProxy>(),
                               proxy.PutVoid()),
              S_OK);
    proxy->PutSGGeometryID(guid.Get(), element);
    ks::ComPtr<IKS_GeoProxys> proxies;
    note->get_GeoProxys(proxies.Put());
    ks::Variant item;
    item.vt = VT_UNKNOWN;
    item.punkVal = proxy.Get();
    // item is filled by hand, so the reference it gives up at the end has to be added here.
    // Without it, item and proxy would both release the one reference that creation returned.
    proxy->AddRef();
    EXPECT_EQ(proxies->Add(item), S_OK);
    return note;
  }

  // Members are destroyed in reverse order, so com_, declared first, outlives the control, the
  // site and the sink.
  ks::ComInit com_;
  ks::testing::ScratchFolder dir_;
  HWND host_ = nullptr;
  ks::ComPtr<IOrbis> control_;
  ks::ComPtr<ks::ControlSite> site_;
  ks::ComPtr<HilightEvents> events_ = ks::MakeComObject<HilightEvents>();
};

// Goes full circle: the id read from the Pin node is put into a proxy, and the node found through
// that proxy must have the same name and GUID. GetGeometry counts from 1, so with one proxy 1
// gives the node and 2 gives S_OK with null.
TEST_F(AnnotationNodes, AProxyGivesItsNodeAndSelectingHighlightsIt) {
  ks::ComPtr<IKS_Node> pin = Instance(u"Pin");
  ASSERT_NE(pin, nullptr);
  ks::Bstr guid;
  LONG element = 0;
  ASSERT_EQ(pin->GetPermanentID(guid.Out(), &element), S_OK);
  auto note = NoteNaming(guid, element);
  ks::ComPtr<IDispatch> geometry;
  ASSERT_EQ(note->GetGeometry(1, geometry.Put()), S_OK);
  ASSERT_NE(geometry, nullptr);
  ks::ComPtr<IKS_Node> found = geometry.As<IKS_Node>();
  ASSERT_NE(found, nullptr);
  ks::Bstr name;
  found->get_Name(name.Out());
  EXPECT_EQ(ks::BstrView(name.Get()), u"Pin");
  ks::Bstr foundGuid;
  LONG foundElement = -1;
  found->GetPermanentID(foundGuid.Out(), &foundElement);
  EXPECT_EQ(ks::BstrView(foundGuid.Get()), ks::BstrView(guid.Get()));
  // Past the proxies: no node.
  geometry.Reset();
  EXPECT_EQ(note->GetGeometry(2, geometry.Put()), S_OK);
  EXPECT_EQ(geometry, nullptr);

  events_->seen.clear();
  ASSERT_EQ(note->SelectGeoproxies(), S_OK);
  Pump();
  ASSERT_FALSE(events_->seen.empty()) << "no HilightedPart";
  // Only the last event is checked; earlier ones from the same selection would not fail the test.
  EXPECT_EQ(events_->seen.back().first, std::u16string(ks::BstrView(guid.Get())));
  EXPECT_TRUE(events_->seen.back().second);
}

TEST_F(AnnotationNodes, AGuidTheSceneLacksGivesNoNodeAndHighlightsNothing) {
  auto note = NoteNaming(ks::Bstr(u"{00000000-0000-0000-0000-0000000000AB}"), 1);
  ks::ComPtr<IDispatch> geometry;
  EXPECT_EQ(note->GetGeometry(1, geometry.Put()), S_OK);
  EXPECT_EQ(geometry, nullptr);
  events_->seen.clear();
  EXPECT_EQ(note->SelectGeoproxies(), S_OK);
  // Without this, an event still waiting in the queue would let the check for emptiness pass.
  Pump();
  EXPECT_TRUE(events_->seen.empty());
}

// The 3D space selects the annotations whose proxies name a node (GUIDs
// compared as values: their spelling does not matter; a GUID that does
// not parse names nothing), and a plane on a part follows the part.
TEST_F(AnnotationNodes, TheSpaceSelectsWhatNamesANodeAndAPlaneMovesWithItsPart) {
  ks::ComPtr<IKS_Node> pin = Instance(u"Pin");
  ASSERT_NE(pin, nullptr);
  ks::Bstr guid;
  LONG element = 0;
  ASSERT_EQ(pin->GetPermanentID(guid.Out(), &element), S_OK);
  std::u16string lower(ks::BstrView(guid.Get()));
  // Lower case spells the same GUID differently, for instance "AB" as "ab", so a match shows that
  // the text is not what is compared.
  for (char16_t& c : lower) c = char16_t(std::tolower(int(c)));
  auto named = NoteNaming(ks::Bstr(lower), element);
  // Has the pin's own element id, so the GUID alone sets this note apart from the first.
  auto other = NoteNaming(ks::Bstr(u"{00000000-0000-0000-0000-0000000000AB}"), element);
  auto broken = NoteNaming(ks::Bstr(u"not a GUID"), element);
  ks::ComPtr<IKS_3DSpace> space;
  ASSERT_EQ(CoCreateInstance(CLSID_KS_3DSpace, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_3DSpace>(),
                             space.PutVoid()),
            S_OK);
  ks::ComPtr<IKS_AnnotationPlane> plane;
  ASSERT_EQ(CoCreateInstance(CLSID_KS_AnnotationPlane, nullptr, CLSCTX_INPROC_SERVER,
                             ks::IidOf<IKS_AnnotationPlane>(), plane.PutVoid()),
            S_OK);
  ks::ComPtr<IKS_AnnotationPlanes> planes;
  space->get_AnnotationPlanes(planes.Put());
  planes->Add(ks::Variant(static_cast<IUnknown*>(plane.Get())));
  ks::ComPtr<IKS_Annotations> list;
  plane->get_Annotations(list.Put());
  // The notes go under the plane, which is already under the space. The cast through IKS_Note says
  // which of the note's IUnknown bases is meant.
  for (auto* note : {named.Get(), other.Get(), broken.Get()})
    list->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_Note*>(note))), plane.Get());
  ASSERT_EQ(space->SelectAssociatedAnnotations(pin.Get()), S_OK);
  PMIDisplayState states[3];
  named->get_DisplayState(&states[0]);
  other->get_DisplayState(&states[1]);
  broken->get_DisplayState(&states[2]);
  EXPECT_EQ(states[0], PMIDisplaySelected);
  EXPECT_EQ(states[1], PMIDisplayNormal);
  EXPECT_EQ(states[2], PMIDisplayNormal);

  // The plane on the pin: its world position moves with the pin.
  auto inner = plane.As<IKS_AnnotationPlanePrivate>();
  inner->CreatePlane({1, 2, 3}, {1, 0, 0}, {0, 1, 0});
  ks::ComPtr<IKS_GeoProxy> proxy;
  CoCreateInstance(CLSID_KS_GeoProxy, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_GeoProxy>(), proxy.PutVoid());
  proxy->PutSGGeometryID(guid.Get(), element);
  inner->put_GeometryProxy(proxy.Get());
  ASSERT_EQ(inner->SetOrbisLink(control_.Get()), S_OK);
  _KS_PointStruct before{}, after{};
  ASSERT_EQ(plane->get_TransformedPosition(&before), S_OK);
  ASSERT_EQ(pin->Translate(5, 0, 0), S_OK);
  ASSERT_EQ(plane->get_TransformedPosition(&after), S_OK);
  // Asks only that x changed, not that it grew by exactly 5.
  EXPECT_NE(after.x, before.x) << "the pin's matrix moves the plane";
  // The space draws the plane under the pin's matrix (pushed and popped).
  ks::ComPtr<IKS_3DSpacePrivate> drawing = space.As<IKS_3DSpacePrivate>();
  ks::ComPtr<IDispatch> dispatch = control_.As<IDispatch>();
  EXPECT_EQ(drawing->RenderPMI({0, 0, -1}, {0, 1, 0}, dispatch.Get()), S_OK);
  // The plane and the notes let go of the control while it still exists.
  inner->SetOrbisLink(nullptr);
  for (auto* note : {named.Get(), other.Get(), broken.Get()}) note->SetOrbisLink(nullptr);
}

}  // namespace
