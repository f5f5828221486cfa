/*
 * Holds one document's viewer control in a child window of the host and takes it down again.
 * Attach sets the UID and drives the derived class's CreateControl, which can use PlaceControl to
 * build container, site and control; RemoveControl undoes that in reverse. Saves and previews use
 * file names made from the UID and the host's working folder, so Attach comes first.
 */
#include "convert/quayside/src/quay_document.h"

#include "convert/quayside/src/quay_errors.h"
#include "convert/quayside/src/quay_windows.h"
#include "platform/base/file.h"
#include "platform/base/tempfile.h"
#include "platform/base/wintime.h"
#include "platform/com/activation.h"
#include "platform/ui/window.h"
#include "utility/vel_error.h"

namespace quayside {

ks::wstring QuaySystemTempFolder() {
  WCHAR path[MAX_PATH] = {};
  const DWORD n = GetTempPathW(MAX_PATH, path);
  // When the buffer is too small, GetTempPathW returns the size it needs, so a result of MAX_PATH
  // or more means path holds no usable text.
  return n > 0 && n < MAX_PATH ? ks::wstring(path, n) : ks::wstring();
}

// The derived part is already gone here, so a virtual DestroyControl would no longer reach its
// override.
QuayDocument::~QuayDocument() { RemoveControl(); }

ks::wstring QuayDocument::UidText() const { return ks::FormatGuid(guid_); }

ks::wstring QuayDocument::WorkingFile(ks::wstring_view extension) const {
  return Host().WorkingFolderPath() + u"plv_" + UidText() + ks::wstring(extension);
}

bool QuayDocument::Attach(int number, ks::wstring_view uid) {
  number_ = number;
  const ks::wstring text(uid);
  // An unreadable UID is no failure: the document goes on with the zero GUID.
  if (FAILED(CLSIDFromString(text.c_str(), &guid_))) guid_ = GUID{};
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt > 0) {
      CloseQuietly();
      Sleep(200);
    }
    if (CreateControl()) return true;
  }
  CloseQuietly();
  return false;
}

void QuayDocument::CloseQuietly() noexcept {
  try {
    DestroyControl();
  } catch (...) {
    RemoveControl();  // a control that fails to free its data still goes
  }
}

// If the binaries fail, the XML file is left as it was.
bool QuayDocument::Save() {
  if (!SaveBinaries(Host().WorkingFolderPath())) return false;
  return SaveXml(WorkingFile(u".xml"));
}

// FALSE lets the copy replace an existing BirdEye.bmp; the name carries no UID, so the last
// document copied wins.
bool QuayDocument::SavePreview() const {
  return CopyFileW(WorkingFile(u".bmp").c_str(), (Host().WorkingFolderPath() + u"BirdEye.bmp").c_str(), FALSE) !=
         FALSE;
}

void QuayDocument::PlaceControl(const CLSID& clsid, int width, int height, int id) {
  // A container left by an earlier call is reused, and the new size and id then do not apply to
  // it.
  if (!container_) container_ = CreateQuayContainer(Host().MainWindow(), width, height, id);
  if (!container_) throw VelError(QuayString(103).c_str());
  ks::ComPtr<IUnknown> control;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IUnknown>(), control.PutVoid())) ||
      !control)
    throw VelError(QuayString(104).c_str());
  site_ = ks::MakeComObject<ks::ControlSite>(container_, RECT{0, 0, width, height});
  if (!site_ || FAILED(site_->Attach(control.Get()))) {
    if (site_) site_->Detach();
    site_.Reset();
    throw VelError(QuayString(104).c_str());
  }
  // A control without IDispatch stays placed, but Control() then returns null.
  if (FAILED(control->QueryInterface(ks::IidOf<IDispatch>(), control_.PutVoid()))) control_.Reset();
}

// The site detaches while its window still exists; a second call finds everything null and does
// nothing.
void QuayDocument::RemoveControl() noexcept {
  control_.Reset();
  if (site_) site_->Detach();
  site_.Reset();
  if (container_) DestroyWindow(container_);
  container_ = nullptr;
}

bool QuayCommandIs(ks::wstring_view command, const char16_t* name) { return ks::WCompareNoCase(command, name) == 0; }

std::unique_ptr<QuayDocument> MakeQuayDocument(WorksheetType type, QuayDocumentHost& host) {
  switch (type) {
    case WorksheetTypeOrbisXML:
    case WorksheetTypeNative3D:
    case WorksheetTypeDot3D:
      return MakeQuayDocument3D(host);
    case WorksheetTypePloverXML:
    case WorksheetTypeRaster:
    case WorksheetTypeEMF:
    case WorksheetTypeNative2D:
      return MakeQuayDocument2D(host);
    default:
      return MakeQuayDocumentGen(host);
  }
}

}  // namespace quayside
