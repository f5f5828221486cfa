// Class ids, type library, AppID names and ProgIDs of the Library
// component's deliverable KS_DRep: the component itself and its task-list
// progress dialog. The ProgIDs belong to the server's module "KestranePro",
// version 9.
#pragma once

#include "platform/com/guid.h"

inline constexpr CLSID CLSID_KS3_DesignRepositoryComponent =
    ks::GuidLiteral("{D4312009-6199-4B55-9DAA-8A9064C44F39}");
inline constexpr CLSID CLSID_KS3_DRTaskListProgressDlg = ks::GuidLiteral("{79F6FF36-0B63-48B9-8B37-1BF1D869EDB8}");

inline constexpr GUID LIBID_KS_DRepLib = ks::GuidLiteral("{4E11AA7F-2F56-4B1F-AA78-3420AB10F6AC}");

// The module's application entry "KS_DRep" and its key "KS_DRep.DLL".
inline constexpr char16_t kDRepAppIdName[] = u"KS_DRep";
inline constexpr char16_t kDRepAppIdKey[] = u"KS_DRep.DLL";

inline constexpr char16_t kLibraryProgId[] = u"KestranePro.Library.9";
inline constexpr char16_t kLibraryVersionIndependentProgId[] = u"KestranePro.Library";
inline constexpr char16_t kDRTaskListProgressDlgProgId[] = u"KestranePro.DRTaskListProgressDlg.9";
inline constexpr char16_t kDRTaskListProgressDlgVersionIndependentProgId[] = u"KestranePro.DRTaskListProgressDlg";
