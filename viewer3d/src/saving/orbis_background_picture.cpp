// The background picture: the JPEG the Background text names, decoded on
// the load thread before the document and handed to the renderer, which
// draws it behind the scene. Local paths and "file:" names are read here;
// a remote name gives false until downloads come.
#include <algorithm>
#include <memory>
#include <string>

#include "platform/base/thread.h"
#include "platform/ui/message_box.h"
#include "utility/vel_critical_lock.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/saving/ox_background_jpeg.h"

namespace {

void ShowBackgroundJpegMessage(const std::string& message) {
  MessageBoxW(nullptr, ks::ToUtf16(message).c_str(), u"JPEG ERROR", MB_OK | MB_ICONEXCLAMATION);
}

bool BackgroundIsRemote(const ks::wstring& name) {
  const size_t scheme = name.find(u"://");
  return scheme != ks::wstring::npos && name.compare(0, 5, u"file:") != 0;
}

// The picture's path: "file:" names lose their prefix, a relative name is
// taken against the document's folder.
ks::wstring BackgroundResolve(ks::wstring name, const ks::wstring& document) {
  if (name.compare(0, 8, u"file:///") == 0) {
    name.erase(0, 7);
  } else if (name.compare(0, 7, u"file://") == 0) {
    name.erase(0, 7);
  } else if (name.compare(0, 5, u"file:") == 0) {
    name.erase(0, 5);
  }
  if (!name.empty() && name[0] != u'/') {
    const size_t slash = document.find_last_of(u"/\\");
    if (slash != ks::wstring::npos) name = document.substr(0, slash + 1) + name;
  }
  return name;
}

}  // namespace

void Orbis::ShowBackgroundStep(const WCHAR* title, const ks::wstring& text) {
  orbis3d::OrbisQueuedReport report;
  report.overlayTitle = title;
  report.text = text;
  if (GetCurrentThreadId() == loadThread_.threadId.load()) {
    loadThread_.Queue(std::move(report));
  } else {
    overlay_.Show(true, report.overlayTitle.c_str(), report.text.c_str());
  }
}

bool Orbis::LoadBackgroundPicture(const ks::wstring& text) {
  if (!renderer_) return false;
  ks::wstring name = text.substr(0, std::min(text.find(u' '), text.size()));
  if (name.size() > 260) name.resize(260);
  if (BackgroundIsRemote(name)) return false;
  const ks::wstring resolved = BackgroundResolve(std::move(name), documentPath_);
  if (resolved.find(u".jpg") == ks::wstring::npos) return false;
  ShowBackgroundStep(u"Downloading ...", resolved);
  ShowBackgroundStep(u"Decoding ...", resolved);
  int width = 0, height = 0;
  std::unique_ptr<BYTE[]> rgb = OX_DecodeBackgroundJpeg(ks::ToUtf8(resolved), &width, &height, ShowBackgroundJpegMessage);
  if (!rgb) return false;
  ShowBackgroundStep(u"Set-up ...", resolved);
  // Not while a paint of the window thread reads the world's picture.
  VelCriticalLock lock(loadDrawSection_);
  renderer_->SetBackgroundImage(rgb.release(), width, height);  // the renderer owns it now
  return true;
}
