// Writing a package: file names, the catalogue, the scene copy, the
// properties, thumbnails and the pack; and Export.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "exportmgr/iks_exporter.h"
#include "exportmgr/isendoff.h"
#include "exportmgr/sendoff_ids.h"
#include "platform/base/file.h"
#include "platform/base/lasterror.h"
#include "platform/base/path.h"
#include "platform/com/activation.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/image_encoders.h"
#include "viewer2d/iplover.h"
#include "viewer3d/iorbis.h"
#include "utility/vel_xml_serializer.h"
#include "workspace/atelier3d_ids.h"
#include "workspace/src/wks_catalog.h"
#include "workspace/src/wks_errors.h"
#include "workspace/src/wks_names.h"
#include "workspace/src/workspace.h"
#include "workspace/src/worksheets.h"

namespace atelier3d {
namespace workspace_package_detail {

constexpr int kThumbnailWidth = 120;

// "properties.xml" as the workspace writes it: the three versions and no
// SAVED_AS (the scene file of a workspace's package is its catalogue's).
void WriteWorkspaceProperties(const ks::wstring& path) {
  VelXmlSerializer out(path.c_str());
  out.BeginElement(u"PROPERTIES");
  for (const auto& [name, value] : {std::pair{u"VERSION3D", u"1003"}, std::pair{u"VERSIONQVM", u"1102"},
                                    std::pair{u"VERSIONPMI", u"938"}}) {
    out.BeginElement(name);
    out.SetNodeText(value);
    out.EndElement();
  }
  out.EndElement();
}

bool IsSceneType(WorksheetType type) {
  return type == WorksheetTypeOrbisXML || type == WorksheetTypeNative3D || type == WorksheetTypeDot3D;
}

// Replaces the picture a viewer rendered into `path` by its thumbnail:
// kThumbnailWidth pixels wide, its height in proportion. A file that is
// no picture gives false: the worksheet then gets no thumbnail.
bool ShrinkToThumbnail(const ks::wstring& path) {
  std::unique_ptr<Gdiplus::Image> rendered(Gdiplus::Image::FromFile(path.c_str()));
  if (!rendered || rendered->GetWidth() == 0) return false;
  const UINT height = std::max<UINT>(
      1, static_cast<UINT>(uint64_t{rendered->GetHeight()} * kThumbnailWidth / rendered->GetWidth()));
  std::unique_ptr<Gdiplus::Bitmap> thumbnail(rendered->GetThumbnailImage(kThumbnailWidth, height));
  rendered.reset();
  return thumbnail && thumbnail->Save(path.c_str(), &Gdiplus::kBmpEncoderClsid) == Gdiplus::Ok;
}

}  // namespace workspace_package_detail

namespace wpd = workspace_package_detail;

HRESULT Workspace::Finalize(VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  const bool done = Run(u"Atelier3D::Workspace::Finalize", CLSID_Workspace, [&] {
    VelWorkspaceFolder& folder = Folder();
    FireReadFileProgress(0);
    if (fileName_.empty()) throw WksError(kWksNeeds3DExtension);
    AssignWorksheetFileNames();
    WriteCatalog();
    CopySceneToView3D();
    const ks::wstring properties = folder.Folder() + u"properties.xml";
    folder.RemoveMatching(u"properties.xml");
    wpd::WriteWorkspaceProperties(properties);
    ks::wstring why;
    SetLastError(ERROR_SUCCESS);
    if (!PackWhole(folder, fileName_.c_str(), &why)) {
      const DWORD error = GetLastError();
      if (error == ERROR_ACCESS_DENIED) throw WksError(kWksNoWriteAccess);
      throw WksError(error != ERROR_SUCCESS ? HRESULT_FROM_WIN32(error) : kWksCompressFailed, why);
    }
    FireReadFileProgress(100);
    return true;
  });
  *result = done ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

void Workspace::AssignWorksheetFileNames() {
  if (worksheets_->Size() == 0) throw WksError(kWksCatalogWriteError);
  for (size_t i = 0; i < worksheets_->Size(); ++i) {
    Worksheet* sheet = worksheets_->At(i);
    auto info = std::make_unique<WorksheetInfoStruct>(sheet->Info());
    CopyIntoRecord(info->wkshFname, MakePloverFileName(ToGuid(info->wksUID)));
    WksCheck(sheet->SetWorksheetInfo(info.get()));
  }
}

void Workspace::WriteCatalog() {
  if (worksheets_->Size() == 0) throw WksError(kWksCatalogWriteError);
  VelWorkspaceFolder& folder = Folder();
  ks::ComPtr<IWorksheetComponentMgr2> saver;
  if (componentManager_)
    componentManager_->QueryInterface(IID_IWorksheetComponentMgr2, saver.PutVoid());
  WksCatalog catalog;
  WksCheck(catalog.Create(folder.Folder()));
  try {
    for (size_t i = 0; i < worksheets_->Size(); ++i) {
      ks::ComPtr<Worksheet> sheet(worksheets_->At(i));
      if (saver) {
        // The host writes the document (and may write its thumbnail beside it).
        WksCheck(saver->SaveDocument(ks::Bstr(sheet->UidText())));
        const ks::wstring thumbnail(ks::WView(sheet->Info().wkshFname));
        const ks::wstring bmp = thumbnail.substr(0, thumbnail.size() - 4) + u".bmp";
        if (sheet->Info().thumbnailFile[0] == 0 && folder.Contains(bmp.c_str())) {
          auto info = std::make_unique<WorksheetInfoStruct>(sheet->Info());
          CopyIntoRecord(info->thumbnailFile, bmp);
          sheet->SetWorksheetInfo(info.get());
        }
      } else {
        MakeWorksheetThumbnail(sheet.Get());
      }
      WksCheck(catalog.WriteEntry(sheet->Info(), sheet->Settings().Map()));
    }
  } catch (...) {
    catalog.Close();
    throw;
  }
  WksCheck(catalog.Close());
}

void Workspace::CopySceneToView3D() {
  VelWorkspaceFolder& folder = Folder();
  for (size_t i = 0; i < worksheets_->Size(); ++i) {
    const WorksheetInfoStruct& info = worksheets_->At(i)->Info();
    if (!wpd::IsSceneType(info.Type)) continue;
    const ks::wstring source = folder.Folder() + ks::wstring(ks::WView(info.wkshFname));
    // The 3D control's own spelling replaces any other.
    folder.RemoveMatching(u"view3d.xml");
    if (!CopyFileW(source.c_str(), (folder.Folder() + u"view3D.xml").c_str(), FALSE))
      throw WksError(HRESULT_FROM_WIN32(GetLastError()));
    return;
  }
}

void Workspace::MakeWorksheetThumbnail(IWorksheet* worksheet) {
  Worksheet* sheet = static_cast<Worksheet*>(worksheet);
  auto info = std::make_unique<WorksheetInfoStruct>(sheet->Info());
  ks::wstring name(ks::WView(info->thumbnailFile));
  if (name.empty()) {
    name = ks::WView(info->wkshFname);
    const size_t xml = name.find(u".xml");
    if (xml != ks::wstring::npos) name.erase(xml);
    name += u".bmp";
    CopyIntoRecord(info->thumbnailFile, name);
  }
  if (!IsPlainFileName(name)) return;
  if (RenderThumbnail(worksheet, Folder().Folder() + name)) sheet->SetWorksheetInfo(info.get());
}

bool Workspace::RenderThumbnail(IWorksheet* worksheet, const ks::wstring& path) {
  if (!componentManager_ || !worksheet) return false;
  ks::Bstr uid;
  worksheet->get_UniqueID(uid.Out());
  ks::ComPtr<IDispatch> viewer;
  if (FAILED(componentManager_->GetComponent(uid, viewer.Put())) || !viewer) return false;
  bool rendered = false;
  ks::ComPtr<IPlover> plover;
  if (SUCCEEDED(viewer->QueryInterface(ks::IidOf<IPlover>(), plover.PutVoid())) && plover) {
    float w = 0, h = 0, m = 0;
    plover->get_PageWidth(&w);
    plover->get_PageHeight(&h);
    ks::ComPtr<IPloverPrivate> plvPrivate;
    if (FAILED(viewer->QueryInterface(ks::IidOf<IPloverPrivate>(), plvPrivate.PutVoid())) || !plvPrivate)
      throw WksError(E_POINTER);
    plvPrivate->GetPageUnitMultiplier(&m);
    const double larger = std::max(w * m * 0.03937008, h * m * 0.03937008);
    VARIANT_BOOL saved = VARIANT_FALSE;
    if (larger > 0) plover->SaveAsBMP(ks::Bstr(path), static_cast<float>(wpd::kThumbnailWidth / larger), &saved);
    rendered = saved != VARIANT_FALSE;
  }
  ks::ComPtr<IOrbis> orbis;
  if (SUCCEEDED(viewer->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid())) && orbis) {
    ULONG width = 0, height = 0;
    orbis->SceneGetWidthHeight(&width, &height);
    rendered = false;
    // A viewer without a size has nothing to show (and would divide by zero).
    if (width > 0 && height > 0) {
      // Rendered straight at the thumbnail's size: the same picture as a
      // window-sized render resampled, without a second image in memory.
      const ULONG thumbHeight = std::max<ULONG>(1, static_cast<ULONG>(uint64_t{height} * wpd::kThumbnailWidth / width));
      VARIANT_BOOL saved = VARIANT_FALSE;
      orbis->SceneSaveAsRaster(ks::Bstr(path), wpd::kThumbnailWidth, thumbHeight, &saved);
      rendered = saved != VARIANT_FALSE;
    }
  }
  return rendered && wpd::ShrinkToThumbnail(path);
}

HRESULT Workspace::Export(BSTR exporterName, BSTR outputFileName, VARIANT_BOOL* result) {
  if (!result || !outputFileName) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  if (!componentManager_) return S_OK;
  try {
    ks::ComPtr<ISendoff> manager;
    if (FAILED(CoCreateInstance(CLSID_ExportManager, nullptr, CLSCTX_ALL, IID_ISendoff, manager.PutVoid())) ||
        !manager)
      return S_OK;
    ks::Bstr clsidText;
    if (SysStringLen(exporterName) > 0) {
      if (FAILED(manager->GetExporterCLSIDFromName(exporterName, clsidText.Out()))) return S_OK;
    } else {
      // The export manager looks exporters up by the extension itself.
      const ks::wstring extension = ks::PathExtension(ks::BstrView(outputFileName));
      ks::Bstr info;
      if (extension.empty() || FAILED(manager->GetExporterInfoFromExt(ks::Bstr(extension), info.Out())) ||
          info.Length() == 0)
        return S_OK;
      const ks::wstring text = info.Str();
      const size_t colon = text.find(u':');
      const size_t semicolon = colon == ks::wstring::npos ? ks::wstring::npos : text.find(u';', colon);
      if (semicolon == ks::wstring::npos) return S_OK;
      clsidText = ks::Bstr(ks::wstring_view(text).substr(colon + 1, semicolon - colon - 1));
    }
    CLSID clsid{};
    if (clsidText.Length() == 0 || FAILED(CLSIDFromString(clsidText, &clsid))) return S_OK;
    ks::ComPtr<IUnknown> object;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, ks::IidOf<IUnknown>(), object.PutVoid())) || !object)
      return S_OK;
    ks::ComPtr<IKS_Exporter> exporter;
    if (FAILED(object->QueryInterface(ks::IidOf<IKS_Exporter>(), exporter.PutVoid())) || !exporter) return S_OK;
    VARIANT_BOOL accepted = VARIANT_FALSE;
    if (FAILED(exporter->SetOutputFile(outputFileName, &accepted)) || !accepted) return S_OK;
    ks::ComPtr<IUnknown> selfContained;
    if (SUCCEEDED(object->QueryInterface(ks::IidOf<IKS_ExporterSelfContained>(), selfContained.PutVoid()))) {
      *result = VARIANT_TRUE;
      return S_OK;
    }
    ks::ComPtr<IKS_3DExporter> scene;
    if (FAILED(object->QueryInterface(ks::IidOf<IKS_3DExporter>(), scene.PutVoid())) || !scene) return S_OK;
    bool all = true;
    for (size_t i = 0; i < worksheets_->Size(); ++i) {
      Worksheet* sheet = worksheets_->At(i);
      const WorksheetType type = sheet->Info().Type;
      if (type != WorksheetTypeOrbisXML && type != WorksheetTypeNative3D) continue;
      ks::ComPtr<IDispatch> component;
      componentManager_->GetComponent(ks::Bstr(sheet->UidText()), component.Put());
      ks::ComPtr<IOrbis> orbis;
      if (!component || FAILED(component->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid())) || !orbis) continue;
      VARIANT_BOOL exported = VARIANT_FALSE;
      if (FAILED(orbis->SceneExport(scene.Get(), &exported)) || !exported) all = false;
    }
    *result = all ? VARIANT_TRUE : VARIANT_FALSE;
  } catch (...) {
    *result = VARIANT_FALSE;
  }
  return S_OK;
}

}  // namespace atelier3d
