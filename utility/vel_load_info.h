// Where a document comes from before it is opened: classifies the text a
// page, a script or a container gave (local path, UNC name, relative name,
// URL, embedded reference), resolves a relative name against the hosting
// page or the current folder, splits URLs, and derives title and file type.
//
//   VelLoadInfo info;
//   info.SetSource(u"http://host/site/Model.3D", nullptr);
//   info.GetKind();       // 1 (file, http, https, mk, res, ftp)
//   info.GetTitle();      // u"Model"
//   info.GetFileType();   // 1 (.3D package)
//
// Kinds: 0 a URL of an unknown scheme without a colon, 1 file/http/https/
// mk/res/ftp URL, 2 any other URL or a local path, 3 UNC name
// ("\\server\share\dir\a.3D"), 4 a name that stays relative, 5 a rooted
// name without drive ("\dir\a.3D"), 6 "embed:" reference; -1 before a
// source is set. File types: 0 other, 1 ".3D"/".3d", 2 ".xml"/".XML",
// 3 raster image, 4 metafile (extensions compared in all-lower or all-upper
// case only).
//
// On this platform an absolute POSIX path ("/home/u/a.3D") is a local path
// like a drive path ("C:\dir\a.3D"): kind 2, with title and file type.
// A host that shows the control in a web page gives its page's URL through
// IVelHostPageUrl on the client site; relative names are resolved against
// it, else against the current folder.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/unknown.h"

// Offered by a client site whose container is a web page.
struct IVelHostPageUrl : IUnknown {
  // The page's URL (a new BSTR).
  virtual HRESULT STDMETHODCALLTYPE GetPageUrl(BSTR* url) = 0;

 protected:
  ~IVelHostPageUrl() = default;
};
KS_DECLARE_IID(IVelHostPageUrl, "{B3C9DFBB-9A07-4407-A821-C804E014D550}");

class VelLoadInfo {
 public:
  static constexpr size_t kPartLength = 255;
  static constexpr size_t kPathLength = 2048;

  VelLoadInfo() { Clear(); }
  VelLoadInfo(const VelLoadInfo&) = default;
  VelLoadInfo& operator=(const VelLoadInfo&) = default;
  virtual ~VelLoadInfo() = default;

  // Back to the unset state; the embedded object stays.
  void Clear();
  // Stores and classifies `text`; `clientSite` (may be null) resolves a
  // relative name inside a web page.
  void SetSource(const WCHAR* text, IUnknown* clientSite);
  void SetObject(IUnknown* object) { object_ = object; }
  void SetStorage(IUnknown* storage) { SetObject(storage); }
  static bool IsHostedInBrowser(IUnknown* clientSite);

  LONG GetKind() const { return kind_; }
  LONG GetFileType() const { return fileType_; }
  const ks::wstring& GetSource() const { return source_; }
  const ks::wstring& GetGivenText() const { return given_; }
  const ks::wstring& GetLocation() const { return location_; }
  const ks::wstring& GetTitle() const { return title_; }
  IUnknown* GetObject() const { return object_.Get(); }
  bool IsRelative() const { return relative_; }

  const ks::wstring& Scheme() const { return scheme_; }
  const ks::wstring& HostName() const { return host_; }
  const ks::wstring& UserName() const { return user_; }
  const ks::wstring& Password() const { return password_; }
  const ks::wstring& UrlPath() const { return urlPath_; }
  const ks::wstring& ExtraInfo() const { return extra_; }

  // The file type of a name by its extension.
  static LONG FileTypeOf(ks::wstring_view name);

 private:
  void Classify(IUnknown* clientSite, bool mayResolve);
  void CrackUrl();
  void SplitUnc();
  void DeriveTitle();
  ks::wstring Resolve(const ks::wstring& name, IUnknown* clientSite) const;

  LONG fileType_ = -1;
  LONG kind_ = -1;
  ks::wstring source_, given_, location_, title_;
  ks::ComPtr<IUnknown> object_;
  ks::wstring scheme_, host_, user_, password_, urlPath_, extra_;
  bool relative_ = false;
};
