// Render handles and textures: the caches, the create / load / draw members
// and their release.
//
// A render record holds its vertices and normals in two vertex buffer
// objects when the window world may use them, else in client-side copies
// (off-screen worlds, drivers without the extension, failed uploads).
// Loading and drawing follow what the record holds, never what is usable
// now: a record without buffers is drawn from its copies with no array
// buffer bound, so its pointers are read as addresses, not buffer offsets.
// Both kinds draw with glDrawElements, one call per index list (lists drawn
// from copies in slices of 16,384 triangles).
#include <algorithm>
#include <cstring>

#include "platform/com/com_guard.h"
#include "renderer/src/renderer.h"

// OpenGL comes last: it keeps the calling-convention markers the platform
// headers define.
#include <GL/gl.h>
#include <GL/glu.h>

namespace {

// Clears the errors OpenGL has recorded; bounded, since a thread without a
// current context may keep answering one.
void ClearGLErrors() {
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

bool NoGLError() { return glGetError() == GL_NO_ERROR; }

// 16,384 triangles: a whole number of triangles per slice of a list drawn
// from copies.
constexpr int kIndicesPerSlice = 3 * 16384;

// Whether every one of `count` indices names a vertex below `limit`
// (negative indices do not).
bool IndicesWithin(const int* indices, int count, unsigned limit) {
  unsigned top = 0;
  for (int i = 0; i < count; ++i) top = std::max(top, static_cast<unsigned>(indices[i]));
  return top < limit;
}

std::vector<float> CopyOf(const float* data, unsigned entries) {
  return data ? std::vector<float>(data, data + static_cast<size_t>(entries) * 3) : std::vector<float>();
}

// Creates and fills the texture object of `record` in the current context;
// a failure leaves the record not created (RebindTexture may retry).
void CreateTextureObject(GL_TextureRecord& record) {
  record.created = false;
  ClearGLErrors();
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  if (name == 0 || !NoGLError()) return;
  record.name = name;
  record.created = true;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  gluBuild2DMipmaps(GL_TEXTURE_2D, 4, static_cast<GLint>(record.width), static_cast<GLint>(record.height), GL_RGBA,
                    GL_UNSIGNED_BYTE, record.rgba.data());
}

}  // namespace

void Renderer::ResolveVertexBuffers() {
  if (vboResolved) return;
  vboExtension = ExtensionSupported("GL_ARB_vertex_buffer_object");
  if (!vboResolved) return;  // no context current: try again at the next call
  glGenBuffersARB = reinterpret_cast<PFNGLGENBUFFERSARBPROC>(wglGetProcAddress("glGenBuffersARB"));
  glBindBufferARB = reinterpret_cast<PFNGLBINDBUFFERARBPROC>(wglGetProcAddress("glBindBufferARB"));
  glBufferDataARB = reinterpret_cast<PFNGLBUFFERDATAARBPROC>(wglGetProcAddress("glBufferDataARB"));
  glDeleteBuffersARB = reinterpret_cast<PFNGLDELETEBUFFERSARBPROC>(wglGetProcAddress("glDeleteBuffersARB"));
}

bool Renderer::UploadToBuffers(GL_RenderRecord& record, const float* vertices, const float* normals) {
  if (!VertexBuffersUsable() || !glGenBuffersARB || !glBindBufferARB || !glBufferDataARB || !glDeleteBuffersARB)
    return false;
  auto upload = [&](GLuint& name, const float* data, unsigned entries) {
    glGenBuffersARB(1, &name);
    if (name == 0 || !NoGLError()) return;
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, name);
    glBufferDataARB(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(entries) * 12, data, GL_STATIC_DRAW_ARB);
  };
  upload(record.vertexBuffer, vertices, record.vertexCount);
  upload(record.normalBuffer, normals, record.normalCount);
  glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
  if (record.UsesBuffers() && NoGLError()) return true;
  DeleteBuffers(record);
  return false;
}

void Renderer::DeleteBuffers(GL_RenderRecord& record) {
  if (!glDeleteBuffersARB) return;
  if (record.vertexBuffer) glDeleteBuffersARB(1, &record.vertexBuffer);
  if (record.normalBuffer) glDeleteBuffersARB(1, &record.normalBuffer);
  record.vertexBuffer = record.normalBuffer = 0;
}

