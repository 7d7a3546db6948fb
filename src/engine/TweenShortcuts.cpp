/*
 * Builds tweens over component properties by pairing a getter and a setter with the component's
 * world's TweenManager. The component is passed as the target as well as captured by raw pointer,
 * and the manager checks that target before it steps the tween. Most start values are read through
 * the getter when the tween starts, not when it is created, so a delayed tween sets off from
 * wherever the property is by then. The path move uses its own track, and the count-up runs from a
 * fixed start.
 */
#include "TweenShortcuts.h"

#include <cmath>
#include <memory>

#include "CanvasGroup.h"
#include "CatmullRomPath.h"
#include "Component.h"
#include "Graphic.h"
#include "Image.h"
#include "RectTransform.h"
#include "TweenManager.h"
#include "World.h"

namespace Engine {

namespace {

TweenManager& TweensOf(const Component& component) { return component.world().tweens(); }

class PathTrack final : public TweenTrack {
 public:
  PathTrack(RectTransform& rect, std::vector<Vector3> points)
      : rect_(rect), points_(std::move(points)) {}
  // The curve can be built only now, because its first point is the position at the start of the
  // tween. Two given points thus make a path of three. points_ is copied, not moved, and stays
  // intact.
  void Capture() override {
    std::vector<Vector3> all;
    all.reserve(points_.size() + 1);
    all.push_back(rect_.localPosition());
    all.insert(all.end(), points_.begin(), points_.end());
    path_ = std::make_unique<CatmullRomPath>(std::move(all));
  }
  void Apply(float fraction) override {
    if (path_) rect_.SetLocalPosition(path_->Evaluate(fraction));
  }

 private:
  RectTransform& rect_;  // safe: the tween is bound to it and dies with it
  std::vector<Vector3> points_;
  std::unique_ptr<CatmullRomPath> path_;
};

}  // namespace

Tween TweenAnchorPos(RectTransform& rect, Vector2 end, float duration) {
  RectTransform* r = &rect;
  return TweensOf(rect).To<Vector2>(
      r, [r] { return r->anchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); }, end,
      duration);
}

Tween TweenAnchorPosX(RectTransform& rect, float endX, float duration) {
  RectTransform* r = &rect;
  return TweensOf(rect).To<float>(
      r, [r] { return r->anchoredPosition().x; },
      [r](float x) {
        // Reads y afresh at each step, so a TweenAnchorPosY can run on the same rect at the same
        // time. A TweenAnchorPos would write both axes and override this one.
        r->SetAnchoredPosition({x, r->anchoredPosition().y});
      },
      endX, duration);
}

Tween TweenAnchorPosY(RectTransform& rect, float endY, float duration) {
  RectTransform* r = &rect;
  return TweensOf(rect).To<float>(
      r, [r] { return r->anchoredPosition().y; },
      [r](float y) {
        r->SetAnchoredPosition({r->anchoredPosition().x, y});
      },
      endY, duration);
}

Tween TweenLocalMove(RectTransform& rect, Vector3 end, float duration) {
  RectTransform* r = &rect;
  return TweensOf(rect).To<Vector3>(
      r, [r] { return r->localPosition(); }, [r](Vector3 v) { r->SetLocalPosition(v); }, end,
      duration);
}

// Start and end are world positions and each step sets the world position again, unlike
// TweenLocalMove, which works relative to the parent.
Tween TweenMove(RectTransform& rect, Vector2 worldEnd, float duration) {
  RectTransform* r = &rect;
  return TweensOf(rect).To<Vector2>(
      r, [r] { return r->position(); }, [r](Vector2 v) { r->SetPosition(v); }, worldEnd, duration);
}

Tween TweenScale(RectTransform& rect, Vector3 end, float duration) {
  RectTransform* r = &rect;
  return TweensOf(rect).To<Vector3>(
      r, [r] { return r->localScale(); }, [r](Vector3 v) { r->SetLocalScale(v); }, end, duration);
}

// Sets z as well as x and y. Each axis moves from its own current value, so an uneven scale evens
// out gradually.
Tween TweenScale(RectTransform& rect, float uniformEnd, float duration) {
  return TweenScale(rect, Vector3{uniformEnd, uniformEnd, uniformEnd}, duration);
}

