// IOrbis's dispatch table, built from its rows (orbis_dispatch_rows.h).
#include "viewer3d/src/orbis_dispatch.h"

#include "platform/com/dispatchtable.h"

// The pointer only selects this overload by type and is never read. The first call builds the
// static table.
const ks::DispatchTable& KsDispatchTableOf(IOrbis*) {
// Stringizing gives a plain literal; joined to u"" it becomes UTF-16, so member SceneGetNode is
// listed as u"SceneGetNode".
#define KS_ORBIS_METHOD(member, id) ks::DispMethod<&IOrbis::member>(u"" #member, id),
#define KS_ORBIS_OUTS(member, id) ks::DispMethodOutOnly<&IOrbis::member>(u"" #member, id),
#define KS_ORBIS_GET(property, id) ks::DispPropGet<&IOrbis::get_##property>(u"" #property, id),
#define KS_ORBIS_PUT(property, id) ks::DispPropPut<&IOrbis::put_##property>(u"" #property, id),
  static const ks::DispEntry entries[] = {
#include "viewer3d/src/orbis_dispatch_rows.h"
  };
#undef KS_ORBIS_METHOD
#undef KS_ORBIS_OUTS
#undef KS_ORBIS_GET
#undef KS_ORBIS_PUT
  static const ks::DispatchTable table(entries, u"IOrbis");
  return table;
}
