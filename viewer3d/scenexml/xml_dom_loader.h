// Loading an XML file into a DOM document for the scene-description
// readers, with the control's two load failures handed to a reporting
// function the caller gives (the control passes its ReportError, and
// switches its error events off around loads it wants silent).
//
//   auto doc = orbis3d::LoadXmlDomFromFile(u"/tmp/w/view3D.xml",
//       [&](HRESULT code, const ks::wstring& text) { control.ReportError(code, text); });
//   if (!doc) return false;        // already reported
#pragma once

#include <functional>

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "platform/xml/dom.h"

namespace orbis3d {

// "Kestrane cannot read 3D File. XML Parser is not available."
constexpr HRESULT kXmlParserMissing = static_cast<HRESULT>(0xC0040226);
// "Error: XML Syntax Error in line [<line>]\n<parser's reason>"
constexpr HRESULT kXmlSyntaxError = static_cast<HRESULT>(0xC0040230);

using XmlErrorReporter = std::function<void(HRESULT code, const ks::wstring& text)>;

// A new document loaded from `path`, or null after reporting why (a null
// reporter reports nowhere). The syntax text is at most 4095 characters.
// With `keepLayout` the document keeps the white-space text between
// elements, so that a block read and written back keeps its bytes.
ks::ComPtr<IKsXmlDocument> LoadXmlDomFromFile(const WCHAR* path, const XmlErrorReporter& report,
                                              bool keepLayout = false);
// The same, reading `stream` from its position to its end.
ks::ComPtr<IKsXmlDocument> LoadXmlDomFromStream(IStream* stream, const XmlErrorReporter& report,
                                                bool keepLayout = false);

}  // namespace orbis3d
