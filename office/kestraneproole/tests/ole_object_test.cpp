// The server's two objects as a container meets them, without a viewer:
// extents, the preview drawn and handed out as a metafile, the verbs of
// both classes, the property record, the answers the PowerPoint object
// gives otherwise, and the window an activation makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "office/kestraneproole/src/kestrane_ole_dll.h"
#include "office/kestraneproole/src/kestrane_ole_ppt.h"
#include "platform/base/global_memory.h"
#include "platform/base/tempfile.h"
#include "platform/com/bstr.h"
#include "platform/com/control_site.h"
#include "platform/com/storage.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/enh_metafile.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/wmf_dc.h"
#include "platform/ui/message_queue.h"
#include "testing/fresh_registry.h"
#include "testing/parent_window.h"
#include "testing/recording_sink.h"
#include "testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
constexpr CLIPFORMAT kMetafilePictFormat = 3;  // CF_METAFILEPICT
using proole::KestraneOleDll;
using proole::KestraneOlePPT;
using proole::KSOleObject;

// A 24-bit bottom-up BMP of one colour.
void WriteBmp(const std::string& path, int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  // BMP rows are padded to a multiple of four bytes. A width of 8 gives 24 bytes and needs no
  // padding, while a width of 5 gives 15 and is rounded up to 16.
  const int stride = (width * 3 + 3) & ~3;
  const uint32_t pixels = static_cast<uint32_t>(stride * height);
  // The pixels follow a 14-byte file header and a 40-byte info header, hence 54. Filling with
  // zeros also settles the row padding and the header fields not set below.
  std::string bytes(54 + pixels, '\0');
  // Writes the lowest n bytes of v, least significant first, as the BMP header fields require.
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  bytes[0] = 'B', bytes[1] = 'M';
  // In order: file size, offset of the pixels, info header size, width and height. The positive
  // height is what makes the rows run bottom-up.
  put(2, 54 + pixels, 4), put(10, 54, 4), put(14, 40, 4), put(18, width, 4), put(22, height, 4);
  put(26, 1, 2), put(28, 24, 2), put(34, pixels, 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t at = 54 + static_cast<size_t>(y) * stride + x * 3;
      // A 24-bit BMP stores each pixel as blue, green, red.
      bytes[at] = static_cast<char>(b), bytes[at + 1] = static_cast<char>(g), bytes[at + 2] = static_cast<char>(r);
    }
  std::ofstream(path, std::ios::binary) << bytes;
}

// The object's IPersistStorage (the storage persistence, not the control kit's).
IPersistStorage* Storage(KSOleObject* object) { return static_cast<proole::KSOleIPersistStorage<KSOleObject>*>(object); }

template <class T>
ks::ComPtr<T> Make() {
  return ks::MakeComObject<T>();
}

// The colour at a point of a bounds drawn by IViewObject::Draw into a memory DC.
COLORREF DrawnPixel(IViewObject* view, const RECTL& bounds, int x, int y, HRESULT* result = nullptr) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, bounds.right, bounds.bottom);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all{0, 0, bounds.right, bounds.bottom};
  // The bitmap starts out black, so a white or coloured pixel read back must have come from Draw
  // and not from the bitmap's initial state.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  const HRESULT hr = view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0);
  // The result goes to the caller instead of being asserted here, because a Draw that fails may
  // still have painted, as the test of a new object expects.
  if (result) *result = hr;
  const COLORREF pixel = GetPixel(dc, x, y);
  // The old bitmap goes back into the DC first, since a bitmap that is still selected must not be
  // deleted.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixel;
}

