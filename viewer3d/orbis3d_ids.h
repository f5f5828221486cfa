// Class ids, type library and ProgIDs of the 3D viewer control's deliverable
// Orbis3D.
#pragma once

#include "platform/com/guid.h"

inline constexpr CLSID CLSID_Orbis = ks::GuidLiteral("{A31CCCB0-46A8-11D3-A726-005004B35102}");
inline constexpr GUID LIBID_Orbis3DLib = ks::GuidLiteral("{6BCE1150-4790-11D3-B4CA-005004B35102}");
// The scene node objects the control hands out (iks_node.h).
inline constexpr CLSID CLSID_KS_Node = ks::GuidLiteral("{82E1AE4D-7CAA-4D67-91FD-BCD9495BA7E5}");

inline constexpr char16_t kOrbisProgId[] = u"Orbis3D.Orbis.1";
inline constexpr char16_t kOrbisVersionIndependentProgId[] = u"Orbis3D.Orbis";
