// The Office OLE object's COM face: its automation members, its OLE object
// verbs and close, extents, registry answers, persistence of the property
// record, the drawing routine and the presentation metafile. What happens
// inside its window (the hosted viewer) is in kso_ole_hosting.cpp.
#include "office/kestraneproole/src/kso_ole_object.h"

#include <cstring>

#include "platform/base/file.h"
#include "platform/base/global_memory.h"
#include "platform/com/bstr.h"
#include "platform/com/taskmem.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/enh_metafile.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/wmf_dc.h"
#include "platform/ole/ole_registry.h"
#include "platform/ole/property_frame.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace proole {

namespace {

constexpr LONG kVerbProperties = -7;
constexpr DWORD kViewStatusOpaque = 1;
constexpr DWORD kViewStatusSolidBackground = 2;
// One HIMETRIC unit is 0.01 mm and an inch is 25.4 mm, which makes 2540 units.
constexpr LONG kHimetricPerInch = 2540;
constexpr size_t kMaxPathUnits = 260;

// A picture or document path the caller handed in: not empty, not longer
// than a path may be here (cutting it would name another file).
bool UsablePath(BSTR path) {
  // SysStringLen gives 0 for a null BSTR, so null and empty are refused alike; 260 units pass and
  // 261 do not.
  const size_t length = SysStringLen(path);
  return length > 0 && length <= kMaxPathUnits;
}

}  // namespace

KSOleObject::KSOleObject(const CLSID& clsid)
    : clsid_(clsid), events_(AddConnectionPoint(DIID__IKSReaderEvents)), plugins_(*this) {
  AttachHolder(*this);
  events_.StopAtFirstFailingSink(true);
}

KSOleObject::~KSOleObject() {
  // The handle came from outside through OpenedInWindow and its window may be gone already, hence
  // the IsWindow test.
  if (opened_ && IsWindow(opened_)) DestroyWindow(opened_);
}

// ---- IKSReaderOle

HRESULT KSOleObject::ViewerOrNotRunning(IKSReader** viewer) const {
  *viewer = Viewer();
  // The pointer is borrowed: no reference is added, so callers must not release it.
  return *viewer ? S_OK : OLE_E_NOTRUNNING;
}

HRESULT KSOleObject::get_Workspace(IKSReaderWorkspace** workspace) {
  if (!workspace) return E_POINTER;
  *workspace = nullptr;
  IKSReader* viewer = nullptr;
  if (const HRESULT hr = ViewerOrNotRunning(&viewer); FAILED(hr)) return hr;
  ks::ComPtr<IKSReaderWorkspace> given;
  if (const HRESULT hr = viewer->get_Workspace(given.Put()); FAILED(hr)) return hr;
  // A viewer that has no workspace is no error: the caller gets S_OK with a null pointer and has
  // to test for it.
  if (!given) return S_OK;
  return given->QueryInterface(ks::IidOf<IKSReaderWorkspace>(), reinterpret_cast<void**>(workspace));
}

HRESULT KSOleObject::EmbedFromFile(BSTR filePath, VARIANT_BOOL deleteOnClose, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  if (!UsablePath(filePath)) return E_INVALIDARG;
  ks::ComPtr<IOleClientSite> site;
  QueryClientSite(site.Put());
  // The document is set before the load is requested, since the timer handler reads the path from
  // the holder when it fires. deleteOnClose becomes the holder's ownership, so the file is deleted
  // on release and not here.
  SetDocumentFile(filePath, site.Get(), deleteOnClose != VARIANT_FALSE);
  LoadDocument(true);
  // The container writes the new document into its storage at once.
  if (site) site->SaveObject();
  NotifyViewAndData();
  if (result) *result = VARIANT_TRUE;
  return S_OK;
}

HRESULT KSOleObject::OpenedInWindow(LONG window) {
  // A non-zero handle makes the primary verb raise that window instead of activating in place;
  // zero brings in-place activation back. The LONG is sign-extended to pointer width.
  opened_ = reinterpret_cast<HWND>(static_cast<LONG_PTR>(window));
  return S_OK;
}

