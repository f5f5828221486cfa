/*
 * Keeps the embedded document's path, the ownership of its file, the preview picture and the
 * hosted viewer. A new document, an explicit release and the destructor go through the same
 * release step, which unlinks an owned file and then forgets it. The preview and the viewer are
 * untouched by that step, so a picture outlives the document it was taken from.
 */
#include "office/kestraneproole/src/kso_ole_base.h"

#include <unistd.h>

#include "office/kestraneproole/src/ole_file_copy.h"
#include "platform/base/path.h"
#include "platform/com/activation.h"

namespace proole {

KSOOleBase::~KSOOleBase() { ReleaseDocumentFile(); }

void KSOOleBase::SetDocumentFile(const WCHAR* path, IUnknown* clientSite, bool owned) {
  ReleaseDocumentFile();
  source_.SetSource(path, clientSite);
  owned_ = owned;
  const ks::wstring text(ks::WView(path));
  const ks::wstring stem = ks::PathStem(text).substr(0, 260);
  if (stem.size() >= 6 && ks::WCompareNoCase(stem.substr(0, 6), u"~KSOEM") == 0 && IsOwnTemporaryFile(text))
    owned_ = true;
}

void KSOOleBase::ReleaseDocumentFile() {
  // The path is read before Clear empties it. Resetting the flag as well makes a second release do
  // nothing.
  if (owned_) {
    std::string local;
    if (ks::ToLocalPath(source_.GetSource(), local) == ERROR_SUCCESS) unlink(local.c_str());
  }
  owned_ = false;
  source_.Clear();
}

void KSOOleBase::LoadPreviewFile(const WCHAR* path, bool stretch) {
  preview_.Reset();
  ks::wstring text(ks::WView(path));
  ks::ComPtr<IPicture> picture;
  if (!text.empty() &&
      SUCCEEDED(OleLoadPicturePath(text.data(), nullptr, 0, 0, ks::IidOf<IPicture>(), picture.PutVoid())))
    preview_ = picture;
  stretch_ = stretch;
}

void KSOOleBase::SetPreviewPicture(IPicture* picture, bool stretch) {
  preview_ = picture;
  stretch_ = stretch;
}

ks::ComPtr<IKSReaderWorkspace> KSOOleBase::GetWorkspace(bool create) {
  ks::ComPtr<IKSReaderWorkspace> workspace;
  if (!viewer_) return workspace;
  ks::ComPtr<IKSReaderWorkspace> given;
  if (SUCCEEDED(viewer_->get_Workspace(given.Put())) && given)
    given->QueryInterface(ks::IidOf<IKSReaderWorkspace>(), workspace.PutVoid());
  // The new workspace goes to the caller alone; it is not given to the viewer, so a later call
  // asks the viewer again.
  if (!workspace && create) {
    CLSID clsid{};
    if (SUCCEEDED(CLSIDFromProgID(u"KestranePro.Workspace", &clsid)))
      CoCreateInstance(clsid, nullptr, CLSCTX_ALL, ks::IidOf<IKSReaderWorkspace>(), workspace.PutVoid());
  }
  return workspace;
}

}  // namespace proole
