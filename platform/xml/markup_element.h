// An element handed out as its markup (markup_writer.h), whose tree is
// built only when something asks for more than the markup. A writer of a
// large fragment that is mostly serialised again (the PMI document of a 3D
// space, read back as text or spliced into a bigger markup) so makes no
// node at all; every member of the DOM still works on it, the first one
// other than get_xml parsing the markup (white space kept) into a document
// of its own.
//
//   ks::ComPtr<IKsXmlElement> element;
//   ks::xml::NewMarkupElement(out.Take(), /*documentElement=*/false, element.Put());
//   element->get_xml(...);                   // the markup, no tree
//   element->selectSingleNode(...);          // parses it first
//
// The built element is that document's element (documentElement) or a node
// of it without a parent, as the writer that had built the tree would have
// left it. Markup that does not parse (a text holding characters XML does
// not allow) makes every member other than get_xml fail with E_FAIL.
#pragma once

#include <string>

#include "platform/base/export.h"
#include "platform/xml/dom.h"

namespace ks::xml {

KS_PLATFORM_API HRESULT NewMarkupElement(std::string markup, bool documentElement, IKsXmlElement** element);

// The markup of an element made by NewMarkupElement while it has no tree;
// null for any other object. Valid while the object lives unchanged.
KS_PLATFORM_API const std::string* PendingMarkup(IUnknown* object);

}  // namespace ks::xml
