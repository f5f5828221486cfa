// libFuzzer target: any bytes as a workspace catalogue "ks_catalog.xml",
// read by the reading rules the workspace applies to an opened package.
// Every input must end in a clear code or in records that hold only plain
// names inside the working folder, a known type, a name and a terminated
// text in every field; anything else traps.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/com/apartment.h"
#include "platform/com/storage.h"
#include "workspace/src/wks_catalog.h"
#include "workspace/src/wks_errors.h"
#include "workspace/src/wks_names.h"

namespace catalog_fuzz {

template <size_t N>
bool Terminated(const WCHAR (&field)[N]) {
  for (WCHAR c : field)
    if (c == 0) return true;
  return false;
}

void CheckRecord(const WorksheetInfoStruct& info) {
  if (!Terminated(info.Name) || !Terminated(info.wkshFname) || !Terminated(info.thumbnailFile) ||
      !Terminated(info.originalLocation))
    std::abort();
  if (info.Type == WorksheetTypeUnknown || info.Name[0] == 0) std::abort();
  if (!atelier3d::IsPlainFileName(ks::WView(info.wkshFname))) std::abort();
  if (info.thumbnailFile[0] != 0 && !atelier3d::IsPlainFileName(ks::WView(info.thumbnailFile))) std::abort();
}

}  // namespace catalog_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ks::ComInit com;
  try {
    ks::ComPtr<IStream> stream;
    if (FAILED(ks::CreateMemoryStream(stream.Put())) ||
        FAILED(stream->Write(data, static_cast<ULONG>(size), nullptr)) ||
        FAILED(stream->Seek(0, STREAM_SEEK_SET, nullptr)))
      std::abort();
    ks::ComPtr<IKsXmlDocument> document = atelier3d::LoadXmlStream(stream.Get());
    atelier3d::CatalogReader reader;
    reader.addWorksheet = catalog_fuzz::CheckRecord;
    reader.applySettings = [](const ks::wstring&, IKsXmlNode* setting) {
      auto settings = ks::MakeComObject<atelier3d::WorksheetSettings>();
      settings->LoadFromXml(setting);
    };
    atelier3d::ReadCatalogDocument(document.Get(), reader);
  } catch (const atelier3d::WksError& e) {
    if (!FAILED(e.hr)) std::abort();  // a rejection always carries a failing code
  }
  return 0;
}
