// A vertical list of totalCount items that builds cell objects only for what is in view
// (plus a margin) and reuses the ones that scroll out. Index 0 is at the top. Cells are
// copies of a template, children of the content in index order, told their index through
// ILoopScrollCell; a cell's height is its LayoutElement's preferred height, else its own.
// Scrolls by drag (with inertia) or programmatically to a cell at a speed; follows a change
// of the view's height. Main thread only.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "ScrollRect.h"

namespace Engine {

class GameObject;

class LoopVerticalScrollRect : public ScrollRect {
 public:
  std::unique_ptr<Component> Clone() const override;

  GameObject* cellTemplate = nullptr;  // kept as it is; copies are made from it
  int totalCount = 0;
  float margin = 100.0f;  // extra units built above and below the view
  // When the view changes height its bottom edge stays on the same item (a list read from
  // the bottom up), instead of its top.
  bool keepBottomOnResize = false;

  // Rebuilds from scratch with item startIndex at the top of the view, moved up by
  // contentOffset units.
  void RefillCells(int startIndex = 0, float contentOffset = 0.0f);
  // Refills the cells in view for their current indices (after the data changed).
  void RefreshCells();
  // Scrolls until the item's top is `offset` units below the view's top (or the list's end
  // stops it), at `speed` units per second, then calls onEnd. A drag by the player cancels
  // it.
  void ScrollToCell(int index, float speed, std::function<void()> onEnd = nullptr,
                    float offset = 0.0f);
  bool isScrollingToCell() const { return scrollTarget_ >= 0; }

  // Built cells, top to bottom.
  int firstIndex() const { return cells_.empty() ? -1 : cells_.front().index; }
  int lastIndex() const { return cells_.empty() ? -1 : cells_.back().index; }
  std::size_t builtCount() const { return cells_.size(); }
  GameObject* CellObject(int index) const;
  std::size_t createdCount() const { return created_; }  // cell objects ever made
  float scrollOffset() const { return scroll_; }

 protected:
  void Update() override;
  void MoveContent(Vector2 delta) override;
  Vector2 BoundsCorrection() const override { return {}; }
  void OnUserDragStarted() override { CancelScrollTo(); }

 private:
  struct Cell {
    int index;
    float top;  // units below the content's top
    float height;
    GameObject* object;
  };

  void UpdateCells();
  bool Clamp();
  bool SettleAtEnds();
  Cell Build(int index);
  void Place(const Cell& cell) const;
  void Recycle(Cell& cell);
  void RecycleAll();
  void ApplyScroll();
  float viewHeight() const;
  void CancelScrollTo();
  void FollowViewHeight();
  GameObject* PoolRoot();

  std::deque<Cell> cells_;
  std::vector<GameObject*> pool_;
  GameObject* poolRoot_ = nullptr;
  float scroll_ = 0.0f;  // units the content is moved up
  std::size_t created_ = 0;
  int scrollTarget_ = -1;
  float scrollSpeed_ = 0.0f;
  float scrollOffset_ = 0.0f;
  float laidOutHeight_ = -1.0f;
  std::function<void()> scrollEnd_;
};

}  // namespace Engine
