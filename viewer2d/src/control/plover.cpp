// CPlover's life: construction, the window, destruction, the persisted
// properties and the events.
#include "viewer2d/src/control/plover.h"

#include <cstring>

#include "platform/base/resources.h"
#include "platform/base/wintime.h"
#include "platform/com/com_guard.h"
#include "platform/com/ole_object.h"
#include "platform/com/storage.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "viewer2d/plover_ids.h"
#include "viewer2d/src/control/plover_module.h"
#include "viewer2d/src/printing/plover_print_options.h"

namespace plover {

namespace {

// The persisted properties after the extent, in their order. Pages is an
// object: it has a place in the order but no value a stream or a bag keeps.
enum class PlvPersisted {
  kBorderWidth, kPageWidth, kPageHeight, kPageDpi, kPages, kGridX, kGridY, kSnapToGrid, kSelectionMode,
  kViewGrid, kLeftBorder, kRightBorder, kTopBorder, kBottomBorder, kSrc, kShowRuler,
};

// Ties a property to its two stored forms: name is its key in a property bag, vt the type tag
// expected in a stream and the type a bag's value is converted to. VT_EMPTY marks a row without a
// value.
struct PlvPersistedRow {
  PlvPersisted id;
  const char16_t* name;
  VARTYPE vt;
};

// The row order is the stream's layout, which holds no names: moving, adding or removing a row
// makes streams saved before unreadable or assigns their values to other properties. Bags go by
// name and do not depend on the order.
constexpr PlvPersistedRow kPlvPersistedRows[] = {
    {PlvPersisted::kBorderWidth, u"BorderWidth", VT_I4},  {PlvPersisted::kPageWidth, u"PageWidth", VT_R4},
    {PlvPersisted::kPageHeight, u"PageHeight", VT_R4},    {PlvPersisted::kPageDpi, u"PageDpi", VT_I4},
    {PlvPersisted::kPages, u"Pages", VT_EMPTY},           {PlvPersisted::kGridX, u"GridX", VT_R4},
    {PlvPersisted::kGridY, u"GridY", VT_R4},              {PlvPersisted::kSnapToGrid, u"SnapToGrid", VT_BOOL},
    {PlvPersisted::kSelectionMode, u"SelectionMode", VT_I4}, {PlvPersisted::kViewGrid, u"ViewGrid", VT_BOOL},
    {PlvPersisted::kLeftBorder, u"LeftBorder", VT_R4},    {PlvPersisted::kRightBorder, u"RightBorder", VT_R4},
    {PlvPersisted::kTopBorder, u"TopBorder", VT_R4},      {PlvPersisted::kBottomBorder, u"BottomBorder", VT_R4},
    {PlvPersisted::kSrc, u"src", VT_BSTR},                {PlvPersisted::kShowRuler, u"ShowRuler", VT_BOOL},
};

constexpr WORD kPlvToolCursor = 104;
constexpr WORD kPlvIdleCursor = 202;

constexpr HRESULT kPlvWriteFault = static_cast<HRESULT>(0x8003001DL);  // STG_E_WRITEFAULT
constexpr HRESULT kPlvReadFault = static_cast<HRESULT>(0x8003001EL);   // STG_E_READFAULT

HRESULT PlvWriteBytes(IStream* stream, const void* data, ULONG size) {
  ULONG written = 0;
  const HRESULT hr = stream->Write(data, size, &written);
  if (FAILED(hr)) return hr;
  // A stream may report success for fewer bytes than asked, so the count decides too.
  return written == size ? S_OK : kPlvWriteFault;
}

HRESULT PlvReadBytes(IStream* stream, void* data, ULONG size) {
  ULONG read = 0;
  const HRESULT hr = stream->Read(data, size, &read);
  if (FAILED(hr)) return hr;
  // Reaching the end of a stream can be a success with a short count; here it is a failure, so
  // that no half-read value is used.
  return read == size ? S_OK : kPlvReadFault;
}

// One value: its type, then 4 bytes (VT_I4, VT_R4), 2 (VT_BOOL), or a byte
// count and UTF-16 text (VT_BSTR; 0xFFFFFFFF for a null text).
HRESULT PlvWriteValue(IStream* stream, const VARIANT& v) {
  // The type goes first, also for VT_EMPTY, whose two bytes are then the whole record. A VT_I4
  // takes 2 + 4 = 6 bytes.
  HRESULT hr = PlvWriteBytes(stream, &v.vt, sizeof v.vt);
  if (FAILED(hr)) return hr;
  switch (v.vt) {
    case VT_I4: return PlvWriteBytes(stream, &v.lVal, 4);
    case VT_R4: return PlvWriteBytes(stream, &v.fltVal, 4);
    case VT_BOOL: return PlvWriteBytes(stream, &v.boolVal, 2);
    case VT_BSTR: {
      // Null and empty text stay distinct: null writes the count 0xFFFFFFFF, empty writes 0, and
      // neither is followed by data. The text "ab" writes the count 4 and then 4 bytes, without a
      // terminator.
      const ULONG bytes = v.bstrVal ? SysStringByteLen(v.bstrVal) : 0xFFFFFFFFu;
      if (FAILED(hr = PlvWriteBytes(stream, &bytes, 4))) return hr;
      return v.bstrVal && bytes ? PlvWriteBytes(stream, v.bstrVal, bytes) : S_OK;
    }
    default: return S_OK;
  }
}

// Bounds the buffer PlvReadValue allocates from a count found in the stream: 1 << 20 bytes are
// 524,288 UTF-16 units.
constexpr ULONG kPlvMaxPersistedText = 1u << 20;

HRESULT PlvReadValue(IStream* stream, VARTYPE expected, ks::Variant* out) {
  VARTYPE vt = VT_EMPTY;
  HRESULT hr = PlvReadBytes(stream, &vt, sizeof vt);
  if (FAILED(hr)) return hr;
  if (vt != expected) return E_FAIL;  // not a stream this control wrote
  out->Clear();
  switch (vt) {
    case VT_I4: hr = PlvReadBytes(stream, &out->lVal, 4); break;
    case VT_R4: hr = PlvReadBytes(stream, &out->fltVal, 4); break;
    case VT_BOOL: hr = PlvReadBytes(stream, &out->boolVal, 2); break;
    case VT_BSTR: {
      ULONG bytes = 0;
      if (FAILED(hr = PlvReadBytes(stream, &bytes, 4))) return hr;
      // Type and null pointer are set before the checks below, so that out is a valid null text on
      // whichever return is taken, and clearing it later is harmless.
      out->vt = VT_BSTR;
      out->bstrVal = nullptr;
      if (bytes == 0xFFFFFFFFu) return S_OK;
      // An odd count cannot be whole UTF-16 units.
      if (bytes % 2 || bytes > kPlvMaxPersistedText) return E_FAIL;
      std::u16string text(bytes / 2, u'\0');
      if (FAILED(hr = PlvReadBytes(stream, text.data(), bytes))) return hr;
      out->bstrVal = ks::NewBstr(text);
      return S_OK;
    }
    default: return S_OK;
  }
  // The type is set only once the payload has arrived; after a failed read the variant stays
  // empty.
  if (SUCCEEDED(hr)) out->vt = vt;
  return hr;
}

}  // namespace

CPlover::CPlover() : events_(AddConnectionPoint(ks::IidOf<_IPloverEvents>())) {
  events_.StopAtFirstFailingSink(true);
  // Attached before the options are read. A report made while there is no window is still kept,
  // since RedrawNow returns at once without one.
  errorBanner_.Attach(this);
  progressBanner_.Attach(this);
  // Registers a bare pointer to the control; the destructor takes it out again.
  AddLiveControl(this);
  // The platform flags are those of NT 5 or later; there is no other platform.
  StartGdiplusOnce();
  cursors_[0] = ModuleCursor(kPlvToolCursor);
  cursors_[1] = ModuleCursor(kPlvIdleCursor);
  ReadOptions();
  print_.options = ks::MakeComObject<PloverPrintOptions>();
  SetProcessWorkingFolder({});
}

CPlover::~CPlover() {
  // The window goes with the control base; the pages are cleared, so that
  // none outlives the control bound.
  if (ControlWindow() && deferredLoadTimer_) KillTimer(ControlWindow(), kDeferredLoadTimer);
  // A control going fires nothing: its reference count is spent, and the
  // sinks' calls back would take it again.
  closing_ = true;
  DeletePages();
  // The collection is reference counted and can outlive the control, while the list it is bound to
  // is a member here, so the link is cut before the list goes.
  if (pageCollection_) pageCollection_->Bind(nullptr);
  ruler_.ReleaseResources();
  ReleaseSurfaces();
  // ReleaseSurfaces leaves the cached background alone, so it is deleted separately.
  DeleteOffscreen(background_);
  RemoveLiveControl(this);
}

const CLSID& CPlover::ControlClassId() const { return CLSID_Plover; }

// With these flags a container hands over its site before it loads the stored properties, and
// activates the control when it becomes visible. Activation creates the window, without which the
// control does not become ready.
DWORD CPlover::MiscStatus() const {
  return OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT | OLEMISC_ACTIVATEWHENVISIBLE |
         OLEMISC_SETCLIENTSITEFIRST;
}

bool CPlover::ProcessWindowMessage(HWND window, UINT message, WPARAM w, LPARAM l, LRESULT* result) {
  // Input routing sees a message before the switch does; what it takes does not get any further.
  // False from this method leaves the message to the control base.
  if (RouteInput(window, message, w, l)) {
    *result = 0;
    return true;
  }
  switch (message) {
    case WM_TIMER:
      if (w == kFullFrameTimer)
        OnFullFrameTimer(window);
      else if (w == kDeferredLoadTimer)
        OnDeferredLoadTimer(window);
      else
        KillTimer(window, w);  // no timer of this control: it is not kept going
      *result = 0;
      return true;
    case WM_ERASEBKGND:
      *result = 1;  // the paint covers the whole window
      return true;
    case WM_SHOWWINDOW:
      if (w) {
        // A pending request to skip a paint must not swallow the first picture of a window that
        // has just been shown.
        skipNextPaint_ = false;
        RedrawNow();
      }
      *result = 0;
      return true;
    case WM_CREATE:
      OnCreate(window);
      *result = 0;
      return true;
    case WM_DESTROY:
      // Fired while the window still exists. The surfaces are released next, because the kept
      // graphics belongs to the window.
      FireEvent(kPloverEventControlUnload);
      ReleaseSurfaces();
      return false;  // the base lets go of the window
    case WM_SIZE:
      // WM_SIZE packs the width in the low word and the height in the high word: 0x02580320 is 800
      // by 600.
      OnSize(static_cast<int>(l & 0xFFFF), static_cast<int>((l >> 16) & 0xFFFF));
      *result = 0;
      return true;
    default:
      return false;
  }
}

void CPlover::OnCreate(HWND window) {
  // Stays false until the set-up below is complete; a deferred-load tick that comes in meanwhile
  // returns and waits for the next one.
  windowCreated_ = false;
  deferredLoadTimer_ = SetTimer(window, kDeferredLoadTimer, kDeferredLoadMilliseconds, nullptr) != 0;
  // A control can get a window more than once; each creation starts with an empty page list.
  DeletePages();
  // Made once and then only bound again, so that a collection a host already holds stays the
  // control's own.
  if (!pageCollection_) pageCollection_ = ks::MakeComObject<PlvDocPages>();
  if (pageCollection_) pageCollection_->Bind(&pages_);
  currentPage_ = -1;
  ruler_.Attach(*this);
  navigator_.SetCamera(&camera_);
  drawingEditor_.SetCamera(&camera_);
  markupEditor_.Enable();
  ready_ = true;
  RECT client{};
  if (GetClientRect(window, &client) && client.right > 0 && client.bottom > 0)
    camera_.Resize(static_cast<float>(client.right), static_cast<float>(client.bottom));
  // The extent is a fifth larger than the page, and the position is the page's centre, which
  // leaves a tenth of the page free on each side. The default 266.7 by 203.2 page gives 320.04 by
  // 243.84, centred at (133.35, 101.6).
  camera_.SetExtentAndFit(1.2f * pageWidth_, 1.2f * pageHeight_);
  camera_.SetPosition(pageWidth_ / 2, pageHeight_ / 2);
  windowCreated_ = true;
  // Fired last, so that a host's handler finds the pages, the camera and the ready flag in place.
  FireEvent(kPloverEventControlInitialized);
}

void CPlover::DeletePages() {
  // Walks a snapshot, because a page's Delete may change the list being walked; the snapshot's
  // references also keep the pages alive for the loop.
  for (const ks::ComPtr<IPlvDocPage>& page : pages_.Snapshot()) {
    VARIANT_BOOL ok = VARIANT_FALSE;
    page->Delete(&ok);
  }
  // The answers of Delete are not looked at: a page that refuses is dropped from the list all the
  // same.
  pages_.RemoveAll();
}

void CPlover::OnDeferredLoadTimer(HWND window) {
  if (!windowCreated_) return;  // creation not finished: the timer goes on
  // A window timer repeats, so it is stopped before the load; otherwise a further tick could load
  // the document again.
  KillTimer(window, kDeferredLoadTimer);
  // Tells the destructor that there is no timer left to stop.
  deferredLoadTimer_ = false;
  if (source_.empty()) return;
  ks::Bstr name(source_);
  VARIANT_BOOL loaded = VARIANT_FALSE;
  // 1, not VARIANT_TRUE: any open document is replaced.
  LoadDocument(name.Get(), static_cast<VARIANT_BOOL>(1), &loaded);
}

void CPlover::OnSize(int width, int height) {
  skipNextPaint_ = false;
  // A minimized window reports 0 by 0; the camera then keeps its last real size.
  if (width <= 0 || height <= 0) return;
  // A size the camera already has (the first one, taken at creation) needs
  // no frame of its own: the window's first paint follows anyway.
  if (static_cast<float>(width) == camera_.WindowWidth() && static_cast<float>(height) == camera_.WindowHeight())
    return;
  camera_.Resize(static_cast<float>(width), static_cast<float>(height));
  // The window's surface follows its size: the kept graphics is made anew.
  ReleaseSurfaces();
  RedrawNow();
}

// Paints before it returns, which is what lets the banners show one frame per step inside a loop.
// Does nothing without a window. redrawingNow_ is set only around the paint, so that the paint
// code can tell this redraw from one the system asked for.
void CPlover::RedrawNow() {
  HWND window = ControlWindow();
  if (!window) return;
  redrawingNow_ = true;
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  redrawingNow_ = false;
}

HRESULT CPlover::FireEvent(DISPID id, std::initializer_list<ks::Variant> args) {
  // Answers success, so that callers on the way out do not take the silence for a failing sink.
  if (closing_) return S_OK;
  return events_.FireDispatch(id, args);
}

void CPlover::ReportError(HRESULT code, wstring_view message) { errorBanner_.ReportError(code, message); }

void CPlover::ReportMessage(PlvMessage id, std::initializer_list<std::u16string_view> args) {
  // The banner copies the formatted text, so the views in args need to last only for this call.
  errorBanner_.ReportError(PlvMessageCode(id), PlvFormatMessage(id, args));
}

// Both banners call this at the start of their own slide in, before they mark themselves visible.
// The call back to the same banner therefore finds it hidden and starts no slide, which ends the
// recursion.
void CPlover::HideBanners() {
  progressBanner_.Show(false);
  errorBanner_.Show(false);
}

// ---- persistence

HRESULT CPlover::IsDirty() { return dirty_ ? S_OK : S_FALSE; }

HRESULT CPlover::GetSizeMax(ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  // An upper bound: 8 bytes of extent, 16 rows of a 2-byte type and at most 4 bytes of value, then
  // the text's count and the text with room for a terminator. For a source of 4 characters that is
  // 8 + 96 + 4 + 10 = 118, where Save writes 102.
  size->QuadPart = 8 + 16 * 6 + 4 + (source_.size() + 1) * 2;
  return S_OK;
}

// The values are the stored ones in the environment unit, also before the
// window exists (the gets' neutral values would lose what an unsited
// control was given).
HRESULT CPlover::Save(IStream* stream, BOOL clearDirty) {
  if (!stream) return E_POINTER;
  return ks::Guarded([&]() -> HRESULT {
    SIZEL extent{};
    GetExtent(DVASPECT_CONTENT, &extent);
    const ULONG cx = static_cast<ULONG>(extent.cx), cy = static_cast<ULONG>(extent.cy);
    HRESULT hr = PlvWriteBytes(stream, &cx, 4);
    if (SUCCEEDED(hr)) hr = PlvWriteBytes(stream, &cy, 4);
    for (const PlvPersistedRow& row : kPlvPersistedRows) {
      if (FAILED(hr)) break;
      // Starts empty, and the Pages case leaves it so: only its type is written, which keeps its
      // place in the order.
      ks::Variant v;
      VARIANT_BOOL b = VARIANT_FALSE;
      float f = 0;
      LONG l = 0;
      switch (row.id) {
        case PlvPersisted::kBorderWidth: get_BorderWidth(&l); v = ks::Variant(static_cast<int32_t>(l)); break;
        // Divided by the unit's multiplier: a stored width of 266.7 at a multiplier of 25.4 is
        // written as 10.5.
        case PlvPersisted::kPageWidth: v = ks::Variant(static_cast<float>(pageWidth_ / PageUnit())); break;
        case PlvPersisted::kPageHeight: v = ks::Variant(static_cast<float>(pageHeight_ / PageUnit())); break;
        case PlvPersisted::kPageDpi: v = ks::Variant(static_cast<int32_t>(pageDpi_)); break;
        case PlvPersisted::kPages: break;
        case PlvPersisted::kGridX: get_GridX(&f); v = ks::Variant(f); break;
        case PlvPersisted::kGridY: get_GridY(&f); v = ks::Variant(f); break;
        case PlvPersisted::kSnapToGrid: get_SnapToGrid(&b); v = ks::Variant(b); break;
        case PlvPersisted::kSelectionMode: v = ks::Variant(static_cast<int32_t>(selectionMode_)); break;
        case PlvPersisted::kViewGrid: get_ViewGrid(&b); v = ks::Variant(b); break;
        case PlvPersisted::kLeftBorder: get_LeftBorder(&f); v = ks::Variant(f); break;
        case PlvPersisted::kRightBorder: get_RightBorder(&f); v = ks::Variant(f); break;
        case PlvPersisted::kTopBorder: get_TopBorder(&f); v = ks::Variant(f); break;
        case PlvPersisted::kBottomBorder: get_BottomBorder(&f); v = ks::Variant(f); break;
        // A source that was not set is written as null text, which Load hands to put_src as a null
        // BSTR, distinct from an empty name.
        case PlvPersisted::kSrc: v = hasSource_ ? ks::Variant(wstring_view(source_)) : ks::Variant(static_cast<const OLECHAR*>(nullptr)); break;
        case PlvPersisted::kShowRuler: get_ShowRuler(&b); v = ks::Variant(b); break;
      }
      hr = PlvWriteValue(stream, v);
    }
    // A failed save leaves the flag as it was, so that the control still counts as changed.
    if (SUCCEEDED(hr) && clearDirty) dirty_ = false;
    return hr;
  });
}

HRESULT CPlover::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  return ks::Guarded([&]() -> HRESULT {
    ULONG cx = 0, cy = 0;
    HRESULT hr = PlvReadBytes(stream, &cx, 4);
    if (SUCCEEDED(hr)) hr = PlvReadBytes(stream, &cy, 4);
    if (FAILED(hr)) return hr;
    // Every value is read before any is applied: a broken stream changes nothing.
    std::vector<ks::Variant> values(std::size(kPlvPersistedRows));
    for (size_t i = 0; i < values.size(); ++i)
      if (FAILED(hr = PlvReadValue(stream, kPlvPersistedRows[i].vt, &values[i]))) return hr;
    SIZEL extent{static_cast<LONG>(cx), static_cast<LONG>(cy)};
    SetExtent(DVASPECT_CONTENT, &extent);
    // Applied in table order. The results of the puts are not looked at: a value one of them
    // refuses does not stop the load.
    for (size_t i = 0; i < values.size(); ++i) {
      const VARIANT& v = values[i];
      switch (kPlvPersistedRows[i].id) {
        case PlvPersisted::kBorderWidth: put_BorderWidth(v.lVal); break;
        case PlvPersisted::kPageWidth: put_PageWidth(v.fltVal); break;
        case PlvPersisted::kPageHeight: put_PageHeight(v.fltVal); break;
        case PlvPersisted::kPageDpi: put_PageDpi(v.lVal); break;
        case PlvPersisted::kPages: break;
        case PlvPersisted::kGridX: put_GridX(v.fltVal); break;
        case PlvPersisted::kGridY: put_GridY(v.fltVal); break;
        case PlvPersisted::kSnapToGrid: put_SnapToGrid(v.boolVal); break;
        case PlvPersisted::kSelectionMode: put_SelectionMode(v.lVal); break;
        case PlvPersisted::kViewGrid: put_ViewGrid(v.boolVal); break;
        case PlvPersisted::kLeftBorder: put_LeftBorder(v.fltVal); break;
        case PlvPersisted::kRightBorder: put_RightBorder(v.fltVal); break;
        case PlvPersisted::kTopBorder: put_TopBorder(v.fltVal); break;
        case PlvPersisted::kBottomBorder: put_BottomBorder(v.fltVal); break;
        case PlvPersisted::kSrc: put_src(v.bstrVal); break;
        case PlvPersisted::kShowRuler: put_ShowRuler(v.boolVal); break;
      }
    }
    // Cleared after the puts, which may set it: the control now matches what is stored.
    dirty_ = false;
    return S_OK;
  });
}

