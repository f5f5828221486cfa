// The kernel stand-in of the scene link's table tests, with the answers a
// test scripts in its public fields and the arguments it records, and a
// fixture holding a scene link bound to it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/com/apartment.h"
#include "platform/com/taskmem.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/scene/tests/kernel_stub.h"

// Each override fills its outputs from the public fields, keeps the arguments that tests look at
// and records a name. Where a call exists for both text and integer ids, the integer form is
// recorded with a 2 at the end, so Called can tell which one the link used. Nothing is reset
// between calls; a test clears what it wants to compare afresh.
class ScriptedKernel : public KernelStub {
 public:
  // --- scene -----------------------------------------------------------------
  LONG empty = 0;
  // Neither 0 nor -1, so a test can see that the link asked for the root and did not pass its own
  // placeholder on.
  int rootId = 7;
  float boxLow[3] = {0, 0, 0};
  float boxHigh[3] = {1, 1, 1};
  // In the err outputs 1 stands for success, the value most overrides write unconditionally; here
  // a test can script a failure.
  int writeErr = 1;
  // Render-mode and look calls on "0", as "Name bits".
  std::vector<std::string> modes;

  HRESULT STDMETHODCALLTYPE IsEmpty(LONG* value) override {
    *value = empty;
    return Record("IsEmpty");
  }
  // The string is newly allocated on each call and belongs to the caller, as usual for a BSTR
  // output.
  HRESULT STDMETHODCALLTYPE GetIdRoot(BSTR* root) override {
    *root = SysAllocString(u"0");
    return Record("GetIdRoot");
  }
  HRESULT STDMETHODCALLTYPE GetIdRoot(int* root) override {
    *root = rootId;
    return Record("GetIdRoot2");
  }
  // Reports success even for an inverted box, which leaves it to the link to judge the corners.
  HRESULT STDMETHODCALLTYPE GetBoundBox(BSTR, float* low, float* high, int* err) override {
    std::copy_n(boxLow, 3, low);
    std::copy_n(boxHigh, 3, high);
    *err = 1;
    return Record("GetBoundBox");
  }
  HRESULT STDMETHODCALLTYPE WriteQWDM(BSTR, int* err) override {
    *err = writeErr;
    return Record("WriteQWDM");
  }
  HRESULT STDMETHODCALLTYPE RemoveEntityRenderMode(BSTR, int, ULONG bits, int* err) override {
    *err = 1;
    return Mode("Remove", bits);
  }
  HRESULT STDMETHODCALLTYPE ApplyEntityRenderMode(BSTR, int, ULONG bits, int* err) override {
    *err = 1;
    return Mode("Apply", bits);
  }
  // Push, Pop and Draw2 take no bits and appear as, say, "Push 0x0". They leave the err output
  // unwritten, so a caller should not read it without having set it.
  HRESULT STDMETHODCALLTYPE PushEntityVisualProperies(BSTR, int, int*) override { return Mode("Push", 0); }
  HRESULT STDMETHODCALLTYPE PopEntityVisualProperies(BSTR, int, int*) override { return Mode("Pop", 0); }
  HRESULT STDMETHODCALLTYPE Draw2(BSTR, int*) override { return Mode("Draw2", 0); }

  // --- drawing ---------------------------------------------------------------
  std::vector<LONG> levelsDrawn;
  // Borrowed from the test; while it is null, drawing takes no time.
  ks::TestClock* clock = nullptr;
  uint64_t drawCost = 0;   // ms the clock moves per Draw2Dynamic
  HRESULT STDMETHODCALLTYPE Draw2Dynamic(LONG level) override {
    levelsDrawn.push_back(level);
    // The clock moves inside the call, so code that reads the same clock before and after a draw
    // measures exactly drawCost.
    if (clock) clock->Advance(drawCost);
    return Record("Draw2Dynamic");
  }

