// The suite's own XML namespace: the "ks:" prefix of every XML file the
// suite writes, and the default namespace of the known-importer list.
// Readers that bind it to a prefix of their own ("defNS") use the same text.
#pragma once

inline constexpr const char16_t* kVelXmlNamespaceUri = u"http://www.orvane.com/kestrane";
