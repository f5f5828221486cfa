// The class factories of the scene, its structure (spaces, assemblies, parts,
// instances, transforms, materials), the entity factory, text, points, colours
// and line appearances
// (declared extern in server.cpp, see kestrane_com_server's CLASS_OBJECTS).
#include "import/sdk3d/src/structure/ks_3dspace.h"
#include "import/sdk3d/src/structure/ks_3dtext.h"
#include "import/sdk3d/src/structure/ks_assembly.h"
#include "import/sdk3d/src/structure/ks_collections.h"
#include "import/sdk3d/src/structure/ks_part.h"
#include "import/sdk3d/src/structure/ks_partinstance.h"
#include "import/sdk3d/src/structure/ks_renderables.h"
#include "import/sdk3d/src/structure/ks_scene.h"
#include "import/sdk3d/src/values/ks_3dpoint.h"
#include "import/sdk3d/src/values/ks_color.h"
#include "import/sdk3d/src/values/ks_line_appearance3d.h"
#include "import/sdk3d/src/values/ks_material.h"
#include "import/sdk3d/src/values/ks_transform3d.h"
#include "platform/com/classfactory.h"

template class ks::ClassFactory<KS_3DSpace>;
template class ks::ClassFactory<KS_3DSpaces>;
template class ks::ClassFactory<KS_Renderables>;
template class ks::ClassFactory<KS_Transform3D>;
template class ks::ClassFactory<KS_Material>;
template class ks::ClassFactory<KS_Assembly>;
template class ks::ClassFactory<KS_Partinstance>;
template class ks::ClassFactory<KS_Part>;
template class ks::ClassFactory<KS_Scene>;
template class ks::ClassFactory<KS_3DEntityFactory>;
template class ks::ClassFactory<KS_Markups>;
template class ks::ClassFactory<KS_3DText>;
template class ks::ClassFactory<KS_3DPoint>;
template class ks::ClassFactory<KS_Color>;
template class ks::ClassFactory<KS_LineAppearance3D>;
