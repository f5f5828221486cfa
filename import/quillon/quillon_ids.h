// Identifiers of the Quillon server (the importer of native QVM/QWD files):
// its class, the ProgIDs the class answers to and its type library.
#pragma once

#include "platform/com/guid.h"

inline constexpr CLSID CLSID_QVMParser = ks::GuidLiteral("{E5B0AE01-DB6F-4E8F-9644-6412EDED4057}");
inline constexpr GUID LIBID_QuillonLib = ks::GuidLiteral("{0B612F59-5003-4D86-8789-A7757D85E2A5}");

inline constexpr char16_t kQVMParserProgId[] = u"Quillon.QVMParser.1";
inline constexpr char16_t kQVMParserVersionIndependentProgId[] = u"Quillon.QVMParser";
