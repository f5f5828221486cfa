// PlvViewState: a saved view of a page, and the camera's current view: the
// view's identity (ID, NEXT, START, AUTOJUMP, HIDE), the camera values
// (zoom in window pixels per page millimetre, the page point at the window
// centre, the angle in degrees), the extent visible when it was saved, and
// who made and last changed it when.
//
//   plover::PlvViewState view;            // now, by the signed-in user
//   view.id = u"Plover Start View";
//   view.Touch();
//   ks::ComPtr<IXMLDOMNode> node = view.ToXmlNode();   // a detached ks:PLVSTATE
#pragma once

#include <string>

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "platform/xml/dom.h"
#include "utility/vel_time.h"

namespace plover {

struct PlvViewState {
  static constexpr size_t kMaxText = 255;

  PlvViewState();

  // Last change := now, by the current user.
  void Touch();
  // Everything but WIDTH and HEIGHT.
  void CopyFrom(const PlvViewState& other);
  // The ks:PLVSTATE element, detached (its own writer, indented three
  // levels), with the suite's namespace declared on it.
  ks::ComPtr<IKsXmlNode> ToXmlNode() const;
  // Reads a ks:PLVSTATE element and fits its zoom to a window of that size
  // (the dimension that changed more decides); false without ks:CAMERA.
  bool ReadXml(IKsXmlNode* element, float windowWidth, float windowHeight);

  std::u16string id;
  std::u16string next;
  bool start = false;
  bool autoJump = false;
  bool hide = false;
  float dpm = 1.0f;
  float posX = 0.0f;
  float posY = 0.0f;
  float angle = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  VelTime created;
  VelTime changed;
  std::u16string creator;
  std::u16string changer;
};

// The signed-in user's name (at most 255 characters; empty when unknown),
// asked once per process.
std::u16string PlvCurrentUserName();

}  // namespace plover
