// Calls on an IDispatch by member name, as a script makes them: the web
// browser and its page are driven so (Navigate, Document, body.innerHTML).
//
//   ks::Variant page;
//   ksviewer::CallByName(browser, u"Document", DISPATCH_PROPERTYGET, {}, &page);
//   ksviewer::CallByName(browser, u"Navigate", DISPATCH_METHOD, {ks::Variant(ks::Bstr(u"about:blank"))});
#pragma once

#include <initializer_list>

#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace ksviewer {

// Arguments in their written order; a property put takes one.
HRESULT CallByName(IDispatch* object, const WCHAR* name, WORD flags, std::initializer_list<ks::Variant> arguments,
                   VARIANT* result = nullptr);

}  // namespace ksviewer
