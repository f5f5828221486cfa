// The control base and the container site: interfaces, in-place activation
// in a window of the window layer, drawing and the advise connections.
#include <gtest/gtest.h>

#include <vector>

#include "platform/com/activex_control.h"
#include "platform/com/comobject.h"
#include "platform/com/control_site.h"
#include "platform/com/errorinfo.h"
#include "platform/com/storage.h"
#include "platform/gdi/device_context.h"
#include "platform/ole/ole_registry.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/com/taskmem.h"
#include "platform/com/tests/test_gauge.h"
#include "testing/fresh_registry.h"

namespace {

// Counts the data notices alone; the other callbacks do nothing, so changes says how often
// OnDataChange came and nothing else.
class DataSink final : public ks::ComObject<DataSink, IAdviseSink> {
 public:
  int changes = 0;
  void STDMETHODCALLTYPE OnDataChange(FORMATETC*, STGMEDIUM* medium) override {
    ++changes;
    // The advises in these tests ask for TYMED_NULL, so the notice has to come with a medium that
    // carries no data.
    EXPECT_EQ(medium->tymed, TYMED_NULL);
  }
  void STDMETHODCALLTYPE OnViewChange(DWORD, LONG) override {}
  void STDMETHODCALLTYPE OnRename(IMoniker*) override {}
  void STDMETHODCALLTYPE OnSave() override {}
  void STDMETHODCALLTYPE OnClose() override {}
};

// A storage persistence of the control's own, as the Office objects bring:
// IsDirty says whose it is.
class OwnStorage : public IPersistStorage {
 public:
  using Interface = IPersistStorage;
  HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override {
    *clsid = kGaugeClsid;
    return S_OK;
  }
  // Neither S_OK nor S_FALSE, the two answers the base control gives, so the reply shows which
  // implementation the query reached.
  HRESULT STDMETHODCALLTYPE IsDirty() override { return 0x0135; }
  HRESULT STDMETHODCALLTYPE InitNew(IStorage*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Load(IStorage*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Save(IStorage*, BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SaveCompleted(IStorage*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE HandsOffStorage() override { return S_OK; }
};

// OwnStorage stands before ks::ActiveXControl in the list of bases, and its IPersistStorage is
// expected to win over the one the control base brings. Changing the order of the bases may change
// which one a query finds.
class BaglessGauge final : public ks::ComObject<BaglessGauge, ITestGauge, OwnStorage, ks::ActiveXControl> {
 public:
  HRESULT STDMETHODCALLTYPE Ping() override { return S_OK; }

 protected:
  const CLSID& ControlClassId() const override { return kGaugeClsid; }
  const IID& ControlEventsIid() const override { return ks::IidOf<_ITestGaugeEvents>(); }
  // A veto on single interfaces: false makes the query for that IID end in E_NOINTERFACE although
  // the base implements it. Other IIDs pass, so the rest of the control stays reachable.
  bool OffersInterface(REFIID riid) const override { return riid != ks::IidOf<IPersistPropertyBag>(); }
};

TEST(ActiveXControlChoices, AControlLeavesOutOrBringsItsOwnInterfaces) {
  ks::ComPtr<BaglessGauge> gauge = ks::MakeComObject<BaglessGauge>();
  ks::ComPtr<IUnknown> bag;
  EXPECT_EQ(gauge->QueryInterface(ks::IidOf<IPersistPropertyBag>(), bag.PutVoid()), E_NOINTERFACE);
  ks::ComPtr<IPersistStorage> storage;
  ASSERT_EQ(gauge->QueryInterface(ks::IidOf<IPersistStorage>(), storage.PutVoid()), S_OK);
  EXPECT_EQ(storage->IsDirty(), 0x0135) << "the control's own, found before the kit's";
  ks::ComPtr<IOleObject> object;
  EXPECT_EQ(gauge->QueryInterface(ks::IidOf<IOleObject>(), object.PutVoid()), S_OK) << "the rest stays";
}

// Gives each test a visible host window, a new gauge and a site that is not yet attached to it.
// Tests that need a live control window call site_->Attach themselves; the others work on the bare
// control.
class ActiveXControls : public ::testing::Test {
 protected:
  // Runs once for the suite, since a window class name can be registered only once while it
  // exists, but SetUp makes a new host window for every test.
  static void SetUpTestSuite() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"GaugeHost";
    RegisterClassExW(&wc);
  }
  void SetUp() override {
    host_ = CreateWindowExW(0, u"GaugeHost", u"host", WS_POPUP | WS_VISIBLE, 0, 0, 320, 200, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(host_, nullptr);
    gauge_ = ks::MakeComObject<Gauge>();
    site_ = ks::MakeComObject<ks::ControlSite>(host_, kPosition);
  }
  void TearDown() override {
    // The site lets go while the host window still exists, because the control's window is a child
    // of it. This also runs after tests that have already detached or never attached, so Detach
    // must bear being called in both states.
    site_->Detach();
    DestroyWindow(host_);
  }

  // 110 - 10 by 70 - 20, so the control is 100 pixels wide and 50 high; the tests below check
  // those sizes.
  static constexpr RECT kPosition{10, 20, 110, 70};
  HWND host_ = nullptr;
  ks::ComPtr<Gauge> gauge_;
  ks::ComPtr<ks::ControlSite> site_;
};

TEST_F(ActiveXControls, AnswersTheControlInterfacesWithOneIdentityAndNoObjectSafety) {
  const IID listed[] = {ks::IidOf<IViewObjectEx>(), ks::IidOf<IViewObject2>(), ks::IidOf<IViewObject>(),
                        ks::IidOf<IOleInPlaceObjectWindowless>(), ks::IidOf<IOleInPlaceObject>(),
                        ks::IidOf<IOleWindow>(), ks::IidOf<IOleInPlaceActiveObject>(), ks::IidOf<IOleControl>(),
                        ks::IidOf<IOleObject>(), ks::IidOf<IPersistStreamInit>(), ks::IidOf<IPersist>(),
                        ks::IidOf<ISupportErrorInfo>(), ks::IidOf<IConnectionPointContainer>(),
                        ks::IidOf<ISpecifyPropertyPages>(), ks::IidOf<IQuickActivate>(),
                        ks::IidOf<IPersistStorage>(), ks::IidOf<IDataObject>(), ks::IidOf<IPersistPropertyBag>(),
                        ks::IidOf<IProvideClassInfo>(), ks::IidOf<IProvideClassInfo2>(),
                        ks::IidOf<IObjectWithSite>(), ks::IidOf<ITestGauge>()};
  // COM compares objects by the pointer that a query for IID_IUnknown returns. Other interface
  // pointers of one object may differ from each other, so this one is the reference for the loop.
  ks::ComPtr<IUnknown> identity;
  ASSERT_EQ(gauge_->QueryInterface(IID_IUnknown, identity.PutVoid()), S_OK);
  for (const IID& iid : listed) {
    ks::ComPtr<IUnknown> itf;
    ASSERT_EQ(gauge_->QueryInterface(iid, itf.PutVoid()), S_OK) << "an interface of the list is missing";
    ks::ComPtr<IUnknown> back;
    // Going back from every listed interface must lead to the same IUnknown; an interface answered
    // by a separate object without shared identity would fail here.
    itf->QueryInterface(IID_IUnknown, back.PutVoid());
    EXPECT_EQ(back.Get(), identity.Get());
  }
  constexpr IID kObjectSafety = ks::GuidLiteral("{CB5BDC81-93C1-11CF-8F20-00805F2CD064}");
  ks::ComPtr<IUnknown> safety;
  EXPECT_EQ(gauge_->QueryInterface(kObjectSafety, safety.PutVoid()), E_NOINTERFACE);

  ks::ComPtr<IProvideClassInfo2> info;
  gauge_->QueryInterface(ks::IidOf<IProvideClassInfo2>(), info.PutVoid());
  GUID events{};
  // A container asks for this IID to learn which dispatch interface to connect its event sink to,
  // so it must be the one the control fires on.
  EXPECT_EQ(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events), S_OK);
  EXPECT_EQ(events, ks::IidOf<_ITestGaugeEvents>());
}

TEST_F(ActiveXControls, ASimpleHostsSiteIsKeptApartFromTheClientSite) {
  ks::ComPtr<IObjectWithSite> withSite;
  ASSERT_EQ(gauge_->QueryInterface(ks::IidOf<IObjectWithSite>(), withSite.PutVoid()), S_OK);
  ks::ComPtr<IUnknown> back;
  // With no site set the answer is a failure, not S_OK with a null pointer.
  EXPECT_EQ(withSite->GetSite(IID_IUnknown, back.PutVoid()), E_FAIL);
  // The cast names one interface of the site for the conversion to IUnknown; the control can reach
  // the others by query.
  ASSERT_EQ(withSite->SetSite(static_cast<IOleClientSite*>(site_.Get())), S_OK);
  ks::ComPtr<IOleContainer> container;
  // GetSite queries the stored site for the interface asked for, so a site that was given as
  // IOleClientSite can be fetched as IOleContainer.
  EXPECT_EQ(withSite->GetSite(ks::IidOf<IOleContainer>(), container.PutVoid()), S_OK);
  ks::ComPtr<IOleClientSite> client;
  EXPECT_EQ(gauge_->GetClientSite(client.Put()), S_OK);
  EXPECT_EQ(client.Get(), nullptr);  // not the OLE client site
  // Null takes the site away again, and GetSite goes back to its first answer.
  EXPECT_EQ(withSite->SetSite(nullptr), S_OK);
  EXPECT_EQ(withSite->GetSite(IID_IUnknown, back.PutVoid()), E_FAIL);
}

TEST_F(ActiveXControls, InPlaceActivationMakesAChildWindowWhereTheSiteSaysAndDeactivationRemovesIt) {
  // Attach does the whole sequence: it gives the control its client site and activates it in
  // place, so the window exists when the call returns.
  ASSERT_EQ(site_->Attach(gauge_->Identity()), S_OK);
  HWND window = site_->ControlWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(gauge_->windowAtCreate, window) << "WM_CREATE reaches the control's map with its window known";
  EXPECT_EQ(GetParent(window), host_);
  EXPECT_TRUE(site_->InPlaceActive());
  RECT rect{};
  GetWindowRect(window, &rect);
  // GetWindowRect answers in screen coordinates, so the test takes differences: the size is that
  // of kPosition, wherever the host stands.
  EXPECT_EQ(rect.right - rect.left, 100);
  EXPECT_EQ(rect.bottom - rect.top, 50);

  // The control finds its container through the client site. As the two pointers may be of
  // different interfaces, both are brought to IUnknown before they are compared.
  ks::ComPtr<IOleContainer> container = gauge_->Container();
  ks::ComPtr<IUnknown> containerIdentity, siteIdentity;
  ASSERT_TRUE(container);
  container->QueryInterface(IID_IUnknown, containerIdentity.PutVoid());
  site_->QueryInterface(IID_IUnknown, siteIdentity.PutVoid());
  EXPECT_EQ(containerIdentity.Get(), siteIdentity.Get());

  EXPECT_EQ(site_->Move(RECT{0, 0, 200, 150}), S_OK);
  // A client rectangle starts at 0,0, so right and bottom are its width and height. They equal the
  // rectangle given to Move because the control's window has no frame that would take up space.
  GetClientRect(window, &rect);
  EXPECT_EQ(rect.right, 200);
  EXPECT_EQ(rect.bottom, 150);

  ks::ComPtr<IOleObject> object;
  gauge_->QueryInterface(ks::IidOf<IOleObject>(), object.PutVoid());
  // Attach left the control active in place but without the focus being checked; this verb takes
  // it on to UI activation, which the site must be told of and which moves the keyboard focus to
  // the control.
  EXPECT_EQ(object->DoVerb(OLEIVERB_UIACTIVATE, nullptr, site_.Get(), 0, host_, &kPosition), S_OK);
  EXPECT_TRUE(site_->UIActive());
  EXPECT_EQ(GetFocus(), window);

  // Detach undoes everything Attach did: the window is destroyed, both activation states end, the
  // control is closed once and its client site is cleared. The handle was saved earlier so that it
  // can still be tested here.
  site_->Detach();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(site_->InPlaceActive());
  EXPECT_FALSE(site_->UIActive());
  EXPECT_EQ(site_->Closes(), 1);
  ks::ComPtr<IOleClientSite> left;
  object->GetClientSite(left.Put());
  EXPECT_FALSE(left);
}

TEST_F(ActiveXControls, ActivationWithoutASiteOrAParentWindowFails) {
  ks::ComPtr<IOleObject> object;
  gauge_->QueryInterface(ks::IidOf<IOleObject>(), object.PutVoid());
  // The position is valid, but the control has no client site, neither from SetExtent-like set-up
  // nor from the call, so there is nobody to ask for a window to live in.
  EXPECT_EQ(object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, nullptr, &kPosition), E_UNEXPECTED);
  // This site exists but has no window to offer as a parent, so the failure comes from a later
  // step than the one above and has another code.
  auto orphan = ks::MakeComObject<ks::ControlSite>(nullptr, kPosition);
  EXPECT_EQ(orphan->Attach(gauge_->Identity()), E_FAIL);
  // A failed activation must not leave a half-made window with the control.
  EXPECT_EQ(gauge_->ControlWindow(), nullptr);
  // Called after the failed Attach too, so Detach has to cope with a control that was never
  // activated.
  orphan->Detach();
}

TEST_F(ActiveXControls, DrawHandsTheHostsRectangleAndZoomToOnDraw) {
  ks::ComPtr<IOleObject> object;
  ks::ComPtr<IViewObject> view;
  gauge_->QueryInterface(ks::IidOf<IOleObject>(), object.PutVoid());
  gauge_->QueryInterface(ks::IidOf<IViewObject>(), view.PutVoid());
  // Extents are in hundredths of a millimetre, 2540 to the inch. At 96 pixels to the inch 5080 is
  // two inches or 192 pixels, and 2540 is 96 pixels.
  SIZEL extent{5080, 2540};  // 192 x 96 pixels
  ASSERT_EQ(object->SetExtent(DVASPECT_CONTENT, &extent), S_OK);

  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(memory, 400, 100);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // 392 - 8 is 384 pixels wide and 96 high, twice the control's natural width and exactly its
  // height, so the two directions must get different zooms. The left edge of 8 shows that the
  // width is taken, not the right edge.
  const RECTL bounds{8, 0, 392, 96};
  ASSERT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, memory, &bounds, nullptr, nullptr, 0), S_OK);
  ASSERT_EQ(gauge_->draws.size(), 1u);
  const ks::DrawInfo& info = gauge_->draws[0];
  EXPECT_EQ(info.dc, memory);
  // The pointer itself is handed on, not a copy of the rectangle.
  EXPECT_EQ(info.bounds, &bounds);
  // The zoom is a fraction for each direction, the size to draw over the natural size: 384/192 is
  // 2 across and 96/96 is 1 down. One direction that differs from 1 is enough to set zoomed.
  EXPECT_EQ(info.zoomNum.cx, 384);
  EXPECT_EQ(info.zoomNum.cy, 96);
  EXPECT_EQ(info.zoomDen.cx, 192);
  EXPECT_EQ(info.zoomDen.cy, 96);
  EXPECT_TRUE(info.zoomed);
  EXPECT_EQ(GetPixel(memory, 200, 50), kGaugeColour);
  // The icon aspect and the missing rectangle are both turned down before OnDraw is called, which
  // is why the count of draws below is still 1.
  EXPECT_EQ(view->Draw(DVASPECT_ICON, -1, nullptr, nullptr, nullptr, memory, &bounds, nullptr, nullptr, 0),
            DV_E_DVASPECT);
  EXPECT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, memory, nullptr, nullptr, nullptr, 0),
            E_INVALIDARG);
  EXPECT_EQ(gauge_->draws.size(), 1u);
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

