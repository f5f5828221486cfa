/*
 * Puts the parser's message into the calling thread's COM error object, with the member as its
 * source, and returns S_FALSE even when that object cannot be created.
 */
#include "results/src/unreadable_xml.h"

#include "platform/com/comptr.h"
#include "platform/com/errorinfo.h"

namespace kserr {

HRESULT ReportUnreadableXml(const OLECHAR* member, const XmlParseError& error) {
  ks::ComPtr<ICreateErrorInfo> create;
  if (SUCCEEDED(CreateErrorInfo(&create))) {
    const ks::wstring text = ks::ToUtf16("KSErr: the XML text cannot be read: " + error.Describe());
    create->SetSource(const_cast<LPOLESTR>(member));
    create->SetDescription(const_cast<LPOLESTR>(text.c_str()));
    SetErrorInfo(0, create.As<IErrorInfo>().Get());
  }
  return S_FALSE;
}

}  // namespace kserr
