// CreateXmlDocument: a new empty DOM document, loading synchronously, for
// the view descriptions the control writes. The caller owns the reference.
//
//   ks::ComPtr<IKsXmlDocument> doc;
//   if (CreateXmlDocument(doc.Put())) ...
#pragma once

#include "platform/xml/dom.h"

bool CreateXmlDocument(IKsXmlDocument** document);
