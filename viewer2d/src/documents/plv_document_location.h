// PlvDocumentLocation: where a document comes from and what it is. A host
// names a document by a URL, a local path, a share path, a name relative
// to the page that hosts the control or a stream of a structured storage;
// the location turns it into a type (where the bytes come from) and a kind
// (what they are, by extension) and keeps the URL parts that later relative
// names are resolved against.
//
//   plover::PlvDocumentLocation where;
//   where.Set(u"https://h/x/plan.3D", clientSite);   // type 1, kind 1
//   where.Set(u"/home/u/plan.xml", nullptr);          // type 2, kind 2
//   where.Set(u"plan.3D", clientSite);                // resolved on the page's URL, or the current folder
//
// Types: 0 other, 1 URL (http, https), 2 local (a file URL, a drive path
// or an absolute POSIX path), 3 share ("\\srv\share\..."), 4 relative and
// still relative after resolving, 5 rooted by one backslash without a
// drive, 6 storage. Kinds: 0 none of these, 1 `.3D` package, 2 XML, 3
// raster image, 4 metafile, by the exact spellings of KindOfExtension.
// A name over 260 characters, or a resolved one over 259, is refused as
// type 0 (never cut). The password of a URL is kept in memory only.
#pragma once

#include <string>

#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "platform/com/storage.h"

namespace plover {

class PlvDocumentLocation {
 public:
  static constexpr size_t kMaxName = 260;

  // Classifies the name (surrounding quotes removed), resolving a relative
  // one through the client site's browser when there is one.
  void Set(ks::wstring_view name, IUnknown* clientSite);
  // A stream of the storage: type 6; the new storage is referenced before
  // the old one goes.
  void SetStorage(IStorage* storage, ks::wstring_view name);
  // The Save As dialog in the documents folder's "My.3D", proposing
  // `proposed` + ".3D"; true when a file was chosen (it becomes the location).
  bool AskSaveFile(ks::wstring_view proposed);

  int GetKind() const { return kind_; }
  int GetType() const { return type_; }
  const std::u16string& Name() const { return name_; }
  const std::u16string& Title() const { return title_; }
  bool Relative() const { return relative_; }
  IStorage* Storage() const { return storage_.Get(); }
  const std::u16string& Scheme() const { return scheme_; }
  const std::u16string& Host() const { return host_; }
  const std::u16string& User() const { return user_; }
  const std::u16string& Password() const { return password_; }
  const std::u16string& UrlPath() const { return urlPath_; }
  const std::u16string& ExtraInfo() const { return extra_; }

  // 1 to 4 for the listed extensions (with their dot), else 0.
  static int KindOfExtension(ks::wstring_view extension);

 private:
  void Classify(const std::u16string& name, IUnknown* clientSite, bool resolve);
  bool CrackUrl(const std::u16string& name);
  void ClearParts();
  void TakeKindAndTitle();

  int kind_ = -1;
  int type_ = -1;
  std::u16string name_;
  std::u16string title_;
  ks::ComPtr<IStorage> storage_;
  bool relative_ = false;
  std::u16string scheme_, host_, user_, password_, urlPath_, extra_;
};

// The user's documents folder; when it cannot be had, the process-wide
// working folder when it has at least 3 characters, else the temporary
// folder.
std::u16string PlvPersonalFolder();
// The name resolved against the page that hosts the control (its URL cut
// after the last separator) or, without one, the current folder; empty
// when it would exceed 259 characters.
std::u16string PlvResolveRelative(ks::wstring_view name, IUnknown* clientSite);

}  // namespace plover