// The last argument is ignored: all properties with a value are written, not just changed ones.
HRESULT CPlover::Save(IPropertyBag* bag, BOOL clearDirty, BOOL) {
  if (!bag) return E_POINTER;
  return ks::Guarded([&]() -> HRESULT {
    // The bag gets the same values as the stream, by name.
    ks::ComPtr<IStream> scratch;
    HRESULT hr = ks::CreateMemoryStream(scratch.Put());
    if (FAILED(hr)) return hr;
    // FALSE keeps the dirty flag until the bag itself has taken all the values.
    if (FAILED(hr = Save(scratch.Get(), FALSE))) return hr;
    // Save left the position at the end of the stream.
    scratch->Seek(0, STREAM_SEEK_SET, nullptr);
    ULONG cx = 0, cy = 0;
    PlvReadBytes(scratch.Get(), &cx, 4);
    PlvReadBytes(scratch.Get(), &cy, 4);
    ks::Variant v(static_cast<uint32_t>(cx));
    if (FAILED(hr = bag->Write(u"_cx", &v))) return hr;
    v = ks::Variant(static_cast<uint32_t>(cy));
    if (FAILED(hr = bag->Write(u"_cy", &v))) return hr;
    for (const PlvPersistedRow& row : kPlvPersistedRows) {
      ks::Variant value;
      // Read before the test for VT_EMPTY: the Pages row still has its two type bytes in the
      // stream, and skipping them would shift the rows after it.
      if (FAILED(hr = PlvReadValue(scratch.Get(), row.vt, &value))) return hr;
      if (row.vt == VT_EMPTY) continue;
      if (FAILED(hr = bag->Write(row.name, &value))) return hr;
    }
    if (clearDirty) dirty_ = false;
    return S_OK;
  });
}