TEST_F(ActiveXControls, PaintDrawsTheClientAreaUnzoomedIntoTheWindow) {
  ASSERT_EQ(site_->Attach(gauge_->Identity()), S_OK);
  HWND window = site_->ControlWindow();
  InvalidateRect(window, nullptr, FALSE);
  // UpdateWindow sends WM_PAINT directly instead of leaving it in the queue, so the drawing is
  // done on return. Showing the window may have painted it before, hence the look at the last draw
  // below.
  UpdateWindow(window);
  ASSERT_FALSE(gauge_->draws.empty());
  const ks::DrawInfo& info = gauge_->draws.back();
  EXPECT_EQ(info.bounds->right, 100);
  EXPECT_EQ(info.bounds->bottom, 50);
  // The window has the control's own size, 100 by 50, so natural size and drawn size agree.
  EXPECT_FALSE(info.zoomed);
  HDC dc = GetDC(window);
  // The middle of the 100 by 50 client area, read from the window itself to show that the paint
  // reached it.
  EXPECT_EQ(GetPixel(dc, 50, 25), kGaugeColour);
  ReleaseDC(window, dc);
}

TEST_F(ActiveXControls, NotificationsReachTheirSinks) {
  ASSERT_EQ(site_->Attach(gauge_->Identity()), S_OK);
  // Property notifications go through the container's IPropertyNotifySink.
  site_->RefuseEdits({8});
  gauge_->FirePropertyChanged(7);
  EXPECT_EQ(site_->ChangedProperties(), std::vector<DISPID>{7});
  EXPECT_TRUE(gauge_->FirePropertyRequestEdit(7));
  // The site was told to refuse 8, so the control gets false for it, while 7 passes. A caller must
  // ask before it stores the value.
  EXPECT_FALSE(gauge_->FirePropertyRequestEdit(8));

  // FreezeEvents nests; an unmatched thaw leaves the count at zero.
  ks::ComPtr<IOleControl> control;
  gauge_->QueryInterface(ks::IidOf<IOleControl>(), control.PutVoid());
  control->FreezeEvents(TRUE);
  control->FreezeEvents(TRUE);
  control->FreezeEvents(FALSE);
  // Two freezes and one thaw leave a count of 1, so events are still held back.
  EXPECT_TRUE(gauge_->EventsFrozen());
  control->FreezeEvents(FALSE);
  control->FreezeEvents(FALSE);
  EXPECT_FALSE(gauge_->EventsFrozen());
  // Had the unmatched thaw taken the count down to -1, this freeze would only bring it back to 0
  // and events would still flow.
  control->FreezeEvents(TRUE);
  EXPECT_TRUE(gauge_->EventsFrozen());

  // Data advise: every change until DUnadvise, once for ADVF_ONLYONCE.
  ks::ComPtr<IDataObject> data;
  gauge_->QueryInterface(ks::IidOf<IDataObject>(), data.PutVoid());
  auto always = ks::MakeComObject<DataSink>();
  auto once = ks::MakeComObject<DataSink>();
  FORMATETC format{0, nullptr, DVASPECT_CONTENT, -1, TYMED_NULL};
  DWORD alwaysCookie = 0, onceCookie = 0;
  ASSERT_EQ(data->DAdvise(&format, 0, always.Get(), &alwaysCookie), S_OK);
  ASSERT_EQ(data->DAdvise(&format, ADVF_ONLYONCE, once.Get(), &onceCookie), S_OK);
  // Events are still frozen from the step above; the counts below show that freezing does not hold
  // back data notices.
  gauge_->SendOnDataChange();
  gauge_->SendOnDataChange();
  EXPECT_EQ(always->changes, 2);
  EXPECT_EQ(once->changes, 1);
  EXPECT_EQ(data->DUnadvise(alwaysCookie), S_OK);
  // The cookie went with the first DUnadvise, so using it twice is reported and not ignored.
  EXPECT_EQ(data->DUnadvise(alwaysCookie), OLE_E_NOCONNECTION);
  // The ADVF_ONLYONCE connection was removed by its first notice, so its cookie is already unknown
  // although nobody gave it back.
  EXPECT_EQ(data->DUnadvise(onceCookie), OLE_E_NOCONNECTION);

  // A view change repaints an active control and tells the sink otherwise.
  gauge_->FireViewChange();
  EXPECT_EQ(site_->ViewChanges(), 0);
  ks::ComPtr<IOleInPlaceObject> inPlace;
  gauge_->QueryInterface(ks::IidOf<IOleInPlaceObject>(), inPlace.PutVoid());
  // This ends the activation without detaching: the window goes, but the site stays connected as
  // the view sink. That makes the next view change a notice to the site instead of a repaint.
  inPlace->InPlaceDeactivate();
  gauge_->FireViewChange();
  EXPECT_EQ(site_->ViewChanges(), 1);
}

}  // namespace

