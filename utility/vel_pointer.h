// Owning pointer of one object, deleted through its virtual destructor.
//
//   VelPointer<GL_Image> image(new GL_Image(...));
//   image.reset(other);   // deletes the old image first (not when same)
//   image = nullptr;      // deletes it; image is empty again
//
// Moving (construction or assignment from another VelPointer) takes over
// the object and leaves the source empty; copying is not allowed, so an
// object never has two owners.
#pragma once

#include <utility>

template <class T>
class VelPointer {
 public:
  VelPointer() = default;
  explicit VelPointer(T* object) : object_(object) {}
  VelPointer(VelPointer&& other) noexcept : object_(other.release()) {}
  VelPointer& operator=(VelPointer&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  VelPointer& operator=(T* object) {
    reset(object);
    return *this;
  }
  VelPointer(const VelPointer&) = delete;
  VelPointer& operator=(const VelPointer&) = delete;
  ~VelPointer() { delete object_; }

  // Deletes the held object unless it is `object`, then holds `object`.
  void reset(T* object = nullptr) {
    if (object == object_) return;
    T* old = std::exchange(object_, object);
    delete old;
  }
  // Gives up ownership without deleting.
  T* release() { return std::exchange(object_, nullptr); }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};
