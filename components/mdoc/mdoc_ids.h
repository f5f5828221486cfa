// Identifiers of the multi-document component server KS_MDoc: the
// component, its progress dialog object and the three automation objects
// of its document set, the type library and the ProgIDs.
//
//   CLSID clsid{};
//   CLSIDFromProgID(kMDocComponentVersionIndependentProgId, &clsid);   // "KestranePro.MDoc"
#pragma once

#include "platform/com/guid.h"

inline constexpr CLSID CLSID_KS_MDocComponent = ks::GuidLiteral("{416E4075-BF2F-467C-AC2A-1AFE0AB6AD68}");
inline constexpr CLSID CLSID_KS_MDProgressDlg = ks::GuidLiteral("{A7E0F0A7-4ECA-497F-B058-9BBC74C501A9}");
inline constexpr CLSID CLSID_KS_MDWorkspace = ks::GuidLiteral("{717265BF-AA16-40F6-B367-52A3EAF77733}");
inline constexpr CLSID CLSID_KS_MDDocuments = ks::GuidLiteral("{717265BF-AA16-40F6-B367-52A3EAF77735}");
inline constexpr CLSID CLSID_KS_MDDocument = ks::GuidLiteral("{717265BF-AA16-40F6-B367-52A3EAF77734}");
inline constexpr GUID LIBID_KS_MDocLib = ks::GuidLiteral("{2C6E8A41-95D7-4B3F-A1E2-6F0B7C9D4E58}");

inline constexpr char16_t kMDocComponentProgId[] = u"KestranePro.MDoc.9";
inline constexpr char16_t kMDocComponentVersionIndependentProgId[] = u"KestranePro.MDoc";
inline constexpr char16_t kMDWorkspaceProgId[] = u"KestranePro.Workspace.9";
inline constexpr char16_t kMDWorkspaceVersionIndependentProgId[] = u"KestranePro.Workspace";

// The viewer components the document hosts create.
inline constexpr char16_t kViewer3DProgId[] = u"KestranePro.Viewer";
inline constexpr char16_t kViewer2DProgId[] = u"KestranePro.2DViewer";
inline constexpr char16_t kGenViewerProgId[] = u"KestranePro.GenViewer";
