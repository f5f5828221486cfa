// The parameters a share of the open document hands the host's
// "StartNewShare": "(REMOTE),<document id>,<name>,<server>,<user>,<password>"
// for a document of the enterprise server, "(LOCAL),<file name>,<path>" for
// a local file (at most 4095 characters). A field holding ',' is written
// in double quotes, which the task parser keeps whole; one holding '"'
// cannot be carried and refuses the share.
//
//   ks::wstring text;
//   switch (MakeShareParameters(document, &text)) {
//     case ShareText::kMade: ...host->Perform(u"StartNewShare", text, u"", async)...
//     case ShareText::kNotShared: ...a downloaded document: nothing to share
//     case ShareText::kRefused: ...the component's "cannot share" error
//   }
//
// The remote text holds the server password: it goes to the host's
// Perform and nowhere else, and the caller wipes it after. Shared by the
// components that hand their document to the library.
#pragma once

#include "platform/base/wstr.h"

class KS3_ViewObjDescriptor;

enum class ShareText { kMade, kNotShared, kRefused };

ShareText MakeShareParameters(KS3_ViewObjDescriptor* document, ks::wstring* text);

// One field as the task parser reads it back: quoted when it holds a
// comma; false for a field holding a double quote.
bool AppendShareField(ks::wstring* text, ks::wstring_view field);