HRESULT KSOleObject::GetSizeHimetric(SIZE* size) {
  if (!size) return E_POINTER;
  size->cx = extent_.cx;
  size->cy = extent_.cy;
  return S_OK;
}

HRESULT KSOleObject::SetSizeHimetric(SIZE* size) {
  if (!size) return E_POINTER;
  SIZEL extent{size->cx, size->cy};
  // Goes through SetExtent, so the change can mark the storage modified, unlike SetExtentHimetric.
  return SetExtent(DVASPECT_CONTENT, &extent);
}

HRESULT KSOleObject::PutPreview(BSTR filePath, VARIANT_BOOL deleteOnClose, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  // Unlike EmbedFromFile, an unusable or missing file is answered with S_OK and a false result,
  // and the present preview is kept.
  if (!UsablePath(filePath) || GetFileAttributesW(filePath) == INVALID_FILE_ATTRIBUTES) return S_OK;
  LoadPreviewFile(filePath, true);
  SetPreviewModified(true);
  NotifyViewAndData();
  // Deleted only after LoadPreviewFile has read it; the picture is held in memory from then on.
  if (deleteOnClose != VARIANT_FALSE) DeleteFileW(filePath);
  // True also when the picture did not load: the file was taken.
  if (result) *result = VARIANT_TRUE;
  return S_OK;
}

// ---- IKSReaderOlePrivate: the viewer's members of the same names

HRESULT KSOleObject::FirstDocument(VARIANT_BOOL* result) {
  IKSReader* viewer = nullptr;
  if (const HRESULT hr = ViewerOrNotRunning(&viewer); FAILED(hr)) return hr;
  // The result pointer goes to the viewer unchecked by this object; without a viewer it is not
  // written at all. The other navigation members do the same.
  return viewer->FirstDocument(result);
}

HRESULT KSOleObject::LastDocument(VARIANT_BOOL* result) {
  IKSReader* viewer = nullptr;
  if (const HRESULT hr = ViewerOrNotRunning(&viewer); FAILED(hr)) return hr;
  return viewer->LastDocument(result);
}

HRESULT KSOleObject::NextDocument(VARIANT_BOOL* result) {
  IKSReader* viewer = nullptr;
  if (const HRESULT hr = ViewerOrNotRunning(&viewer); FAILED(hr)) return hr;
  return viewer->NextDocument(result);
}

HRESULT KSOleObject::PrevDocument(VARIANT_BOOL* result) {
  IKSReader* viewer = nullptr;
  if (const HRESULT hr = ViewerOrNotRunning(&viewer); FAILED(hr)) return hr;
  return viewer->PrevDocument(result);
}

HRESULT KSOleObject::GotoDocument(VARIANT document, VARIANT_BOOL* result) {
  IKSReader* viewer = nullptr;
  if (const HRESULT hr = ViewerOrNotRunning(&viewer); FAILED(hr)) return hr;
  ks::Variant copy;
  if (const HRESULT hr = VariantCopy(&copy, &document); FAILED(hr)) return hr;
  return viewer->GotoDocument(copy, result);
}

HRESULT KSOleObject::GetDocument(VARIANT document, IKSReaderDocument** found) {
  if (!found) return E_POINTER;
  *found = nullptr;
  IKSReader* viewer = nullptr;
  if (const HRESULT hr = ViewerOrNotRunning(&viewer); FAILED(hr)) return hr;
  ks::ComPtr<IKSReaderDocument> given;
  if (const HRESULT hr = viewer->GetDocument(document, given.Put()); FAILED(hr)) return hr;
  // As with the workspace, a document the viewer does not give is S_OK with null.
  if (!given) return S_OK;
  return given->QueryInterface(ks::IidOf<IKSReaderDocument>(), reinterpret_cast<void**>(found));
}

