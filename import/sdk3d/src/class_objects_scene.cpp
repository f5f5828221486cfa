// The class factories of the scene, the entity factory, text, points, colours and line appearances
// (declared extern in server.cpp, see kestrane_com_server's CLASS_OBJECTS).
#include "import/sdk3d/src/ks_3dpoint.h"
#include "import/sdk3d/src/ks_3dtext.h"
#include "import/sdk3d/src/ks_collections.h"
#include "import/sdk3d/src/ks_color.h"
#include "import/sdk3d/src/ks_line_appearance3d.h"
#include "import/sdk3d/src/ks_scene.h"
#include "platform/com/classfactory.h"

template class ks::ClassFactory<KS_Scene>;
template class ks::ClassFactory<KS_3DEntityFactory>;
template class ks::ClassFactory<KS_Markups>;
template class ks::ClassFactory<KS_3DText>;
template class ks::ClassFactory<KS_3DPoint>;
template class ks::ClassFactory<KS_Color>;
template class ks::ClassFactory<KS_LineAppearance3D>;
