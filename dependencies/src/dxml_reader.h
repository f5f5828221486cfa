// DXMLReader: reads a dependency XML text (idependency_reader.h): its first
// RootFile and the Child elements of all its FileBlocks in document order.
// The text is parsed with network access and DTDs off; a text that does not
// parse leaves the reader with an empty document.
#pragma once

#include "dependencies/idependency_reader.h"
#include "platform/com/comobject.h"
#include "platform/xml/dom.h"

namespace palisade {

class DXMLReader final : public ks::ComObject<DXMLReader, ks::Dual<IDXMLReader>> {
 public:
  DXMLReader();

  HRESULT STDMETHODCALLTYPE SetDependencyXML(BSTR xml) override;
  HRESULT STDMETHODCALLTYPE GetDependencyXML(BSTR* xml) override;
  HRESULT STDMETHODCALLTYPE GetRootFile(BSTR* fileName) override;
  HRESULT STDMETHODCALLTYPE GetFirstFile(BSTR* fileName) override;
  HRESULT STDMETHODCALLTYPE GetNextFile(BSTR* fileName) override;

 private:
  ks::ComPtr<IKsXmlDocument> doc_;
  ks::wstring text_;
  LONG next_ = 0;
};

// A new document with white space kept, or null when none can be made.
ks::ComPtr<IKsXmlDocument> NewDependencyDocument();
// A new BSTR of the text into *out (E_POINTER for no out, E_OUTOFMEMORY).
HRESULT AnswerText(ks::wstring_view text, BSTR* out);

}  // namespace palisade
