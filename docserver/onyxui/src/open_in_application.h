// How the opener hands a document to the main program: its application
// object ("KestranePro.Application", any server context) asked for
// IKSApplication and told OpenEx(location, "Sharepoint", 0). The
// application's interface is dual; OpenEx is reached by name through it.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/guid.h"
#include "platform/com/variant.h"

namespace onyxui {

// The main program's application interface (its contract's identifier).
inline constexpr IID kIID_IKSApplication = ks::GuidLiteral("{DF889D43-4405-48CC-AEBB-C5820B499B4A}");
inline constexpr char16_t kApplicationProgId[] = u"KestranePro.Application";
inline constexpr char16_t kSharepointFileType[] = u"Sharepoint";

// OpenEx's answer; VARIANT_FALSE when the application cannot be made or
// does not answer.
VARIANT_BOOL OpenInApplication(BSTR location);

}  // namespace onyxui
