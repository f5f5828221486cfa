// A part of the 3D control as the part commands and dialogs name it: its
// instance GUID text and element id (0: the whole instance or assembly).
#pragma once

#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/iorbis.h"

namespace ksui {

struct PartRef {
  ks::wstring guid;
  LONG element = 0;
};

// The node of a part, null when it names none or the lookup fails (the
// control's document closed): dialogs skip such a part.
ks::ComPtr<IKS_Node> NodeOf(IOrbis* viewer, const PartRef& part);

}  // namespace ksui
