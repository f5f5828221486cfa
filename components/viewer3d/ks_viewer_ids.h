// Identifiers of the 3D viewer component server KS_Viewer: the component
// class, its type library and its ProgIDs.
//
//   component_host::ComponentHost host(1024, 768);
//   host.Create(kViewerComponentVersionIndependentProgId);   // "KestranePro.Viewer"
#pragma once

#include "platform/com/guid.h"

inline constexpr CLSID CLSID_KS3_ViewerComponent = ks::GuidLiteral("{25EE6FE3-3CEF-44A8-9B84-C9927A69F7E4}");
inline constexpr GUID LIBID_KS_ViewerLib = ks::GuidLiteral("{FA65CF3E-3AD7-47AF-B5DE-66EDC225D9B0}");

inline constexpr char16_t kViewerComponentProgId[] = u"KestranePro.Viewer.9";
inline constexpr char16_t kViewerComponentVersionIndependentProgId[] = u"KestranePro.Viewer";
