// The label the interactive widgets show beside the pointer while they are
// dragged: the stock GUI font (else the system font), blue text on yellow,
// drawn in front of the scene.
#pragma once

#include <memory>

#include "platform/gdi/handles.h"
#include "viewer3d/gl/gl_text_label.h"

std::unique_ptr<GL_TextLabel> OX_MakeWidgetLabel(HDC context, const WCHAR* text);
