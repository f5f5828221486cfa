// The sections of the 3D control's scene description, in the order the
// writer writes them, and the section a kept block of a given element name
// goes back into.
//
//   orbis3d::SceneSectionOf(u"ks:PMIDATA") == orbis3d::SceneSection::kPmi
#pragma once

#include <utility>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "platform/xml/dom.h"

namespace orbis3d {

enum class SceneSection { kFrames, kMarkups, kViews, kOther, kPmi };

// "ks:REFERENCEFRAME" frames; "ks:MARKUP", "MARKUP" markups; the view
// spellings views; "ks:PMIDATA" PMI; any other element kOther (written
// after the views, before the PMI comment).
SceneSection SceneSectionOf(const ks::wstring& elementName);

// The element children of a scene description's root other than its
// geometries and part statuses, with their names, in document order: what
// the hand-over steps read, collected in one walk.
using SceneBlocks = std::vector<std::pair<ks::wstring, ks::ComPtr<IKsXmlNode>>>;
SceneBlocks CollectSceneBlocks(IKsXmlElement* root);

}  // namespace orbis3d
