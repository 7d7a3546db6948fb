/*
 * Awake finds the parts by name, then Start sets the endless tweens going, writes the stored count
 * and listens for changes until the object is destroyed. The event's payload is ignored: each one
 * triggers a fresh read from GameData. Show and Big both scale rtf, so Awake must have run before
 * either.
 */
#include "Intelligence.h"

#include <string>

#include "BaseDialog.h"
#include "GameData.h"
#include "engine/GameObject.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"

namespace Dev::Klondike::UI {

namespace Events = Zara::Dev::Framework;

namespace {

template <class T>
T* ChildComponent(Engine::GameObject& root, std::string_view name) {
  Engine::GameObject* child = FindDescendant(root, name);
  return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

void Intelligence::Awake() {
  rtf = &rectTransform();
  glowImg = ChildComponent<Engine::Image>(*gameObject(), "glowImg");
  rimImg = ChildComponent<Engine::Image>(*gameObject(), "rimImg");
  intelligenceTxt = ChildComponent<Engine::Text>(*gameObject(), "intelligenceTxt");
}

void Intelligence::Start() {
  if (glowImg) {
    // One full turn takes 20 s, 18 degrees a second; linear easing keeps that speed even where the
    // loop restarts.
    Engine::TweenRotationZ(glowImg->rectTransform(), -360, 20)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1);
  }
  for (Engine::Image* image : {glowImg, rimImg}) {
    if (image) Engine::TweenFade(*image, 0.4f, 4).SetLoops(-1, Engine::LoopType::Yoyo);
  }
  Refresh();
  Events::EventBusEx::Instance().AddListener(
      Events::Listener<Events::IntelligenceUpdateEvt>(this, &Intelligence::OnIntelligenceUpdate));
  listening = true;
}

void Intelligence::OnDestroy() {
  // Destroyed before Start, the object never subscribed, so there is no listener to remove.
  if (!listening) return;
  Events::EventBusEx::Instance().RemoveListener(
      Events::Listener<Events::IntelligenceUpdateEvt>(this, &Intelligence::OnIntelligenceUpdate));
}

void Intelligence::OnIntelligenceUpdate(const Events::IntelligenceUpdateEvt&) { Refresh(); }

void Intelligence::Refresh() {
  if (intelligenceTxt)
    intelligenceTxt->SetText(std::to_string(GameData::Instance().Intelligence()));
}

void Intelligence::Show() {
  if (showed) return;
  showed = true;
  // Overshoots to 0.85, then settles at 0.8, 0.5 s in all.
  Engine::Sequence pop = world().tweens().CreateSequence();
  pop.Append(Engine::TweenScale(*rtf, 0.85f, 0.36f)).Append(Engine::TweenScale(*rtf, 0.8f, 0.14f));
}

void Intelligence::Big(std::function<void()> onComplete) {
  // A call during a pulse is dropped together with its onComplete, which then never runs.
  if (bigTween.IsPlaying()) return;
  auto step = [this](float scale, float seconds) {
    return Engine::TweenScale(*rtf, scale, seconds).SetEase(Engine::Ease::Linear);
  };
  // Dips to 0.75, swells to 1.1 and ends at 1.0 after 0.76 s, whatever the scale was before.
  Engine::Sequence pulse = world().tweens().CreateSequence();
  pulse.Append(step(0.75f, 0.04f))
      .AppendInterval(0.04f)
      .Append(step(0.9f, 0.12f))
      .AppendInterval(0.04f)
      .Append(step(1.1f, 0.12f))
      .Append(step(1.0f, 0.4f));
  if (onComplete) pulse.OnComplete(std::move(onComplete));
  bigTween = pulse;
}

}  // namespace Dev::Klondike::UI
