// ole-container: plays Word's part for the suite's Office OLE objects.
// The options run in the order given:
//   --class PROGID          the object's class for --new ("Orvane.WorkSpace")
//   --new | --open IN.cfb   the object made, its client site set first, then
//                           IPersistStorage::InitNew, or Load of the file
//                           (whose class, ReadClassStg, chooses the object)
//   --embed FILE.3D         IKSReaderOle::EmbedFromFile
//   --preview PICTURE       IKSReaderOle::PutPreview
//   --extent CXxCY          IOleObject::SetExtent in HIMETRIC
//   --verb N                IOleObject::DoVerb; prints "verb N 0x…"
//   --answer yes|no         how the object's questions are answered
//                           (each printed as "asked TEXT")
//   --wait MS               the messages (the load timer) for MS milliseconds
//   --save OUT.cfb          a compound file: WriteClassStg, IPersistStorage::Save, Commit
//   --pixels WxH            the size of --draw (default 240x180)
//   --draw OUT.png          the inactive object drawn (IViewObject::Draw)
//   --presentation OUT.wmf  IDataObject::GetData's metafile, as a placeable WMF
//   --copy-to OUT.3D        IPersistFile::Save
//   --state                 lines "extent CX CY", "dirty 0|1", "curfile PATH",
//                           "viewer 0|1", "workspace PATH", "saveobject N"
//   --window                after the steps, the container on the X display
//                           (window_run.h): a double click activates the
//                           object, Escape deactivates it
// Exit status: 0 done, 1 a step failed (its line says which), 2 bad usage.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/iks_reader.h"
#include "app/iks_reader_workspace.h"
#include "examples/common/arguments.h"
#include "examples/common/window_mode.h"
#include "examples/ole-container/container_site.h"
#include "examples/ole-container/window_run.h"
#include "examples/qvm-render/png_file.h"
#include "office/kestraneproole/kestraneproole_ids.h"
#include "platform/base/global_memory.h"
#include "platform/base/wintime.h"
#include "platform/com/activex_control.h"
#include "platform/com/bstr.h"
#include "platform/com/com.h"
#include "platform/com/persist.h"
#include "platform/com/persist_file.h"
#include "platform/com/taskmem.h"
#include "platform/com/view_object.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/enh_metafile.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/wmf_dc.h"
#include "platform/ole/compound_file.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

// 240 by 180 pixels, which leaves a margin of 10 on each side of the 260 by 200 container window.
constexpr RECT kObjectPosition{10, 10, 250, 190};
// The value of CF_METAFILEPICT.
constexpr CLIPFORMAT kMetafilePictFormat = 3;

int Usage(const char* why) {
  std::fprintf(stderr, "ole-container: %s\n", why);
  std::fprintf(stderr,
               "usage: ole-container [--class PROGID] --new|--open IN.cfb [--embed F] [--preview F] [--extent CXxCY]\n"
               "       [--verb N] [--answer yes|no] [--wait MS] [--save OUT.cfb] [--pixels WxH] [--draw OUT.png]\n"
               "       [--presentation OUT.wmf] [--copy-to OUT.3D] [--state]\n");
  return 2;
}

// Goes to stdout, so a failure stands in order among the lines of the steps before it. The 1 it
// returns becomes the step's status and ends the option loop in main.
int Fail(const std::string& what, HRESULT hr) {
  std::printf("%s failed 0x%08X\n", what.c_str(), static_cast<unsigned>(hr));
  return 1;
}

// The object's questions answered as --answer says, each one printed.
class Answers final : public ks::ui::ModalAnswerer {
 public:
  // Installs itself for its lifetime and puts the previous answerer back at the end, so instances
  // have to be nested: the last one made goes first.
  Answers() : previous_(ks::ui::SetModalAnswerer(this)) {}
  ~Answers() override { ks::ui::SetModalAnswerer(previous_); }
  // A dialog is cancelled whatever it asks; `yes` decides message boxes alone.
  bool OnModalIdle(HWND dialog) override {
    EndDialog(dialog, IDCANCEL);
    return true;
  }
  int OnMessageBox(HWND, ks::wstring_view text, ks::wstring_view, UINT) override {
    std::printf("asked %s\n", ks::ToUtf8(text).c_str());
    // The box's button set is not looked at: the answer is IDYES or IDNO for whatever is asked.
    return yes ? IDYES : IDNO;
  }
  bool yes = false;