void Renderer::ReleaseWorldRenderHandles(GL_World* of, bool erase) {
  if (loadedWorld == of) {
    loadedHandle = 0;
    loadedWorld = nullptr;
  }
  if (!renderHandles.HasWorld(of)) return;
  // Buffer objects belong to the world's context, which is released
  // between frames; the loaded arrays must not point at freed copies.
  const bool current = of && of->context.makeCurrent();
  if (current) {
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
  }
  renderHandles.ReleaseWorld(of, erase, [this, current](GL_RenderRecord& record) {
    if (current) DeleteBuffers(record);
  });
  if (of) of->context.release();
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
  // Every world the renderer owns is still alive here; a record of a world
  // that is gone only loses its copies.
  for (auto& owned : ownedWorlds) ReleaseWorldRenderHandles(owned.get(), true);
  renderHandles.ReleaseAll([](GL_RenderRecord&) {});
  loadedHandle = 0;
  loadedWorld = nullptr;
}

void Renderer::ReleaseAllTextures() {
  for (auto& owned : ownedWorlds) ReleaseWorldTextures(owned.get(), true);
  textures.ReleaseAll([](GL_TextureRecord&) {});
}

HRESULT Renderer::RenderHandleIsValid(ULONG renderHandle, VARIANT_BOOL* valid) {
  if (valid) *valid = ToVariantBool(renderHandle != 0 && ReadyWorld() && renderHandles.Find(renderHandle, world));
  return S_OK;
}

HRESULT Renderer::CreateRenderHandle(ULONG existingHandle, UINT vertexCount, float* pVertexArray, UINT normalCount,
                                     float* pNormalArray, ULONG* renderHandle) {
  return ks::Guarded([&]() -> HRESULT {
    if (renderHandle) *renderHandle = 0;
    if (!ReadyWorld()) return S_OK;
    ResolveVertexBuffers();
    auto record = std::make_unique<GL_RenderRecord>();
    // An array that is not there holds no entries.
    record->vertexCount = pVertexArray ? vertexCount : 0;
    record->normalCount = pNormalArray ? normalCount : 0;
    ClearGLErrors();
    if (!UploadToBuffers(*record, pVertexArray, pNormalArray)) {
      record->vertices = CopyOf(pVertexArray, record->vertexCount);
      record->normals = CopyOf(pNormalArray, record->normalCount);
    }
    const uint32_t handle = existingHandle != 0 ? existingHandle : renderHandles.NextHandle(world);
    GL_RenderRecord* made = record.get();
    // The world keeps an earlier record of the same handle; the new one goes.
    if (renderHandles.Store(world, handle, std::move(record)) != made) {
      std::unique_ptr<GL_RenderRecord> dropped(made);
      DeleteBuffers(*dropped);
    }
    if (renderHandle) *renderHandle = handle;
    return S_OK;
  });
}

HRESULT Renderer::LoadRenderHandle(ULONG renderHandle) {
  if (!ReadyWorld()) return S_OK;
  if (renderHandle == loadedHandle && loadedWorld == world) return S_OK;
  if (loadedHandle != 0) UnloadRenderHandle(loadedHandle);
  const GL_RenderRecord* record = renderHandles.Find(renderHandle, world);
  if (!record) return S_OK;
  glEnableClientState(GL_VERTEX_ARRAY);
  if (record->normalCount != 0)
    glEnableClientState(GL_NORMAL_ARRAY);
  else
    glDisableClientState(GL_NORMAL_ARRAY);
  if (record->UsesBuffers()) {
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, record->vertexBuffer);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, record->normalBuffer);
    glNormalPointer(GL_FLOAT, 0, nullptr);
  } else {
    if (glBindBufferARB) glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    glVertexPointer(3, GL_FLOAT, 0, record->vertices.data());
    glNormalPointer(GL_FLOAT, 0, record->normals.data());
  }
  loadedHandle = renderHandle;
  loadedWorld = world;
  return S_OK;
}