HRESULT KSOleObject::get_ActiveDocument(IKSReaderDocument** document) {
  if (!document) return E_INVALIDARG;
  *document = nullptr;
  IKSReader* viewer = nullptr;
  if (const HRESULT hr = ViewerOrNotRunning(&viewer); FAILED(hr)) return hr;
  ks::ComPtr<IKSReaderDocument> given;
  if (const HRESULT hr = viewer->get_ActiveDocument(given.Put()); FAILED(hr)) return hr;
  if (!given) return S_OK;
  return given->QueryInterface(ks::IidOf<IKSReaderDocument>(), reinterpret_cast<void**>(document));
}

HRESULT KSOleObject::GetContainerName(BSTR* name) {
  if (!name) return E_POINTER;
  *name = SysAllocStringLen(containerName_.data(), static_cast<UINT>(containerName_.size()));
  // An empty name still yields a valid zero-length BSTR, so null here means that the allocation
  // failed. The caller frees the string.
  return *name ? S_OK : E_OUTOFMEMORY;
}

HRESULT KSOleObject::QueryService(REFGUID, REFIID riid, void** ppv) { return QueryInterface(riid, ppv); }

// ---- IOleObject

HRESULT KSOleObject::DoVerb(LONG verb, LPMSG, IOleClientSite* activeSite, LONG, HWND parent, const RECT* position) {
  // The verb must come with the very site the container set before; the pointers are compared, and
  // a different site is refused before any hook runs.
  if (activeSite != ClientSite()) return E_UNEXPECTED;
  if (verb > 0) {
    const HRESULT hr = plugins_.DoVerb(verb, this, parent, position);
    // OLEOBJ_S_INVALIDVERB is a success code, so a plug-in's failure or S_FALSE does not reach the
    // container as an error.
    return hr == S_OK ? S_OK : OLEOBJ_S_INVALIDVERB;
  }
  switch (verb) {
    case OLEIVERB_PRIMARY:
      return OnPrimaryVerb(position, parent);
    case OLEIVERB_INPLACEACTIVATE: {
      OnPreVerbInPlaceActivate();
      const HRESULT hr = OnPrimaryVerb(position, parent);
      OnPostVerbInPlaceActivate();
      return hr;
    }
    case OLEIVERB_SHOW: {
      OnPreVerbShow();
      // Showing uses the in-place activation verb. The activation's result is returned; those of
      // the hooks are not looked at.
      HRESULT hr = ActivateInPlace(OLEIVERB_INPLACEACTIVATE, activeSite);
      if (SUCCEEDED(hr) && ControlWindow()) ShowWindow(ControlWindow(), SW_SHOW);
      OnPostVerbShow();
      return hr;
    }
    case OLEIVERB_UIACTIVATE: {
      OnPreVerbUIActivate();
      const HRESULT hr = ActivateInPlace(OLEIVERB_UIACTIVATE, activeSite);
      OnPostVerbUIActivate();
      return hr;
    }
    case OLEIVERB_HIDE:
      // The hook asks its questions while the viewer still runs, the control class then hides the
      // window, and the last hook ends the activation. The container gets S_OK whatever these
      // steps answered.
      OnPreVerbHide();
      ks::ActiveXControl::DoVerb(OLEIVERB_HIDE, nullptr, activeSite, 0, parent, position);
      OnPostVerbHide();
      return S_OK;
    case OLEIVERB_OPEN:
      // Opening consists of the two hooks alone, which by default change nothing.
      OnPreVerbOpen();
      OnPostVerbOpen();
      return S_OK;
    case OLEIVERB_DISCARDUNDOSTATE:
      return S_OK;
    case kVerbProperties: {
      // No container here shows a property frame of its own: the system's,
      // over the object's (empty) page list.
      IUnknown* self = static_cast<IOleObject*>(this);
      // The cast picks one of the several IUnknown bases, since a plain conversion would be
      // ambiguous. The page list stays null and empty, which CoTaskMemFree accepts.
      CAUUID pages{};
      GetPages(&pages);
      const HRESULT hr = OleCreatePropertyFrame(ContainerWindow(), 0, 0, nullptr, 1, &self, pages.cElems,
                                                pages.pElems, 0, 0, nullptr);
      CoTaskMemFree(pages.pElems);
      return hr;
    }
  }
  return E_NOTIMPL;
}

