// OX_WidgetHost: what an interactive widget asks of the control that owns
// it: the MouseAction announcements, switching the section off, the
// current length unit's name and the device context its labels render
// with. The control implements it; tests give their own.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/gdi/handles.h"

class OX_WidgetHost {
 public:
  virtual ~OX_WidgetHost() = default;
  // MouseAction with `text` ("XSECTION_CAPPING_ON", "XSECTION_OFF", ...).
  virtual void WidgetAction(const WCHAR* text) = 0;
  // The section goes off as IOrbis::SceneEnableXSection(false) does it.
  virtual void WidgetSectionOff() = 0;
  // The abbreviation of the current length unit ("mm", "in").
  virtual ks::wstring WidgetUnitName() = 0;
  // The device context labels are rendered with (null: none yet).
  virtual HDC WidgetLabelContext() = 0;
};
