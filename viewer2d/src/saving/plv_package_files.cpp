/*
 * Writes two small XML files into the folder that a package is packed from. Each function opens a
 * serializer on its path, nests its elements and lets the end of the outermost one write the file,
 * so begin and end calls have to balance. Exceptions stop inside the function, and the caller gets
 * no sign of a failure.
 */
#include "viewer2d/src/saving/plv_package_files.h"

#include <utility>

#include "utility/vel_xml_namespace.h"
#include "utility/vel_xml_serializer.h"

namespace plover {

void PlvWriteCatalog(const WCHAR* path, const std::u16string& documentName, const std::u16string& xmlFile) {
  try {
    VelXmlSerializer out(path);
    if (!out.BeginElement(u"ks:CATALOG", kVelXmlNamespaceUri)) return;
    out.BeginElement(u"ks:DOCUMENT");
    out.SetAttribute(u"TYPE", u"Plover");
    out.SetAttribute(u"ID", documentName.c_str());
    out.SetNodeText(xmlFile.c_str());
    out.EndElement();
    out.EndElement();  // writes the file
  } catch (...) {
    // A catalogue that could not be written leaves a package without one.
  }
}

void PlvWriteProperties(const WCHAR* path) {
  try {
    VelXmlSerializer out(path);
    if (!out.BeginElement(u"PROPERTIES")) return;
    const std::pair<const char16_t*, int> versions[] = {{u"VERSION3D", kPlvPackageVersion3D},
                                                        {u"VERSIONTDG", kPlvPackageVersionTdg},
                                                        {u"VERSIONPMI", kPlvPackageVersionPmi}};
    // Gives one child element per pair, with the number as its text, in the order of the table.
    for (const auto& [name, value] : versions) {
      out.BeginElement(name);
      out.WriteInt(value);
      out.EndElement();
    }
    out.BeginElement(u"CLIENTID");
    out.SetNodeText(u"Plover");
    out.EndElement();
    out.EndElement();
  } catch (...) {
    // As the catalogue.
  }
}

}  // namespace plover
