// KSOOleBase: the document source of the reader control (a path or URL
// given as `src`, or a structured storage), with its delete-on-close mark,
// and the twelve operations a control built on it answers, in slot order.
//
//   class Reader : public KSOOleBase { ... overrides ... };
//   reader.SetSource(u"/tmp/~KSOEM12.3D", site, false);   // marked: the name begins with "~KSOEM"
//   reader.SourceInfo().GetLocation();                    // the resolved path
//   reader.ClearSource();                                 // deletes the marked file, then forgets it
//
// A marked file is deleted only when it is a regular file (a link is never
// followed) lying directly in the user's temporary folder ($TMPDIR, else
// /tmp) or in this run's own one: a web page can name any path as `src`.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "platform/com/ole_object.h"
#include "platform/com/storage.h"
#include "utility/vel_load_info.h"

namespace kestrane {

class KSOOleBase {
 public:
  static constexpr const WCHAR* kMarkedPrefix = u"~KSOEM";

  KSOOleBase() = default;
  KSOOleBase(const KSOOleBase&) = delete;
  KSOOleBase& operator=(const KSOOleBase&) = delete;
  virtual ~KSOOleBase();

  // 1. The class id of the object.
  virtual const CLSID& ObjectClassId() const = 0;
  // 2. A source was set: deferred opens it later, else at once.
  virtual void OnSourceSet(bool deferred) = 0;
  // 3. The client site of the embedding (a new reference, or null).
  virtual HRESULT GetSourceClientSite(IOleClientSite** site) = 0;
  // 4. and 5. A document was activated.
  virtual void OnDocumentActivated(BSTR documentId);
  virtual void OnDocumentActivatedEx(BSTR documentId);
  // 6. and 7. The workspace was opened, or is about to close.
  virtual void OnWorkspaceOpened();
  virtual void OnWorkspaceBeforeClose();
  // 8. and 9. Nothing.
  virtual void OnReserved8();
  virtual void OnReserved9();
  // 10. The workspace is about to be saved: *cancel stops it.
  virtual void OnWorkspaceBeforeSave(VARIANT_BOOL* cancel);
  // 11. The workspace was saved.
  virtual void OnWorkspaceSaved();
  // 12. Nothing.
  virtual void OnReserved12();

  // Deletes the marked source file (see above), then forgets the source.
  void ClearSource();
  // The marked flag is set when `deleteOnClose` is, or the file name
  // (after the last separator, within the first 260 characters) begins with
  // "~KSOEM" in any case.
  void SetSource(const WCHAR* text, IOleClientSite* site, bool deleteOnClose);
  void SetSourceStorage(IStorage* storage, IOleClientSite* site, bool deleteOnClose);

  const VelLoadInfo& SourceInfo() const { return m_source; }
  bool DeletesOnClose() const { return m_deleteOnClose; }
  // Whether a marked file at `path` may be deleted (regular, not a link,
  // directly in a temporary folder of the user).
  static bool MayDeleteMarkedFile(const ks::wstring& path);

 private:
  VelLoadInfo m_source;
  bool m_deleteOnClose = false;
  ks::ComPtr<IUnknown> m_held;
};

}  // namespace kestrane