// Shared by the tests of both classes. Pictures live in the scratch folder and are numbered, so
// one that an object deletes or keeps does not get in the way of the next.
class KestraneOleDllTest : public ks::testing::FreshRegistryWithCom {
 protected:
  std::string Bitmap(uint8_t r, uint8_t g, uint8_t b) {
    const std::string path = dir_.File("preview" + std::to_string(count_++) + ".bmp");
    WriteBmp(path, 8, 6, r, g, b);
    return path;
  }
  // The call itself is expected to return S_OK even when the picture cannot be loaded; whether it
  // was taken is told by the returned VARIANT_BOOL alone. Callers should therefore check the
  // return value.
  static VARIANT_BOOL PutPreview(IKSReaderOle* ole, const std::string& path, bool deleteNow = false) {
    VARIANT_BOOL result = VARIANT_FALSE;
    EXPECT_EQ(ole->PutPreview(ks::Bstr(ks::ToUtf16(path)), deleteNow ? VARIANT_TRUE : VARIANT_FALSE, &result), S_OK);
    return result;
  }
  ks::testing::ScratchFolder dir_;
  int count_ = 0;
};

TEST_F(KestraneOleDllTest, NewObjectIsTwoInchesSquareAndDrawsWhite) {
  ks::ComPtr<KestraneOleDll> object = Make<KestraneOleDll>();
  SIZEL extent{};
  EXPECT_EQ(object->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
  // Extents are in HIMETRIC, hundredths of a millimetre, with 2540 to the inch, so two inches are
  // 5080.
  EXPECT_EQ(extent.cx, 5080);
  EXPECT_EQ(extent.cy, 5080);
  HRESULT drawn = S_OK;
  EXPECT_EQ(DrawnPixel(object.Get(), {0, 0, 40, 30}, 20, 15, &drawn), RGB(255, 255, 255));
  // Draw reports the failure and paints the area white all the same, so a container that ignores
  // the result shows a blank object.
  EXPECT_EQ(drawn, E_FAIL) << "no preview to draw";
  ks::Bstr name;
  EXPECT_EQ(object->GetContainerName(name.Out()), S_OK);
  EXPECT_TRUE(name.View().empty());
}

TEST_F(KestraneOleDllTest, PreviewIsDrawnStretchedAndMakesTheObjectDirty) {
  ks::ComPtr<KestraneOleDll> object = Make<KestraneOleDll>();
  IPersistStorage* storage = Storage(object.Get());
  EXPECT_EQ(storage->IsDirty(), S_FALSE);
  const std::string red = Bitmap(255, 0, 0);
  EXPECT_EQ(PutPreview(object.Get(), red, /*deleteNow=*/true), VARIANT_TRUE);
  EXPECT_FALSE(fs::exists(red)) << "asked to, the object deletes the picture file at once";
  EXPECT_EQ(storage->IsDirty(), S_OK);
  // The picture is only 8 by 6 pixels. Red at 100,60 and at 198,118 is possible only if it was
  // stretched over the whole 200 by 120 bounds.
  for (POINT at : {POINT{1, 1}, POINT{100, 60}, POINT{198, 118}})
    EXPECT_EQ(DrawnPixel(object.Get(), {0, 0, 200, 120}, at.x, at.y), RGB(255, 0, 0)) << at.x << "," << at.y;
  // A picture that is not there leaves the one the object has.
  EXPECT_EQ(PutPreview(object.Get(), dir_.File("missing.bmp")), VARIANT_FALSE);
  EXPECT_EQ(DrawnPixel(object.Get(), {0, 0, 20, 20}, 10, 10), RGB(255, 0, 0));
}

TEST_F(KestraneOleDllTest, ExtentsAnswerTheContentAspectOnly) {
  ks::ComPtr<KestraneOleDll> dll = Make<KestraneOleDll>();
  ks::ComPtr<KestraneOlePPT> ppt = Make<KestraneOlePPT>();
  SIZEL size{3000, 2000};
  for (IOleObject* object : {static_cast<IOleObject*>(dll.Get()), static_cast<IOleObject*>(ppt.Get())}) {
    // The two methods refuse a wrong aspect with different codes: DV_E_DVASPECT when setting,
    // E_FAIL when getting.
    EXPECT_EQ(object->SetExtent(DVASPECT_ICON, &size), DV_E_DVASPECT);
    EXPECT_EQ(object->SetExtent(DVASPECT_CONTENT, nullptr), E_POINTER);
    EXPECT_EQ(object->GetExtent(DVASPECT_ICON, &size), E_FAIL);
    EXPECT_EQ(object->GetExtent(DVASPECT_CONTENT, nullptr), E_POINTER);
    // The same structure went through the refused GetExtent above. Reading back 3000 by 2000 below
    // therefore also shows that the refusal left the caller's values alone.
    EXPECT_EQ(object->SetExtent(DVASPECT_CONTENT, &size), S_OK);
    SIZE himetric{};
    // The size is read through the object's other interface, so both have to share one stored
    // extent.
    EXPECT_EQ(ks::ComPtr<IOleObject>(object).As<IKSReaderOle>()->GetSizeHimetric(&himetric), S_OK);
    EXPECT_EQ(himetric.cx, 3000);
    EXPECT_EQ(himetric.cy, 2000);
  }
  EXPECT_EQ(Storage(dll.Get())->IsDirty(), S_OK) << "a new extent is a change to store";
  EXPECT_EQ(Storage(ppt.Get())->IsDirty(), S_FALSE) << "the PowerPoint object keeps its state";
}

TEST_F(KestraneOleDllTest, PresentationIsAnAnisotropicMetafileOfTheExtent) {
  ks::ComPtr<KestraneOleDll> object = Make<KestraneOleDll>();
  PutPreview(object.Get(), Bitmap(0, 0, 255));
  // One inch by half an inch in HIMETRIC.
  SIZEL size{2540, 1270};
  object->SetExtent(DVASPECT_CONTENT, &size);
  struct Case {
    DWORD tymed;
    HRESULT want;
  };
  // tymed is a set of bits. A request that allows TYMED_MFPICT among others is met, and one that
  // lacks it is refused whatever else it names.
  for (const Case& c : {Case{TYMED_MFPICT, S_OK}, Case{TYMED_MFPICT | TYMED_HGLOBAL, S_OK},
                        Case{TYMED_GDI, DV_E_FORMATETC}, Case{TYMED_ENHMF, DV_E_FORMATETC}}) {
    FORMATETC format{kMetafilePictFormat, nullptr, DVASPECT_CONTENT, -1, c.tymed};
    STGMEDIUM medium{};
    ASSERT_EQ(object->GetData(&format, &medium), c.want) << c.tymed;
    // A refused request hands out no medium, so there is nothing to examine or free.
    if (c.want != S_OK) continue;
    // The medium names the one form actually delivered, even when the request allowed two.
    EXPECT_EQ(medium.tymed, TYMED_MFPICT);
    // The handle is a global memory block holding a METAFILEPICT, which in turn holds the handle
    // of the metafile itself. Both belong to the caller here.
    auto* picture = static_cast<METAFILEPICT*>(GlobalLock(medium.hMetaFilePict));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->mm, MM_ANISOTROPIC);
    EXPECT_EQ(picture->xExt, 2540);
    EXPECT_EQ(picture->yExt, 1270);
    auto* metafile = static_cast<HMETAFILE>(picture->hMF);
    // A metafile's header alone takes 18 bytes, so more than that means it has records.
    EXPECT_GT(GetMetaFileBitsEx(metafile, 0, nullptr), 18u);
    // Played back one logical unit a pixel: an inch by half an inch, blue.
    HDC dc = CreateCompatibleDC(nullptr);
    // At 96 pixels to the inch, 2540 units become 96 pixels and 1270 become 48. The point 48,24
    // read below is the middle of the picture.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 96, 48);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_TRUE(PlayMetaFile(dc, metafile));
    EXPECT_EQ(GetPixel(dc, 48, 24), RGB(0, 0, 255));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    // The metafile goes first because its handle was read from the block. Freeing the block alone
    // would leak it, and the block has to be unlocked before it is freed.
    DeleteMetaFile(metafile);
    GlobalUnlock(medium.hMetaFilePict);
    GlobalFree(medium.hMetaFilePict);
  }
  EXPECT_EQ(object->GetData(nullptr, nullptr), E_POINTER);
}

