// The suite's own viewer controls for the workspace tests that need a
// viewer object: the 3D control and the 2D control made by their ProgIDs
// from the build's registry, not activated (a host that only hands the
// object to the workspace, which asks it for its interfaces).
//
//   ks::ComPtr<IDispatch> orbis = MakeViewer(kOrbisProgId);
#pragma once

#include <gtest/gtest.h>

#include "platform/com/activation.h"
#include "platform/com/comptr.h"
#include "viewer2d/plover_ids.h"
#include "viewer3d/orbis3d_ids.h"

namespace atelier3d_test {

inline ks::ComPtr<IDispatch> MakeViewer(const char16_t* progId) {
  CLSID clsid{};
  ks::ComPtr<IDispatch> viewer;
  EXPECT_EQ(CLSIDFromProgID(progId, &clsid), S_OK);
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IDispatch>(), viewer.PutVoid()), S_OK);
  return viewer;
}

}  // namespace atelier3d_test
