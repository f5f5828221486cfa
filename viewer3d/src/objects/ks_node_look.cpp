// The node object's looks: the cached colours, display mode and render-mode
// bits as bound.
#include "viewer3d/src/objects/ks_node.h"

namespace {

HRESULT NodeLookRead(float value, float* out) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

}  // namespace

HRESULT KS_Node::get_ExtColorBlue(float* value) { return NodeLookRead(external_.Blue(), value); }
HRESULT KS_Node::get_ExtColorGreen(float* value) { return NodeLookRead(external_.Green(), value); }
HRESULT KS_Node::get_ExtColorRed(float* value) { return NodeLookRead(external_.Red(), value); }
HRESULT KS_Node::get_IntColorBlue(float* value) { return NodeLookRead(internal_.Blue(), value); }
HRESULT KS_Node::get_IntColorGreen(float* value) { return NodeLookRead(internal_.Green(), value); }
HRESULT KS_Node::get_IntColorRed(float* value) { return NodeLookRead(internal_.Red(), value); }

HRESULT KS_Node::get_ShadingMode(SHORT* mode) {
  if (!mode) return E_POINTER;
  *mode = static_cast<SHORT>(shadingMode_);
  return S_OK;
}

HRESULT KS_Node::get_ShadingFlags(ULONG* flags) {
  if (!flags) return E_POINTER;
  *flags = shadingFlags_;
  return S_OK;
}
