// The two files a `.3D` package of a 2D document carries besides the
// document's own: the workspace catalogue naming the document, and the
// package properties with the format versions.
//
//   PlvWriteCatalog(u"/tmp/w/ks_catalog.xml", u"Plan B", u"plv_Plan B.xml");
//   PlvWriteProperties(u"/tmp/w/properties.xml");
//
// Both write through VelXmlSerializer; a file that cannot be written is not
// reported (the pack that follows finds it missing or not, and readers
// accept a package without them).
#pragma once

#include <string>

#include "platform/base/types.h"

namespace plover {

inline constexpr int kPlvPackageVersion3D = 1003;
// The 2D document format's version; readers look only at VERSION3D.
inline constexpr int kPlvPackageVersionTdg = 1102;
inline constexpr int kPlvPackageVersionPmi = 938;

// <ks:CATALOG><ks:DOCUMENT TYPE="Plover" ID="name">file</ks:DOCUMENT></ks:CATALOG>
void PlvWriteCatalog(const WCHAR* path, const std::u16string& documentName, const std::u16string& xmlFile);
// <PROPERTIES> with VERSION3D, VERSIONTDG, VERSIONPMI and CLIENTID "Plover".
void PlvWriteProperties(const WCHAR* path);

}  // namespace plover
