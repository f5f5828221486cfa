/*
 * Keeps a chain of documents per thread: a scope with a document is the current one until it ends,
 * so scopes must end in reverse order of their start.
 */
#include "platform/xml/fragment_scope.h"

namespace ks::xml {

namespace {

thread_local FragmentScope* innermostFragmentScope = nullptr;

}  // namespace

FragmentScope::FragmentScope(IKsXmlDocument* document) : document_(document) {
  if (!document_) return;
  outer_ = innermostFragmentScope;
  innermostFragmentScope = this;
}

FragmentScope::~FragmentScope() {
  if (document_) innermostFragmentScope = outer_;
}

ComPtr<IKsXmlDocument> FragmentScope::Current() {
  return innermostFragmentScope ? innermostFragmentScope->document_ : nullptr;
}

}  // namespace ks::xml
