// Ombra_MarkupNode: the markup graph's tree. An inner node holds a list of
// child nodes; a leaf holds one markup (one reference). The graph builds a
// root with one leaf per markup, but every operation walks the general
// tree: inner children recursed in list order, leaves visited in order.
#pragma once

#include <functional>
#include <list>
#include <memory>

#include "markups/iks_markup.h"
#include "platform/com/comptr.h"

namespace ombra {

class Ombra_MarkupNode {
 public:
  using Markup = ks::ComPtr<IKS_Markup>;
  using Visitor = std::function<bool(IKS_Markup*)>;  // false stops the walk

  Ombra_MarkupNode() = default;  // an inner node (the root)
  explicit Ombra_MarkupNode(IKS_Markup* markup) : markup_(markup), leaf_(true) {}
  virtual ~Ombra_MarkupNode() = default;
  Ombra_MarkupNode(const Ombra_MarkupNode&) = delete;
  Ombra_MarkupNode& operator=(const Ombra_MarkupNode&) = delete;

  bool IsLeaf() const { return leaf_; }
  IKS_Markup* GetMarkup() const { return markup_.Get(); }
  size_t Count() const { return children_.size(); }

  // A new leaf at the end; the markup, or null on a leaf.
  IKS_Markup* Append(IKS_Markup* markup);
  IKS_Markup* FindById(LONG id) const;
  IKS_Markup* FindAt(LONG x, LONG y) const;
  // The first leaf that matches leaves the tree; its markup comes back.
  Markup ExtractAt(LONG x, LONG y);
  Markup ExtractIncomplete();
  Markup ExtractDeleted();
  Markup ExtractFirst(const std::function<bool(IKS_Markup*)>& match);
  // Every leaf that matches leaves the tree; the markups come back in order.
  std::list<Markup> RemoveAll(const std::function<bool(IKS_Markup*)>& match);
  void ReleaseAll();
  // Visits the leaves in order; false when a visitor stopped the walk.
  bool ForEach(const Visitor& visit) const;

  IKS_Markup* First();
  IKS_Markup* Next();

  IKS_Markup* Item(size_t index) const;
  Markup RemoveAt(size_t index);

 private:
  using Children = std::list<std::unique_ptr<Ombra_MarkupNode>>;
  // The next leaf's markup from the walk position on, advancing it.
  IKS_Markup* Advance();
  void ResetWalk();

  Children children_;
  Markup markup_;
  bool leaf_ = false;
  Children::iterator walk_ = children_.end();
};

}  // namespace ombra
