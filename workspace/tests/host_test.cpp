// The calls a host receives, in order, with the suite's viewer controls as
// the documents' viewers: a package with its components loaded, one file,
// a failing component, saving hosts and thumbnails; and the events.
// Thumbnails are drawn by the controls' SceneGetWidthHeight,
// SceneSaveAsRaster and SaveAsBMP, which the controls do not build yet: the
// real controls show that a thumbnail they cannot draw fails nothing, and
// stand-ins for those members (and for the watermark call, which leaves
// nothing to look at) show the sizes asked for.
#include <filesystem>
#include <vector>

#include "platform/com/connectionpoint.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/image_encoders.h"
#include "testing/fake_unknown.h"
#include "testing/fake_viewers.h"
#include "workspace/tests/real_viewers.h"
#include "workspace/tests/workspace_fixture.h"

namespace atelier3d_test {
namespace {

// A component manager that records every call as one line and hands out
// the viewer the test sets for each type.
class RecordingHost : public ks::testing::FakeUnknown<IWorksheetComponentMgr> {
 public:
  std::vector<std::string> calls;
  std::map<WorksheetType, IDispatch*> viewers;
  IDispatch* active = nullptr;
  std::string activeUid;
  HRESULT createResult = S_OK;

  HRESULT STDMETHODCALLTYPE ActivateComponent(BSTR uid, BSTR link, VARIANT_BOOL* res) override {
    calls.push_back("Activate " + Short(uid) + " '" + ks::ToUtf8(ks::BstrView(link)) + "'");
    if (res) *res = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CreateComponent(WorksheetType type, BSTR uid, IDispatch** out) override {
    calls.push_back("Create " + std::to_string(type) + " " + Short(uid));
    *out = nullptr;
    if (FAILED(createResult)) return createResult;
    uidViewers[ks::wstring(ks::BstrView(uid))] = viewers[type];
    if ((*out = viewers[type])) (*out)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetComponent(BSTR uid, IDispatch** out) override {
    calls.push_back("Get " + Short(uid));
    *out = uidViewers[ks::wstring(ks::BstrView(uid))];
    if (!*out && ks::ToUtf8(ks::BstrView(uid)) == activeUid) *out = active;
    if (*out) (*out)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetActiveComponentUID(BSTR* uid) override {
    calls.push_back("GetActive");
    if (activeUid.empty()) return E_FAIL;
    *uid = ks::Bstr(ks::ToUtf16(activeUid)).Detach();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetComponentUIDfromName(BSTR, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OpenDocument(BSTR uid, BSTR name, BSTR path) override {
    calls.push_back("OpenDocument " + Short(uid) + " " + ks::ToUtf8(ks::BstrView(name)) + " " +
                    std::filesystem::path(ks::ToUtf8(ks::BstrView(path))).filename().string());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ImportDocument(BSTR uid, BSTR path) override {
    calls.push_back("Import " + Short(uid) + " " +
                    std::filesystem::path(ks::ToUtf8(ks::BstrView(path))).filename().string());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE UpdateComponent(BSTR uid) override {
    calls.push_back("Update " + Short(uid));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetDocSetting(BSTR, BSTR, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDocSetting(BSTR, BSTR, BSTR*, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }

  // The first eight hex digits of a UID, enough to tell documents apart.
  static std::string Short(BSTR uid) { return ks::ToUtf8(ks::BstrView(uid).substr(0, 9)); }

 private:
  std::map<ks::wstring, IDispatch*> uidViewers;
};

// A host that saves each document and writes its thumbnail beside it.
class SavingHost : public ks::testing::FakeUnknown<IWorksheetComponentMgr, IWorksheetComponentMgr2> {
 public:
  RecordingHost* inner = nullptr;
  std::string folder;
  std::vector<std::string> saved;
#define FORWARD(name, params, args) \
  HRESULT STDMETHODCALLTYPE name params override { return inner->name args; }
  FORWARD(ActivateComponent, (BSTR a, BSTR b, VARIANT_BOOL* c), (a, b, c))
  FORWARD(CreateComponent, (WorksheetType a, BSTR b, IDispatch** c), (a, b, c))
  FORWARD(GetComponent, (BSTR a, IDispatch** b), (a, b))
  FORWARD(GetActiveComponentUID, (BSTR* a), (a))
  FORWARD(GetComponentUIDfromName, (BSTR a, BSTR* b), (a, b))
  FORWARD(OpenDocument, (BSTR a, BSTR b, BSTR c), (a, b, c))
  FORWARD(ImportDocument, (BSTR a, BSTR b), (a, b))
  FORWARD(UpdateComponent, (BSTR a), (a))
  FORWARD(SetDocSetting, (BSTR a, BSTR b, BSTR c, VARIANT_BOOL* d), (a, b, c, d))
  FORWARD(GetDocSetting, (BSTR a, BSTR b, BSTR* c, BSTR d, VARIANT_BOOL* e), (a, b, c, d, e))
#undef FORWARD
  HRESULT STDMETHODCALLTYPE SaveDocument(BSTR uid) override {
    const std::string id = ks::ToUtf8(ks::BstrView(uid));
    saved.push_back(id);
    WorkspaceTest::Write(folder + "plv_" + id + ".xml", "<saved/>");
    WorkspaceTest::Write(folder + "plv_" + id + ".bmp", "BM");
    return S_OK;
  }
};

// What a viewer renders: a grey BMP picture of w x h pixels.
void WritePicture(BSTR file, INT w, INT h) {
  Gdiplus::Bitmap picture(w, h, PixelFormat32bppRGB);
  for (INT y = 0; y < h; ++y)
    for (INT x = 0; x < w; ++x) picture.SetPixel(x, y, Gdiplus::Color(90, 90, 90));
  ASSERT_EQ(picture.Save(file, &Gdiplus::kBmpEncoderClsid), Gdiplus::Ok);
}

// The width and height of a picture file, 0 x 0 when it is none.
std::pair<UINT, UINT> PictureSize(const std::string& file) {
  const std::u16string name = ks::ToUtf16(file);
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(name.c_str()));
  return image ? std::pair{image->GetWidth(), image->GetHeight()} : std::pair{0u, 0u};
}

// Stand-ins for the thumbnail members the controls do not build yet.
class SizedOrbis : public ks::testing::FakeOrbis {
 public:
  ULONG width = 0, height = 0;
  std::vector<std::string> calls;
  HRESULT STDMETHODCALLTYPE SceneGetWidthHeight(ULONG* w, ULONG* h) override {
    *w = width;
    *h = height;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SceneSaveAsRaster(BSTR file, ULONG x, ULONG y, VARIANT_BOOL* res) override {
    calls.push_back("Raster " + std::to_string(x) + "x" + std::to_string(y));
    WritePicture(file, INT(x), INT(y));
    *res = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE LoadWatermarkImage(BSTR path) override {
    calls.push_back("Watermark " + std::filesystem::path(ks::ToUtf8(ks::BstrView(path))).filename().string());
    return S_OK;
  }
};

class PagePlover : public ks::testing::FakePlover {
 public:
  float dpi = 0;
  bool portrait = false;
  HRESULT STDMETHODCALLTYPE get_PageWidth(float* w) override { *w = 297; return S_OK; }
  HRESULT STDMETHODCALLTYPE get_PageHeight(float* h) override { *h = 210; return S_OK; }
  HRESULT STDMETHODCALLTYPE GetPageUnitMultiplier(float* m) override { *m = 1; return S_OK; }
  HRESULT STDMETHODCALLTYPE SaveAsBMP(BSTR file, float d, VARIANT_BOOL* res) override {
    dpi = d;
    // The A4 landscape page at the asked resolution, a portrait one turned.
    const INT w = INT(297 * 0.03937008 * d + 0.5), h = INT(210 * 0.03937008 * d + 0.5);
    if (portrait) WritePicture(file, h, w);
    else WritePicture(file, w, h);
    *res = VARIANT_TRUE;
    return S_OK;
  }
};

// The events a sink hears, one line each.
class EventLog : public ks::testing::FakeUnknown<_IWorkspaceEvents> {
 public:
  std::vector<std::string> events;
  HRESULT result = S_OK;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    std::string line = std::to_string(id);
    for (UINT i = params->cArgs; i-- > 0;) {
      const VARIANT& v = params->rgvarg[i];
      line += v.vt == VT_I2 ? " " + std::to_string(v.iVal) : " " + ks::ToUtf8(ks::BstrView(v.bstrVal)).substr(0, 9);
    }
    events.push_back(line);
    return result;
  }
};

class Atelier3DHost : public WorkspaceTest {
 protected:
  void Connect(IUnknown* host) { workspace->SetQuayCallbacks(static_cast<IWorksheetComponentMgr*>(host), nullptr, nullptr); }
  std::string TwoDocumentPackage(bool watermark) {
    std::map<std::string, std::string> files = {
        {"ks_catalog.xml",
         Catalog("<ks:DOCUMENT TYPE='Orbis' ID='Scene' UID='{AAAAAAAA-0000-0000-0000-000000000001}'>s.xml</ks:DOCUMENT>"
                 "<ks:DOCUMENT TYPE='Plover' ID='Sheet' UID='{BBBBBBBB-0000-0000-0000-000000000002}'>p.xml</ks:DOCUMENT>")},
        {"s.xml", "<scene/>"},
        {"p.xml", "<page/>"}};
    if (watermark) files["watermark.png"] = "png";
    return Package("two.3D", files);
  }

  RecordingHost host;
  ks::ComPtr<IDispatch> realOrbis = MakeViewer(kOrbisProgId);
  ks::ComPtr<IDispatch> realPlover = MakeViewer(kPloverProgId);
  SizedOrbis orbis;
  PagePlover plover;
  EventLog sink;
};

TEST_F(Atelier3DHost, PackageLoadsComponentsInOrder) {
  host.viewers[WorksheetTypeOrbisXML] = realOrbis.Get();
  host.viewers[WorksheetTypePloverXML] = realPlover.Get();
  Connect(&host);
  ASSERT_TRUE(Open(TwoDocumentPackage(true), WorkspaceOpenFlagLoadComponents | WorkspaceOpenFlagSilentMode))
      << ks::ToUtf8(LastError().title);
  const std::vector<std::string> expected = {
      "Create 1 {AAAAAAAA", "OpenDocument {AAAAAAAA Scene s.xml", "Get {AAAAAAAA", "Activate {AAAAAAAA ''",
      "Create 2 {BBBBBBBB", "OpenDocument {BBBBBBBB Sheet p.xml", "Get {BBBBBBBB"};
  EXPECT_EQ(host.calls, expected);
  // Only the 3D viewer gets the watermark (seen through a stand-in that
  // notes the call).
  workspace->Close();
  host.viewers[WorksheetTypeOrbisXML] = &orbis;
  host.viewers[WorksheetTypePloverXML] = &plover;
  ASSERT_TRUE(Open(TwoDocumentPackage(true), WorkspaceOpenFlagLoadComponents | WorkspaceOpenFlagSilentMode));
  EXPECT_EQ(orbis.calls, std::vector<std::string>{"Watermark watermark.png"});
}

TEST_F(Atelier3DHost, FailingComponentClosesThePackage) {
  host.createResult = E_ACCESSDENIED;
  Connect(&host);
  EXPECT_FALSE(Open(TwoDocumentPackage(false), WorkspaceOpenFlagLoadComponents | WorkspaceOpenFlagSilentMode));
  EXPECT_EQ(LastError().code, E_ACCESSDENIED);
  EXPECT_EQ(Count(workspace.Get()), 0);
  ks::Bstr folder;
  VARIANT_BOOL ok;
  workspace->GetWorkingFolder(folder.Out(), &ok);
  EXPECT_EQ(ok, VARIANT_FALSE);
}

TEST_F(Atelier3DHost, SingleFileThroughItsKind) {
  const std::string picture = root.File("photo.png");
  Write(picture, "png");
  host.viewers[WorksheetTypeNative2D] = realPlover.Get();
  Connect(&host);
  ASSERT_TRUE(Open(picture, WorkspaceOpenFlagLoadComponents)) << ks::ToUtf8(LastError().title);
  ASSERT_EQ(host.calls.size(), 2u);
  EXPECT_EQ(host.calls[0].substr(0, 9), "Create 6 ");
  EXPECT_EQ(host.calls[1].substr(host.calls[1].size() - 16), " photo photo.png");
  auto sheet = Sheet(workspace.Get(), 1);
  EXPECT_EQ(Type(sheet.Get()), WorksheetTypeRaster);

  // A viewer that is no 2D control: E_NOINTERFACE.
  host.viewers[WorksheetTypeNative2D] = realOrbis.Get();
  EXPECT_FALSE(Open(picture, WorkspaceOpenFlagLoadComponents | WorkspaceOpenFlagAppendDocuments));
  EXPECT_EQ(LastError().code, E_NOINTERFACE);

  // Into the active document.
  host.calls.clear();
  host.active = realPlover.Get();
  host.activeUid = "{CCCCCCCC-0000-0000-0000-000000000003}";
  ASSERT_TRUE(Open(picture, WorkspaceOpenFlagLoadComponents | WorkspaceOpenFlagImportActive));
  const std::vector<std::string> expected = {"GetActive", "Get {CCCCCCCC", "Import {CCCCCCCC photo.png",
                                             "Activate {CCCCCCCC ''"};
  EXPECT_EQ(host.calls, expected);
}

TEST_F(Atelier3DHost, SingleFileWithoutComponentsIsAdded) {
  const std::string picture = root.File("photo.JPG");
  Write(picture, "jpg");
  ASSERT_TRUE(Open(picture));
  auto sheet = Sheet(workspace.Get(), 1);
  EXPECT_EQ(Type(sheet.Get()), WorksheetTypeRaster);
  VARIANT_BOOL linked = VARIANT_FALSE;
  sheet->get_HasLinkedDocument(&linked);
  EXPECT_EQ(linked, VARIANT_TRUE);
  // Without a component manager, loading components cannot be done.
  EXPECT_FALSE(Open(picture, WorkspaceOpenFlagLoadComponents));
  EXPECT_EQ(LastError().code, static_cast<HRESULT>(0xC00C0064));
}

TEST_F(Atelier3DHost, SavingHostSavesEachDocumentOnce) {
  SavingHost saving;
  saving.inner = &host;
  host.viewers[WorksheetTypeOrbisXML] = realOrbis.Get();
  Connect(static_cast<IWorksheetComponentMgr*>(&saving));
  ASSERT_TRUE(Open(TwoDocumentPackage(false)));
  saving.folder = Folder();
  ASSERT_TRUE(Finalize(workspace.Get(), root.File("saved.3D"))) << ks::ToUtf8(LastError().title);
  EXPECT_EQ(saving.saved.size(), 2u);
  // The saving host makes the thumbnails: no viewer is asked for.
  for (const auto& call : host.calls) EXPECT_NE(call.rfind("Get ", 0), 0u) << call;
  const std::string catalog = ks::testing::FileBytes(Folder() + "ks_catalog.xml");
  EXPECT_NE(catalog.find("Thumbnail=\"plv_" + saving.saved[0] + ".bmp\""), std::string::npos) << catalog;
  workspace->SetQuayCallbacks(nullptr, nullptr, nullptr);
}

TEST_F(Atelier3DHost, ThumbnailsWithoutASavingHost) {
  auto saveEach = [&] {
    // The host has saved each document under its plv_<UID>.xml name.
    for (const char* uid : {"{AAAAAAAA-0000-0000-0000-000000000001}", "{BBBBBBBB-0000-0000-0000-000000000002}"})
      Write(Folder() + "plv_" + uid + ".xml", "<saved/>");
  };
  // The controls draw no thumbnail yet: the package is written without one.
  host.viewers[WorksheetTypeOrbisXML] = realOrbis.Get();
  host.viewers[WorksheetTypePloverXML] = realPlover.Get();
  Connect(&host);
  ASSERT_TRUE(Open(TwoDocumentPackage(false), WorkspaceOpenFlagLoadComponents | WorkspaceOpenFlagSilentMode));
  saveEach();
  ASSERT_TRUE(Finalize(workspace.Get(), root.File("plain.3D"))) << ks::ToUtf8(LastError().title);
  EXPECT_EQ(ks::testing::FileBytes(Folder() + "ks_catalog.xml").find(".bmp"), std::string::npos);

  workspace->Close();
  host.viewers[WorksheetTypeOrbisXML] = &orbis;
  host.viewers[WorksheetTypePloverXML] = &plover;
  ASSERT_TRUE(Open(TwoDocumentPackage(false), WorkspaceOpenFlagLoadComponents | WorkspaceOpenFlagSilentMode));
  saveEach();
  // A viewer of no size gets no thumbnail; the page is drawn at 120 pixels its larger side.
  ASSERT_TRUE(Finalize(workspace.Get(), root.File("thumbs.3D"))) << ks::ToUtf8(LastError().title);
  EXPECT_TRUE(orbis.calls.empty() || orbis.calls.back().rfind("Raster", 0) != 0);
  EXPECT_NEAR(plover.dpi, 120 / (297 * 0.03937008), 1e-3);
  orbis.width = 200;
  orbis.height = 100;
  ASSERT_TRUE(Finalize(workspace.Get(), root.File("thumbs.3D")));
  EXPECT_EQ(orbis.calls.back(), "Raster 120x60");
  const std::string catalog = ks::testing::FileBytes(Folder() + "ks_catalog.xml");
  EXPECT_NE(catalog.find("Thumbnail=\"plv_{AAAAAAAA-0000-0000-0000-000000000001}.bmp\""), std::string::npos);
  // Each thumbnail is 120 pixels wide, a portrait page's too.
  EXPECT_EQ(PictureSize(Folder() + "plv_{AAAAAAAA-0000-0000-0000-000000000001}.bmp"), (std::pair{120u, 60u}));
  EXPECT_EQ(PictureSize(Folder() + "plv_{BBBBBBBB-0000-0000-0000-000000000002}.bmp"), (std::pair{120u, 85u}));
  plover.portrait = true;
  ASSERT_TRUE(Finalize(workspace.Get(), root.File("thumbs.3D")));
  EXPECT_EQ(PictureSize(Folder() + "plv_{BBBBBBBB-0000-0000-0000-000000000002}.bmp"), (std::pair{120u, 169u}));
}

TEST_F(Atelier3DHost, EventsFollowTheFlag) {
  ks::ComPtr<IConnectionPointContainer> container;
  ASSERT_EQ(workspace->QueryInterface(ks::IidOf<IConnectionPointContainer>(), container.PutVoid()), S_OK);
  ks::ComPtr<IConnectionPoint> point;
  ASSERT_EQ(container->FindConnectionPoint(DIID__IWorkspaceEvents, point.Put()), S_OK);
  DWORD cookie = 0;
  ASSERT_EQ(point->Advise(static_cast<_IWorkspaceEvents*>(&sink), &cookie), S_OK);
  VARIANT_BOOL ok;
  workspace->New(&ok);
  auto first = New(WorksheetTypeOrbisXML, u"One");
  Sheets()->EnableEvents(static_cast<VARIANT_BOOL>(1));  // only -1 turns them on
  auto second = New(WorksheetTypeOrbisXML, u"Two");
  first->SetName(ks::Bstr(u"Renamed"), &ok);  // fired whatever the flag
  Sheets()->EnableEvents(VARIANT_TRUE);
  Sheets()->Remove(ks::Bstr(u"Two"), &ok);
  const std::string one = ks::ToUtf8(Uid(first.Get())).substr(0, 9), two = ks::ToUtf8(Uid(second.Get())).substr(0, 9);
  const std::vector<std::string> expected = {"4 " + one, "6 " + one + " Renamed", "5 " + two};
  EXPECT_EQ(sink.events, expected);
  // A failing sink does not fail the method.
  sink.result = E_FAIL;
  EXPECT_TRUE(New(WorksheetTypeOrbisXML, u"Three"));
  // Reading a package of two documents, and writing it.
  sink.result = S_OK;
  workspace->Close();
  sink.events.clear();
  ASSERT_TRUE(Open(TwoDocumentPackage(false)));
  EXPECT_EQ(sink.events, (std::vector<std::string>{"1 0", "1 33", "1 66", "1 100"}));
  sink.events.clear();
  for (const char* uid : {"{AAAAAAAA-0000-0000-0000-000000000001}", "{BBBBBBBB-0000-0000-0000-000000000002}"})
    Write(Folder() + "plv_" + uid + ".xml", "<saved/>");
  ASSERT_TRUE(Finalize(workspace.Get(), root.File("events.3D")));
  EXPECT_EQ(sink.events, (std::vector<std::string>{"1 0", "1 100"}));
  point->Unadvise(cookie);
}

}  // namespace
}  // namespace atelier3d_test
