// Opaque handles of windows, device contexts and OpenGL rendering contexts.
//
// Each handle is a pointer to its own incomplete struct, so the compiler
// keeps the kinds apart (an HDC is not an HWND). Any layer that needs one of
// these handles declares it the same way; repeating the declaration is
// harmless because the aliases name the same type.
#pragma once

struct HWND__;
struct HDC__;
struct HGLRC__;

using HWND = HWND__*;
using HDC = HDC__*;
using HGLRC = HGLRC__*;
