// The renderer's caches of render handles and texture handles.
//
// A handle only means something in the OpenGL context it was made in, and
// the renderer switches to a second world while it draws into a memory
// device context, so each cache is keyed first by the world and then by the
// handle. Handle 0 is never given out; the counters are shared by all
// worlds, so the alternate world can re-create a window handle under the
// same number. Used on the renderer's thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/base/types.h"

// OpenGL comes last: it keeps the calling-convention markers the platform
// headers define.
#include <GL/gl.h>

class GL_World;

// Vertex and normal data of a render handle: the vertex buffer objects they
// were uploaded into (deleted in their world's context when the record is
// released), or client-side copies when no buffers could be made.
struct GL_RenderRecord {
  std::vector<float> vertices;
  std::vector<float> normals;
  unsigned vertexCount = 0;
  unsigned normalCount = 0;
  GLuint vertexBuffer = 0;
  GLuint normalBuffer = 0;

  bool UsesBuffers() const { return vertexBuffer != 0 && normalBuffer != 0; }
  // The number of vertices an index may name: every array drawn must hold
  // it (a record without normals draws with the current normal).
  unsigned IndexLimit() const {
    return normalCount != 0 && normalCount < vertexCount ? normalCount : vertexCount;
  }
};

// An RGBA texture: its OpenGL name once created, and a copy of the pixels.
struct GL_TextureRecord {
  GLuint name = 0;
  bool created = false;
  unsigned width = 0;
  unsigned height = 0;
  std::vector<uint8_t> rgba;
};

template <class Record>
class GL_HandleCache {
 public:
  using Inner = std::map<uint32_t, std::unique_ptr<Record>>;

  // The record of `handle` in `world`, or null; never inserts.
  Record* Find(uint32_t handle, const GL_World* world) const {
    auto outer = worlds_.find(world);
    if (outer == worlds_.end() || !outer->second) return nullptr;
    auto inner = outer->second->find(handle);
    return inner == outer->second->end() ? nullptr : inner->second.get();
  }

  // Stores `record` unless the world already has one under `handle`;
  // answers the record kept under the handle.
  Record* Store(const GL_World* world, uint32_t handle, std::unique_ptr<Record> record) {
    std::unique_ptr<Inner>& inner = worlds_[world];
    if (!inner) inner = std::make_unique<Inner>();
    auto [it, stored] = inner->emplace(handle, std::move(record));
    return it->second.get();
  }

  // Destroys every record of `world` (calling `onRelease` for each first);
  // the world's entry goes only when `erase` is set.
  template <class OnRelease>
  void ReleaseWorld(const GL_World* world, bool erase, OnRelease onRelease) {
    auto outer = worlds_.find(world);
    if (outer == worlds_.end()) return;
    if (outer->second) {
      for (auto& [handle, record] : *outer->second) onRelease(*record);
      outer->second.reset();
    }
    if (erase) worlds_.erase(outer);
  }

  // Releases every world in address order, then empties the cache.
  template <class OnRelease>
  void ReleaseAll(OnRelease onRelease) {
    for (auto& [world, inner] : worlds_) ReleaseWorld(world, false, onRelease);
    worlds_.clear();
  }

  bool HasWorld(const GL_World* world) const { return worlds_.count(world) != 0; }
  size_t WorldCount() const { return worlds_.size(); }

  uint32_t NextHandle() { return next_++; }
  // The next automatic handle that `world` does not hold already (a caller
  // may have chosen that number itself); the counter moves past it.
  uint32_t NextHandle(const GL_World* world) {
    while (Find(next_, world) || next_ == 0) ++next_;
    return next_++;
  }

 private:
  std::map<const GL_World*, std::unique_ptr<Inner>> worlds_;
  uint32_t next_ = 1;
};

using GL_RenderHandleCache = GL_HandleCache<GL_RenderRecord>;
using GL_TextureCache = GL_HandleCache<GL_TextureRecord>;

// Deletes the texture object of a record whose texture was created; the
// world's context must be current.
inline void DeleteTextureObject(GL_TextureRecord& record) {
  if (record.created) glDeleteTextures(1, &record.name);
}
