#include "viewer2d/src/control/plv_messages.h"

#include <iterator>

namespace plover {

namespace {

constexpr HRESULT PlvCode(unsigned long value) { return static_cast<HRESULT>(value); }

constexpr PlvMessageRow kPlvMessageRows[] = {
    {PlvMessage::kXmlParserMissing, PlvCode(0xC00B006E), u"Kestrane cannot read 3D File. XML Parser is not available."},
    {PlvMessage::kXmlSyntax, PlvCode(0xC00B0078), u"Error: XML Syntax Error in line [%d]\n%s"},
    {PlvMessage::kDocumentElementMissing, PlvCode(0xC00B0082),
     u"Scene description XML parsing error. Missing <ks:PLVDOC>."},
    {PlvMessage::kPackageUncompress, PlvCode(0xC00B02DA), u"Kestrane was not able to uncompress the source 3D file"},
    {PlvMessage::kCatalogMissing, PlvCode(0xC00B02DB), u"Kestrane error in .3D file: the catalog is missing"},
    {PlvMessage::kNoCompatibleDocument, PlvCode(0xC00B02DC),
     u"Error: the .3D file does not contain a compatible document"},
    {PlvMessage::kCatalogElementMissing, PlvCode(0xC00B02DD), u"Error while parsing Catalog XML: Missing <ks:CATALOG>"},
    {PlvMessage::kImageNotInStorage, PlvCode(0xC00B02DE), u"The %s image cannot be found within the storage."},
    {PlvMessage::kImageNotInPackage, PlvCode(0xC00B02DE), u"The %s%s image cannot be found in the .3D."},
    {PlvMessage::kDrawingTypeUnsupported, PlvCode(0xC00B02DF), u"<ks:DRAWING TYPE=\"%s\"> is not supported"},
    {PlvMessage::kDrawingIdRequired, PlvCode(0xC00B02E0), u"<ks:DRAWING> attribute ID is required"},
    {PlvMessage::kDrawingSizeRequired, PlvCode(0xC00B02E1), u"<ks:DRAWING ID=\"%s\"> dimensions W and H are required"},
    {PlvMessage::kUnknownLoadError, PlvCode(0xC00B02E2), u"Unknown error loading the file"},
    {PlvMessage::kStorageXmlUnreadable, PlvCode(0xC00B02E2),
     u"Kestrane cannot read the XML file within the given storage."},
    {PlvMessage::kUrlUnopenable, PlvCode(0xC00B02E3), u"Kestrane is unable to open the requested url."},
    {PlvMessage::kDrawingUncreatable, PlvCode(0xC00B02E4), u"Kestrane is unable to create the requested drawing"},
};

constexpr bool PlvRowsInOrder() {
  for (size_t i = 0; i < std::size(kPlvMessageRows); ++i)
    if (static_cast<size_t>(kPlvMessageRows[i].id) != i) return false;
  return std::size(kPlvMessageRows) == static_cast<size_t>(PlvMessage::kDrawingUncreatable) + 1;
}
static_assert(PlvRowsInOrder(), "one row per message, in the order of PlvMessage");

}  // namespace

const PlvMessageRow& PlvMessageOf(PlvMessage id) { return kPlvMessageRows[static_cast<size_t>(id)]; }

std::u16string PlvFillText(std::u16string_view format, std::initializer_list<std::u16string_view> args,
                           size_t limit) {
  std::u16string out;
  auto next = args.begin();
  for (size_t i = 0; i < format.size() && out.size() < limit; ++i) {
    const char16_t c = format[i];
    if (c == u'%' && i + 1 < format.size()) {
      const char16_t conversion = format[i + 1];
      if (conversion == u's' || conversion == u'd') {
        if (next != args.end()) out.append(*next++);
        ++i;
        continue;
      }
      if (conversion == u'%') {
        out.push_back(u'%');
        ++i;
        continue;
      }
    }
    out.push_back(c);
  }
  if (out.size() > limit) out.resize(limit);
  return out;
}

std::u16string PlvFormatMessage(PlvMessage id, std::initializer_list<std::u16string_view> args) {
  return PlvFillText(PlvMessageOf(id).text, args, kPlvMaxMessage);
}

}  // namespace plover
