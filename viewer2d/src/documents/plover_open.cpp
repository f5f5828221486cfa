// CPlover: the storage context of a document location, which the readers
// of the document's objects resolve their file names with.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/base/url_cache.h"
#include "platform/com/errorinfo.h"
#include "platform/net/url_download.h"
#include "utility/vel_error.h"
#include "utility/vel_xml_namespace.h"
#include "viewer2d/plover_ids.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/documents/plv_context.h"
#include "viewer2d/src/documents/plv_xml_text.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/workfolder/vel_workspace_folder.h"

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

constexpr size_t kPlvMaxPath = 260;

std::u16string PlvLocalCopy(const PlvDocumentLocation& location) {
  const std::u16string& name = location.Name();
  if (location.GetType() == 1) {
    WCHAR local[kPlvMaxPath] = {};
    if (FAILED(URLDownloadToCacheFileW(nullptr, name.c_str(), local, kPlvMaxPath, 0, nullptr))) return {};
    return std::u16string(local);
  }
  return name.size() < kPlvMaxPath ? name : std::u16string();
}

namespace {

// The text of the first node the query selects: nullopt when none does.
std::optional<std::u16string> PlvFirstSelectedText(IKsXmlElement* root, const char16_t* query) {
  ks::ComPtr<IKsXmlNodeList> list;
  LONG count = 0;
  if (FAILED(root->selectNodes(ks::Bstr(query), list.Put())) || !list || FAILED(list->get_length(&count)) ||
      count < 1)
    return std::nullopt;
  ks::ComPtr<IKsXmlNode> first;
  list->get_item(0, first.Put());
  ks::Bstr text;
  if (first) first->get_text(text.Out());
  const std::u16string value(ks::BstrView(text.Get()));
  return value.substr(0, std::min(value.size(), kPlvMaxPath - 1));
}

// A catalogue name that stays inside the work folder: relative, with no
// ".." step and no drive. A hostile package could otherwise have the
// control read any file of the machine as its document.
bool PlvInsideFolder(const std::u16string& name) {
  if (name.empty() || name[0] == u'/' || name[0] == u'\\' || name.find(u':') != std::u16string::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    const size_t end = std::min(name.find_first_of(u"/\\", start), name.size());
    if (name.compare(start, end - start, u"..") == 0) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

HRESULT CPlover::LoadFromLocation(const std::u16string& name, VARIANT_BOOL failIfNotEmpty, VARIANT_BOOL* res,
                                  IStorage* storage) {
  errorBanner_.Clear();
  progressBanner_.Reset();
  if (pages_.Count() > 0) {
    if (failIfNotEmpty == VARIANT_TRUE) return S_OK;
    ClearDocument();
  }
  const std::u16string& shown = documentName_.empty() ? name : documentName_;
  progressBanner_.title = u"Loading: " + shown.substr(0, std::min<size_t>(shown.size(), 255));
  progressBanner_.Show(true);
  if (storage) location_.SetStorage(storage, name);
  else location_.Set(name, ClientSite());
  const PlvDocumentLocation where = location_;
  const bool read = ReadByKind(where);
  // Objects raise their events again once the read is over, whatever its end.
  loading_ = false;
  progressBanner_.Show(false);
  if (res) *res = read ? VARIANT_TRUE : VARIANT_FALSE;
  // The banner's report is also left as the thread's error object, so that
  // a caller without the window (a script, a headless host) can say why.
  SetErrorInfo(0, nullptr);
  if (!read && errorBanner_.HasReport())
    ks::ReportError(errorBanner_.Code(), kPloverProgId, errorBanner_.Message().c_str(), ks::IidOf<IPlover>());
  if (read) FireEvent(kPloverEventDocumentLoadComplete);
  camera_.loadScale = true;
  RedrawNow();
  return S_OK;
}

bool CPlover::ReadByKind(const PlvDocumentLocation& location, int level) {
  switch (location.GetKind()) {
    case 1:
      return OpenPackage(location, level + 1);
    case 2:
      return OpenXmlDocument(location);
    case 3:
    case 4:
      return OpenImageDocument(location);
    default:
      return false;
  }
}

bool CPlover::OpenPackage(const PlvDocumentLocation& location, int level) {
  if (location.GetType() == 6) return false;
  // A package that holds itself would otherwise unpack until the disk or
  // the stack gives out.
  if (level > kMaxPackageLevels) {
    ReportMessage(PlvMessage::kNoCompatibleDocument);
    return false;
  }
  const std::u16string path = PlvLocalCopy(location);
  progressBanner_.stepText = u"Uncompress .3D";
  progressBanner_.SetProgress(0.1f);
  bool ok = false;
  try {
    VelWorkspaceFolder work(nullptr);
    ok = ReadPackageIn(work, path, level);
  } catch (const VelError& e) {
    // No folder to unpack into: what could not be made, and why, after
    // the banner's text.
    ReportMessage(PlvMessage::kPackageUncompress);
    ks::wstring why(ks::WView(e.GetMessage()));
    if (*e.GetDetails()) why += u" (" + ks::wstring(ks::WView(e.GetDetails())) + u")";
    errorBanner_.ReportError(errorBanner_.Code(), errorBanner_.Message() + u": " + why);
  } catch (...) {
    ReportMessage(PlvMessage::kPackageUncompress);
  }
  progressBanner_.Show(false);
  if (ok) {
    DisplayPageNumber(1);
    return true;
  }
  if (!errorBanner_.HasReport()) ReportMessage(PlvMessage::kUnknownLoadError);
  DeletePages();
  return false;
}

bool CPlover::ReadPackageIn(VelWorkspaceFolder& work, const std::u16string& path, int level) {
  if (path.empty() || !work.Import(path.c_str())) {
    ReportMessage(PlvMessage::kPackageUncompress);
    // The package reader's reason (a damaged archive, an entry compressed
    // with a method it does not read) after the banner's text.
    if (!work.UnpackError().empty())
      errorBanner_.ReportError(errorBanner_.Code(), errorBanner_.Message() + u": " + work.UnpackError());
    return false;
  }
  progressBanner_.stepText = u"Searching catalog";
  progressBanner_.SetProgress(0.2f);
  const std::optional<std::u16string> catalog = work.Find(u"ks_catalog.xml");
  if (!catalog) {
    if (!errorBanner_.HasReport()) ReportMessage(PlvMessage::kCatalogMissing);
    return false;
  }
  progressBanner_.stepText = u"Retrieving Document";
  progressBanner_.SetProgress(0.3f);
  std::u16string name;
  if (!FindCatalogDocument((work.Folder() + *catalog).c_str(), &name)) {
    if (!errorBanner_.HasReport()) ReportMessage(PlvMessage::kNoCompatibleDocument);
    return false;
  }
  if (const std::optional<std::u16string> onDisk = work.Find(name)) name = *onDisk;
  const std::u16string documentPath = work.Folder() + name;
  if (!PlvInsideFolder(name) || documentPath.size() >= kPlvMaxPath) {
    ReportMessage(PlvMessage::kNoCompatibleDocument);
    return false;
  }
  location_.Set(documentPath, ClientSite());
  const PlvDocumentLocation inner = location_;
  if (inner.GetKind() < 1 || inner.GetKind() > 4) {
    ReportMessage(PlvMessage::kNoCompatibleDocument);
    return false;
  }
  return ReadByKind(inner, level);
}

bool CPlover::FindCatalogDocument(const WCHAR* catalogPath, std::u16string* name) {
  name->clear();
  ks::ComPtr<IKsXmlDocument> catalog = LoadXmlFile(catalogPath);
  if (!catalog) return false;
  ks::ComPtr<IKsXmlElement> root;
  catalog->get_documentElement(root.Put());
  if (!root) {
    ReportMessage(PlvMessage::kCatalogElementMissing);
    return false;
  }
  catalog->put_selectionNamespaces(ks::Bstr(u"xmlns:ks='" + std::u16string(kVelXmlNamespaceUri) + u"'"));
  for (const char16_t* query : {u"ks:DOCUMENT[@TYPE=\"Plover\"]", u"ks:DOCUMENT[@TYPE=\"RASTER\" or @TYPE=\"EMF\"]"}) {
    if (std::optional<std::u16string> text = PlvFirstSelectedText(root.Get(), query)) {
      *name = *text;
      return !name->empty();
    }
  }
  return true;  // no entry the control reads: the caller finds no kind
}

bool CPlover::OpenXmlDocument(const PlvDocumentLocation& location) {
  const std::u16string path = PlvLocalCopy(location);
  progressBanner_.stepText = u"Open Document";
  progressBanner_.SetProgress(0.1f);
  ks::ComPtr<IKsXmlDocument> document =
      location.GetType() == 6 ? LoadXmlFromStorage(location.Storage(), location.Name()) : LoadXmlFile(path);
  if (!document) return false;
  ks::ComPtr<IPlvContext> context = CreateContext(location);
  return OpenXmlDocument(document.Get(), context.Get());
}

bool CPlover::OpenImageDocument(const PlvDocumentLocation& location) {
  progressBanner_.stepText = u"Loading ...";
  progressBanner_.SetProgress(0.5f);
  if (location.Name().size() >= kPlvMaxPath) return false;
  ks::ComPtr<IKS_PaperSpace> drawing;
  if (FAILED(CreateImage(ks::Bstr(ks::wstring_view(location.Name())), drawing.Put())) || !drawing) return false;
  // The page is made first: making the first page resets the page set-up
  // to the options, which would undo the image document's own.
  ks::ComPtr<IPlvDocPage> page;
  if (FAILED(CreatePage(page.Put())) || !page) return false;
  put_PageDpi(300);
  pageWidth_ = options_.paperWidth;
  pageHeight_ = options_.paperHeight;
  gridX_ = std::trunc(options_.gridX);
  gridY_ = std::trunc(options_.gridY);
  pages_.Append(page);
  progressBanner_.SetProgress(0.6f);
  ks::ComPtr<IPlvDrawings> drawings;
  page->get_Drawings(drawings.Put());
  if (!drawings) return false;
  drawings->Add(PlvDispatchVariant(drawing.Get()));
  progressBanner_.SetProgress(0.8f);
  const float unit = static_cast<float>(PageUnit());
  if (ks::ComPtr<IPlvDrawing> moved = PlvQuery<IPlvDrawing>(drawing.Get()))
    moved->MoveTo(marginLeft_ / unit, marginTop_ / unit);
  progressBanner_.SetProgress(1.0f);
  DisplayPageNumber(1);
  return true;
}

}  // namespace plover