namespace {

// PutStockProperty gets the store as a lambda, so that it can ask the site first and run the store
// only when the edit is allowed. The checks follow that order: question, value, dirty flag,
// notice.
TEST_F(ActiveXControls, StockPropertiesAskFirstThenStoreTellDirtyAndRedraw) {
  ASSERT_EQ(site_->Attach(gauge_->Identity()), S_OK);
  ks::ComPtr<IPersistStreamInit> persist;
  ASSERT_EQ(gauge_->QueryInterface(ks::IidOf<IPersistStreamInit>(), persist.PutVoid()), S_OK);
  // S_FALSE means clean: attaching and activating do not count as a change that needs saving.
  EXPECT_EQ(persist->IsDirty(), S_FALSE);
  site_->RefuseEdits({DISPID_BORDERWIDTH});
  EXPECT_EQ(gauge_->PutStockProperty(DISPID_BACKCOLOR, [&] { gauge_->stock.backColor = RGB(1, 2, 3); }), S_OK);
  EXPECT_EQ(gauge_->stock.backColor, RGB(1, 2, 3));
  EXPECT_EQ(persist->IsDirty(), S_OK);
  // A refused edit gives S_FALSE, which is a success code, so FAILED() does not notice it; a
  // caller that needs to know must compare with S_OK.
  EXPECT_EQ(gauge_->PutStockProperty(DISPID_BORDERWIDTH, [&] { gauge_->stock.borderWidth = 9; }), S_FALSE);
  EXPECT_EQ(gauge_->stock.borderWidth, 0);  // refused: nothing stored
  EXPECT_EQ(site_->ChangedProperties(), std::vector<DISPID>{DISPID_BACKCOLOR});

  // Frozen events: no question, no notice, the value all the same.
  ks::ComPtr<IOleControl> control;
  gauge_->QueryInterface(ks::IidOf<IOleControl>(), control.PutVoid());
  control->FreezeEvents(TRUE);
  // The site still refuses this property, yet the store goes through, because with events frozen
  // it is not asked.
  EXPECT_EQ(gauge_->PutStockProperty(DISPID_BORDERWIDTH, [&] { gauge_->stock.borderWidth = 9; }), S_OK);
  control->FreezeEvents(FALSE);
  EXPECT_EQ(gauge_->stock.borderWidth, 9);
  // The list still has the one entry from before the freeze: a change made while frozen is not
  // reported later, after the thaw, either.
  EXPECT_EQ(site_->ChangedProperties(), std::vector<DISPID>{DISPID_BACKCOLOR});
}

TEST_F(ActiveXControls, TheFontIsKeptByReferenceOrAsAClone) {
  // CY counts in ten-thousandths, so 80000 is a font of 8 points.
  FONTDESC desc{sizeof(FONTDESC), const_cast<LPOLESTR>(u"Tahoma"), CY{.int64 = 80000}, FW_NORMAL, 0,
                FALSE, FALSE, FALSE};
  ks::ComPtr<IFontDisp> font;
  ASSERT_EQ(OleCreateFontIndirect(&desc, ks::IidOf<IFontDisp>(), font.PutVoid()), S_OK);
  // True keeps the caller's own font object, so the pointers are equal and a later change by the
  // caller shows in the control.
  ASSERT_EQ(gauge_->PutStockFont(font.Get(), true, gauge_->stock.font), S_OK);
  EXPECT_EQ(gauge_->stock.font.Get(), font.Get());
  // False stores a clone: another object with equal attributes. The font passed in is the one the
  // control holds at this moment, so the clone has to be made before the old reference is dropped.
  ASSERT_EQ(gauge_->PutStockFont(font.Get(), false, gauge_->stock.font), S_OK);
  ASSERT_NE(gauge_->stock.font.Get(), font.Get());
  ks::ComPtr<IFont> mine, theirs;
  gauge_->stock.font->QueryInterface(ks::IidOf<IFont>(), mine.PutVoid());
  font->QueryInterface(ks::IidOf<IFont>(), theirs.PutVoid());
  EXPECT_EQ(mine->IsEqual(theirs.Get()), S_OK);
  theirs->put_Bold(TRUE);  // the clone does not follow
  // IsEqual says no with S_FALSE, a success code, so the exact value is compared.
  EXPECT_EQ(mine->IsEqual(theirs.Get()), S_FALSE);
  // Null is a valid value and clears the font.
  EXPECT_EQ(gauge_->PutStockFont(nullptr, false, gauge_->stock.font), S_OK);
  EXPECT_EQ(gauge_->stock.font.Get(), nullptr);
}

// A control without a property map keeps its extent alone; the record is
// the same through a stream and a storage's "Contents", and a stream of
// something else is refused with the control unchanged.
TEST_F(ActiveXControls, TheExtentAloneIsSavedWithoutAPropertyMap) {
  ks::ComPtr<IPersistStreamInit> streamed;
  ks::ComPtr<IPersistStorage> stored;
  ASSERT_EQ(gauge_->QueryInterface(ks::IidOf<IPersistStreamInit>(), streamed.PutVoid()), S_OK);
  ASSERT_EQ(gauge_->QueryInterface(ks::IidOf<IPersistStorage>(), stored.PutVoid()), S_OK);
  SIZEL extent{1234, 4321};
  ASSERT_EQ(gauge_->SetExtent(DVASPECT_CONTENT, &extent), S_OK);
  ks::ComPtr<IStream> stream;
  ks::ComPtr<IStorage> storage;
  ASSERT_EQ(ks::CreateMemoryStream(stream.Put()), S_OK);
  ASSERT_EQ(ks::CreateMemoryStorage(storage.Put()), S_OK);
  // TRUE asks the control to clear its dirty flag after saving. In the storage's Save the FALSE
  // says something else: that this is not the storage the control was loaded from.
  ASSERT_EQ(streamed->Save(stream.Get(), TRUE), S_OK);
  ASSERT_EQ(stored->Save(storage.Get(), FALSE), S_OK);
  ULARGE_INTEGER size{};
  ASSERT_EQ(streamed->GetSizeMax(&size), S_OK);
  // Width and height take 4 bytes each, which leaves 8 of the 16 for the tag, version and count.
  EXPECT_EQ(size.QuadPart, 16u);  // tag, version, count, cx, cy

  for (bool fromStorage : {false, true}) {
    // A new control for each round, so the extent read below can only come from the load of that
    // round.
    ks::ComPtr<Gauge> fresh = ks::MakeComObject<Gauge>();
    ks::ComPtr<IPersistStreamInit> freshStream;
    ks::ComPtr<IPersistStorage> freshStorage;
    fresh->QueryInterface(ks::IidOf<IPersistStreamInit>(), freshStream.PutVoid());
    fresh->QueryInterface(ks::IidOf<IPersistStorage>(), freshStorage.PutVoid());
    // Save left the position at the end of the stream, where a load would find nothing. In the
    // storage round the rewind has no effect on the result.
    stream->Seek(0, STREAM_SEEK_SET, nullptr);
    ASSERT_EQ(fromStorage ? freshStorage->Load(storage.Get()) : freshStream->Load(stream.Get()), S_OK);
    SIZEL loaded{};
    fresh->GetExtent(DVASPECT_CONTENT, &loaded);
    EXPECT_EQ(loaded.cx, 1234);
    EXPECT_EQ(loaded.cy, 4321);
  }

  ks::ComPtr<IStream> other;
  ks::CreateMemoryStream(other.Put());
  // 19 characters and the terminating null make 20 bytes. That is more than the 16 of a whole
  // record, so the refusal is for what the stream holds and not for its being too short.
  other->Write("PK\3\4 something else", 20, nullptr);
  other->Seek(0, STREAM_SEEK_SET, nullptr);
  // A value unlike the one saved before, so that a partly applied load would show.
  extent = {7, 7};
  gauge_->SetExtent(DVASPECT_CONTENT, &extent);
  EXPECT_EQ(streamed->Load(other.Get()), STG_E_INVALIDHEADER);
  ks::ComPtr<IErrorInfo> error;
  // S_OK means that the failed load left an error object on the thread; fetching it also removes
  // it from there.
  ASSERT_EQ(GetErrorInfo(0, error.Put()), S_OK);
  gauge_->GetExtent(DVASPECT_CONTENT, &extent);
  EXPECT_EQ(extent.cx, 7);
  ks::ComPtr<IStorage> empty;
  ks::CreateMemoryStorage(empty.Put());
  // The storage itself is good but has no "Contents" stream, and that is told apart from a stream
  // with the wrong header.
  EXPECT_EQ(stored->Load(empty.Get()), STG_E_FILENOTFOUND);
}

}  // namespace

