// Compound files (structured storage in one file): the landed IStorage and
// IStream over a file in the compound-file format Office documents use,
// with nested storages, streams of any size and the class of each storage.
//
//   ks::ComPtr<IStorage> root;
//   StgCreateDocfile(u"/tmp/a.cfb", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, root.Put());
//   WriteClassStg(root.Get(), kClsid);
//   ks::ComPtr<IStream> s;
//   root->CreateStream(u"Contents", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, s.Put());
//   s->Write(bytes, n, nullptr);
//   root->Commit(0);  // the file is written whole beside its target and renamed over it
//
// The file is read whole when it is opened: its header, sector chains (no
// cycle, no sector out of range) and sizes are checked, and a damaged file
// answers STG_E_DOCFILECORRUPT. Streams live in memory, large ones in an
// unnamed file of the temporary folder, until the document is written.
// Changes reach the file at Commit (of any storage of the file) and when the
// root storage opened for writing is released; nothing is written when
// nothing changed. Element names are at most 31 characters, without '/',
// '\', ':' or '!'.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/com/storage.h"
#include "platform/com/storage_codes.h"

inline constexpr DWORD STGM_FAILIFTHERE = 0x0;
inline constexpr DWORD STGM_DIRECT = 0x0;
inline constexpr DWORD STGM_TRANSACTED = 0x10000;

#define STG_E_DOCFILECORRUPT static_cast<HRESULT>(0x80030109L)
#define STG_E_INVALIDFLAG static_cast<HRESULT>(0x800300FFL)
#define STG_E_MEDIUMFULL static_cast<HRESULT>(0x80030070L)

// The class of a storage, kept by the storages of a compound file (the
// class id of their directory entry). WriteClassStg and ReadClassStg reach
// it; a storage without it (an in-memory storage) keeps no class.
struct IStorageClass : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetClass(REFCLSID clsid) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClass(CLSID* clsid) = 0;

 protected:
  ~IStorageClass() = default;
};
KS_DECLARE_IID(IStorageClass, "{6F0B7D52-3C1E-4E8A-9B57-2D4A61C8E913}");

// A new compound file at `name` (a suite path), its root storage open for
// writing. STGM_CREATE replaces an existing file; without it an existing
// file answers STG_E_FILEALREADYEXISTS. A null name makes a file of the
// temporary folder that goes when the root is released. The access must
// include writing (STG_E_INVALIDFLAG otherwise).
KS_PLATFORM_API HRESULT StgCreateDocfile(const OLECHAR* name, DWORD mode, DWORD reserved, IStorage** storage);

// The root storage of the compound file at `name`: STG_E_FILENOTFOUND when
// there is none, STG_E_DOCFILECORRUPT when it is not a sound compound file.
// With STGM_WRITE or STGM_READWRITE changes are written back.
KS_PLATFORM_API HRESULT StgOpenStorage(const OLECHAR* name, IStorage* priority, DWORD mode, void* exclude,
                                       DWORD reserved, IStorage** storage);

// The storage's class; STG_E_INVALIDFUNCTION on a storage that keeps none.
KS_PLATFORM_API HRESULT WriteClassStg(IStorage* storage, REFCLSID clsid);
// The storage's class (CLSID_NULL when none was written); STG_E_INVALIDFUNCTION
// on a storage that keeps none.
KS_PLATFORM_API HRESULT ReadClassStg(IStorage* storage, CLSID* clsid);
