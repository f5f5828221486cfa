// CPlover: the storage context of a document location, which the readers
// of the document's objects resolve their file names with.
#include "viewer2d/src/plover.h"
#include "viewer2d/src/plv_context.h"

namespace plover {

ks::ComPtr<IPlvContext> CPlover::CreateContext(const PlvDocumentLocation& location) {
  ks::ComPtr<PlvContext> ctx = ks::MakeComObject<PlvContext>();
  if (!ctx) return nullptr;
  const std::u16string& name = location.Name();
  switch (location.GetType()) {
    case 1:
      ctx->SetURLContext();
      ctx->SetService(ks::Bstr(ks::wstring_view(location.Host())), ks::Bstr(ks::wstring_view(location.User())),
                      ks::Bstr(ks::wstring_view(location.Password())));
      ctx->SetBasePath(ks::Bstr(ks::wstring_view(location.UrlPath())));
      break;
    case 2: {
      ctx->SetLocalContext();
      const size_t colon = name.find(u':');
      ctx->SetDrive(ks::Bstr(ks::wstring_view(colon == 1 ? name.substr(0, 1) : std::u16string())));
      ctx->SetBasePath(ks::Bstr(ks::wstring_view(name)));
      break;
    }
    case 3: {
      // "\\host\" and the rest of the path.
      const size_t end = name.find_first_of(u"\\/", 2);
      const size_t split = end == std::u16string::npos ? name.size() : end + 1;
      ctx->SetLANContext();
      ctx->SetHostName(ks::Bstr(ks::wstring_view(name.substr(0, split))));
      ctx->SetBasePath(ks::Bstr(ks::wstring_view(name.substr(split))));
      break;
    }
    case 6:
      ctx->SetStorageContext(location.Storage());
      break;
    default:
      return nullptr;  // relative and rooted names have no context
  }
  return ks::ComPtr<IPlvContext>(ctx.Get());
}

}  // namespace plover