Tween TweenScaleX(RectTransform& rect, float endX, float duration) {
  RectTransform* r = &rect;
  return TweensOf(rect).To<float>(
      r, [r] { return r->localScale().x; },
      [r](float x) {
        // y and z are taken from the current scale at each step, leaving other changes to them in
        // place.
        const Vector3 s = r->localScale();
        r->SetLocalScale({x, s.y, s.z});
      },
      endX, duration);
}

// Blends the plain number and does not look for the shorter way round: from a reading of 350 to 10
// it passes 180 halfway. Pass 370 to turn on by 20 degrees.
Tween TweenRotationZ(RectTransform& rect, float endDegrees, float duration) {
  RectTransform* r = &rect;
  return TweensOf(rect).To<float>(
      r, [r] { return r->localRotationZ(); }, [r](float d) { r->SetLocalRotationZ(d); }, endDegrees,
      duration);
}

Tween TweenSizeDelta(RectTransform& rect, Vector2 end, float duration) {
  RectTransform* r = &rect;
  return TweensOf(rect).To<Vector2>(
      r, [r] { return r->sizeDelta(); }, [r](Vector2 v) { r->SetSizeDelta(v); }, end, duration);
}

Tween TweenAlpha(CanvasGroup& group, float end, float duration) {
  CanvasGroup* g = &group;
  return TweensOf(group).To<float>(
      g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, end, duration);
}

// Writes the whole colour, alpha included, so it competes with a TweenFade running on the same
// graphic.
Tween TweenColor(Graphic& graphic, Color end, float duration) {
  Graphic* g = &graphic;
  return TweensOf(graphic).To<Color>(
      g, [g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, end, duration);
}

Tween TweenFade(Graphic& graphic, float endAlpha, float duration) {
  Graphic* g = &graphic;
  return TweensOf(graphic).To<float>(
      g, [g] { return g->color().a; }, [g](float a) { g->SetAlpha(a); }, endAlpha, duration);
}

// The float blend is not clamped: from 0 to 1, an ease that overshoots to 1.1 passes 1.1 to
// SetFillAmount.
Tween TweenFillAmount(Image& image, float end, float duration) {
  Image* i = &image;
  return TweensOf(image).To<float>(
      i, [i] { return i->fillAmount(); }, [i](float f) { i->SetFillAmount(f); }, end, duration);
}

Tween TweenLocalPath(RectTransform& rect, std::vector<Vector3> points, float duration) {
  return TweensOf(rect).Create(&rect, std::make_unique<PathTrack>(rect, std::move(points)),
                               duration);
}

Tween TweenCount(TweenManager& tweens, const Object* target, int from, int to, float duration,
                 std::function<void(int)> setter) {
  // Starts one step before `from`, on the side away from `to`, so that `from` itself is reported:
  // 0 to 10 begins at -1, 5 to 2 begins at 6. It is shared because the lambda is copied into
  // std::function and must keep one memory of the last value.
  auto last = std::make_shared<int>(from - (to >= from ? 1 : -1));
  auto step = [setter = std::move(setter), last](float value) {
    const int whole = static_cast<int>(std::lround(value));
    // Steps that round to the same number are dropped. A step that crosses several numbers reports
    // just the one it lands on: from 3.2 to 6.8 the setter gets 7.
    if (whole != *last && setter) {
      *last = whole;
      setter(whole);
    }
  };
  Tween tween = tweens.FromTo<float>(target, static_cast<float>(from), static_cast<float>(to), step,
                                     duration);
  // Linear makes the count advance at an even rate; the caller can still set another ease on the
  // returned handle before it starts.
  tween.SetEase(Ease::Linear);
  return tween;
}

int KillTweens(const Object& target, bool complete) {
  const auto* component = dynamic_cast<const Component*>(&target);
  // The world is reached through the component, so any other kind of object, or a component
  // without a game object, gives 0.
  if (component == nullptr || component->gameObject() == nullptr) return 0;
  return component->world().tweens().KillAllOf(&target, complete);
}

}  // namespace Engine
