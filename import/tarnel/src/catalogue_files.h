// Where the two catalogue files live and how they are read and written.
//
// "KSTarnel.xml", the installed-importer catalogue, is always in the
// all-users shared folder (VelGetCommonFolder), kept through the shared
// CatalogueStore (catalogue/catalogue_store.h). A member that changes it
// opens it with `forChange`: an inter-process lock ("KSTarnel.xml.lock"
// beside it) is held from the load to the save, and the save replaces the
// file atomically, so concurrent registrations in several processes all
// survive. A missing catalogue is created at once (declaration and an empty
// KSIMPORTERS root) under the same lock. The file and its lock are created
// 0664 in the 02775 folder: the installing user's group may register
// importers, other users only read.
//
// A catalogue that exists but does not load (damaged, unreadable) fails
// with TARNEL_E_CATALOGUE_DAMAGED and an error object naming the file and
// the parser's reason; it is kept as it is, never replaced.
//
// "KSImporters.xml", the known-importer list, is read only, from the first
// of three folders that holds it: the shared folder, the all-users product
// folder, the product root's "Kernel". A missing or unreadable list is an
// empty document.
//
// Both are read whole at each call (no caching); writers replace files
// atomically, so a reader always sees one complete version.
#pragma once

#include "import/tarnel/catalogue/catalogue_store.h"
#include "import/tarnel/catalogue/catalogue_xml.h"

namespace tarnel {

inline constexpr HRESULT TARNEL_E_CATALOGUE_DAMAGED = CATALOGUE_E_DAMAGED;  // ERROR_INVALID_DATA

inline constexpr char16_t kInstalledCatalogueName[] = u"KSTarnel.xml";
inline constexpr char16_t kKnownListName[] = u"KSImporters.xml";

// A loaded installed catalogue, with the lock when it was opened for change.
using Catalogue = LockedCatalogue;

class CatalogueFiles {
 public:
  enum Kind { kKnownList = 1, kInstalled = 2 };

  // Searches both kinds (the known list first).
  void LocateAll();
  // Records the first of the three folders holding the file of `kind`; the
  // found marker becomes 2 for the all-users product folder, else 1.
  void Locate(Kind kind);
  int FoundMarker() const { return marker_; }
  const wstring& KnownListFolder() const { return knownFolder_; }

  HRESULT LoadCatalog(Catalogue& catalogue, bool forChange) const;
  HRESULT SaveCatalog(Catalogue& catalogue) const;
  // The known list with white space preserved; an empty document when it is
  // missing or does not load.
  HRESULT LoadImporterList(ComPtr<IKsXmlDocument>& doc);

  static wstring InstalledCataloguePath();

 private:
  static CatalogueStore InstalledStore();

  int marker_ = 0;
  wstring knownFolder_;
  wstring installedFolder_;
};

// Loads the installed catalogue (for change: locked until `catalogue`
// goes) and finds the first node of `query` in it; a null `node` when
// nothing matches.
HRESULT FindInCatalogue(const CatalogueFiles& files, bool forChange, const wstring& query, Catalogue& catalogue,
                        ComPtr<IKsXmlNode>& node);

// The known list switched to XPath with its namespace bound to "defNS".
HRESULT UseDefNamespace(IKsXmlDocument* knownList);

}  // namespace tarnel
