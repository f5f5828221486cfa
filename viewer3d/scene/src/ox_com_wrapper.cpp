/*
 * Defines the wrapper's destructor out of line, with the default behaviour.
 */
#include "viewer3d/scene/ox_com_wrapper.h"

OX_COMWrapper::~OX_COMWrapper() = default;
