// Loading a URL into a page, as the browser does for every navigation:
//
//   std::shared_ptr<Page> page = LoadPage(u"file:///data/ViewerOptions.xml");
//
// "about:blank" is an empty page; a file URL is read from disk, an http or
// https URL through the URL cache (platform/net). An XML file whose
// xml-stylesheet instruction names a text/xsl stylesheet is transformed
// with it (the href a path or URL relative to the file; the XSLT reads
// nothing from the network) and the result parsed as HTML; XML without one
// is shown as its text. HTML is parsed as it is, plain text shown as
// written, a picture in an <img>. Nothing a page holds is run. What cannot
// be loaded gives a page that says why, and the page's URL stays the one
// asked for.
#pragma once

#include <memory>
#include <string>

#include "platform/web/src/page.h"

namespace ks::web {

// `url` is absolute (a file URL for a local file: see NavigationUrl).
std::shared_ptr<Page> LoadPage(const std::u16string& url);

// The URL a navigation to `target` goes to: a local path becomes its file
// URL (a relative path is taken from the current folder), a URL is kept
// with its blanks around dropped.
std::u16string NavigationUrl(std::u16string_view target);

}  // namespace ks::web
