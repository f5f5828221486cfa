// The reader control KestraneProAx in a container's process: its
// registration, the document source and when it opens, the marked files,
// persistence, the Office band and title notes, and its end leaving the
// container's loop running.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/iks_application.h"
#include "app/tests/reader/reader_fixture.h"
#include "platform/base/tempfile.h"
#include "platform/com/bstr.h"
#include "platform/com/object_safety.h"
#include "platform/com/persist.h"
#include "platform/com/storage.h"
#include "testing/fresh_registry.h"

namespace {

using kestrane_test::ReaderTest;

class ReaderControlTest : public ReaderTest {};

// A container's property bag: what the control writes, by name.
class Bag final : public ks::ComObject<Bag, IPropertyBag> {
 public:
  HRESULT STDMETHODCALLTYPE Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override {
    auto found = values.find(name);
    if (found == values.end()) return E_INVALIDARG;
    return VariantCopy(value, &found->second);
  }
  HRESULT STDMETHODCALLTYPE Write(LPCOLESTR name, VARIANT* value) override {
    order.push_back(name);
    return VariantCopy(&values[name], value);
  }
  std::map<ks::wstring, ks::Variant> values;
  std::vector<ks::wstring> order;
};

// An embedded object whose workspace has no path.
class EmptyEmbedding final : public ks::ComObject<EmptyEmbedding, ks::Dual<IKSReaderOle>> {
 public:
  HRESULT STDMETHODCALLTYPE get_Workspace(IKSReaderWorkspace** workspace) override {
    *workspace = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_BackColor(OLE_COLOR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_BackColor(OLE_COLOR* colour) override {
    *colour = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EmbedFromFile(BSTR, VARIANT_BOOL, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OpenedInWindow(LONG) override {
    ++told;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSizeHimetric(SIZE*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSizeHimetric(SIZE*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PutPreview(BSTR, VARIANT_BOOL, VARIANT_BOOL*) override { return E_NOTIMPL; }
  int told = 0;
};

ks::wstring Source(IKSReader* reader) {
  ks::Bstr text;
  EXPECT_EQ(reader->get_src(text.Out()), S_OK);
  return ks::wstring(text.View());
}

TEST_F(ReaderControlTest, RegistrationNamesBothClassesTheProgramAndItsInProcessServer) {
  for (const char16_t* clsid : {u"{E3B7C805-E8E6-4D89-8DB0-1F6E66F08087}", u"{DA822A23-4EFA-4BF4-9166-F3DC1ACAA8FC}"}) {
    const ks::wstring key = ks::wstring(u"CLSID\\") + clsid;
    const ks::wstring bin = ks::ToUtf16(KESTRANE_BIN_DIR);
    const std::pair<const char16_t*, ks::wstring> rows[] = {
        {u"\\ProgID", u"Kestrane3.KestraneProAx.1"},
        {u"\\VersionIndependentProgID", u"Kestrane3.KestraneProAx"},
        {u"\\Version", u"1.0"},
        {u"\\MiscStatus", u"0"},
        {u"\\MiscStatus\\1", u"131473"},
        {u"\\Verb\\0", u"&Edit,0,2"},
        {u"\\Verb\\2", u"O&ptions...,0,2"},
        {u"\\TypeLib", u"{58CA6DF4-3387-49CD-B395-8BD7DD8EE96D}"},
        {u"\\LocalServer32", bin + u"/kestrane"},
        {u"\\InprocServer32", bin + u"/libKestranePro.so"},
    };
    for (const auto& [sub, text] : rows) EXPECT_EQ(ks::testing::ReadClassesRoot((key + sub).c_str()), text) << ks::ToUtf8(sub);
    EXPECT_EQ(ks::testing::ReadClassesRoot(key.c_str(), u"AppID"), u"{58CA6DF4-3387-49CD-B395-8BD7DD8EE96D}");
    EXPECT_EQ(ks::testing::ReadClassesRoot((key + u"\\ToolboxBitmap32").c_str()),
              ks::ToUtf16(KESTRANE_BIN_DIR) + u"/kestrane, 111");
    for (const char16_t* marker : {u"\\Control", u"\\Insertable", u"\\Programmable", u"\\EnableFullPage\\.3D",
                                   u"\\EnableFullPane\\.3D",
                                   u"\\Implemented Categories\\{7DD95801-9882-11CF-9FA9-00AA006C42C4}",
                                   u"\\Implemented Categories\\{7DD95802-9882-11CF-9FA9-00AA006C42C4}"}) {
      HKEY opened = nullptr;
      EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, (key + marker).c_str(), 0, KEY_READ, &opened), ERROR_SUCCESS)
          << ks::ToUtf8(marker);
      if (opened) RegCloseKey(opened);
    }
  }
  EXPECT_EQ(ks::testing::ReadClassesRoot(u"Kestrane3.KestraneProAx\\CurVer"), u"Kestrane3.KestraneAx.1");
  EXPECT_EQ(ks::testing::ReadClassesRoot(u"MIME\\Database\\Content Type\\application/Orbis3D-3D", u"CLSID"),
            u"{E3B7C805-E8E6-4D89-8DB0-1F6E66F08087}");
  EXPECT_EQ(ks::testing::ReadClassesRoot(u"MIME\\Database\\Content Type\\application/Orbis3D-3D", u"Extension"),
            u".3D");
}

TEST_F(ReaderControlTest, ApplicationByProgIdAttachesToTheControlsApplication) {
  ks::ComPtr<IKSApplication> root;
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(u"KestranePro.Application", &clsid), S_OK);
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKSApplication>(), root.PutVoid()), S_OK);
  ks::Bstr build;
  VARIANT_BOOL visible = VARIANT_FALSE;
  EXPECT_EQ(root->get_Visible(&visible), E_FAIL);  // no application in this process yet
  ks::ComPtr<IKSReader> reader = MakeReader();
  ASSERT_EQ(Attach(reader.Get()), S_OK);
  EXPECT_EQ(root->get_Visible(&visible), S_OK);
  EXPECT_EQ(root->get_Build(build.Out()), S_OK);
  EXPECT_EQ(build.View(), u"1347");
}

TEST_F(ReaderControlTest, SourceSetBeforeTheWindowOpensOnceTheApplicationIsReady) {
  kestrane_test::CountingAnswerer answers;
  ks::ComPtr<IKSReader> reader = MakeReader();
  auto sink = Listen(reader.Get());
  const ks::wstring sample = ks::ToUtf16(Sample());
  ASSERT_EQ(reader->put_src(ks::Bstr(sample).Get()), S_OK);
  EXPECT_EQ(DocumentCount(reader.Get()), -1);  // no application yet
  ASSERT_EQ(Attach(reader.Get()), S_OK);
  ASSERT_EQ(sink->Ids().size(), 1u);
  EXPECT_EQ(sink->Ids()[0], ksReaderControlInitialized);
  ASSERT_TRUE(PumpUntil([&] { return DocumentCount(reader.Get()) == 1; }));
  // The same text again opens nothing more; the source property changed once.
  EXPECT_EQ(reader->put_src(ks::Bstr(sample).Get()), S_OK);
  Pump(400);
  EXPECT_EQ(DocumentCount(reader.Get()), 1);
  EXPECT_EQ(Source(reader.Get()), sample);
  EXPECT_EQ(std::count(answers.titles.begin(), answers.titles.end(), u"Open"), 0);  // no File Open with a source
  ks::ComPtr<IKSReaderDocument> active;
  EXPECT_EQ(reader->get_ActiveDocument(active.Put()), S_OK);
  EXPECT_TRUE(active);
}

TEST_F(ReaderControlTest, WithoutASourceTheApplicationAsksForADocumentOnce) {
  kestrane_test::CountingAnswerer answers;
  ks::ComPtr<IKSReader> reader = MakeReader();
  ASSERT_EQ(Attach(reader.Get()), S_OK);
  Pump(500);
  EXPECT_EQ(std::count(answers.titles.begin(), answers.titles.end(), u"Open"), 1);
  EXPECT_EQ(DocumentCount(reader.Get()), 0);
}

TEST_F(ReaderControlTest, MarkedSourceFilesGoOnlyFromTheTemporaryFolder) {
  const std::string temporary = ks::TempFolder();
  ASSERT_FALSE(temporary.empty());
  const std::string outside = world_.Scratch().File("~KSOEM_outside.3D");
  const std::string inside = temporary + "~ksoem_inside.3D";
  const std::string target = world_.Scratch().File("target.3D");
  const std::string link = temporary + "~KSOEM_link.3D";
  for (const std::string& file : {outside, inside, target}) std::ofstream(file) << "x";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  const struct {
    std::string source;
    bool gone;
  } cases[] = {{inside, true}, {outside, false}, {link, false}};
  ks::ComPtr<IKSReader> reader = MakeReader();
  for (const auto& c : cases) {
    ASSERT_EQ(reader->put_src(ks::Bstr(ks::ToUtf16(c.source)).Get()), S_OK);
    ASSERT_EQ(reader->put_src(ks::Bstr(u"/nowhere/plain.3D").Get()), S_OK);  // replaces it
    struct stat info {};
    EXPECT_EQ(lstat(c.source.c_str(), &info) != 0, c.gone) << c.source;
  }
  EXPECT_TRUE(std::filesystem::exists(target));
  unlink(link.c_str());
}

TEST_F(ReaderControlTest, ARefusingSinkKeepsTheSourceAndReservedMembersAnswerEmpty) {
  ks::ComPtr<ks::ControlSite> site = NewSite();
  site->RefuseEdits({1000});
  site_ = site;
  ks::ComPtr<IKSReader> reader = MakeReader();
  ASSERT_EQ(Attach(reader.Get()), S_OK);
  EXPECT_EQ(reader->put_src(ks::Bstr(u"/data/a.3D").Get()), S_FALSE);
  EXPECT_EQ(Source(reader.Get()), u"");
  ks::Bstr style;
  EXPECT_EQ(reader->get_Style(style.Out()), S_OK);
  EXPECT_EQ(style.View(), u"");
  ks::ComPtr<IObjectSafety> safety;
  ASSERT_EQ(reader->QueryInterface(ks::IidOf<IObjectSafety>(), safety.PutVoid()), S_OK);
  DWORD supported = 0, enabled = 0;
  EXPECT_EQ(safety->SetInterfaceSafetyOptions(ks::IidOf<IDispatch>(), INTERFACESAFE_FOR_UNTRUSTED_DATA,
                                              INTERFACESAFE_FOR_UNTRUSTED_DATA),
            S_OK);
  EXPECT_EQ(safety->GetInterfaceSafetyOptions(ks::IidOf<IDispatch>(), &supported, &enabled), S_OK);
  EXPECT_EQ(supported, DWORD{INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA});
  EXPECT_EQ(enabled, DWORD{INTERFACESAFE_FOR_UNTRUSTED_DATA});
  ks::ComPtr<IUnknown> embedding = ks::MakeComObject<EmptyEmbedding>();
  EXPECT_EQ(reader->OpenEmbedded(embedding.Get(), nullptr, nullptr), E_FAIL);
}

TEST_F(ReaderControlTest, TheNinePropertiesGoThroughABagAndAStream) {
  ks::ComPtr<IKSReader> reader = MakeReader();
  ASSERT_EQ(reader->put_StartupDocument(ks::Bstr(u"start.3D").Get()), S_OK);
  ASSERT_EQ(reader->put_src(ks::Bstr(u"/data/pump.3D").Get()), S_OK);
  ASSERT_EQ(reader->put_BackColor(0x00336699), S_OK);
  auto bag = ks::MakeComObject<Bag>();
  ks::ComPtr<IPersistPropertyBag> bagged;
  ASSERT_EQ(reader->QueryInterface(ks::IidOf<IPersistPropertyBag>(), bagged.PutVoid()), S_OK);
  ASSERT_EQ(bagged->Save(bag.Get(), TRUE, TRUE), S_OK);
  const std::vector<ks::wstring> order{u"_cx", u"_cy", u"StartupDocument", u"src", u"ClientCLSID",
                                       u"OEMCode", u"ShowToolbars", u"Style", u"BackColor"};
  EXPECT_EQ(bag->order, order);
  ks::ComPtr<IStream> stream;
  ASSERT_EQ(ks::CreateMemoryStream(stream.Put()), S_OK);
  ks::ComPtr<IPersistStreamInit> streamed;
  ASSERT_EQ(reader->QueryInterface(ks::IidOf<IPersistStreamInit>(), streamed.PutVoid()), S_OK);
  ASSERT_EQ(streamed->Save(stream.Get(), TRUE), S_OK);
  EXPECT_EQ(streamed->IsDirty(), S_FALSE);

  const auto check = [&](IKSReader* copy) {
    EXPECT_EQ(Source(copy), u"/data/pump.3D");
    ks::Bstr startup;
    copy->get_StartupDocument(startup.Out());
    EXPECT_EQ(startup.View(), u"start.3D");
    OLE_COLOR colour = 0;
    copy->get_BackColor(&colour);
    EXPECT_EQ(colour, OLE_COLOR{0x00336699});
  };
  ks::ComPtr<IKSReader> fromBag = MakeReader();
  ks::ComPtr<IPersistPropertyBag> loadBag;
  ASSERT_EQ(fromBag->QueryInterface(ks::IidOf<IPersistPropertyBag>(), loadBag.PutVoid()), S_OK);
  ASSERT_EQ(loadBag->Load(bag.Get(), nullptr), S_OK);
  check(fromBag.Get());
  ks::ComPtr<IKSReader> fromStream = MakeReader();
  ks::ComPtr<IPersistStreamInit> loadStream;
  ASSERT_EQ(fromStream->QueryInterface(ks::IidOf<IPersistStreamInit>(), loadStream.PutVoid()), S_OK);
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  ASSERT_EQ(loadStream->Load(stream.Get()), S_OK);
  check(fromStream.Get());
  // A cut stream sets nothing.
  ks::ComPtr<IStream> cut;
  ASSERT_EQ(ks::CreateMemoryStream(cut.Put()), S_OK);
  const uint32_t half = 100;
  cut->Write(&half, 4, nullptr);
  cut->Seek(0, STREAM_SEEK_SET, nullptr);
  ks::ComPtr<IKSReader> fromCut = MakeReader();
  ks::ComPtr<IPersistStreamInit> loadCut;
  ASSERT_EQ(fromCut->QueryInterface(ks::IidOf<IPersistStreamInit>(), loadCut.PutVoid()), S_OK);
  EXPECT_TRUE(FAILED(loadCut->Load(cut.Get())));
  EXPECT_EQ(Source(fromCut.Get()), u"");
}

TEST_F(ReaderControlTest, AnOfficeApplicationLeavesABandAndLetsTitleNotesThrough) {
  ks::ComPtr<IKSReader> reader = MakeReader();
  auto sink = Listen(reader.Get());
  ASSERT_EQ(Attach(reader.Get()), S_OK);
  HWND control = ControlWindow();
  ASSERT_TRUE(control);
  HWND frame = GetWindow(control, GW_CHILD);
  ASSERT_TRUE(frame);
  const auto frameHeight = [&] {
    RECT r{};
    GetWindowRect(frame, &r);
    return r.bottom - r.top;
  };
  EXPECT_EQ(frameHeight(), kHeight);
  SendMessageW(control, WM_NOTIFY, 32869, 0);  // the title changed
  SendMessageW(control, WM_NOTIFY, 32870, 0);  // the Office dialog is out of date
  auto office = ks::MakeComObject<ks::testing::RecordingSink>(IID_IDispatch);
  ASSERT_EQ(reader->PutOfficeApplication(office.Get()), S_OK);
  EXPECT_EQ(frameHeight(), kHeight - 30);
  SendMessageW(control, WM_NOTIFY, 32869, 0);
  const std::vector<DISPID> expected{ksReaderControlInitialized, ksReaderUpdateKestraneOfficeDlg, ksReaderUpdateTitle};
  EXPECT_EQ(sink->Ids(), expected);
  ks::Bstr title;
  EXPECT_EQ(reader->GetApplicationTitle(title.Out()), S_OK);
  EXPECT_EQ(title.View(), u"Kestrane Professional");
}

TEST_F(ReaderControlTest, EndingTheControlLeavesTheContainersLoopRunning) {
  for (const bool byQuit : {false, true}) {
    SCOPED_TRACE(byQuit ? "QuitApplication" : "window destroyed");
    ks::ComPtr<IKSReader> reader = MakeReader();
    auto sink = Listen(reader.Get());
    ASSERT_EQ(Attach(reader.Get()), S_OK);
    if (byQuit) EXPECT_EQ(reader->QuitApplication(), S_OK);
    else site_->Detach();
    EXPECT_EQ(sink->Ids().back(), ksReaderControlUnloaded);
    Pump(100);
    MSG quit;
    EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    // The container goes on: its own window still takes messages.
    EXPECT_TRUE(IsWindow(host_));
    VARIANT_BOOL moved = VARIANT_TRUE;
    EXPECT_EQ(reader->NextDocument(&moved), S_OK);
    EXPECT_EQ(moved, VARIANT_FALSE);
    sink->Disconnect();
    if (site_) site_->Detach();
    site_ = nullptr;
  }
}

}  // namespace
