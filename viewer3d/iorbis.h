// The 3D viewer control's automation contract. Its event interface
// _IOrbisEvents is a dispinterface: hosts connect an IDispatch sink to the
// control's connection point for it and receive the events below through
// Invoke (DISPATCH_METHOD, arguments last first). The automation interface
// IOrbis (dual, IID_IOrbis) joins this header with the control itself.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"

inline constexpr IID IID_IOrbis = ks::GuidLiteral("{C95D2230-4790-11D3-B4CA-005004B35102}");

struct _IOrbisEvents : IDispatch {
 protected:
  ~_IOrbisEvents() = default;
};
KS_DECLARE_IID(_IOrbisEvents, "{DEE1D920-4790-11D3-B4CA-005004B35102}");

// The events and their arguments ("long" VT_I4, strings VT_BSTR); 12 is not used.
enum OrbisEventDispId : DISPID {
  kOrbisEventPick = 1,                    // long id
  kOrbisEventViewportActiveChanged = 2,   // long vportID
  kOrbisEventUserDefinedCmd = 3,          // long cmdID
  kOrbisEventImportModelCompleted = 4,    // long modID
  kOrbisEventControlInitialized = 5,      // none
  kOrbisEventMarkupComplete = 6,          // IDispatch* markup
  kOrbisEventMarkupDelete = 7,            // IDispatch* markup
  kOrbisEventMouseAction = 8,             // BSTR mouseButton
  kOrbisEventControlUnload = 9,           // none; never raised
  kOrbisEventError = 10,                  // long msgID, BSTR errorDesc
  kOrbisEventMessage = 11,                // long msgID, BSTR messageText
  kOrbisEventBeforeNavigate = 13,         // BSTR url, VARIANT_BOOL* cancel (in/out)
  kOrbisEventNavigateComplete = 14,       // BSTR url; never raised
  kOrbisEventRClickOnPart = 15,           // long objID
  kOrbisEventRClickOnMarkup = 16,         // long mkID
  kOrbisEventRClick = 17,                 // none
  kOrbisEventRClickOnReferenceFrame = 18, // long objID
  kOrbisEventActiveFrameChanged = 19,     // long frameID, long oldFrameID
  kOrbisEventFrameRemovedFromScene = 20,  // long objID
  kOrbisEventUpdatePart = 21,             // long objID
  kOrbisEventUpdateMarkup = 22,           // long mkpID
  kOrbisEventRClickOnXSection = 23,       // none
  kOrbisEventRClickOnRuler = 24,          // none; never raised
  kOrbisEventRClickOnPartElement = 25,    // BSTR InstanceGuid, long elementId
  kOrbisEventUpdatePartElement = 26,      // BSTR InstanceGuid, long elementId
  kOrbisEventUpdatePMI = 27,              // long id
  kOrbisEventUpdateAnnotationPlane = 28,  // long id
  kOrbisEventRClickOnAnnotationPlane = 29,  // long id
  kOrbisEventRClickOnAnnotation = 30,     // long id
  kOrbisEventFrameAddedToScene = 31,      // long frameID
  kOrbisEventReferenceFrameChanged = 32,  // long frameID
  kOrbisEventPartTransformed = 33,        // long partID, BSTR movement, float value
  kOrbisEventViewCameraChanged = 34,      // long viewID
  kOrbisEventViewGeoStateChanged = 35,    // long viewID
  kOrbisEventViewXSectionChanged = 36,    // long viewID
  kOrbisEventViewCameraAdded = 37,        // long viewID
  kOrbisEventViewGeoStateAdded = 38,      // long viewID
  kOrbisEventViewXSectionAdded = 39,      // long viewID
  kOrbisEventViewCameraRemoved = 40,      // long viewID
  kOrbisEventViewGeoStateRemoved = 41,    // long viewID
  kOrbisEventViewXSectionRemoved = 42,    // long viewID
  kOrbisEventKSNodeRemoved = 43,          // BSTR InstanceGuid, long elementId
  kOrbisEventViewRemoved = 44,            // long viewID
  kOrbisEventHilightedPart = 45,          // BSTR InstanceGuid, long elementId, VARIANT_BOOL flag
  kOrbisEventUpdateTreeViews = 46,        // none
};
