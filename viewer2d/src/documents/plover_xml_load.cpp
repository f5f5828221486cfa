// CPlover: loading the XML of a document or a catalogue into a DOM, from a
// file or from a stream of a structured storage, with the parser's report
// of a syntax error.
#include <string>

#include "platform/base/wstr.h"
#include "viewer2d/src/control/plover.h"

namespace plover {

ks::ComPtr<IKsXmlDocument> CPlover::CreateXmlDocument() {
  ks::ComPtr<IKsXmlDocument> document;
  if (FAILED(KsXmlCreateDocument(document.Put()))) return nullptr;
  return document;
}

namespace {

// The parser's report of the last failed load, bounded as every report is.
std::u16string PlvSyntaxReport(IKsXmlDocument* document, LONG* line) {
  ks::Bstr reason;
  *line = 0;
  document->getParseError(line, reason.Out());
  return std::u16string(ks::BstrView(reason.Get()));
}

}  // namespace

ks::ComPtr<IKsXmlDocument> CPlover::LoadXmlFile(const std::u16string& path) {
  loading_ = true;  // cleared when the read that asked for it ends
  dom_.Reset();
  ks::ComPtr<IKsXmlDocument> document = CreateXmlDocument();
  if (!document) {
    ReportMessage(PlvMessage::kXmlParserMissing);
    return nullptr;
  }
  VARIANT_BOOL ok = VARIANT_FALSE;
  document->load(ks::Bstr(ks::wstring_view(path)), &ok);
  return TakeLoadedDom(document, ok);
}

ks::ComPtr<IKsXmlDocument> CPlover::LoadXmlFromStorage(IStorage* storage, const std::u16string& name) {
  loading_ = true;
  ks::ComPtr<IStream> stream;
  if (!storage || FAILED(storage->OpenStream(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                             stream.Put())) ||
      !stream) {
    ReportMessage(PlvMessage::kStorageXmlUnreadable);
    return nullptr;
  }
  dom_.Reset();
  ks::ComPtr<IKsXmlDocument> document = CreateXmlDocument();
  if (!document) {
    ReportMessage(PlvMessage::kXmlParserMissing);
    return nullptr;
  }
  VARIANT_BOOL ok = VARIANT_FALSE;
  document->loadStream(stream.Get(), &ok);
  return TakeLoadedDom(document, ok);
}

ks::ComPtr<IKsXmlDocument> CPlover::TakeLoadedDom(const ks::ComPtr<IKsXmlDocument>& document, VARIANT_BOOL ok) {
  if (ok != VARIANT_TRUE) {
    LONG line = 0;
    const std::u16string reason = PlvSyntaxReport(document.Get(), &line);
    ReportMessage(PlvMessage::kXmlSyntax, {ks::ToUtf16(std::to_string(line)), reason});
    return nullptr;
  }
  dom_ = document;
  return document;
}

}  // namespace plover