HRESULT Renderer::UnloadRenderHandle(ULONG) {
  if (!ReadyWorld()) return S_OK;
  glDisableClientState(GL_INDEX_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  loadedHandle = 0;
  return S_OK;
}

HRESULT Renderer::DrawTriangles(int numTriangles, int* indexArray) {
  if (!ReadyWorld() || loadedHandle == 0 || loadedWorld != world || numTriangles <= 0 || !indexArray) return S_OK;
  const GL_RenderRecord* record = renderHandles.Find(loadedHandle, world);
  // An index past the record's arrays would read outside them.
  if (!record || !IndicesWithin(indexArray, numTriangles, record->IndexLimit())) return S_OK;
  if (record->UsesBuffers()) {
    glDrawElements(GL_TRIANGLES, numTriangles, GL_UNSIGNED_INT, indexArray);
    return S_OK;
  }
  // From copies (off-screen, or without buffers) a long list goes in slices,
  // each handed on to the rasteriser: a software rasteriser otherwise keeps
  // the binning of every triangle of the list at once (some 60 MB for a
  // 1M-triangle mesh). The pixels are the same.
  for (int at = 0; at < numTriangles; at += kIndicesPerSlice) {
    glDrawElements(GL_TRIANGLES, std::min(kIndicesPerSlice, numTriangles - at), GL_UNSIGNED_INT, indexArray + at);
    if (numTriangles > kIndicesPerSlice) glFlush();
  }
  return S_OK;
}

HRESULT Renderer::EnableSpheremapGeneration(ULONG textureHandle) {
  if (!ReadyWorld()) return S_OK;
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  return LoadTextureHandle(textureHandle);
}

HRESULT Renderer::DisableSpheremapGeneration() {
  if (!ReadyWorld()) return S_OK;
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glDisable(GL_TEXTURE_2D);
  return S_OK;
}

HRESULT Renderer::TextureHandleIsValid(ULONG textureHandle, VARIANT_BOOL* valid) {
  if (valid) *valid = ToVariantBool(textureHandle != 0 && ReadyWorld() && textures.Find(textureHandle, world));
  return S_OK;
}

HRESULT Renderer::CreateTextureHandle(ULONG existingHandle, UINT width, UINT height, BYTE* p8bitRGBAData,
                                      ULONG* textureHandle) {
  return ks::Guarded([&]() -> HRESULT {
    if (!ReadyWorld()) {
      if (textureHandle) *textureHandle = 0;
      return S_OK;
    }
    auto record = std::make_unique<GL_TextureRecord>();
    uint32_t handle = 0;
    if (existingHandle != 0) {
      // Re-created in an off-screen world from the parked window world's copy.
      const GL_TextureRecord* source = textures.Find(existingHandle, savedWorld ? savedWorld : world);
      if (!source) return S_OK;
      record->width = source->width;
      record->height = source->height;
      record->rgba = source->rgba;
      handle = existingHandle;
    } else {
      if (!p8bitRGBAData || width == 0 || height == 0) {
        if (textureHandle) *textureHandle = 0;
        return S_OK;
      }
      record->width = width;
      record->height = height;
      record->rgba.assign(p8bitRGBAData, p8bitRGBAData + static_cast<size_t>(width) * height * 4);
      handle = textures.NextHandle(world);
    }
    CreateTextureObject(*record);
    GL_TextureRecord* made = record.get();
    if (textures.Store(world, handle, std::move(record)) != made) {
      std::unique_ptr<GL_TextureRecord> dropped(made);
      DeleteTextureObject(*dropped);
    }
    if (textureHandle) *textureHandle = handle;
    return S_OK;
  });
}

HRESULT Renderer::LoadTextureHandle(ULONG textureHandle) {
  const GL_TextureRecord* record = ReadyWorld() ? textures.Find(textureHandle, world) : nullptr;
  if (!record) return S_OK;
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, record->name);
  return S_OK;
}

HRESULT Renderer::GetTextureDimensions(ULONG textureHandle, UINT* pWidth, UINT* pHeight, VARIANT_BOOL* pReturn) {
  const GL_TextureRecord* record = ReadyWorld() ? textures.Find(textureHandle, world) : nullptr;
  if (pWidth) *pWidth = record ? record->width : 0;
  if (pHeight) *pHeight = record ? record->height : 0;
  if (pReturn) *pReturn = ToVariantBool(record != nullptr);
  return S_OK;
}

HRESULT Renderer::GetTextureData(ULONG textureHandle, BYTE** pRGBData) {
  GL_TextureRecord* record = ReadyWorld() ? textures.Find(textureHandle, world) : nullptr;
  if (pRGBData) *pRGBData = record && !record->rgba.empty() ? record->rgba.data() : nullptr;
  return S_OK;
}

HRESULT Renderer::RebindTexture(ULONG textureHandle) {
  GL_TextureRecord* record = ReadyWorld() ? textures.Find(textureHandle, world) : nullptr;
  if (!record) return S_OK;
  DeleteTextureObject(*record);
  CreateTextureObject(*record);
  return S_OK;
}
