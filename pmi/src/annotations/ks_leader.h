// KS_Leader: one leader polyline of an annotation. AddLeader copies the
// caller's points in; GetLeader hands out the leader's own array, valid
// until the next AddLeader or the leader's end. The terminator types are
// part of the interface only: the leader keeps none.
#pragma once

#include <vector>

#include "platform/com/comobject.h"
#include "pmi/iks_pmi.h"

namespace pmi {

class KS_Leader final : public ks::ComObject<KS_Leader, ks::Dual<IKS_Leader>> {
 public:
  HRESULT STDMETHODCALLTYPE get_StartTerminatorType(LeaderTerminatorType* out) override;
  HRESULT STDMETHODCALLTYPE put_StartTerminatorType(LeaderTerminatorType value) override;
  HRESULT STDMETHODCALLTYPE get_EndTerminatorType(LeaderTerminatorType* out) override;
  HRESULT STDMETHODCALLTYPE put_EndTerminatorType(LeaderTerminatorType value) override;
  HRESULT STDMETHODCALLTYPE GetLeader(_KS_PointStruct** leaderLine, int* noPoints) override;
  HRESULT STDMETHODCALLTYPE AddLeader(_KS_PointStruct* leaderLine, int noPoints) override;

 private:
  std::vector<_KS_PointStruct> points_;
};

}  // namespace pmi
