// A catalogue file that several programs read and change: an XML file in
// the all-users shared folder, read whole at every call and, for a change,
// locked from the load to the save and replaced atomically, so that
// registrations in several processes at once all survive and a reader
// always sees one complete version.
//
//   const CatalogueStore store{path, u"KSEXPORTERS", u"Sendoff.ExportManager", u"exporter catalogue"};
//   LockedCatalogue catalogue;
//   HRESULT hr = store.Load(catalogue, /*forChange=*/true);   // locked until `catalogue` goes
//   ... change catalogue.doc ...
//   if (SUCCEEDED(hr)) hr = store.Save(catalogue);
//
// A missing file is created at once (XML declaration and an empty root)
// under the lock; the lock file is the path plus ".lock"; both are created
// 0664 (the installing user's group may register, other users only read).
// A file that exists but does not load fails with
// CATALOGUE_E_DAMAGED and an error object naming the file and the parser's
// reason; it is kept as it is, never replaced. The documents keep white
// space as loaded.
#pragma once

#include "platform/base/filelock.h"
#include "platform/com/comptr.h"
#include "platform/xml/dom.h"

namespace tarnel {

inline constexpr HRESULT CATALOGUE_E_DAMAGED = static_cast<HRESULT>(0x8007000DL);  // ERROR_INVALID_DATA

struct LockedCatalogue {
  ks::ComPtr<IKsXmlDocument> doc;
  ks::FileLock lock;
  ks::ComPtr<IKsXmlNode> Node() const { return doc.As<IKsXmlNode>(); }
};

struct CatalogueStore {
  ks::wstring path;          // empty: there is no shared folder
  const char16_t* rootName;  // the root element of a new file
  const char16_t* source;    // the error object's source (a ProgID)
  const char16_t* what;      // "exporter catalogue", in messages

  HRESULT Load(LockedCatalogue& catalogue, bool forChange) const;
  HRESULT Save(LockedCatalogue& catalogue) const;

 private:
  HRESULT CreateFresh(LockedCatalogue& catalogue) const;
  HRESULT Damaged(IKsXmlDocument* doc) const;
};

}  // namespace tarnel
