/*
 * Supplies the texts for the module's error codes and a few user messages selected by number.
 * Codes of the module's facility are looked up in a fixed table, and other codes go to the
 * system's message formatter. Error texts built here end in a line break, which is moved to the
 * end when a reason is appended.
 */
#include "workspace/src/wks_errors.h"

#include "utility/vel_system_error.h"

namespace atelier3d {
namespace wks_errors_detail {

// The code is unsigned because the values have the top bit set and would not fit a signed HRESULT
// without a narrowing conversion.
struct WksMessage {
  uint32_t code;
  const char16_t* text;
};

// Each code carries facility 12 in its upper half: for 0xC00C0065, bits 16 to 28 give 0x00C. Codes
// starting 0x800C and 0xC00C differ in bit 30 and are distinct entries, so a new one must be
// entered with its exact prefix.
constexpr WksMessage kWksMessages[] = {
    {0x800C00C9, u"The .3D WorkSpace Catalog is already opened."},
    {0x800C00CA, u"The .3D WorkSpace Catalog is already closed."},
    {0xC00C0064, u"The Atelier3D Component is not initialized."},
    {0xC00C0065, u"Failed to read or write the file."},
    {0xC00C0066, u"The .3D WorkSpace cannot read the file. XML Parser is not available."},
    {0xC00C0067, u"The .3D WorkSpace Catalog Syntax Error in line. Line number:%1  xmlParserError:%2."},
    {0xC00C0068, u"Unable to extract documents from .3D WorkSpace."},
    {0xC00C0069, u"The Workspace file must have a .3D extension."},
    {0xC00C006A, u"Unknown error loading the file."},
    {0xC00C006B, u"Unknown error adding the file."},
    {0xC00C006C, u"Error while compressing the file."},
    {0xC00C006D, u"The file could not be found."},
    {0xC00C006E, u"You do not have write access to perform this operation."},
    {0xC00C00C8, u"The .3D WorkSpace Catalog data format is not valid."},
    {0xC00C00CB, u"An error was encountered writing the .3D WorkSpace Catalog."},
    {0xC00C00CC, u"Error in the .3D WorkSpace file: the Catalog is missing."},
    {0xC00C00CD, u"Error while parsing Catalog file: Missing <ks:CATALOG> in XML."},
    {0xC00C00CE, u"Error while parsing Catalog file: Missing <ks:DOCUMENT> in XML."},
    {0xC00C012C, u"The scene description is missing from the .3D WorkSpace."},
    {0xC00C012D, u"The scene description could not be opened."},
    {0xC00C012E, u"Error while parsing scene description file: Missing <ks:OXSCENE> in XML."},
    {0xC00C012F, u"The scene description could not be replaced."},
    {0xC00C0190, u"The scene description does not contain any geometry."},
    {0xC00C0191, u"The geometry file cannot be updated."},
    {0xC00C01F4, u"The document could not be found in the .3D WorkSpace."},
    {0xC00C01F5, u"The document could not be read in the .3D WorkSpace."},
    {0xC00C01F6, u"The document could not be created in the .3D WorkSpace."},
    {0xC00C01F7, u"Another document with this name already exists in the .3D WorkSpace."},
    {0xC00C01F8, u"The document could not be copied."},
    {0xC00C01F9, u"The document name contains invalid characters."},
    {0xC00C01FA, u"The document type could not be detected."},
    {0xC00C0258, u"The version information (properties.xml) file could not be found."},
    {0xC00C0259, u"Error while parsing version information file: Missing <PROPERTIES> in XML."},
    {0xC00C025A, u"Error while parsing version information file: Missing <VERSION3D> in XML."},
    {0xC00C025B, u"The .3D Workspace requires a newer version of Kestrane."},
};

}  // namespace wks_errors_detail

ks::wstring WksMessageText(HRESULT hr) {
  for (const auto& m : wks_errors_detail::kWksMessages) {
    // Compares all 32 bits, after bringing the signed HRESULT to the table's unsigned type.
    if (m.code == static_cast<uint32_t>(hr)) return ks::wstring(m.text) + u"\r\n";
  }
  return {};
}

// The facility alone picks the source: a facility 12 code that is not in the table gives an empty
// text and is not tried with the system.
ks::wstring WksCodeText(HRESULT hr) {
  if (IsWksFacility(hr)) return WksMessageText(hr);
  return VelFormatSystemError(static_cast<DWORD>(hr));
}

ks::wstring WksCodeTextWithReason(HRESULT hr, const ks::wstring& reason) {
  ks::wstring text = WksCodeText(hr);
  while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.pop_back();
  // With the trailing line break removed, text and reason share a line: "Failed to read or write
  // the file." and "Disk full." become "Failed to read or write the file. Disk full." plus one
  // line break.
  return text + u" " + reason + u"\r\n";
}

// Returns string literals, which last as long as the module and must not be freed. An id without a
// case still gets a valid pointer, never null.
const char16_t* WksString(int id) {
  switch (id) {
    case 101:
      return u"Kestrane";
    case 102:
      return u"This file was saved with an older version of Kestrane. Exchanging\nfiles with an older version of "
             u"Kestrane may result in \nloss of data.\n\nOrvane recommends that all Kestrane users upgrade to the "
             u"latest version.";
    case 103:
      return u"The file you are reading may require a newer version of Kestrane.\nYour version of Kestrane may not be "
             u"able to read or write back\nall the data contained in the file.\n\nIt is recommended to upgrade your "
             u"software with the latest version.\n\nDo you want to open the file anyway?";
    default:
      return u"";
  }
}

}  // namespace atelier3d