namespace {

// A control's verbs and user type names are those its class key lists.
class ActiveXControlClassKey : public ks::testing::FreshRegistryWithCom {};

// Builds the class key step by step, since each state has its own answer: no key at all, a key
// without verbs, and a key with one verb.
TEST_F(ActiveXControlClassKey, VerbsAndUserTypeComeFromTheClassKey) {
  ks::ComPtr<Gauge> gauge = ks::MakeComObject<Gauge>();
  LPOLESTR name = nullptr;
  ks::ComPtr<IEnumOLEVERB> verbs;
  EXPECT_EQ(gauge->GetUserType(USERCLASSTYPE_FULL, &name), REGDB_E_CLASSNOTREG) << "no class key yet";
  EXPECT_EQ(gauge->EnumVerbs(verbs.Put()), REGDB_E_CLASSNOTREG);
  // A GUID in text form is 38 characters with its braces, and the terminating null makes 39, so 40
  // is enough.
  WCHAR clsid[40] = {};
  StringFromGUID2(kGaugeClsid, clsid, 40);
  const ks::wstring key = ks::wstring(u"CLSID\\") + clsid;
  ks::testing::PutText(HKEY_CLASSES_ROOT, key.c_str(), nullptr, u"Test Gauge");
  // The class is known now but lists no verbs, which is a different answer from a class that is
  // not registered.
  EXPECT_EQ(gauge->EnumVerbs(verbs.Put()), OLEOBJ_E_NOVERBS);
  // The subkey's name is the verb's number, 0. Its value holds the menu text, the menu flags and
  // the verb's attributes, parted by commas, so the name read back below ends before the first
  // comma.
  ks::testing::PutText(HKEY_CLASSES_ROOT, (key + u"\\Verb\\0").c_str(), nullptr, u"&Show,0,2");
  ASSERT_EQ(gauge->GetUserType(USERCLASSTYPE_SHORT, &name), S_OK);
  EXPECT_EQ(ks::wstring_view(name), u"Test Gauge");
  // The string was allocated for the caller, who frees it with the COM task allocator; the same
  // holds for the verb's name below.
  CoTaskMemFree(name);
  ASSERT_EQ(gauge->EnumVerbs(verbs.Put()), S_OK);
  OLEVERB verb{};
  ULONG fetched = 0;
  ASSERT_EQ(verbs->Next(1, &verb, &fetched), S_OK);
  EXPECT_EQ(verb.lVerb, 0);
  EXPECT_EQ(ks::wstring_view(verb.lpszVerbName), u"&Show");
  CoTaskMemFree(verb.lpszVerbName);
}

}  // namespace
