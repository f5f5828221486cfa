// Identifiers of the sample add-in server KestraneSampleAddin: its one
// class, Connect, which the main program connects at start-up when its
// key stands under the program's add-ins.
#pragma once

#include "platform/com/guid.h"

inline constexpr CLSID CLSID_SampleAddinConnect = ks::GuidLiteral("{6C2B8E14-3D7A-4F59-9A01-B7E4C2D85F63}");
inline constexpr GUID LIBID_KestraneSampleAddinLib = ks::GuidLiteral("{0E91A5D7-62C4-4B38-8F2D-19C7A3E6B054}");

inline constexpr char16_t kSampleAddinProgId[] = u"KestraneSampleAddin.Connect.1";
inline constexpr char16_t kSampleAddinVersionIndependentProgId[] = u"KestraneSampleAddin.Connect";
// Its add-in key under HKLM, where its "LogFile" value names the file each
// call it gets is written to, one line a call.
inline constexpr char16_t kSampleAddinKey[] =
    u"Software\\Orvane\\Extensions\\Kestrane Professional\\Addins\\KestraneSampleAddin.Connect";
