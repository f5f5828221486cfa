// The sections of the 3D control's scene description, in the order the
// writer writes them, and the section a kept block of a given element name
// goes back into.
//
//   orbis3d::SceneSectionOf(u"ks:PMIDATA") == orbis3d::SceneSection::kPmi
#pragma once

#include "platform/base/wstr.h"

namespace orbis3d {

enum class SceneSection { kFrames, kMarkups, kViews, kOther, kPmi };

// "ks:REFERENCEFRAME" frames; "ks:MARKUP", "MARKUP" markups; the view
// spellings views; "ks:PMIDATA" PMI; any other element kOther (written
// after the views, before the PMI comment).
SceneSection SceneSectionOf(const ks::wstring& elementName);

}  // namespace orbis3d
