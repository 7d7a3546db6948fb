/*
 * Shows the coin balance and animates coins flying into the icon. Outside a flight the label
 * follows balance events; during one, addingCoins holds those back and a counting tween writes the
 * label instead. Each coin is a copy of the icon with its own path and delay, destroyed on
 * landing. When the count ends, the label returns to the real balance and the caller's action
 * runs.
 */
#include "CoinCountView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "BsrPath3PointsBuild.h"
#include "GameData.h"
#include "PlayerCounters.h"
#include "engine/GameObject.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"

namespace Dev::Klondike::UI {

namespace Events = Zara::Dev::Framework;

// 4 coins divide to 0 and are raised to 1, 37 give 3, and 200 give 20, cut to 5.
int CoinCountView::FlyingCoinCount(int addCoinCount) {
  return std::clamp(addCoinCount / coins_per_flying_coin, 1, MAX_ANIM_COIN_COUNT);
}

void CoinCountView::Start() {
  ShowBalance();
  Events::EventBusEx::Instance().AddListener(
      Events::Listener<Events::CoinCountUpdateEvt>(this, &CoinCountView::OnCoinCountUpdate));
  listening = true;
}

// A counter destroyed before Start never subscribed and has nothing to remove.
void CoinCountView::OnDestroy() {
  if (!listening) return;
  Events::EventBusEx::Instance().RemoveListener(
      Events::Listener<Events::CoinCountUpdateEvt>(this, &CoinCountView::OnCoinCountUpdate));
}

// Coins paid before their flight show when they land.
void CoinCountView::OnCoinCountUpdate(const Events::CoinCountUpdateEvt&) {
  if (!addingCoins) ShowBalance();
}

void CoinCountView::ShowBalance() {
  if (coinTxt) coinTxt->SetText(std::to_string(GameData::Instance().CoinCount()));
}

void CoinCountView::StartAddCoinAnim(const Engine::RectTransform& startCoinRtf, int addCoinCount,
                                     std::function<void()> completeAction) {
  const int coins = FlyingCoinCount(addCoinCount);
  if (coinIcon) {
    for (int i = 0; i < coins; ++i) FlyCoin(i, startCoinRtf);
  }
  // The label counts from the balance as it was, once the first coin lands.
  const int from = GameData::Instance().CoinCount();
  const int to = PlayerCounters::SaturatingAdd(from, addCoinCount);
  addingCoins = true;
  Engine::Text* label = coinTxt;
  // The count starts as the first coin lands and ends with the last: five coins are 0.05 s apart,
  // so it runs 0.2 s after a delay of 0.75 s.
  Engine::TweenCount(world().tweens(), this, from, to, static_cast<float>(coins - 1) * coin_stagger,
                     [label](int value) {
                       if (label) label->SetText(std::to_string(value));
                     })
      .SetDelay(flight_duration)
      .OnComplete([this, done = std::move(completeAction)] {
        // Cleared before the completion action, so a balance event raised there updates the label
        // at once.
        addingCoins = false;
        ShowBalance();
        if (done) done();
      });
}

void CoinCountView::FlyCoin(int index, const Engine::RectTransform& startCoinRtf) {
  Engine::GameObject* copy = world().Instantiate(*coinIcon->gameObject(), gameObject());
  copy->SetActive(true);
  Engine::RectTransform& rect = copy->rectTransform();
  // LocalAt moves the copy, so the order counts: the target is measured first and the start last,
  // which leaves the coin waiting at its start during the delay.
  const Engine::Vector3 target = LocalAt(rect, coinIcon->position());
  rect.SetSizeDelta(startCoinRtf.size());
  const Engine::Vector3 start = LocalAt(rect, startCoinRtf.position());
  BsrPath3PointsBuild path(path_segments);
  // The bend has the start's x and the target's y. From (0, 0) to (100, 200) it lies at (0, 200),
  // so the coin sets off vertically and arrives sideways.
  path.Update({start, {start.x, target.y, target.z}, target});

  ++flyingCoins;
  const float delay = static_cast<float>(index) * coin_stagger;
  Engine::TweenSizeDelta(rect, coinIcon->size(), flight_duration).SetDelay(delay);
  Engine::TweenLocalPath(rect, path.GetPath(), flight_duration)
      .SetDelay(delay)
      .OnComplete([this, index, copy] {
        --flyingCoins;
        // Only the first coin to land makes a sound, one for the whole flight.
        if (index == 0 && playSound) playSound("coin_collect");
        world().Destroy(copy);
      });
}

// Lets the engine convert the point by placing the child there and reading its local position
// back. The child stays moved.
Engine::Vector3 CoinCountView::LocalAt(Engine::RectTransform& child,
                                       Engine::Vector2 worldPoint) const {
  child.SetPosition(worldPoint);
  return child.localPosition();
}

}  // namespace Dev::Klondike::UI
