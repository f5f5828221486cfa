/*
 * Sorts a site handed to a library or document into one of two holds, and answers from whichever
 * is set when the site is asked for.
 */
#include "docserver/kssplink/src/site_ref.h"

#include "docserver/kssplink/src/sharepoint_site.h"

namespace kssplink {

bool SiteRef::Set(IDispatch* site) {
  // Both holds are dropped first, so a refused site leaves the reference unset.
  link_.reset();
  foreign_ = nullptr;
  ks::ComPtr<IKSSharePointSite> itf;
  if (!site || FAILED(site->QueryInterface(IID_IKSSharePointSite, itf.PutVoid())) || !itf) return false;
  if (auto* ours = dynamic_cast<KSSharePointSite*>(itf.Get()))
    link_ = ours->Link();
  else
    foreign_ = itf;
  return true;
}

ks::ComPtr<IKSSharePointSite> SiteRef::Get() const {
  if (link_) return link_->site ? ks::ComPtr<IKSSharePointSite>(link_->site) : nullptr;
  return foreign_;
}

ks::ComPtr<IKSSharePointSitePrivate> SiteRef::Private() const {
  const ks::ComPtr<IKSSharePointSite> site = Get();
  return site ? site.As<IKSSharePointSitePrivate>() : nullptr;
}

}  // namespace kssplink
