// How a library or document of the link holds its site. The site holds
// its current library and document, so theirs is a weak hold of a site of
// this module (through the site's link, which the site clears as it goes):
// the three would otherwise keep each other alive for ever. A site from
// elsewhere is held with a reference.
//
//   kssplink::SiteRef site;
//   site.Set(dispatch);                       // IKSSharePointSite, queried
//   if (ks::ComPtr<IKSSharePointSite> s = site.Get()) ...   // null once the site went
#pragma once

#include <memory>

#include "docserver/kssplink/iks_sharepoint.h"
#include "platform/com/comptr.h"

namespace kssplink {

class KSSharePointSite;

// A site's weak handle: null once the site ended.
struct SiteLink {
  KSSharePointSite* site = nullptr;
};

class SiteRef {
 public:
  // Keeps `site` (its IKSSharePointSite); false when it has none.
  bool Set(IDispatch* site);
  ks::ComPtr<IKSSharePointSite> Get() const;
  // The site's private side, for its events.
  ks::ComPtr<IKSSharePointSitePrivate> Private() const;
  bool IsSet() const { return link_ || foreign_; }

 private:
  std::shared_ptr<SiteLink> link_;
  ks::ComPtr<IKSSharePointSite> foreign_;
};

}  // namespace kssplink