  // --- appearance --------------------------------------------------------------
  struct Colors {
    // The starting values -99 and -1 are ones no test expects, so a call that never came is not
    // taken for one that sent zeros.
    int element = -99;
    ULONG external = 0, internal = 0, edges = 0, border = 0, background = 0;
    float transparency = -1;
    ULONG mask = 0;
  } lastColors;
  int askedElement = -99;
  // Red sits in the lowest byte: the first word is red 0, green 128, blue 255, and the second is
  // pure red.
  ULONG externalWord = 0x00FF8000, internalWord = 0x000000FF;
  // Serves both the text and the integer form of the read, so one setting tests the two against
  // each other.
  float opacity = 1.0f;
  int nodeType = 1;
  HRESULT STDMETHODCALLTYPE SetEntityColors(BSTR, int element, ULONG external, ULONG internal, ULONG edges,
                                            ULONG border, ULONG background, float transparency, ULONG mask,
                                            int* err) override {
    // The values are matched to the fields by position. Five neighbouring words have the same
    // type, so a changed field order would still compile and mix up the colours.
    lastColors = {element, external, internal, edges, border, background, transparency, mask};
    *err = 1;
    return Record("SetEntityColors");
  }
  // The edge, border and background outputs are not written; only the external and internal words
  // and the opacity are.
  HRESULT STDMETHODCALLTYPE GetEntityColors(BSTR, int element, ULONG* external, ULONG* internal, ULONG*, ULONG*,
                                            ULONG*, float* transparency, int* err) override {
    askedElement = element;
    *external = externalWord;
    *internal = internalWord;
    *transparency = opacity;
    *err = 1;
    return Record("GetEntityColors");
  }
  HRESULT STDMETHODCALLTYPE GetNodeType(BSTR, int, int* type, int* err) override {
    *type = nodeType;
    *err = 1;
    return Record("GetNodeType");
  }
  // Four rows of four, filled by both ApplyExplodeTransform forms, so it holds the matrix of the
  // latest call.
  std::array<double, 16> explode{};
  HRESULT STDMETHODCALLTYPE ApplyExplodeTransform(BSTR, double* m, int* err) override {
    std::copy_n(m, 16, explode.begin());
    *err = 1;
    return Record("ApplyExplodeTransform");
  }

  // --- the integer-id face -------------------------------------------------------
  int nodeNameErr = 1;
  // Shared by SetTransparency, SetShadeMode and EnableDrawing; the latest call wins.
  int idTouched = -99;
  float valueSent = -1;
  int shadeSent = -99, kernelShade = 0;
  std::u16string textureSent, kernelTexture = u"KSDefault";
  // The name is allocated even when nodeNameErr is 0, so the caller has a string to free in either
  // case.
  HRESULT STDMETHODCALLTYPE GetNodeName(int, BSTR* name, int* err) override {
    *name = SysAllocString(u"Node");
    *err = nodeNameErr;
    return Record("GetNodeName2");
  }
  HRESULT STDMETHODCALLTYPE CreateAssembly(int* id) override {
    *id = 12;
    return Record("CreateAssembly2");
  }
  HRESULT STDMETHODCALLTYPE SetParent(int, int, int* err) override {
    *err = 1;
    return Record("SetParent2");
  }
  HRESULT STDMETHODCALLTYPE SetTransparency(int id, float value, int* err) override {
    idTouched = id, valueSent = value, *err = 1;
    return Record("SetTransparency2");
  }
  HRESULT STDMETHODCALLTYPE GetTransparency(int, float* value, int* err) override {
    *value = opacity, *err = 1;
    return Record("GetTransparency2");
  }
  HRESULT STDMETHODCALLTYPE SetShadeMode(int id, int mode, int* err) override {
    idTouched = id, shadeSent = mode, *err = 1;
    return Record("SetShadeMode2");
  }
  HRESULT STDMETHODCALLTYPE GetShadeMode(int, int* mode, int* err) override {
    *mode = kernelShade, *err = 1;
    return Record("GetShadeMode2");
  }
  HRESULT STDMETHODCALLTYPE SetEnvtexture(int, BSTR name, int* err) override {
    // The text is copied, because the string belongs to the caller and may be freed after the
    // call.
    textureSent = ks::wstring(ks::BstrView(name)), *err = 1;
    return Record("SetEnvtexture2");
  }
  HRESULT STDMETHODCALLTYPE GetEnvtexture(int, BSTR* name, int* err) override {
    *name = SysAllocString(kernelTexture.c_str()), *err = 1;
    return Record("GetEnvtexture2");
  }
  HRESULT STDMETHODCALLTYPE EnableDrawing(int id, LONG status, int* err) override {
    // The status goes into the field that also holds shade modes. To tell the two apart, a test
    // has to check which call was recorded.
    idTouched = id, shadeSent = int(status), *err = 1;
    return Record("EnableDrawing2");
  }
  HRESULT STDMETHODCALLTYPE ApplyExplodeTransform(int, double* m, int* err) override {
    std::copy_n(m, 16, explode.begin());
    *err = 1;
    return Record("ApplyExplodeTransform2");
  }