// The verbs that need no window, for both classes.
TEST_F(KestraneOleDllTest, VerbsWithoutActivation) {
  for (bool powerPoint : {false, true}) {
    // Both classes are driven through their common base, so an answer that is the same for both is
    // written once and one that differs hangs on powerPoint.
    ks::ComPtr<KSOleObject> object = powerPoint ? ks::ComPtr<KSOleObject>(Make<KestraneOlePPT>().Get())
                                                : ks::ComPtr<KSOleObject>(Make<KestraneOleDll>().Get());
    HWND parent = ks::testing::NewParentWindow(200, 150);
    ks::ComPtr<ks::ControlSite> site = ks::MakeComObject<ks::ControlSite>(parent, RECT{0, 0, 200, 150});
    ks::ComPtr<ks::ControlSite> other = ks::MakeComObject<ks::ControlSite>(parent, RECT{0, 0, 200, 150});
    // DoVerb compares the site it is given with this one, so it has to be set before any verb is
    // tried.
    ASSERT_EQ(object->SetClientSite(site.Get()), S_OK);
    const RECT position{0, 0, 200, 150};
    auto verb = [&](LONG v, IOleClientSite* active) { return object->DoVerb(v, nullptr, active, 0, parent, &position); };
    // Positive verbs are the application's own. With no plug-in to take one, the answer is
    // OLEOBJ_S_INVALIDVERB, which is a success code, so a FAILED check would not notice it.
    EXPECT_EQ(verb(1, site.Get()), OLEOBJ_S_INVALIDVERB) << "no plug-ins listed";
    // A site other than the object's own is refused, and so is a null one on the next line, even
    // for hiding.
    EXPECT_EQ(verb(OLEIVERB_PRIMARY, other.Get()), E_UNEXPECTED);
    EXPECT_EQ(verb(OLEIVERB_HIDE, nullptr), E_UNEXPECTED);
    EXPECT_EQ(verb(OLEIVERB_OPEN, site.Get()), S_OK);
    EXPECT_EQ(verb(OLEIVERB_DISCARDUNDOSTATE, site.Get()), S_OK);
    // -8 lies below the negative verbs OLE defines, and such a verb gets E_NOTIMPL, unlike the
    // unknown positive one above.
    EXPECT_EQ(verb(-8, site.Get()), E_NOTIMPL);
    // Shown in a window of its own, the object brings that one forward instead.
    HWND opened = ks::testing::NewParentWindow(100, 100);
    // The interface carries the window handle as a LONG, so the pointer is turned into an integer
    // of its own size first and narrowed after that.
    EXPECT_EQ(object->OpenedInWindow(static_cast<LONG>(reinterpret_cast<LONG_PTR>(opened))), S_OK);
    for (LONG v : {OLEIVERB_PRIMARY, OLEIVERB_INPLACEACTIVATE})
      EXPECT_EQ(verb(v, site.Get()), powerPoint ? E_FAIL : S_OK) << v;
    EXPECT_FALSE(object->InPlaceActive());
    EXPECT_EQ(object->Close(OLECLOSE_NOSAVE), S_OK);
    EXPECT_FALSE(IsWindow(opened)) << "Close ends the separate window";
    // The object lets go of its site before the window the sites were made on is destroyed.
    object->SetClientSite(nullptr);
    DestroyWindow(parent);
  }
}