// Unlike the stream, a bag is applied property by property as it is read. What is missing or
// cannot be converted keeps its current value, and the load still succeeds.
HRESULT CPlover::Load(IPropertyBag* bag, IErrorLog* log) {
  if (!bag) return E_POINTER;
  return ks::Guarded([&]() -> HRESULT {
    SIZEL extent{};
    // Starts from the current extent, so that a bag with only one of the two sizes leaves the
    // other unchanged.
    GetExtent(DVASPECT_CONTENT, &extent);
    for (const char16_t* name : {u"_cx", u"_cy"}) {
      ks::Variant v;
      if (FAILED(bag->Read(name, &v, log)) || FAILED(v.ChangeType(VT_UI4))) continue;
      (name[2] == u'x' ? extent.cx : extent.cy) = static_cast<LONG>(v.ulVal);
    }
    SetExtent(DVASPECT_CONTENT, &extent);
    for (const PlvPersistedRow& row : kPlvPersistedRows) {
      if (row.vt == VT_EMPTY) continue;
      ks::Variant v;
      if (FAILED(bag->Read(row.name, &v, log))) continue;  // a property the container does not set
      // Containers may keep values as text: "600" for PageDpi becomes the VT_I4 600 here. The puts
      // below read the union member of the row's type, so nothing unconverted may reach them.
      if (FAILED(v.ChangeType(row.vt))) {
        // The log is optional. A mismatch is noted there by property name, and the loop goes on to
        // the next row.
        if (log) {
          EXCEPINFO info{};
          info.scode = DISP_E_TYPEMISMATCH;
          log->AddError(row.name, &info);
        }
        continue;
      }
      switch (row.id) {
        case PlvPersisted::kBorderWidth: put_BorderWidth(v.lVal); break;
        case PlvPersisted::kPageWidth: put_PageWidth(v.fltVal); break;
        case PlvPersisted::kPageHeight: put_PageHeight(v.fltVal); break;
        case PlvPersisted::kPageDpi: put_PageDpi(v.lVal); break;
        case PlvPersisted::kPages: break;
        case PlvPersisted::kGridX: put_GridX(v.fltVal); break;
        case PlvPersisted::kGridY: put_GridY(v.fltVal); break;
        case PlvPersisted::kSnapToGrid: put_SnapToGrid(v.boolVal); break;
        case PlvPersisted::kSelectionMode: put_SelectionMode(v.lVal); break;
        case PlvPersisted::kViewGrid: put_ViewGrid(v.boolVal); break;
        case PlvPersisted::kLeftBorder: put_LeftBorder(v.fltVal); break;
        case PlvPersisted::kRightBorder: put_RightBorder(v.fltVal); break;
        case PlvPersisted::kTopBorder: put_TopBorder(v.fltVal); break;
        case PlvPersisted::kBottomBorder: put_BottomBorder(v.fltVal); break;
        case PlvPersisted::kSrc: put_src(v.bstrVal); break;
        case PlvPersisted::kShowRuler: put_ShowRuler(v.boolVal); break;
      }
    }
    dirty_ = false;
    return S_OK;
  });
}

}  // namespace plover
