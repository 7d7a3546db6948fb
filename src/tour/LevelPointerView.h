// The marker over the player's level on the tour map: it bobs while idle, follows its
// item as the map scrolls, and jumps along a short arc to a new item in the travel
// sequences. Lives on the map above the cells. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "BaseMapItem.h"
#include "MapSkin.h"
#include "engine/Image.h"
#include "engine/Tween.h"

namespace Dev::Klondike::UI {

class LevelPointerView : public GameBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<LevelPointerView>(); }

  static constexpr float bob_height = 20.0f;
  static constexpr float bob_duration = 1.0f;
  static constexpr float jump_duration = 0.3f;
  static constexpr float jump_rise = 100.0f;
  static constexpr int jump_segments = 20;

  static LevelPointerView& Create(Engine::GameObject& parent, const MapSkin& skin);

  // Nothing when unchanged; none hides the pointer.
  void SetTarget(BaseMapItem* item);
  void JumpTo(BaseMapItem* item, float delay, std::function<void()> onComplete);
  BaseMapItem* Target() const { return targetItem; }
  bool IsJumping() const { return playingJumpTween; }

  // Points of a quadratic arc from start to end, raised by rise at its middle.
  static std::vector<Engine::Vector3> ArcPoints(Engine::Vector2 start, Engine::Vector2 end,
                                                float rise, int segments);

  Engine::RectTransform* pointerRtf = nullptr;  // the bobbing picture
  Engine::Image* pointerImg = nullptr;
  Engine::RectTransform* rtf = nullptr;  // placed over the target
  BaseMapItem* targetItem = nullptr;
  Engine::Tween normalTween;
  Engine::Tween jumpTween;
  bool playingJumpTween = false;

 protected:
  void LateUpdate() override;

 private:
  void StartIdle();
  void StopIdle();
  void Follow();
};

}  // namespace Dev::Klondike::UI
