// Identifiers of the Atelier3D server (the workspace module): its classes,
// type library and ProgIDs.
//
//   ks::ComPtr<IWorkspace> workspace;
//   CoCreateInstance(CLSID_Workspace, nullptr, CLSCTX_INPROC_SERVER, IID_IWorkspace, workspace.PutVoid());
//
// Worksheets has no ProgID: only a workspace creates it. The module's
// AppID text is empty: its registration writes the AppID keys itself.
#pragma once

#include "platform/com/guid.h"

inline constexpr CLSID CLSID_Workspace = ks::GuidLiteral("{CB5277C2-C492-413E-BBF7-A4D2A9E6FE20}");
inline constexpr CLSID CLSID_Worksheet = ks::GuidLiteral("{90AAD4B9-EB47-4C5E-8E4C-6E536F4982D9}");
inline constexpr CLSID CLSID_Worksheets = ks::GuidLiteral("{D23D4202-C374-4E62-B7F5-25066B6E5E59}");
inline constexpr CLSID CLSID_WorksheetSettings = ks::GuidLiteral("{76A5AEE6-D91D-4192-9775-2A29F5208D4C}");
inline constexpr GUID LIBID_Atelier3DLib = ks::GuidLiteral("{EC513D16-6737-4901-9B15-EA4878E2712F}");

inline constexpr char16_t kWorkspaceProgId[] = u"Orvane.Atelier3D.Workspace.1";
inline constexpr char16_t kWorkspaceVersionIndependentProgId[] = u"Orvane.Atelier3D.Workspace";
inline constexpr char16_t kWorksheetProgId[] = u"Orvane.Atelier3D.Worksheet.1";
inline constexpr char16_t kWorksheetVersionIndependentProgId[] = u"Orvane.Atelier3D.Worksheet";
inline constexpr char16_t kWorksheetSettingsProgId[] = u"Orvane.Atelier3D.WorksheetSettings.1";
inline constexpr char16_t kWorksheetSettingsVersionIndependentProgId[] = u"Orvane.Atelier3D.WorksheetSettings";
