// Lets the writers of fragments build straight in the document that will
// hold them. While a scope lives, the fragment writers on this thread, in
// any module (VelXmlSerializer without an output path), create their
// elements in the scope's document instead of a new one of their own, so
// that appending the fragment they hand back moves its nodes instead of
// copying them out of a document that is then thrown away.
//
//   VelXmlSerializer out(path);
//   ks::xml::FragmentScope fragments(out.GetDocument().Get());
//   out.BeginElement(u"ks:PAGE", uri);
//   out.AppendNode(FragmentOfSomeChild());   // built in out's document
//   out.EndElement();
//
// Scopes nest (the innermost holds) and end on the thread where they began,
// in the reverse order. A null document opens no scope. The scope holds a
// reference on its document.
#pragma once

#include "platform/base/export.h"
#include "platform/com/comptr.h"
#include "platform/xml/dom.h"

namespace ks::xml {

class KS_PLATFORM_API FragmentScope {
 public:
  explicit FragmentScope(IKsXmlDocument* document);
  FragmentScope(const FragmentScope&) = delete;
  FragmentScope& operator=(const FragmentScope&) = delete;
  ~FragmentScope();

  // The document of this thread's innermost scope; null outside any.
  static ComPtr<IKsXmlDocument> Current();

 private:
  ComPtr<IKsXmlDocument> document_;
  FragmentScope* outer_ = nullptr;
};

}  // namespace ks::xml