HRESULT KSOleObject::OnPrimaryVerb(const RECT*, HWND) {
  if (opened_) {
    RaiseOpenedWindow();
    return S_OK;
  }
  return ActivateInPlace(OLEIVERB_INPLACEACTIVATE, ClientSite());
}

HRESULT KSOleObject::ActivateInPlace(LONG verb, IOleClientSite* activeSite) {
  // The qualified call is essential: this class's DoVerb sends OLEIVERB_INPLACEACTIVATE to
  // OnPrimaryVerb, which calls this method, so a virtual call would recurse without end.
  const HRESULT hr = ks::ActiveXControl::DoVerb(verb, nullptr, activeSite, 0, nullptr, nullptr);
  if (SUCCEEDED(hr)) FireViewChange();
  return hr;
}

void KSOleObject::RaiseOpenedWindow() {
  // With SWP_NOMOVE and SWP_NOSIZE the four zeros are ignored; the window keeps its place and size
  // and just comes to the front.
  if (IsWindow(opened_)) SetWindowPos(opened_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

HRESULT KSOleObject::Close(DWORD saveOption) {
  // The container may drop its last reference during the callbacks below; this one keeps the
  // object alive until the end.
  ks::ComPtr<IOleObject> keep(this);
  if (opened_) {
    if (IsWindow(opened_)) DestroyWindow(opened_);
    opened_ = nullptr;
  }
  HRESULT hr = S_OK;
  if (ControlWindow() && ClientSite()) ClientSite()->OnShowWindow(FALSE);
  // The virtual call, so the deactivation questions are asked and a save may happen here. If it
  // fails, the container's save and the control class's close are skipped, but AfterClose still
  // runs.
  if (InPlaceActive()) hr = InPlaceDeactivate();
  if (SUCCEEDED(hr)) {
    // OLECLOSE_PROMPTSAVE is treated like OLECLOSE_SAVEIFDIRTY, with no question of its own. Any
    // other option, a clean object or a missing site skips the save.
    if ((saveOption == OLECLOSE_SAVEIFDIRTY || saveOption == OLECLOSE_PROMPTSAVE) &&
        ks::ActiveXControl::IsDirty() == S_OK && ClientSite()) {
      ClientSite()->SaveObject();
      SendOnSave();
    }
    hr = ks::ActiveXControl::Close(saveOption);
  }
  // Last, because it may delete the document file, which has to exist while the container saves
  // the object.
  AfterClose();
  return hr;
}

HRESULT KSOleObject::SetExtent(DWORD aspect, SIZEL* size) {
  // Only a clean storage state moves to modified; any other state is left as it is.
  if (ExtentMarksStorage() && StorageState() == kClean) SetModified(kModified);
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (!size) return E_POINTER;
  extent_ = *size;
  // The control class draws its zoom against the same extent.
  return ks::ActiveXControl::SetExtent(aspect, size);
}

HRESULT KSOleObject::GetExtent(DWORD aspect, SIZEL* size) {
  if (!size) return E_POINTER;
  if (aspect != DVASPECT_CONTENT) return E_FAIL;
  *size = extent_;
  return S_OK;
}

HRESULT KSOleObject::GetMiscStatus(DWORD aspect, DWORD* status) {
  if (!status) return E_POINTER;
  return OleRegGetMiscStatus(clsid_, aspect, status);
}

HRESULT KSOleObject::Advise(IAdviseSink* sink, DWORD* connection) {
  const HRESULT hr = ks::ActiveXControl::Advise(sink, connection);
  // A second record beside the control class's own, kept for SendOnSave. The connection number is
  // read after the control class has succeeded and filled it in.
  if (SUCCEEDED(hr)) adviseSinks_.push_back({*connection, sink});
  return hr;
}

HRESULT KSOleObject::Unadvise(DWORD connection) {
  std::erase_if(adviseSinks_, [&](const AdviseSinkEntry& e) { return e.connection == connection; });
  return ks::ActiveXControl::Unadvise(connection);
}

void KSOleObject::SendOnSave() {
  // A copy is walked, so a sink may unadvise during OnSave without disturbing the loop, and its
  // reference lasts through the call.
  const std::vector<AdviseSinkEntry> sinks = adviseSinks_;
  for (const AdviseSinkEntry& entry : sinks) entry.sink->OnSave();
}

HRESULT KSOleObject::GetViewStatus(DWORD* status) {
  if (!status) return E_POINTER;
  *status = kViewStatusOpaque | kViewStatusSolidBackground;
  return S_OK;
}

HRESULT KSOleObject::GetPages(CAUUID* pages) {
  if (!pages) return E_POINTER;
  pages->cElems = 0;
  pages->pElems = nullptr;
  return S_OK;
}

HRESULT KSOleObject::GetGUID(DWORD, GUID* guid) {
  if (!guid) return E_POINTER;
  *guid = GUID{};
  return E_FAIL;
}

// ---- IPersistStreamInit: the property record

HRESULT KSOleObject::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  uint32_t cx = 0, cy = 0;
  // A record that cannot be read leaves the extent and the dirty flag as they were.
  if (!ReadPropertyRecord(stream, cx, cy)) return E_FAIL;
  SetExtentHimetric(cx, cy);
  SetDirty(false);
  return S_OK;
}

HRESULT KSOleObject::Save(IStream* stream, BOOL clearDirty) {
  if (!stream) return E_POINTER;
  uint32_t cx = 0, cy = 0;
  GetExtentHimetric(cx, cy);
  WritePropertyRecord(stream, cx, cy);
  // A caller that passes false, as for a copy, keeps the object dirty.
  if (clearDirty) SetDirty(false);
  return S_OK;
}

HRESULT KSOleObject::GetSizeMax(ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  size->QuadPart = 12;
  return S_OK;
}

HRESULT KSOleObject::InitNew() {
  // A new object counts as unsaved from the start.
  SetDirty(true);
  return S_OK;
}

void KSOleObject::GetExtentHimetric(uint32_t& cx, uint32_t& cy) const {
  cx = static_cast<uint32_t>(extent_.cx);
  cy = static_cast<uint32_t>(extent_.cy);
}

void KSOleObject::SetExtentHimetric(uint32_t cx, uint32_t cy) {
  SIZEL extent{static_cast<LONG>(cx), static_cast<LONG>(cy)};
  // Set directly and not through the object's own SetExtent, so that restoring a stored size does
  // not mark the storage modified.
  extent_ = extent;
  ks::ActiveXControl::SetExtent(DVASPECT_CONTENT, &extent);
}

// ---- drawing

HRESULT KSOleObject::OnDraw(ks::DrawInfo& info) {
  const RECT bounds{info.bounds->left, info.bounds->top, info.bounds->right, info.bounds->bottom};
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  IPicture* preview = GetPreviewPicture();
  if (!preview) {
    // The failure code tells that no preview was drawn, though the bounds are already white.
    FillRect(info.dc, &bounds, white);
    return E_FAIL;
  }
  OLE_XSIZE_HIMETRIC width = 0;
  OLE_YSIZE_HIMETRIC height = 0;
  preview->get_Width(&width);
  preview->get_Height(&height);
  const int dpiX = GetDeviceCaps(info.dc, LOGPIXELSX);
  const int dpiY = GetDeviceCaps(info.dc, LOGPIXELSY);
  const LONG boundsWidth = bounds.right - bounds.left;
  const LONG boundsHeight = bounds.bottom - bounds.top;
  LONG drawnWidth = boundsWidth, drawnHeight = boundsHeight;
  // When stretching is off but the device reports no resolution, the picture fills the bounds
  // after all.
  if (!IsPreviewStretched() && dpiX != 0 && dpiY != 0) {
    // A width of 5080 HIMETRIC at 96 dpi gives 5080 * 96 / 2540 = 192 pixels.
    drawnWidth = MulDiv(width, dpiX, kHimetricPerInch);
    drawnHeight = MulDiv(height, dpiY, kHimetricPerInch);
  }
  // Centred in the bounds: 192 pixels within 0 to 300 start at 150 - 96 = 54. Within 0 to 100 they
  // start at 50 - 96 = -46, so a larger picture overhangs both sides equally.
  const LONG left = bounds.left + boundsWidth / 2 - drawnWidth / 2;
  const LONG top = bounds.top + boundsHeight / 2 - drawnHeight / 2;
  // The white ground shows only around the picture or through it: an
  // opaque picture over the whole bounds leaves none of it to see.
  DWORD attributes = 0;
  preview->get_Attributes(&attributes);
  const bool covered = left <= bounds.left && top <= bounds.top && left + drawnWidth >= bounds.right &&
                       top + drawnHeight >= bounds.bottom && !(attributes & PICTURE_TRANSPARENT);
  if (!covered) FillRect(info.dc, &bounds, white);
  RECT metafileBounds{};
  if (info.windowBounds)
    metafileBounds = {info.windowBounds->left, info.windowBounds->top, info.windowBounds->right,
                      info.windowBounds->bottom};
  // The source rectangle starts at the full height and runs with a negative one, because picture
  // coordinates grow upwards and the device's grow downwards; otherwise the picture would be
  // upside down.
  const HRESULT hr = preview->Render(info.dc, left, top, drawnWidth, drawnHeight, 0, height, width, -height,
                                     info.windowBounds ? &metafileBounds : nullptr);
  // With a covering picture the white ground was left out above, so it is painted now that nothing
  // was rendered over it.
  if (FAILED(hr) && covered) FillRect(info.dc, &bounds, white);
  return hr;
}

HRESULT KSOleObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
  if (!format || !medium) return E_POINTER;
  // The caller may offer several media at once; it is enough that TYMED_MFPICT is among them.
  if (!(format->tymed & TYMED_MFPICT)) return DV_E_FORMATETC;
  const LONG pixelsX = ks::HimetricToPixels(extent_.cx);
  const LONG pixelsY = ks::HimetricToPixels(extent_.cy);
  HDC dc = CreateMetaFileW(nullptr);
  if (!dc) return E_OUTOFMEMORY;
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  // The window extent equals the drawing bounds, so with MM_ANISOTROPIC the recorded picture
  // scales to whatever rectangle it is played into.
  SetWindowExtEx(dc, pixelsX, pixelsY, nullptr);
  const RECTL bounds{0, 0, pixelsX, pixelsY};
  // Without a preview the picture is the white rectangle alone.
  ks::ActiveXControl::Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, &bounds, nullptr, 0);
  HMETAFILE metafile = CloseMetaFile(dc);
  if (!metafile) return E_FAIL;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
  auto* picture = block ? static_cast<METAFILEPICT*>(GlobalLock(block)) : nullptr;
  if (!picture) {
    if (block) GlobalFree(block);
    // Until its handle is stored in the block, the metafile belongs to this method and must be
    // deleted on failure.
    DeleteMetaFile(metafile);
    return E_OUTOFMEMORY;
  }
  *picture = METAFILEPICT{MM_ANISOTROPIC, extent_.cx, extent_.cy, metafile};
  GlobalUnlock(block);
  medium->tymed = TYMED_MFPICT;
  medium->hMetaFilePict = block;
  // With no release object, the receiver owns the block and the metafile in it and frees both
  // through ReleaseStgMedium.
  medium->pUnkForRelease = nullptr;
  return S_OK;
}

void KSOleObject::NotifyViewAndData() {
  FireViewChange();
  SendOnDataChange();
}

// ---- KSOOleBase

HRESULT KSOleObject::QueryClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = clsid_;
  return S_OK;
}

// The caller receives a reference of its own and has to release it, as the ComPtr users here do.
HRESULT KSOleObject::QueryClientSite(IOleClientSite** site) { return GetClientSite(site); }

}  // namespace proole
