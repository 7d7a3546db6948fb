// The card object's own animations.
#include "Card.h"
#include "GameCard.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"

namespace Dev::Klondike {

bool GameCard::AtPos(Engine::Vector3 pos) const {
  const Engine::Vector3 p = rectTransform().localPosition();
  const float dx = p.x - pos.x;
  const float dy = p.y - pos.y;
  const float dz = p.z - pos.z;
  // Compares squared lengths to avoid a root: 1e-10 means closer than 0.00001 units, with z
  // included.
  return dx * dx + dy * dy + dz * dz < 1e-10f;
}

void GameCard::ReportMove(Engine::Vector3 pos, const Engine::Tween* tween) {
  const auto handlers = gameCardEventHandlers;  // a receiver may change the list
  for (IGameCardEventHandler* handler : handlers) handler->OnCardMove(*this, pos, tween);
}

void GameCard::ReportMoveComplete() {
  const auto handlers = gameCardEventHandlers;
  for (IGameCardEventHandler* handler : handlers) handler->OnMoveComplete(*this);
}

void GameCard::OnLanded(const Engine::Tween& tween, std::function<void()> step) {
  // A tween that is no longer active drops the step without running it, so register while the
  // animation is alive.
  if (tween.IsActive() && step) landingSteps.emplace_back(tween, std::move(step));
}

// A stopped move ends like a landed one: its operation still hears that it is over.
void GameCard::WatchEnd(Engine::Tween& slot) {
  // The callback keeps its own copy, because the slot may hold a newer tween by the time this one
  // ends.
  const Engine::Tween tween = slot;
  slot.OnKill([this, &slot, tween] {
    // Emptied only if it still holds this tween, and before anyone is told, so a receiver can
    // start a new move in the slot without having it wiped afterwards.
    if (slot == tween) slot = {};
    ReportMoveComplete();
    Landed(tween);
  });
}

void GameCard::Landed(const Engine::Tween& tween) {
  // Steps are gathered first and run after the loop: a step may call OnLanded, and growing
  // landingSteps during the walk would invalidate the iterator.
  std::vector<std::function<void()>> due;
  for (auto it = landingSteps.begin(); it != landingSteps.end();) {
    if (it->first == tween) {
      due.push_back(std::move(it->second));
      it = landingSteps.erase(it);
    } else if (!it->first.IsActive()) {
      it = landingSteps.erase(it);  // its card vanished under it
    } else {
      ++it;
    }
  }
  for (auto& step : due) step();
}

Engine::Tween GameCard::NormalMoveTo(Engine::Vector3 pos, bool undo, bool autoComplete) {
  SetAsLastSibling();
  // The card has been raised by now, but nothing is reported and no tween exists, so a caller must
  // not wait for an end.
  if (AtPos(pos)) return {};
  // Automatic completion takes precedence over undo when both are set.
  const float duration = autoComplete ? TableTimings::auto_complete_move_duration
                         : undo       ? TableTimings::undo_move_duration
                                      : TableTimings::move_duration;
  // The old move is ended before its slot is reused, so two tweens never pull this card through
  // moveTween at once.
  moveTween.Kill();
  moveTween = Engine::TweenLocalMove(rectTransform(), pos, duration);
  moveTween.SetEase(Engine::Ease::InOutQuad);
  // The end is watched before the start is reported, so a receiver that stops the move at once
  // still gets its completion.
  WatchEnd(moveTween);
  ReportMove(pos, &moveTween);
  return moveTween;
}

Engine::Tween GameCard::MsMoveTo(Engine::Vector3 pos, bool undo) {
  return NormalMoveTo(pos, undo, false);
}

// A move between stock and waste; it counts as busy for as long as it is alive.
Engine::Tween GameCard::Flip(Engine::Vector3 pos, bool toWaste) {
  SetAsLastSibling();
  if (AtPos(pos)) return {};
  flipTween.Kill();
  // Changed only after the old flip is killed, so the flag keeps describing that flip until it has
  // ended.
  flipsToWaste = toWaste;
  flipTween = Engine::TweenLocalMove(rectTransform(), pos, TableTimings::flip_duration);
  // The side is read from the model card when the flight starts, not when Flip is called.
  flipTween.SetEase(Engine::Ease::InOutQuad).OnStart([this] { UpdateSprite(); });
  WatchEnd(flipTween);
  ReportMove(pos, &flipTween);
  return flipTween;
}

Engine::Tween GameCard::FlipMoveToWaste(Engine::Vector3 pos) { return Flip(pos, true); }

Engine::Tween GameCard::FlipMoveToStock(Engine::Vector3 pos) { return Flip(pos, false); }

Engine::Tween GameCard::DealTo(Engine::Vector3 pos) {
  SetAsLastSibling();
  if (AtPos(pos)) return {};
  Engine::Tween tween =
      Engine::TweenLocalMove(rectTransform(), pos, TableTimings::deal_move_duration);
  tween.SetEase(dealTweenCurve);
  // Receivers get no tween, and WatchEnd is not used: a deal gives no OnMoveComplete, fills no
  // slot and is not in the busy counts. The caller follows it through the returned tween.
  ReportMove(pos, nullptr);
  return tween;
}

void GameCard::AnimateFaceUp(float delay) {
  SetAsLastSibling();
  Engine::Sequence turn = world().tweens().CreateSequence(&rectTransform());
  if (delay > 0) turn.AppendInterval(delay);
  constexpr float half = TableTimings::face_up_duration / 2;
  turn.Append(Engine::TweenScaleX(rectTransform(), 0, half));
  // The picture is swapped at zero width, between narrowing and widening, so the change is not
  // seen. It shows the face whatever the model's faceUp says.
  turn.AppendCallback([this] { SetFaceUpSprite(); });
  turn.Append(Engine::TweenScaleX(rectTransform(), 1, half));
}

void GameCard::PlayIncorrectOperateAnimation() {
  SetAsLastSibling();
  // A shake already playing runs on, with no second one and no new report.
  if (shakeTween.IsPlaying()) return;
  Engine::Sequence shake = world().tweens().CreateSequence(&rectTransform());
  constexpr float third = TableTimings::shake_duration / 3;
  shake.Append(Engine::TweenRotationZ(rectTransform(), -20, third));
  shake.Append(Engine::TweenRotationZ(rectTransform(), 20, third));
  // The last third brings the card back upright, after 20 degrees to either side.
  shake.Append(Engine::TweenRotationZ(rectTransform(), 0, third));
  shake.SetEase(Engine::Ease::InOutQuad);
  shakeTween = shake;
  WatchEnd(shakeTween);
  // The card stays where it is, so the position is left empty; receivers have the tween to go by.
  ReportMove({}, &shakeTween);
}

Engine::Tween GameCard::Shuffle() {
  const Engine::Vector3 p = rectTransform().localPosition();
  constexpr float step = TableTimings::shuffle_duration / 6;
  Engine::Sequence bounce = world().tweens().CreateSequence(&rectTransform());
  for (int k = 0; k < 5; ++k) {
    // Offsets are taken from the starting place p, so they do not add up: +20, -20, +20, -20, +20,
    // then the sixth step below returns to p exactly.
    const float dy = k % 2 == 0 ? 20.0f : -20.0f;
    bounce.Append(Engine::TweenLocalMove(rectTransform(), {p.x, p.y + dy, p.z}, step));
  }
  bounce.Append(Engine::TweenLocalMove(rectTransform(), p, step));
  return bounce;
}

}  // namespace Dev::Klondike
