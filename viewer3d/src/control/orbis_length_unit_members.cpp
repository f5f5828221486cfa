// The IOrbis members that choose and report the length unit, and the
// choice by name the settings reader shares. Only a choice by name reaches
// the markup graph; neither redraws: the grid and ruler take the new unit
// at their next layout.
#include "platform/com/com_guard.h"
#include "viewer3d/gl/gl_drawable.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/control/orbis_length_units.h"

void Orbis::SetUnitByName(ks::wstring_view name) {
  const double factor = orbis3d::UnitFactorOfName(name);
  GL_SetUnitScale(static_cast<float>(factor));
  if (markupGraph_) markupGraph_->SetUnitMultiplier(factor);
}

HRESULT Orbis::SetUnit(LONG unitID) {
  if (!IsInitialized()) return S_OK;
  double factor = 0.0;
  if (orbis3d::UnitFactorOfId(unitID, &factor)) GL_SetUnitScale(static_cast<float>(factor));
  return S_OK;
}

HRESULT Orbis::SetUnitName(BSTR unit) {
  if (!IsInitialized()) return S_OK;
  SetUnitByName(ks::BstrView(unit));
  return S_OK;
}

HRESULT Orbis::GetUnit(LONG* unitID) {
  if (!unitID) return E_POINTER;
  if (IsInitialized()) *unitID = orbis3d::UnitIdOfFactor(GL_GetUnitScale());
  return S_OK;
}

HRESULT Orbis::GetUnitName(BSTR* unit) {
  if (!unit) return E_POINTER;
  if (!IsInitialized()) return S_OK;
  *unit = ks::NewBstr(orbis3d::UnitNameOfFactor(GL_GetUnitScale()));
  return *unit ? S_OK : E_OUTOFMEMORY;
}
