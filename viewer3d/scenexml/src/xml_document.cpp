#include "viewer3d/scenexml/xml_document.h"

bool CreateXmlDocument(IKsXmlDocument** document) {
  if (!document) return false;
  *document = nullptr;
  // The platform's documents always load synchronously: there is no
  // asynchronous mode to turn off.
  return SUCCEEDED(KsXmlCreateDocument(document)) && *document;
}