 private:
  ks::ui::ModalAnswerer* previous_;
};


void PumpFor(DWORD milliseconds) {
  // The elapsed time is an unsigned difference, so it holds when the tick count wraps: from
  // 0xFFFFFFF0 to 0x10 is 0x20, 32 ms. The loop tests at its end, so even a wait of 0 empties the
  // queue once.
  const DWORD start = GetTickCount();
  MSG msg;
  do {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    // Gives up the processor between rounds; the wait can run a little over its time because of
    // it.
    Sleep(5);
  } while (GetTickCount() - start < milliseconds);
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // The flush comes before the test because a write error, such as a full disk, may show only when
  // the buffered bytes go out.
  return static_cast<bool>(out.flush());
}

// A placeable metafile: the 22-byte header (its box in the picture's
// logical units, 96 to the inch) and the records.
std::string Placeable(const std::vector<uint8_t>& records, int width, int height) {
  std::string header(22, '\0');
  // Stores the low `n` bytes of `v` at offset `at`, lowest byte first, whatever the machine's own
  // byte order.
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) header[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(0, 0x9AC6CDD7u, 4);
  // Left and top, at offsets 6 and 8, keep the zeros the header was filled with, so right and
  // bottom are simply the width and height.
  put(10, static_cast<uint32_t>(width), 2);
  put(12, static_cast<uint32_t>(height), 2);
  put(14, 96, 2);
  // The checksum is the XOR of the ten 16-bit words before it, so it has to be computed last. For
  // 240 by 180 the words 0xCDD7, 0x9AC6, 0xF0, 0xB4 and 0x60 give 0x5735. Each char is cast to
  // uint8_t first, or a byte above 0x7F could be sign-extended and spoil the high half.
  uint16_t sum = 0;
  for (size_t i = 0; i < 20; i += 2)
    sum ^= static_cast<uint16_t>(static_cast<uint8_t>(header[i]) | static_cast<uint8_t>(header[i + 1]) << 8);
  put(20, sum, 2);
  return header + std::string(records.begin(), records.end());
}

// Owns the window, the site and at most one embedded object. Create has to succeed before the
// methods that work on the object are called, since they use its interfaces without testing for
// null; main checks this with HasObject.
class Container {
 public:
  Container() : window_(CreateContainerWindow(260, 200)), site_(ks::MakeComObject<ContainerSite>(window_, kObjectPosition)) {}
  ~Container() {
    if (object_) {
      // The object is closed first, while its site and window still exist, then told to let go of
      // the site. It is released in the body because members are destroyed only after the body,
      // when the window would already be gone.
      object_->Close(OLECLOSE_NOSAVE);
      object_->SetClientSite(nullptr);
    }
    object_ = nullptr;
    if (window_) DestroyWindow(window_);
  }

