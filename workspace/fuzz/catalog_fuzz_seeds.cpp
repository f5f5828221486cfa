// Writes the catalogue fuzz target's seeds into argv[1]: catalogues made by
// the module's own writer (empty, one entry with settings, several types),
// and the hand-written forms the readers must also take.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/com/apartment.h"
#include "workspace/src/wks_catalog.h"
#include "workspace/src/wks_names.h"

// Builds catalogues of 0, 1 and 4 entries, each in its own scratch folder, moves the finished XML
// out as a seed and deletes the folder. A handwritten catalogue is added last. Exit code 2 means
// the output folder argument is missing or not alone.
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  ks::ComInit com;
  const std::string out = argv[1];
  std::filesystem::create_directories(out);
  const WorksheetType types[] = {WorksheetTypeOrbisXML, WorksheetTypeRaster, WorksheetTypeIE, WorksheetTypeDot3D};
  for (int count : {0, 1, 4}) {
    const std::string folder = out + "/work" + std::to_string(count) + "/";
    std::filesystem::create_directories(folder);
    atelier3d::WksCatalog catalog;
    catalog.Create(ks::ToUtf16(folder));
    for (int i = 0; i < count; ++i) {
      auto info = std::make_unique<WorksheetInfoStruct>();
      atelier3d::CopyIntoRecord(info->Name, u"Doc " + ks::ToUtf16(std::to_string(i)));
      info->Type = types[i % 4];
      // The index supplies the last of the GUID's 36 characters, so it must stay a single digit.
      atelier3d::CopyIntoRecord(info->wkshFname, u"plv_{11111111-2222-3333-4444-55555555555" +
                                                     ks::ToUtf16(std::to_string(i)) + u"}.xml");
      atelier3d::CopyIntoRecord(info->thumbnailFile, u"t.bmp");
      // The ampersand and angle brackets make the writer escape text.
      atelier3d::WorksheetSettings::Values settings{{u"Zoom", u"2"}, {u"Color", u"red & <blue>"}};
      catalog.WriteEntry(*info, settings);
    }
    // The catalogue is closed before its file is moved, and moved before the folder is removed.
    catalog.Close();
    std::filesystem::rename(folder + "ks_catalog.xml", out + "/written" + std::to_string(count) + ".xml");
    std::filesystem::remove_all(folder);
  }
  // The temporary stream is flushed and closed at the end of this statement.
  std::ofstream(out + "/hand.xml")
      << "<ks:CATALOG xmlns:ks='http://www.orvane.com/kestrane'><ks:DOCUMENT TYPE='plover' ID='a'>../x.xml"
         "</ks:DOCUMENT><ks:SETTING UID='{0}'><ks:A>1</ks:A></ks:SETTING></ks:CATALOG>";
  return 0;
}
