// Everything a COM client needs in one include: interfaces, BSTR, VARIANT,
// SAFEARRAY, GUIDs, apartments, activation, error info and ComPtr.
// Servers add platform/com/server.h (with comobject.h, dispatchtable.h,
// connectionpoints.h, collection.h, enumerator.h and enumvariant.h as they
// need them).
#pragma once

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/comerror.h"
#include "platform/com/comptr.h"
#include "platform/com/connectionpoint.h"
#include "platform/com/dispatch.h"
#include "platform/com/errorinfo.h"
#include "platform/com/guid.h"
#include "platform/com/safearray.h"
#include "platform/com/taskmem.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"