  // A non-empty `in` opens that file, whose stored class replaces `progId`; an empty one makes a
  // new object of class `progId`.
  int Create(const std::string& progId, const std::string& in) {
    CLSID clsid{};
    ks::ComPtr<IStorage> storage;
    if (!in.empty()) {
      if (HRESULT hr = StgOpenStorage(ks::ToUtf16(in).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                      storage.Put());
          FAILED(hr))
        return Fail("open " + in, hr);
      if (HRESULT hr = ReadClassStg(storage.Get(), &clsid); FAILED(hr)) return Fail("class of " + in, hr);
    } else if (HRESULT hr = CLSIDFromProgID(ks::ToUtf16(progId).c_str(), &clsid); FAILED(hr)) {
      return Fail("class " + progId, hr);
    }
    if (HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IOleObject>(), object_.PutVoid());
        FAILED(hr))
      return Fail("create", hr);
    // The object asks for its client site first (OLEMISC_SETCLIENTSITEFIRST).
    object_->SetClientSite(site_.Get());
    ks::ComPtr<IPersistStorage> persist = object_.As<IPersistStorage>();
    // An object without IPersistStorage is refused here, which is why Save and State can use that
    // interface untested.
    if (!persist) return Fail("IPersistStorage", E_NOINTERFACE);
    // A persistent object is to be initialised once, by Load or by InitNew, before other use. A
    // new one is given no storage at this point; Save supplies one later.
    const HRESULT hr = storage ? persist->Load(storage.Get()) : persist->InitNew(nullptr);
    if (FAILED(hr)) return Fail(storage ? "load" : "init", hr);
    return 0;
  }

  // There are two kinds of refusal: a failed HRESULT ends the run, while a false `ok` is only
  // printed as 0 and the next step goes on. Preview works the same way.
  int Embed(const std::string& path) {
    VARIANT_BOOL ok = VARIANT_FALSE;
    const HRESULT hr = Ole()->EmbedFromFile(ks::Bstr(ks::ToUtf16(path)), VARIANT_FALSE, &ok);
    if (FAILED(hr)) return Fail("embed " + path, hr);
    std::printf("embed %s %d\n", path.c_str(), ok ? 1 : 0);
    return 0;
  }

  int Preview(const std::string& path) {
    VARIANT_BOOL ok = VARIANT_FALSE;
    const HRESULT hr = Ole()->PutPreview(ks::Bstr(ks::ToUtf16(path)), VARIANT_FALSE, &ok);
    if (FAILED(hr)) return Fail("preview " + path, hr);
    std::printf("preview %s %d\n", path.c_str(), ok ? 1 : 0);
    return 0;
  }

  int Extent(int cx, int cy) {
    // HIMETRIC units are hundredths of a millimetre, so 2540x2540 asks for one inch square.
    SIZEL size{cx, cy};
    const HRESULT hr = object_->SetExtent(DVASPECT_CONTENT, &size);
    return FAILED(hr) ? Fail("extent", hr) : 0;
  }

  // Returns no status: a failed verb is printed and the run continues. The position is read from
  // the site at each call, so a rectangle the object set through OnPosRectChange is used by the
  // next verb.
  void Verb(LONG verb) {
    const HRESULT hr = object_->DoVerb(verb, nullptr, site_.Get(), 0, window_, &site_->Position());
    std::printf("verb %ld 0x%08X\n", static_cast<long>(verb), static_cast<unsigned>(hr));
  }

  int Save(const std::string& path) {
    ks::ComPtr<IStorage> storage;
    if (HRESULT hr = StgCreateDocfile(ks::ToUtf16(path).c_str(),
                                      STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, storage.Put());
        FAILED(hr))
      return Fail("save " + path, hr);
    CLSID clsid{};
    ks::ComPtr<IPersistStorage> persist = object_.As<IPersistStorage>();
    persist->GetClassID(&clsid);
    // Each step runs only if the one before it succeeded, and the commit comes last. The class is
    // written beside the object's data because Create reads it back to choose the object when the
    // file is opened.
    HRESULT hr = WriteClassStg(storage.Get(), clsid);
    // FALSE says that this storage is not the one the object was loaded from.
    if (SUCCEEDED(hr)) hr = persist->Save(storage.Get(), FALSE);
    // Ends the state in which the object may not write to its storage after Save. Null means that
    // it keeps the storage it already had.
    if (SUCCEEDED(hr)) hr = persist->SaveCompleted(nullptr);
    if (SUCCEEDED(hr)) hr = storage->Commit(0);
    return FAILED(hr) ? Fail("save " + path, hr) : 0;
  }

  int Draw(const std::string& path, int width, int height) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECTL bounds{0, 0, width, height};
    ks::ComPtr<IViewObject> view = object_.As<IViewObject>();
    const HRESULT hr = view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0);
    // The width is widened to size_t before multiplying, so a large picture does not overflow int.
    // Pixels are packed by rows: with a width of 240, pixel (5, 2) starts at (2 * 240 + 5) * 3 =
    // 1455.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const COLORREF c = GetPixel(dc, x, y);
        uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        p[0] = GetRValue(c), p[1] = GetGValue(c), p[2] = GetBValue(c);
      }
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    // The drawing's result is only printed. The PNG is written even when drawing failed, and only
    // a failed write makes the step fail.
    std::printf("draw 0x%08X\n", static_cast<unsigned>(hr));
    std::string error;
    if (!WritePngFile(path, rgb, width, height, error)) return Fail("draw " + path + " (" + error + ")", E_FAIL);
    return 0;
  }

  int Presentation(const std::string& path) {
    ks::ComPtr<IDataObject> data = object_.As<IDataObject>();
    FORMATETC format{kMetafilePictFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    STGMEDIUM medium{};
    if (HRESULT hr = data->GetData(&format, &medium); FAILED(hr)) return Fail("presentation", hr);
    auto* picture = static_cast<METAFILEPICT*>(GlobalLock(medium.hMetaFilePict));
    auto* metafile = static_cast<HMETAFILE>(picture->hMF);
    // The first call, without a buffer, returns the size in bytes; the second copies the records.
    std::vector<uint8_t> records(GetMetaFileBitsEx(metafile, 0, nullptr));
    GetMetaFileBitsEx(metafile, static_cast<UINT>(records.size()), records.data());
    const std::string bytes =
        Placeable(records, ks::HimetricToPixels(picture->xExt), ks::HimetricToPixels(picture->yExt));
    // The extents are printed as the object gave them, in HIMETRIC, while the file's header holds
    // them in pixels.
    std::printf("presentation %ld %ld\n", static_cast<long>(picture->xExt), static_cast<long>(picture->yExt));
    // The caller owns what GetData returned. The block holds only the metafile's handle, so
    // freeing the block would not delete the metafile; `picture` is not to be read after the
    // unlock.
    DeleteMetaFile(metafile);
    GlobalUnlock(medium.hMetaFilePict);
    GlobalFree(medium.hMetaFilePict);
    return WriteBytes(path, bytes) ? 0 : Fail("presentation " + path, E_FAIL);
  }

  int CopyTo(const std::string& path) {
    ks::ComPtr<IPersistFile> file = object_.As<IPersistFile>();
    // FALSE asks for a copy: the object is not to take this path as its current file.
    const HRESULT hr = file->Save(ks::ToUtf16(path).c_str(), FALSE);
    return FAILED(hr) ? Fail("copy-to " + path, hr) : 0;
  }

  void State() {
    SIZEL extent{};
    object_->GetExtent(DVASPECT_CONTENT, &extent);
    std::printf("extent %ld %ld\n", static_cast<long>(extent.cx), static_cast<long>(extent.cy));
    // IsDirty answers S_OK for changed and S_FALSE for unchanged. Both are success codes, so the
    // comparison has to be with S_OK itself.
    std::printf("dirty %d\n", object_.As<IPersistStorage>()->IsDirty() == S_OK ? 1 : 0);
    LPOLESTR name = nullptr;
    object_.As<IPersistFile>()->GetCurFile(&name);
    std::printf("curfile %s\n", name ? ks::ToUtf8(ks::WView(name)).c_str() : "");
    // The name was allocated for the caller; freeing a null one does nothing.
    CoTaskMemFree(name);
    ks::ComPtr<IKSReaderWorkspace> workspace;
    const HRESULT hr = Ole()->get_Workspace(workspace.Put());
    // Only OLE_E_NOTRUNNING counts as no viewer; another result, even a failure, prints 1. The
    // workspace line stays blank when no workspace came back.
    std::printf("viewer %d\n", hr == OLE_E_NOTRUNNING ? 0 : 1);
    ks::Bstr fullName;
    if (workspace) workspace->get_FullName(fullName.Out());
    std::printf("workspace %s\n", fullName.Utf8().c_str());
    std::printf("saveobject %d\n", site_->SaveObjectCalls());
  }

  bool HasObject() const { return static_cast<bool>(object_); }
  int Show() { return RunContainerWindow(window_, object_.Get(), site_.Get(), site_->Position()); }

 private:
  ks::ComPtr<IKSReaderOle> Ole() { return object_.As<IKSReaderOle>(); }

  // The window is declared before the site because members are initialised in this order and the
  // site's constructor is given the window.
  HWND window_;
  ks::ComPtr<ContainerSite> site_;
  ks::ComPtr<IOleObject> object_;
};