TEST_F(KestraneOleDllTest, ActivationHostsAWindowAndEndsWithControlUnloaded) {
  ks::ComPtr<KestraneOleDll> object = Make<KestraneOleDll>();
  auto sink = ks::MakeComObject<ks::testing::RecordingSink>(DIID__IKSReaderEvents);
  // The sink is connected before activation. The exact list checked at the end thus also shows
  // that activating fires no event.
  ASSERT_EQ(sink->Connect(static_cast<IOleObject*>(object.Get())), S_OK);
  HWND parent = ks::testing::NewParentWindow(300, 200);
  ks::ComPtr<ks::ControlSite> site = ks::MakeComObject<ks::ControlSite>(parent, RECT{10, 10, 210, 160});
  // Attaching is enough to activate the object; the test sends no verb of its own before it finds
  // the object active.
  ASSERT_EQ(site->Attach(static_cast<IOleObject*>(object.Get())), S_OK);
  ASSERT_TRUE(object->InPlaceActive());
  EXPECT_TRUE(object->ControlCreated());
  HWND host = object->HostWindow();
  ASSERT_TRUE(IsWindow(host)) << "the host window stands, empty without a viewer";
  // There are two levels of window: the control's own and, as its child, the host window meant for
  // the viewer.
  EXPECT_EQ(GetParent(host), object->ControlWindow());
  RECT client{};
  GetClientRect(host, &client);
  // The client size is that of the site's rectangle without its offset: 210 - 10 is 200 and 160 -
  // 10 is 150.
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 150);
  EXPECT_EQ(object->InPlaceDeactivate(), S_OK) << "nothing asked without a viewer";
  EXPECT_FALSE(IsWindow(host));
  // The stored handle is cleared along with the window, so later code can test it for null instead
  // of meeting a stale handle.
  EXPECT_EQ(object->HostWindow(), nullptr);
  // Exactly one event, so the unloading is neither missed nor reported twice.
  EXPECT_EQ(sink->Ids(), std::vector<DISPID>{ksReaderControlUnloaded});
  // Sink and site are released before the parent window, the reverse of the order in which they
  // were set up.
  sink->Disconnect();
  site->Detach();
  DestroyWindow(parent);
}