  // --- picks -------------------------------------------------------------------
  struct PickArgs {
    // The -9 lies outside the -1 to 1 range of a normalised position, so it shows that no pick
    // arrived.
    float eye[3] = {}, direction[3] = {}, xs = -9, ys = -9, diagonal = -9;
  } pickArgs;
  // By default points, segments and arcs are hit while contours and surfaces are missed, so a
  // plain point pick has nothing in front of it.
  long pointHit = 1, contourHit = 0, surfaceHit = 0, segmentHit = 1, arcHit = 1;
  float pickedPoint[3] = {0, 0, 0};
  float surfacePoint[3] = {0, 0, 0};
  float segmentStart[3] = {1, 0, 0}, segmentEnd[3] = {3, 0, 0};
  std::vector<float> arcFloats;
  // Unlike the other picks this one leaves err unwritten. Point, node and entity are filled in
  // only on a hit.
  HRESULT STDMETHODCALLTYPE PickCrossSectionPoint(float* eye, float* dir, double*, float xs, float ys, float d,
                                                  long* hit, float* p, BSTR* node, int* entity, int*) override {
    Keep(eye, dir, xs, ys, d);
    *hit = contourHit;
    if (contourHit) Hand(p, node, entity, u"{CONTOUR}", 3);
    return Record("PickCrossSectionPoint");
  }
  HRESULT STDMETHODCALLTYPE PickPoint(float* eye, double*, float xs, float ys, float d, long* hit, float* p,
                                      BSTR* node, int* entity, int* err) override {
    // This pick has no direction argument, so pickArgs keeps the direction of an earlier pick.
    Keep(eye, nullptr, xs, ys, d);
    *hit = pointHit;
    *err = 1;
    if (pointHit) Hand(p, node, entity, u"{POINT}", 1);
    return Record("PickPoint");
  }
  // The arguments are not kept, so pickArgs still describes the PickPoint call when the link
  // follows it with this one to test for occlusion.
  HRESULT STDMETHODCALLTYPE PickPartInstance(float*, float*, double*, float, float, float, long* hit, float* p,
                                             BSTR* node, int* entity, int* err) override {
    *hit = surfaceHit;
    *err = 1;
    if (surfaceHit) {
      std::copy_n(surfacePoint, 3, p);
      *node = SysAllocString(u"{SURFACE}");
      *entity = 2;
    }
    return Record("PickPartInstance");
  }
  HRESULT STDMETHODCALLTYPE PickPartInstance2(float* eye, float* dir, double*, float xs, float ys, float d,
                                              long* hit, float* p, float* normal, BSTR* node, int* entity,
                                              int* err) override {
    Keep(eye, dir, xs, ys, d);
    *hit = surfaceHit;
    *err = 1;
    if (surfaceHit) {
      std::copy_n(surfacePoint, 3, p);
      // Length 2 on purpose of the picks test, which expects the link to return a unit normal.
      normal[0] = 0, normal[1] = 0, normal[2] = 2;
      *node = SysAllocString(u"{SURFACE}");
      *entity = 2;
    }
    return Record("PickPartInstance2");
  }
  HRESULT STDMETHODCALLTYPE PickSegment(float* eye, float* dir, double*, float xs, float ys, float d, long* hit,
                                        float* p, float* start, float* end, BSTR* node, int* entity,
                                        int* err) override {
    Keep(eye, dir, xs, ys, d);
    *hit = segmentHit;
    *err = 1;
    if (segmentHit) {
      Hand(p, node, entity, u"{SEGMENT}", 4);
      std::copy_n(segmentStart, 3, start);
      std::copy_n(segmentEnd, 3, end);
    }
    return Record("PickSegment");
  }
  HRESULT STDMETHODCALLTYPE PickArc(float* eye, float* dir, double*, float xs, float ys, float d, long* hit, float* p,
                                    float* centre, float** arc, BSTR* node, int* entity, int* err) override {
    Keep(eye, dir, xs, ys, d);
    *hit = arcHit;
    *err = 1;
    // The array comes from the COM task allocator and passes to the caller, who has to free it
    // with CoTaskMemFree. It is exactly as long as arcFloats, so a first float that promises more
    // points than follow would make the link read past its end.
    if (arcHit) {
      Hand(p, node, entity, u"{ARC}", 5);
      centre[0] = 5, centre[1] = 6, centre[2] = 7;
      *arc = static_cast<float*>(CoTaskMemAlloc(arcFloats.size() * sizeof(float)));
      std::copy(arcFloats.begin(), arcFloats.end(), *arc);
    }
    return Record("PickArc");
  }

