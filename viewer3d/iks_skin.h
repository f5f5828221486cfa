// IKS_Skin: what a tool plug-in of the 3D viewer control answers. A tool is
// an in-process COM object registered under HKLM "Software\Orvane\Skins"
// (one subkey each: the display name as its default value, "CLSID",
// "FileName" and "KEY Access", its one-letter key); the control lists it in
// the Tools popup of its context menu and creates it afresh each time the
// user chooses it, its key is typed or IOrbis::EnableTool names it.
//
// On activation the control asks GetType (0 to 3: the control keeps one
// skin per type) and GetDimension, and hands Init its own IUnknown and the
// kernel scene (ISceneGraph2). A skin of type 1 takes over the control's
// input: the control captures its IOX_UserEventSink and IOX_KSEventSink
// (viewer3d/iox_event_sinks.h) when it answers them, and draws it after the
// viewports through Draw, inside the current rendering context. Deactivate
// asks it to end its work (IOrbis::EnableTool with FALSE).
//
// The control outlives the skin's place in its slot; a skin keeps no
// counted reference to the control it was given (that would keep the
// control alive through its own slot).
#pragma once

#include "kernel/iscenegraph2.h"
#include "platform/com/unknown.h"

struct IKS_Skin : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Draw() = 0;
  // retValue VARIANT_TRUE when the skin is ready.
  virtual HRESULT STDMETHODCALLTYPE Init(IUnknown* control, ISceneGraph2* sceneGraph, VARIANT_BOOL* retValue) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetType(LONG* type) = 0;
  // The area the skin occupies in the view, in pixels; S_OK when it has one.
  virtual HRESULT STDMETHODCALLTYPE GetDimension(LONG* x, LONG* y, LONG* w, LONG* h) = 0;
  virtual HRESULT STDMETHODCALLTYPE Deactivate() = 0;

 protected:
  ~IKS_Skin() = default;
};
KS_DECLARE_IID(IKS_Skin, "{1742C813-D9E8-423E-B4D6-C645F7F5588B}");
