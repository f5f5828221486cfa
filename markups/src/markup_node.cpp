/*
 * Keeps markups in a tree whose leaves each own one reference, and offers searches, removals and a
 * resumable walk over it. Searches build on the visitor walk and return borrowed pointers; the
 * Extract and Remove methods move the leaf's reference out to the caller. The walk position lives
 * in the nodes, so there is one walk per tree at a time, and each removal of a leaf must keep that
 * position valid.
 */
#include "markups/src/markup_node.h"

#include <iterator>

namespace ombra {

IKS_Markup* Ombra_MarkupNode::Append(IKS_Markup* markup) {
  // A leaf cannot take children, and a null markup is refused because the walks call through the
  // pointer unchecked.
  if (leaf_ || !markup) return nullptr;
  children_.push_back(std::make_unique<Ombra_MarkupNode>(markup));
  return markup;
}

bool Ombra_MarkupNode::ForEach(const Visitor& visit) const {
  if (leaf_) return visit(markup_.Get());
  for (const auto& child : children_)
    if (!child->ForEach(visit)) return false;
  return true;
}

IKS_Markup* Ombra_MarkupNode::FindById(LONG id) const {
  IKS_Markup* found = nullptr;
  ForEach([&](IKS_Markup* m) {
    LONG mid = 0;
    // A markup whose GetID fails is passed over; returning false on a match ends the walk, so the
    // first of duplicate ids wins.
    if (SUCCEEDED(m->GetID(&mid)) && mid == id) found = m;
    return found == nullptr;
  });
  return found;
}

IKS_Markup* Ombra_MarkupNode::FindAt(LONG x, LONG y) const {
  IKS_Markup* found = nullptr;
  ForEach([&](IKS_Markup* m) {
    VARIANT_BOOL hit = VARIANT_FALSE;
    if (SUCCEEDED(m->CheckCoordinates(x, y, &hit)) && hit) found = m;
    return found == nullptr;
  });
  return found;
}

Ombra_MarkupNode::Markup Ombra_MarkupNode::ExtractFirst(const std::function<bool(IKS_Markup*)>& match) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    Ombra_MarkupNode& child = **it;
    if (child.leaf_) {
      if (!match(child.markup_.Get())) continue;
      // The reference is moved out first, so the markup outlives its node.
      Markup markup = std::move(child.markup_);
      // Erasing invalidates iterators to that element, so a walk resting on this leaf steps on
      // first. Next then returns the following leaf.
      if (walk_ == it) ++walk_;
      children_.erase(it);
      return markup;
    }
    if (Markup markup = child.ExtractFirst(match)) return markup;
  }
  return nullptr;
}

Ombra_MarkupNode::Markup Ombra_MarkupNode::ExtractAt(LONG x, LONG y) {
  return ExtractFirst([&](IKS_Markup* m) {
    VARIANT_BOOL hit = VARIANT_FALSE;
    return SUCCEEDED(m->CheckCoordinates(x, y, &hit)) && hit;
  });
}

Ombra_MarkupNode::Markup Ombra_MarkupNode::ExtractIncomplete() {
  return ExtractFirst([](IKS_Markup* m) {
    VARIANT_BOOL complete = VARIANT_TRUE;
    // A failed call counts as no match, so the markup stays in the tree.
    return SUCCEEDED(m->CheckComplete(&complete)) && !complete;
  });
}

Ombra_MarkupNode::Markup Ombra_MarkupNode::ExtractDeleted() {
  return ExtractFirst([](IKS_Markup* m) {
    VARIANT_BOOL deleted = VARIANT_FALSE;
    return SUCCEEDED(m->GetDeleteFlag(&deleted)) && deleted;
  });
}

std::list<Ombra_MarkupNode::Markup> Ombra_MarkupNode::RemoveAll(const std::function<bool(IKS_Markup*)>& match) {
  std::list<Markup> removed;
  for (auto it = children_.begin(); it != children_.end();) {
    Ombra_MarkupNode& child = **it;
    if (child.leaf_) {
      if (match(child.markup_.Get())) {
        removed.push_back(std::move(child.markup_));
        if (walk_ == it) ++walk_;
        // erase returns the following child, which is why this branch skips the increment below.
        it = children_.erase(it);
        continue;
      }
    } else {
      removed.splice(removed.end(), child.RemoveAll(match));
    }
    ++it;
  }
  return removed;
}

void Ombra_MarkupNode::ReleaseAll() {
  children_.clear();
  walk_ = children_.end();
  markup_ = nullptr;
}

// Inner nodes are rewound too, since each keeps its own position from an earlier walk.
void Ombra_MarkupNode::ResetWalk() {
  walk_ = children_.begin();
  for (auto& child : children_)
    if (!child->leaf_) child->ResetWalk();
}

IKS_Markup* Ombra_MarkupNode::Advance() {
  for (; walk_ != children_.end(); ++walk_) {
    Ombra_MarkupNode& child = **walk_;
    // The position moves past the leaf before its markup is returned, so the caller may remove
    // that leaf and still call Next.
    if (child.leaf_) return (*walk_++)->markup_.Get();
    // The position stays on an inner child until its leaves run out, so the next call resumes
    // inside it.
    if (IKS_Markup* m = child.Advance()) return m;
  }
  return nullptr;
}

IKS_Markup* Ombra_MarkupNode::First() {
  if (leaf_) return markup_.Get();
  ResetWalk();
  return Advance();
}

IKS_Markup* Ombra_MarkupNode::Next() { return leaf_ ? nullptr : Advance(); }

// The index counts direct children, not leaves; an inner child gives null.
IKS_Markup* Ombra_MarkupNode::Item(size_t index) const {
  if (index >= children_.size()) return nullptr;
  auto it = children_.begin();
  std::advance(it, index);
  return (*it)->leaf_ ? (*it)->markup_.Get() : nullptr;
}

Ombra_MarkupNode::Markup Ombra_MarkupNode::RemoveAt(size_t index) {
  if (index >= children_.size()) return nullptr;
  auto it = children_.begin();
  std::advance(it, index);
  Markup markup = std::move((*it)->markup_);
  if (walk_ == it) ++walk_;
  children_.erase(it);
  return markup;
}

}  // namespace ombra
