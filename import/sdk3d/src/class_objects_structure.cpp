// The class factories of the scene structure: spaces, assemblies, parts and their instances, transforms, materials
// (declared extern in server.cpp, see kestrane_com_server's CLASS_OBJECTS).
#include "import/sdk3d/src/ks_3dspace.h"
#include "import/sdk3d/src/ks_assembly.h"
#include "import/sdk3d/src/ks_collections.h"
#include "import/sdk3d/src/ks_material.h"
#include "import/sdk3d/src/ks_part.h"
#include "import/sdk3d/src/ks_partinstance.h"
#include "import/sdk3d/src/ks_renderables.h"
#include "import/sdk3d/src/ks_transform3d.h"
#include "platform/com/classfactory.h"

template class ks::ClassFactory<KS_3DSpace>;
template class ks::ClassFactory<KS_3DSpaces>;
template class ks::ClassFactory<KS_Renderables>;
template class ks::ClassFactory<KS_Transform3D>;
template class ks::ClassFactory<KS_Material>;
template class ks::ClassFactory<KS_Assembly>;
template class ks::ClassFactory<KS_Partinstance>;
template class ks::ClassFactory<KS_Part>;
