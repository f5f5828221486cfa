// Language resource modules: the suite's texts (and, later, menus, dialogs,
// tool bars and bitmaps) per deliverable and UI language.
//
//   HMODULE texts = VelLoadResourceDll(1031, u"VelWin32Res.dll");
//   ks::wstring caption;
//   VelLoadStringResource(texts, 200, caption);
//
// Where the suite names "<folder>\<language id>\<name>Res.dll", this platform
// reads a data file: the same folder rule (the folder of the program or
// library that holds this copy of the utility library, or the folder set by
// VelSetResourceFolder), the language id in decimal, and the file name with
// its extension replaced by ".ksres". A loaded module stays loaded for the
// life of the process; loading the same file again gives the same handle.
//
// Resource file format (UTF-8 XML, parsed as outside text):
//
//   <ksres version="1">
//     <strings>
//       <string id="200">Details &gt;&gt;</string>
//       <string id="201"/>                          (an empty text)
//     </strings>
//     <rcdata id="500">AQAAAGwAAAAAAAAA...</rcdata>   (binary data, base64)
//     <accelerators id="1048">...</accelerators>      (RT_ACCELERATOR)
//     <menu id="135">...</menu>                       (RT_MENU)
//     <menu name="IDM2_PART">...</menu>               (RT_MENU, by name)
//     <dialog id="101" ...>...</dialog>               (RT_DIALOG)
//     <icon id="131">iVBORw0KGgo...</icon>             (RT_ICON: a PNG, base64)
//     <bitmap id="2">iVBORw0KGgo...</bitmap>           (RT_BITMAP: a PNG, base64)
//     <commandbars id="1000">...</commandbars>        (a bar layout)
//   </ksres>
//
// The root is "ksres" with version 1. "strings" holds "string" elements
// whose "id" is a decimal number 0..65535 given once per file; their text
// is the resource text, taken as written. Each "rcdata" element is one
// RT_RCDATA resource: its "id" a decimal number 0..65535 given once per
// file, its text the bytes in base64 (RFC 4648, white space between the
// characters allowed), read with FindResourceW, LoadResource and
// SizeofResource on the module's handle. Each "icon" is one RT_ICON
// resource in the same form, a PNG picture that LoadIconW and LoadImageW
// load by id from the module's handle. Each "bitmap" is one RT_BITMAP
// resource in the same form, a PNG picture that CGdiPlusBitmapResource
// (utility/cgdiplus_bitmap_resource.h) decodes. "accelerators", "menu" and
// "dialog" are read into their Windows resource forms, so that
// LoadAcceleratorsW, LoadMenuW and DialogBoxParamW / CreateDialogParamW
// load them by id from the module's handle; their elements are described
// in src/vel_resource_kinds.h. "commandbars" is a bar layout, read into
// the command bars' form (platform/ui/command_bar_layout.h) that
// CommandBars::LoadLayout loads by id; its elements are described in
// src/vel_resource_commandbars.cpp. Each id is given once per kind. Instead
// of its "id", a resource of these kinds may have a "name" (letters, digits
// and "_", not starting with a digit; once per kind), found by that name:
// <menu name="IDM2_PART"> is LoadMenuW(module, u"IDM2_PART"). Other
// elements under the root are the resource kinds that later versions add;
// readers skip the kinds they do not know. A file that
// breaks these rules does not load.
//
// A program or library may carry a language file of its own, embedded as
// its resource of type "KSRES" and id 1:
//   kestrane_resources(<target> 1 KSRES res/own.ksres)
// VelAttachModuleResources(module) reads it once and registers its texts
// and kinds under the module's own handle (VelLoadStringResource does so
// by itself on first use of such a handle).
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

// Null when the file is missing or malformed (GetLastError tells which:
// ERROR_FILE_NOT_FOUND / ERROR_PATH_NOT_FOUND, ERROR_INVALID_DATA, or
// ERROR_FILENAME_EXCED_RANGE for a path over the suite's limit).
HMODULE VelLoadResourceDll(LANGID language, const WCHAR* fileName);
inline HMODULE VelLoadResourceDll(const WCHAR* fileName, LANGID language) {
  return VelLoadResourceDll(language, fileName);
}
// The module of the product's configured language.
HMODULE VelLoadResourceDll(const WCHAR* product, const WCHAR* fileName);

// With a UI language set, `module` := VelLoadResourceDll(UI language, file)
// (null when missing); without one, `module` is left as it is.
void VelLoadLocalizedDll(HMODULE& module, const WCHAR* fileName);

// For modules a deliverable cannot run without: a missing or broken one
// calls the missing-resource hook, which by default writes the path to
// standard error and ends the process with exit code -1. Returns the
// module, or null when a replaced hook returns.
HMODULE VelLoadRequiredResourceDll(LANGID language, const WCHAR* fileName);
using VelMissingResourceHook = void (*)(const WCHAR* path);
// Null restores the default hook.
void VelSetMissingResourceHook(VelMissingResourceHook hook);
// The hook set, null for the default one.
VelMissingResourceHook VelGetMissingResourceHook();

// The folder that holds the language folders; null or empty: the folder of
// the module holding this copy of the library.
void VelSetResourceFolder(const WCHAR* folder);
// The data file that VelLoadResourceDll reads for (language, fileName).
bool VelResourceFilePath(LANGID language, const WCHAR* fileName, ks::wstring& path);

// The resource type and id of a module's own language file.
inline constexpr WCHAR kVelOwnResourcesType[] = u"KSRES";
constexpr WORD kVelOwnResourcesId = 1;
// False when the module carries no language file or it is malformed.
bool VelAttachModuleResources(HMODULE module);

// The string resource `id` of a loaded module (a language file or a module
// with its own); false (empty text) when it is neither or has no such id.
bool VelLoadStringResource(HMODULE module, UINT id, ks::wstring& text);