// The whole text has to be a number: "" fails because nothing was read, "12x" because something is
// left. Negative values pass, which --verb needs since OLE's predefined verbs include some below
// zero.
bool ParseLong(const char* text, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  std::string progId = "Orvane.WorkSpace";
  bool found = false;
  if (!examples::TakeValue(argc, argv, "--class", progId, found)) return Usage("--class needs a ProgID");
  const bool window = examples::TakeWindowOption(argc, argv);
  // Presenting starts before the container makes its window.
  if (window && !examples::StartPresenting("ole-container")) return 1;
  if (CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED) != S_OK) return Usage("COM could not be initialised");
  int status = 0;
  {
    // The answers outlive the object: its close at the end may still ask.
    Answers answers;
    Container container;
    int width = 240, height = 180;
    // The first step with a non-zero status ends the loop, and that status becomes the exit
    // status.
    for (int i = 1; i < argc && status == 0; ++i) {
      const std::string option = argv[i];
      // Any other option is taken to have a value, an unknown one included, so an unknown option
      // at the very end is reported as lacking its value.
      const bool takesValue = option != "--new" && option != "--state";
      if (takesValue && i + 1 >= argc) return Usage((option + " needs a value").c_str());
      const std::string value = takesValue ? argv[++i] : "";
      // These options work without an object; the others would reach the container's null pointer.
      if (option != "--new" && option != "--open" && option != "--answer" && option != "--pixels" &&
          option != "--wait" && !container.HasObject())
        return Usage((option + " needs an object first (--new or --open)").c_str());
      long number = 0;
      if (option == "--new" || option == "--open") {
        if (container.HasObject()) return Usage("one object at a time");
        status = container.Create(progId, option == "--open" ? value : "");
      } else if (option == "--embed") {
        status = container.Embed(value);
      } else if (option == "--preview") {
        status = container.Preview(value);
      } else if (option == "--extent") {
        int cx = 0, cy = 0;
        if (!examples::ParseSize(value, cx, cy)) return Usage("--extent takes CXxCY");
        status = container.Extent(cx, cy);
      } else if (option == "--verb") {
        if (!ParseLong(value.c_str(), number)) return Usage("--verb takes a number");
        container.Verb(number);
      } else if (option == "--answer") {
        if (value != "yes" && value != "no") return Usage("--answer takes yes or no");
        answers.yes = value == "yes";
      } else if (option == "--wait") {
        // The upper limit is ten minutes.
        if (!ParseLong(value.c_str(), number) || number < 0 || number > 600000) return Usage("--wait takes MS");
        PumpFor(static_cast<DWORD>(number));
      } else if (option == "--save") {
        status = container.Save(value);
      } else if (option == "--pixels") {
        // Applies to the --draw steps that follow; earlier ones used the size set before them.
        if (!examples::ParseSize(value, width, height)) return Usage("--pixels takes WxH");
      } else if (option == "--draw") {
        status = container.Draw(value, width, height);
      } else if (option == "--presentation") {
        status = container.Presentation(value);
      } else if (option == "--copy-to") {
        status = container.CopyTo(value);
      } else if (option == "--state") {
        container.State();
      } else {
        return Usage(("unknown option " + option).c_str());
      }
    }
    // The window is shown only when the steps went well, and its result then becomes the exit
    // status.
    if (window && status == 0) status = container.HasObject() ? container.Show() : Usage("--window needs an object");
  }
  // The block above has ended, so the object is closed and the window destroyed before presenting
  // and COM stop.
  if (window) examples::StopPresenting();
  CoUninitialize();
  return status;
}