  LONG edgeHit = 0;
  // Not owned: the test keeps the chain alive for as long as it is scripted.
  IVantreEdge* edgeChain = nullptr;
  HRESULT STDMETHODCALLTYPE PickVantreEdge(float*, float*, double*, float, float, float, LONG* picked,
                                           IVantreEdge** edge, BSTR* node, int* err) override {
    *picked = edgeHit;
    *err = 1;
    if (edgeHit) {
      *edge = edgeChain;
      // An interface handed out carries its own reference, which the caller releases. A hit
      // without a chain is possible, hence the null check.
      if (edgeChain) edgeChain->AddRef();
      *node = SysAllocString(u"{EDGE}");
    }
    return Record("PickVantreEdge");
  }

 private:
  // Adds an entry such as "Remove 0x80", in upper-case hexadecimal, and records the short name.
  // Called therefore has to be asked for "Remove" and not for RemoveEntityRenderMode.
  HRESULT Mode(const char* name, ULONG bits) {
    char text[48];
    std::snprintf(text, sizeof text, "%s 0x%lX", name, static_cast<unsigned long>(bits));
    modes.emplace_back(text);
    return Record(name);
  }
  // The eye must not be null; the direction may be, and then the stored one stays.
  void Keep(const float* eye, const float* dir, float xs, float ys, float d) {
    std::copy_n(eye, 3, pickArgs.eye);
    if (dir) std::copy_n(dir, 3, pickArgs.direction);
    pickArgs.xs = xs, pickArgs.ys = ys, pickArgs.diagonal = d;
  }
  // Fills the outputs common to most hits. The node string is allocated for the caller to free, so
  // this must run only when a hit is reported.
  void Hand(float* p, BSTR* node, int* entity, const char16_t* guid, int id) {
    std::copy_n(pickedPoint, 3, p);
    *node = SysAllocString(guid);
    *entity = id;
  }
};

// A scene link bound to a scripted kernel (the link's own kernel, made from
// the build registry, is dropped).
struct ScriptedSceneLink : ::testing::Test {
  ScriptedSceneLink() {
    link.AttachSceneGraph(static_cast<ISceneGraph3*>(&kernel));
    // Attaching may itself call the kernel, so the record is emptied for the test to see its own
    // calls only.
    kernel.calls.clear();
  }

  // The order of these members matters. They are destroyed in reverse, so the link goes first,
  // while the kernel it is bound to still exists, and COM is closed last.
  ks::ComInit com;
  ScriptedKernel kernel;
  OX_SceneGraph3 link;
};
