// IKsuiCommonControl: what every tree of the library answers beside its
// own interface. SetViewer binds the tree to a viewer control and rebuilds
// it (as the tree's SetViewerControl); UpdateControl is each tree's own.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"

struct IKsuiCommonControl : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE SetViewer(IUnknown* view) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateControl() = 0;

 protected:
  ~IKsuiCommonControl() = default;
};
KS_DECLARE_IID(IKsuiCommonControl, "{EC65F379-E92E-421B-BB00-2D9C846EF770}");
KS_DISPATCH_TABLE(IKsuiCommonControl,
  ks::DispMethod<&IKsuiCommonControl::SetViewer>(u"SetViewer", 1),
  ks::DispMethod<&IKsuiCommonControl::UpdateControl>(u"UpdateControl", 2))
