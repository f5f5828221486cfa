// The package properties file "properties.xml": the format versions a
// `.3D` package was written with and the name of its scene entry.
//
//   <PROPERTIES>
//   	<VERSION3D>1003</VERSION3D>
//   	<VERSIONQVM>1102</VERSIONQVM>
//   	<VERSIONPMI>938</VERSIONPMI>
//   	<SAVED_AS>view3d.xml</SAVED_AS>
//   </PROPERTIES>
//
// The 3D control writes it (WriteProperties) and reads the 3D version back
// (ReadPackageVersion); the workspace reads version and scene name by its
// own, looser rule (ReadWorkspaceProperties).
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "viewer3d/scenexml/xml_dom_loader.h"

namespace orbis3d {

constexpr int kPackageVersion3D = 1003;
constexpr int kPackageVersionQvm = 1102;
constexpr int kPackageVersionPmi = 938;
// The control's scene entry is "view3D.xml"; this is what it records.
constexpr const char16_t* kSavedAsName = u"view3d.xml";

// Writes the file through VelXmlSerializer (declaration, generated-by
// comment, tab indents). False when the file could not be written.
bool WriteProperties(const WCHAR* path);

// The control's rule: the root must be PROPERTIES or ks:PROPERTIES; its
// first child named VERSION3D or ks:VERSION3D gives the version, its text
// scanned as "%d" (a text that does not scan leaves it). Without such a
// child the read succeeds and `version` stays as given. False when the
// file is missing, unreadable (reported through `report`) or not a
// properties file.
bool ReadPackageVersion(const WCHAR* path, int& version, const XmlErrorReporter& report);

// The workspace's rule: the first element named VERSION3D anywhere in the
// document (-1 when there is none) and the first SAVED_AS ("" when none).
struct PackageProperties {
  int version3D = -1;
  ks::wstring savedAs;
};
// False when the file does not load as XML.
bool ReadWorkspaceProperties(const WCHAR* path, PackageProperties& properties);

}  // namespace orbis3d
