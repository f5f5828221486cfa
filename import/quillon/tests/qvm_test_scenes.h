// Kernel scenes with one member changed, for the importer tests that need
// to see or steer a call the real scene cannot show: the real kernel class
// with a recording or refusing override.
#pragma once

#include <string>
#include <vector>

#include "kernel/src/scene/scene_graph3.h"

// Records the appearance calls a part record makes, then does them.
class RecordingScene : public CSceneGraph3 {
 public:
  struct Call {
    std::string what;  // "render" or "capping"
    std::string node;
    long value;
  };
  std::vector<Call> calls;

  HRESULT STDMETHODCALLTYPE ApplyEntityRenderMode(BSTR nodeID, int basicElementId, ULONG RenderMode,
                                                  int* errCode) override {
    calls.push_back({"render", ks::ToUtf8(ks::BstrView(nodeID)), static_cast<long>(RenderMode)});
    return CSceneGraph3::ApplyEntityRenderMode(nodeID, basicElementId, RenderMode, errCode);
  }
  HRESULT STDMETHODCALLTYPE EnableCrossSectionCapping(BSTR nodeID, LONG status, int* errCode) override {
    calls.push_back({"capping", ks::ToUtf8(ks::BstrView(nodeID)), status});
    return CSceneGraph3::EnableCrossSectionCapping(nodeID, status, errCode);
  }
};

// Answers every part section with a fixed errCode without reading it: 0 as
// the kernel does for a part it does not hold, -1 for one still being built.
class DecliningScene : public CSceneGraph3 {
 public:
  explicit DecliningScene(int answer) : answer_(answer) {}
  HRESULT STDMETHODCALLTYPE ImportQVMPartElements2(BSTR, int, IVantreStream*, int* errCode) override {
    *errCode = answer_;
    return S_OK;
  }

 private:
  int answer_;
};

// Refuses every part with errCode -1 and S_OK, as the kernel does for a
// node that is no part instance.
class PartRefusingScene : public CSceneGraph3 {
 public:
  HRESULT STDMETHODCALLTYPE CreatePart(BSTR, int* newID, int* errCode) override {
    *newID = -1;
    *errCode = -1;
    return S_OK;
  }
};
