// PlvContext: where a document came from (a URL, a local drive, a LAN
// share or a structured storage) and how the relative names of its files
// become full paths (IPlvContext, iplv_context.h). The control makes one
// per document read and hands it to the readers of its objects.
//
//   ctx->SetLocalContext(); ctx->SetDrive(u"C"); ctx->SetBasePath(u"C:\\docs\\plan.xml");
//   ctx->CreateFullPath(u"img.png", &full);   // "C:\docs\img.png"
#pragma once

#include <string>

#include "platform/com/comobject.h"
#include "viewer2d/iplv_context.h"

namespace plover {

class PlvContext final : public ks::ComObject<PlvContext, IPlvContext> {
 public:
  static constexpr int kNone = -1, kUrl = 1, kLocal = 2, kLan = 3, kStorage = 6;

  HRESULT STDMETHODCALLTYPE SetURLContext() override;
  HRESULT STDMETHODCALLTYPE SetLocalContext() override;
  HRESULT STDMETHODCALLTYPE SetLANContext() override;
  HRESULT STDMETHODCALLTYPE SetService(BSTR hostName, BSTR userName, BSTR password) override;
  HRESULT STDMETHODCALLTYPE SetBasePath(BSTR path) override;
  HRESULT STDMETHODCALLTYPE SetDrive(BSTR drvLetter) override;
  HRESULT STDMETHODCALLTYPE SetHostName(BSTR hostName) override;
  HRESULT STDMETHODCALLTYPE CreateFullPath(BSTR inputFileName, BSTR* fullPath) override;
  HRESULT STDMETHODCALLTYPE SetStorageContext(IStorage* storage) override;
  HRESULT STDMETHODCALLTYPE GetStorageContext(IStorage** storage) override;

  int Kind() const { return kind_; }
  const std::u16string& BasePath() const { return basePath_; }

  // The directory part of a path: drive, file name and extension dropped,
  // the separators around it kept ("C:\docs\a\plan.xml" gives "\docs\a\").
  static std::u16string DirectoryOf(const std::u16string& path);

 private:
  int kind_ = kNone;
  std::u16string drive_, basePath_, host_, user_, password_;
  ks::ComPtr<IStorage> storage_;
};

}  // namespace plover
