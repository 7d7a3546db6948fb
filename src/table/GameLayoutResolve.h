// Where every pile and every card of the table goes: card size, pile centres, waste slots
// and the vertical steps of each column (shrunk when a column would run below the tool
// bar), for portrait and landscape and their left-handed mirrors. Positions are local to
// the card panel: origin at its centre, x right, y up. A plain object, no view.
#pragma once

#include <array>
#include <utility>

#include "Pile.h"
#include "SingleGameLayoutInfo.h"

namespace Dev::Klondike {

// The design's tuning for a card panel of this size (the design itself is never changed,
// so a panel may be resized any number of times): in portrait seven columns fill the
// reference width, or the panel's own width when it is narrower (a tall phone under a
// canvas that matches width and height); in landscape the foundations fill its height.
SingleGameLayoutInfo FittedToPanel(SingleGameLayoutInfo design, Engine::Vector2 panelSize,
                                   bool portrait);

class BaseGameLayoutResolve {
 public:
  virtual ~BaseGameLayoutResolve() = default;
  // The centre of foundation i (0..3).
  virtual Engine::Vector3 GetFoundationPos(int) const { return {}; }
  virtual Engine::Vector3 GetStockPos() const { return {}; }
  // The slot of the waste card at index i when the waste holds count cards.
  virtual Engine::Vector3 GetWastePos(int, int) const { return {}; }
  // The card at cardIndex of the column, also past the column's end.
  virtual Engine::Vector3 GetTableauPos(int, int, const Pile&) const { return {}; }
  // The centre of the bottom card of the column.
  virtual Engine::Vector3 GetTableauPos(int) const { return {}; }
  // Shrinks the column's steps so that it fits above the tool bar.
  virtual void AdjustTableauCardOffsetY(int, const Pile&) {}
  virtual float GetStockWasteOffset() const { return 0; }
  virtual Engine::Vector2 GetTableauBgSize() const { return {}; }
  virtual Engine::Vector2 GetFoundationBgSize() const { return {}; }
  virtual Engine::Vector2 GetStockBgSize() const { return {}; }

  Engine::Vector2 cardSize;
  float cardOffsetX = 0;
  Engine::Vector2 resolvedScreenSize;
  Vector4 padding;
  float tableauOffsetLand = 0;
  float foundationStockToTableausOffset = 0;
  float foundationLandOffset = 0;
  float topPanelHeight = 0;
};

class GameLayoutResolve final : public BaseGameLayoutResolve {
 public:
  // screenIsPortrait tells the orientation: the screen's height in pixels is at least its width.
  void Resolve(const SingleGameLayoutInfo& layoutInfo, bool screenIsPortrait);
  void ComputePos(bool leftHand, bool screenIsPortrait);

  Engine::Vector3 GetFoundationPos(int i) const override;
  Engine::Vector3 GetStockPos() const override { return stockPos; }
  Engine::Vector3 GetWastePos(int i, int count) const override;
  Engine::Vector3 GetTableauPos(int tableauIndex, int cardIndex,
                                const Pile& tableau) const override;
  Engine::Vector3 GetTableauPos(int tableauIndex) const override;
  void AdjustTableauCardOffsetY(int i, const Pile& tableau) override;
  float GetStockWasteOffset() const override { return cardOffsetX; }
  Engine::Vector2 GetTableauBgSize() const override { return tableauBgSize; }
  Engine::Vector2 GetFoundationBgSize() const override { return foundationBgSize; }
  Engine::Vector2 GetStockBgSize() const override { return stockBgSize; }

  static int WasteSlot(int i, int count);
  // However small the panel, a card keeps this width (units), so nothing turns inside out.
  static constexpr float kSmallestCard = 8;

  float wasteCardOffset = 0;
  std::array<std::pair<float, float>, 7> cardOffsetYs{};  // (face-down step, face-up step)
  Engine::Vector2 cardAspect;
  std::array<Engine::Vector3, 4> foundationPos{};
  std::array<Engine::Vector3, 3> wastePos{};
  Engine::Vector3 stockPos;
  std::array<Engine::Vector3, 7> tableausPos{};
  Engine::Vector2 layoutArea;
  Engine::Vector2 tableauBgSize;
  Engine::Vector2 foundationBgSize;
  Engine::Vector2 stockBgSize;
  Engine::Vector3 cardOffsetInPercentage;

 private:
  void ComputePaddingAndOffset(const SingleGameLayoutInfo& info);
  void ResolveAsPort(const SingleGameLayoutInfo& info);
  void ResolveAsLand(const SingleGameLayoutInfo& info);
  void ComputePosPort();
  void ComputePosLand();
  void ResetSteps();
  float Bottom(int k, const Pile& column, std::pair<float, float> steps) const;
  float ComputeTableauShowCompletelyOffsetY(const Pile& column,
                                            std::pair<float, float> steps) const;
};

}  // namespace Dev::Klondike