TEST_F(KestraneOleDllTest, StreamPersistenceIsThePropertyRecord) {
  ks::ComPtr<KestraneOleDll> object = Make<KestraneOleDll>();
  IPersistStreamInit* init = object.Get();
  EXPECT_EQ(init->InitNew(), S_OK);
  EXPECT_EQ(init->IsDirty(), S_OK) << "new until saved";
  SIZEL size{1234, 567};
  object->SetExtent(DVASPECT_CONTENT, &size);
  ks::ComPtr<IStream> stream;
  ASSERT_EQ(ks::CreateMemoryStream(stream.Put()), S_OK);
  // The TRUE asks the object to clear its dirty flag, which is why the next check expects S_FALSE.
  EXPECT_EQ(init->Save(stream.Get(), TRUE), S_OK);
  EXPECT_EQ(init->IsDirty(), S_FALSE);
  STATSTG stat{};
  stream->Stat(&stat, STATFLAG_NONAME);
  // Three 32-bit values: the record's version, the width and the height.
  EXPECT_EQ(stat.cbSize, 12u);
  ks::ComPtr<KestraneOleDll> again = Make<KestraneOleDll>();
  // Saving leaves the position at byte 12. Without going back to the start, the load would find
  // nothing to read.
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  // A fresh object does the loading, so the extent checked below can only have come from the
  // stream and not from the state of the one that saved it.
  EXPECT_EQ(static_cast<IPersistStreamInit*>(again.Get())->Load(stream.Get()), S_OK);
  SIZEL read{};
  again->GetExtent(DVASPECT_CONTENT, &read);
  EXPECT_EQ(read.cx, 1234);
  EXPECT_EQ(read.cy, 567);
}

