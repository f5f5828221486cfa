// Identifiers of the sample component server KestraneSample: its one
// class, Notes, and its type library.
//
//   component_host::ComponentHost host(640, 480);
//   host.Create(kNotesProgId);
#pragma once

#include "platform/com/guid.h"

inline constexpr CLSID CLSID_Notes = ks::GuidLiteral("{3B7E2C41-9A58-4F06-B1D3-5E8A7C2F0D94}");
inline constexpr GUID LIBID_KestraneSampleLib = ks::GuidLiteral("{A94D1E27-6B3C-4C85-8F0A-2D7E5B9C1A36}");

inline constexpr char16_t kNotesProgId[] = u"KestraneSample.Notes.1";
inline constexpr char16_t kNotesVersionIndependentProgId[] = u"KestraneSample.Notes";
