// What the 2D viewer component's parts (its navigation bar, descriptors and
// dialogs) need of the component object that makes and keeps them: the
// error report of a failed step, the language module of its texts, the
// name of a page unit and the 2D control it hosts. The component
// implements it; the parts hold a plain pointer (the component outlives
// them).
//
//   try { ... } catch (...) { owner->ReportError(1027); }   // inside the catch block only
//   VelResString caption(owner->LanguageModule(), 229);
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

struct IPlover;

namespace ks2dviewer {

class KS_2DViewerOwner {
 public:
  // Called inside a catch block: takes the exception being handled and
  // shows the message text `messageId` with the error's texts as details.
  virtual void ReportError(UINT messageId) = 0;
  // The module every text and dialog of the parts comes from; null while
  // the component has none (texts are then empty).
  virtual HMODULE LanguageModule() const = 0;
  // The unit list's name of a page unit (the millimetre name for a unit
  // the list does not know), at most 255 characters.
  virtual ks::wstring PageUnitText(long unit) const = 0;
  // The hosted 2D control, not counted; null until it exists.
  virtual IPlover* Plover() const = 0;

 protected:
  ~KS_2DViewerOwner() = default;
};

}  // namespace ks2dviewer