TEST_F(KestraneOleDllTest, ClassAnswersOfBothObjects) {
  ks::ComPtr<KestraneOleDll> dll = Make<KestraneOleDll>();
  ks::ComPtr<KestraneOlePPT> ppt = Make<KestraneOlePPT>();
  GUID guid{};
  // Only the PowerPoint object names a default event interface here; the Word object refuses the
  // same question.
  EXPECT_EQ(dll->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &guid), E_FAIL);
  EXPECT_EQ(guid, GUID{});
  EXPECT_EQ(ppt->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &guid), S_OK);
  EXPECT_EQ(guid, DIID__IKSReaderEvents);
  EXPECT_EQ(ppt->GetGUID(2, &guid), E_FAIL);
  // guid still held the event interface from the successful call, so this shows that a failure
  // clears the caller's value.
  EXPECT_EQ(guid, GUID{});
  EXPECT_EQ(ppt->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, nullptr), E_POINTER);
  CLSID clsid{};
  // The class identifier is asked for through storage persistence, the OLE object and file
  // persistence, and each must name the object's own class.
  EXPECT_EQ(Storage(ppt.Get())->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_KestraneOlePPT);
  EXPECT_EQ(ppt->GetUserClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_KestraneOlePPT);
  EXPECT_EQ(static_cast<IPersistFile*>(dll.Get())->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_KestraneOleDll);
  ks::ComPtr<IUnknown> none;
  EXPECT_EQ(dll->QueryInterface(ks::IidOf<IPersistPropertyBag>(), none.PutVoid()), E_NOINTERFACE);
  ks::ComPtr<IKSReaderOlePrivate> viaService;
  EXPECT_EQ(dll->QueryService(GUID{}, ks::IidOf<IKSReaderOlePrivate>(), viaService.PutVoid()), S_OK);
  VARIANT_BOOL moved = VARIANT_FALSE;
  EXPECT_EQ(viaService->NextDocument(&moved), OLE_E_NOTRUNNING) << "no viewer hosted";
  ks::ComPtr<IKSReaderDocument> document;
  // With no viewer hosted, OLE_E_NOTRUNNING would be possible as well. E_INVALIDARG shows that the
  // missing out pointer is checked first.
  EXPECT_EQ(viaService->get_ActiveDocument(nullptr), E_INVALIDARG);
  // Kept nowhere, read as a defined value rather than the caller's memory.
  VARIANT_BOOL toolbars = VARIANT_TRUE;
  EXPECT_EQ(viaService->get_ShowToolbars(&toolbars), S_OK);
  EXPECT_EQ(toolbars, VARIANT_FALSE);
  OLE_COLOR color = 0x123456;
  EXPECT_EQ(dll->get_BackColor(&color), S_OK);
  EXPECT_EQ(color, 0u);
  EXPECT_EQ(static_cast<IRunnableObject*>(dll.Get())->IsRunning(), TRUE);
  // Rich error information is claimed for the object's own interface and not for the standard OLE
  // ones.
  EXPECT_EQ(dll->InterfaceSupportsErrorInfo(ks::IidOf<IKSReaderOle>()), S_OK);
  EXPECT_EQ(dll->InterfaceSupportsErrorInfo(ks::IidOf<IOleObject>()), S_FALSE);
}

// The owned copy a storage load made: the Word object's Close deletes it,
// the PowerPoint object's keeps it until the object goes.
TEST_F(KestraneOleDllTest, CloseReleasesTheOwnedCopyOfTheWordObjectOnly) {
  for (bool powerPoint : {false, true}) {
    ks::ComPtr<KSOleObject> object = powerPoint ? ks::ComPtr<KSOleObject>(Make<KestraneOlePPT>().Get())
                                                : ks::ComPtr<KSOleObject>(Make<KestraneOleDll>().Get());
    const std::string copy = ks::TempFolder() + "~KSRS-close.3D";
    std::ofstream(copy) << "document";
    // The last argument makes the object the file's owner, which stands in for the copy a storage
    // load would make.
    object->SetDocumentFile(ks::ToUtf16(copy).c_str(), nullptr, true);
    EXPECT_EQ(object->Close(OLECLOSE_NOSAVE), S_OK);
    EXPECT_EQ(fs::exists(copy), powerPoint) << powerPoint;
    // This drops the last reference, so the destructor runs. For the PowerPoint object that is the
    // moment its copy is deleted.
    object = nullptr;
    EXPECT_FALSE(fs::exists(copy)) << "gone with the object at the latest";
  }
}

}  // namespace
