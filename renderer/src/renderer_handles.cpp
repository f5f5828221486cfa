// The render-handle and texture caches of the renderer, and the handle
// members. Uploading and drawing of render handles and textures comes with
// the mesh-drawing work: until then no handle is created and the members
// answer "no such handle".
#include "renderer/src/renderer.h"

void Renderer::ReleaseWorldRenderHandles(GL_World* of, bool erase) {
  renderHandles.ReleaseWorld(of, erase, [](GL_RenderRecord&) {});
  if (loadedWorld == of) {
    loadedHandle = 0;
    loadedWorld = nullptr;
  }
}

void Renderer::ReleaseWorldTextures(GL_World* of, bool erase) {
  if (!textures.HasWorld(of)) return;
  // Texture objects belong to the world's context, which is released
  // between frames.
  const bool current = of && of->context.makeCurrent();
  textures.ReleaseWorld(of, erase, [current](GL_TextureRecord& record) {
    if (current) DeleteTextureObject(record);
  });
  if (of) of->context.release();
}

void Renderer::ReleaseAllRenderHandles() {
  renderHandles.ReleaseAll([](GL_RenderRecord&) {});
  loadedHandle = 0;
  loadedWorld = nullptr;
}

void Renderer::ReleaseAllTextures() {
  // Every world the renderer owns is still alive here; a texture of a world
  // that is gone only loses its pixel copy.
  for (auto& owned : ownedWorlds) ReleaseWorldTextures(owned.get(), true);
  textures.ReleaseAll([](GL_TextureRecord&) {});
}

HRESULT Renderer::RenderHandleIsValid(ULONG renderHandle, VARIANT_BOOL* valid) {
  if (valid) *valid = ToVariantBool(renderHandles.Find(renderHandle, world) != nullptr);
  return S_OK;
}

HRESULT Renderer::CreateRenderHandle(ULONG, UINT, float*, UINT, float*, ULONG* renderHandle) {
  if (renderHandle) *renderHandle = 0;
  return S_OK;
}

HRESULT Renderer::LoadRenderHandle(ULONG) { return S_OK; }

HRESULT Renderer::UnloadRenderHandle(ULONG) { return S_OK; }

HRESULT Renderer::DrawTriangles(int, int*) { return S_OK; }

HRESULT Renderer::EnableSpheremapGeneration(ULONG) { return S_OK; }

HRESULT Renderer::DisableSpheremapGeneration() { return S_OK; }

HRESULT Renderer::TextureHandleIsValid(ULONG textureHandle, VARIANT_BOOL* valid) {
  if (valid) *valid = ToVariantBool(textures.Find(textureHandle, world) != nullptr);
  return S_OK;
}

HRESULT Renderer::CreateTextureHandle(ULONG, UINT, UINT, BYTE*, ULONG* textureHandle) {
  if (textureHandle) *textureHandle = 0;
  return S_OK;
}

HRESULT Renderer::LoadTextureHandle(ULONG) { return S_OK; }

HRESULT Renderer::GetTextureDimensions(ULONG textureHandle, UINT* pWidth, UINT* pHeight, VARIANT_BOOL* pReturn) {
  const GL_TextureRecord* record = textures.Find(textureHandle, world);
  if (pWidth) *pWidth = record ? record->width : 0;
  if (pHeight) *pHeight = record ? record->height : 0;
  if (pReturn) *pReturn = ToVariantBool(record != nullptr);
  return S_OK;
}

HRESULT Renderer::GetTextureData(ULONG textureHandle, BYTE** pRGBData) {
  GL_TextureRecord* record = textures.Find(textureHandle, world);
  if (pRGBData) *pRGBData = record && !record->rgba.empty() ? record->rgba.data() : nullptr;
  return S_OK;
}

HRESULT Renderer::RebindTexture(ULONG) { return S_OK; }
