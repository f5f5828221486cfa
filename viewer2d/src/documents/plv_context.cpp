// PlvContext: a document's origin and its relative names made full.
#include "viewer2d/src/documents/plv_context.h"

#include "platform/com/bstr.h"
#include "platform/com/com_guard.h"
#include "viewer2d/src/documents/plv_document_location.h"

namespace plover {

namespace {

std::u16string ContextText(BSTR b) { return std::u16string(ks::BstrView(b)); }

}  // namespace

std::u16string PlvContext::DirectoryOf(const std::u16string& path) {
  std::u16string p = path;
  if (p.size() >= 2 && p[1] == u':') p.erase(0, 2);
  const size_t last = p.find_last_of(u"\\/");
  return last == std::u16string::npos ? std::u16string() : p.substr(0, last + 1);
}

HRESULT PlvContext::SetURLContext() {
  kind_ = kUrl;
  return S_OK;
}
HRESULT PlvContext::SetLocalContext() {
  kind_ = kLocal;
  return S_OK;
}
HRESULT PlvContext::SetLANContext() {
  kind_ = kLan;
  return S_OK;
}

HRESULT PlvContext::SetService(BSTR hostName, BSTR userName, BSTR password) {
  return ks::Guarded([&] {
    host_ = ContextText(hostName), user_ = ContextText(userName), password_ = ContextText(password);
    return S_OK;
  });
}

HRESULT PlvContext::SetBasePath(BSTR path) {
  return ks::Guarded([&] {
    basePath_ = DirectoryOf(ContextText(path));
    return S_OK;
  });
}

HRESULT PlvContext::SetDrive(BSTR drvLetter) {
  return ks::Guarded([&] {
    drive_ = ContextText(drvLetter);
    return S_OK;
  });
}

HRESULT PlvContext::SetHostName(BSTR hostName) {
  return ks::Guarded([&] {
    host_ = ContextText(hostName);
    return S_OK;
  });
}

HRESULT PlvContext::CreateFullPath(BSTR inputFileName, BSTR* fullPath) {
  if (!fullPath) return E_POINTER;
  *fullPath = nullptr;
  return ks::Guarded([&] {
    const std::u16string name = ContextText(inputFileName);
    PlvDocumentLocation where;
    where.Set(name, nullptr);
    std::u16string full;
    bool has = false;
    if (where.Relative()) {
      // A local context without a drive joins the base path alone.
      if (kind_ == kLocal) full = (drive_.empty() ? u"" : drive_ + u":") + basePath_ + name, has = true;
      else if (kind_ == kLan) full = host_ + basePath_ + name, has = true;
    } else if (where.GetType() != 5) {
      full = name, has = true;
    }
    if (has) *fullPath = ks::NewBstr(full);
    return S_OK;
  });
}

HRESULT PlvContext::SetStorageContext(IStorage* storage) {
  kind_ = kStorage;
  ks::ComPtr<IStorage> held(storage);  // referenced before the old one is let go
  storage_ = std::move(held);
  return S_OK;
}

HRESULT PlvContext::GetStorageContext(IStorage** storage) {
  if (!storage) return E_POINTER;
  *storage = kind_ == kStorage ? storage_.Get() : nullptr;
  if (*storage) (*storage)->AddRef();
  return S_OK;
}

}  // namespace plover
