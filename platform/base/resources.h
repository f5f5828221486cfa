// Module resources: files a module carries inside it (pictures, cursors),
// found by number or name and type, as the Windows resource calls find them.
//
// A target embeds files with the CMake helper
//   kestrane_resources(<target> 104 CURSOR res/hand.png 121 RCDATA res/pin.png)
// (a number or a name, then a type: CURSOR, BITMAP, ICON, RCDATA or a name
// of its own), and reads them through its module handle:
//   HMODULE self = ks::ModuleHandleOf(reinterpret_cast<const void*>(&SomeFunction));
//   HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(121), RT_RCDATA);
//   const void* bytes = LockResource(LoadResource(self, found));
//   DWORD size = SizeofResource(self, found);
//
// The bytes stay valid while the module is loaded and are read only. A null
// module means the running program. A data module (a language resource
// file) registers its own table under the handle its loader hands out, and
// the same calls read it. Missing resources give null with
// ERROR_RESOURCE_NAME_NOT_FOUND (ERROR_RESOURCE_TYPE_NOT_FOUND when the
// module has no resource of that type).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/export.h"
#include "platform/base/types.h"

struct HRSRC__;
using HRSRC = HRSRC__*;
using HGLOBAL = void*;

// A resource number as the name or type pointer the calls take.
inline LPCWSTR KsIntResource(WORD id) { return reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(id)); }
#define RT_CURSOR KsIntResource(1)
#define RT_BITMAP KsIntResource(2)
#define RT_ICON KsIntResource(3)
#define RT_MENU KsIntResource(4)
#define RT_DIALOG KsIntResource(5)
#define RT_ACCELERATOR KsIntResource(9)
#define RT_RCDATA KsIntResource(10)

KS_PLATFORM_API HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
KS_PLATFORM_API HGLOBAL LoadResource(HMODULE module, HRSRC resource);
KS_PLATFORM_API DWORD SizeofResource(HMODULE module, HRSRC resource);
KS_PLATFORM_API LPVOID LockResource(HGLOBAL data);

namespace ks {

// One embedded file: its number (0 when named) or name, its type number (0
// when named) or name, and its bytes.
struct ModuleResource {
  WORD id;
  const char16_t* name;
  WORD typeId;
  const char16_t* typeName;
  const unsigned char* data;
  size_t size;
};

// A resource module that is data rather than code (a language resource
// file of utility/vel_resource_dll.h): the handle its loader hands out.
struct DataModule {
  HMODULE handle;
};

// The table of the module that holds `anchor`, known from construction to
// destruction (a static object of the generated source); or the table of a
// data module, found by its handle.
class KS_PLATFORM_API ModuleResourceTable {
 public:
  ModuleResourceTable(const void* anchor, const ModuleResource* resources, size_t count);
  ModuleResourceTable(DataModule module, const ModuleResource* resources, size_t count);
  ~ModuleResourceTable();
  ModuleResourceTable(const ModuleResourceTable&) = delete;
  ModuleResourceTable& operator=(const ModuleResourceTable&) = delete;

  const ModuleResource* begin() const { return resources_; }
  const ModuleResource* end() const { return resources_ + count_; }

 private:
  const ModuleResource* resources_;
  size_t count_;
};

// The handle of the program or shared library that holds `address` (the
// program's own handle for the program); null when none holds it.
KS_PLATFORM_API HMODULE ModuleHandleOf(const void* address);

// The loaded module with resources (a data module, or a program or library
// that carries a table) whose handle is `value`; with `lowBits`, the one
// whose handle's low 32 bits are `value`'s. Null for none. For callers that
// are handed a module in an integer, which a 32-bit VARIANT cuts short.
KS_PLATFORM_API HMODULE ResourceModuleNamed(uint64_t value, bool lowBits);

}  // namespace ks
