// How the multi-document component calls its viewer components' automation
// members: by name, through the component contract's Dispatch or straight
// through the component's IDispatch, with one text argument or none. A
// member the component lacks is skipped silently and answers VT_EMPTY.
//
//   mdoc::CallThroughContract(component, u"SetName", u"Part1");
//   ks::Variant closed = mdoc::CallByName(component, u"Close");
//   bool yes = mdoc::IsTrue(closed);
//   mdoc::CallByName(component, u"OpenXML", mdoc::QuotedPath(path).c_str());
//   mdoc::CallByNameWith(component, u"SetHasChanged", {ks::Variant(VARIANT_FALSE)});
#pragma once

#include <vector>

#include "framework/iks_component_private.h"
#include "platform/base/wstr.h"
#include "platform/com/variant.h"

namespace mdoc {

// IKS_ComponentPrivate::Dispatch(name, answer, the text or missing, missing, missing).
ks::Variant CallThroughContract(IKS_ComponentPrivate* component, const WCHAR* name, const WCHAR* text = nullptr);
// GetIDsOfNames, then Invoke as a method with the user-default locale.
ks::Variant CallByName(IUnknown* component, const WCHAR* name, const WCHAR* text = nullptr);
// The same with the arguments given, in their natural order.
ks::Variant CallByNameWith(IUnknown* component, const WCHAR* name, std::vector<ks::Variant> arguments);
// The answer is VT_BOOL VARIANT_TRUE.
bool IsTrue(const VARIANT& answer);
// A path as a viewer reads it: at most 259 characters, in double quotes
// when it holds a blank.
ks::wstring QuotedPath(ks::wstring_view path);
// A GUID in registry text form, braces included.
ks::wstring GuidText(const GUID& guid);

}  // namespace mdoc
