// VantreObject: root base of the kernel's model classes (nodes, parts,
// elements). It holds no data; deleting through it runs the right
// destructor.
#pragma once

class VantreObject {
 public:
  virtual ~VantreObject() = default;

 protected:
  VantreObject() = default;
  VantreObject(const VantreObject&) = delete;
  VantreObject& operator=(const VantreObject&) = delete;
};
