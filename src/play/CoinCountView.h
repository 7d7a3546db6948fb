// The coin counter: shows the player's coin balance and follows its event, and flies
// coins into its icon along curved paths while the number ticks up as they land. The
// flight never changes the balance itself; a caller may pay before it (the label follows
// the flight, not the balance, until the coins land) or in the completion action.
// Owns the flying copies of its icon. Main thread only.
#pragma once

#include <functional>
#include <string_view>

#include "GameEvents.h"
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Tween.h"

namespace Dev::Klondike::UI {

class CoinCountView : public Engine::Behaviour {
 public:
  static constexpr int MAX_ANIM_COIN_COUNT = 5;
  static constexpr int coins_per_flying_coin = 10;
  static constexpr int path_segments = 10;
  static constexpr float flight_duration = 0.75f;
  static constexpr float coin_stagger = 0.05f;

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<CoinCountView>(); }

  Engine::RectTransform* coinIcon = nullptr;
  Engine::Text* coinTxt = nullptr;
  Engine::Button* button = nullptr;
  // Plays a sound by its name ("coin_collect").
  std::function<void(std::string_view)> playSound;

  // How many coins fly for an amount: one per ten, at least one, at most the maximum.
  static int FlyingCoinCount(int addCoinCount);
  // Flies coins from where startCoinRtf is to the icon and counts the label up from the
  // balance of this moment by addCoinCount as they land, then calls completeAction.
  void StartAddCoinAnim(const Engine::RectTransform& startCoinRtf, int addCoinCount,
                        std::function<void()> completeAction);
  bool IsAddingCoins() const { return addingCoins; }
  int FlyingCoins() const { return flyingCoins; }
  void ShowBalance();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnCoinCountUpdate(const Zara::Dev::Framework::CoinCountUpdateEvt&);
  void FlyCoin(int index, const Engine::RectTransform& startCoinRtf);
  // The local position a child of this counter has at a point of the screen.
  Engine::Vector3 LocalAt(Engine::RectTransform& child, Engine::Vector2 worldPoint) const;

  bool addingCoins = false;
  int flyingCoins = 0;
  bool listening = false;
};

}  // namespace Dev::Klondike::UI
