// Structured storage: IStream (a seekable byte stream) and IStorage (a
// folder of named streams and sub-storages), the container interfaces that
// document packages hand to importers and the kernel. Only the members the
// suite calls are declared; they keep the order and meaning of the
// system interfaces so that callers read the same.
//
// ks::CreateMemoryStorage gives an in-memory storage (streams live as long
// as the storage); ks::CreateMemoryStream a stand-alone memory stream.
//
//   ks::ComPtr<IStorage> stg;  ks::CreateMemoryStorage(stg.Put());
//   ks::ComPtr<IStream> s;
//   stg->CreateStream(u"Geometry", STGM_CREATE | STGM_READWRITE, 0, 0, s.Put());
//   s->Write(bytes, n, nullptr);
#pragma once

#include <cstdint>

#include "platform/base/types.h"
#include "platform/base/winerror.h"
#include "platform/com/unknown.h"

// Access and creation modes of OpenStream / CreateStream (subset).
inline constexpr DWORD STGM_READ = 0x0;
inline constexpr DWORD STGM_WRITE = 0x1;
inline constexpr DWORD STGM_READWRITE = 0x2;
inline constexpr DWORD STGM_SHARE_EXCLUSIVE = 0x10;
inline constexpr DWORD STGM_CREATE = 0x1000;

// Seek origins.
inline constexpr DWORD STREAM_SEEK_SET = 0;
inline constexpr DWORD STREAM_SEEK_CUR = 1;
inline constexpr DWORD STREAM_SEEK_END = 2;

// Stat flags: STATFLAG_NONAME leaves pwcsName null.
inline constexpr DWORD STATFLAG_DEFAULT = 0;
inline constexpr DWORD STATFLAG_NONAME = 1;

inline constexpr DWORD STGTY_STORAGE = 1;
inline constexpr DWORD STGTY_STREAM = 2;

#define STG_E_FILENOTFOUND static_cast<HRESULT>(0x80030002L)
#define STG_E_INVALIDPOINTER static_cast<HRESULT>(0x80030009L)
#define STG_E_INVALIDFUNCTION static_cast<HRESULT>(0x80030001L)
#define STG_E_FILEALREADYEXISTS static_cast<HRESULT>(0x80030050L)
#define STG_E_INVALIDNAME static_cast<HRESULT>(0x800300FCL)
#define STG_E_ACCESSDENIED static_cast<HRESULT>(0x80030005L)

struct STATSTG {
  LPOLESTR pwcsName;  // CoTaskMemAlloc'ed, freed by the caller; null with STATFLAG_NONAME
  DWORD type;         // STGTY_*
  uint64_t cbSize;    // stream size in bytes
};

struct ISequentialStream : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Read(void* pv, ULONG cb, ULONG* pcbRead) = 0;
  virtual HRESULT STDMETHODCALLTYPE Write(const void* pv, ULONG cb, ULONG* pcbWritten) = 0;

 protected:
  ~ISequentialStream() = default;
};
KS_DECLARE_IID(ISequentialStream, "{0C733A30-2A1C-11CE-ADE5-00AA0044773D}");

struct IStream : ISequentialStream {
  virtual HRESULT STDMETHODCALLTYPE Seek(int64_t dlibMove, DWORD dwOrigin, uint64_t* plibNewPosition) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetSize(uint64_t libNewSize) = 0;
  virtual HRESULT STDMETHODCALLTYPE Commit(DWORD grfCommitFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE Stat(STATSTG* pstatstg, DWORD grfStatFlag) = 0;

 protected:
  ~IStream() = default;
};
KS_DECLARE_IID(IStream, "{0000000C-0000-0000-C000-000000000046}");

struct IStorage : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CreateStream(const OLECHAR* pwcsName, DWORD grfMode, DWORD reserved1,
                                                 DWORD reserved2, IStream** ppstm) = 0;
  virtual HRESULT STDMETHODCALLTYPE OpenStream(const OLECHAR* pwcsName, void* reserved1, DWORD grfMode,
                                               DWORD reserved2, IStream** ppstm) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateStorage(const OLECHAR* pwcsName, DWORD grfMode, DWORD reserved1,
                                                  DWORD reserved2, IStorage** ppstg) = 0;
  virtual HRESULT STDMETHODCALLTYPE OpenStorage(const OLECHAR* pwcsName, IStorage* pstgPriority, DWORD grfMode,
                                                void* snbExclude, DWORD reserved, IStorage** ppstg) = 0;
  virtual HRESULT STDMETHODCALLTYPE Commit(DWORD grfCommitFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE DestroyElement(const OLECHAR* pwcsName) = 0;
  virtual HRESULT STDMETHODCALLTYPE Stat(STATSTG* pstatstg, DWORD grfStatFlag) = 0;

 protected:
  ~IStorage() = default;
};
KS_DECLARE_IID(IStorage, "{0000000B-0000-0000-C000-000000000046}");

namespace ks {
// A new, empty in-memory storage (one reference).
HRESULT CreateMemoryStorage(IStorage** storage);
// A new, empty in-memory stream positioned at 0 (one reference).
HRESULT CreateMemoryStream(IStream** stream);
}  // namespace ks
