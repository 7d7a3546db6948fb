// Ready-made tweens of the fields game code animates: anchored and local position, world
// position, scale, z rotation, size, canvas-group alpha, graphic colour and alpha, image
// fill, a path move through points (Catmull-Rom) and an integer count-up. Each tween is
// bound to the component it changes and dies with it. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "Color.h"
#include "Tween.h"
#include "Vector2.h"
#include "Vector3.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;
class Object;
class RectTransform;
class TweenManager;

Tween TweenAnchorPos(RectTransform& rect, Vector2 end, float duration);
Tween TweenAnchorPosX(RectTransform& rect, float endX, float duration);
Tween TweenAnchorPosY(RectTransform& rect, float endY, float duration);
Tween TweenLocalMove(RectTransform& rect, Vector3 end, float duration);
Tween TweenMove(RectTransform& rect, Vector2 worldEnd, float duration);
Tween TweenScale(RectTransform& rect, Vector3 end, float duration);
Tween TweenScale(RectTransform& rect, float uniformEnd, float duration);
Tween TweenScaleX(RectTransform& rect, float endX, float duration);
Tween TweenRotationZ(RectTransform& rect, float endDegrees, float duration);
Tween TweenSizeDelta(RectTransform& rect, Vector2 end, float duration);
Tween TweenAlpha(CanvasGroup& group, float end, float duration);
Tween TweenColor(Graphic& graphic, Color end, float duration);
Tween TweenFade(Graphic& graphic, float endAlpha, float duration);
Tween TweenFillAmount(Image& image, float end, float duration);
// Moves the local position from where it is when the tween starts through the points.
Tween TweenLocalPath(RectTransform& rect, std::vector<Vector3> points, float duration);
// Calls setter with whole numbers from `from` to `to` (each value once as it is reached).
Tween TweenCount(TweenManager& tweens, const Object* target, int from, int to, float duration,
                 std::function<void(int)> setter);
// Kills every tween bound to this component.
int KillTweens(const Object& target, bool complete = false);

}  // namespace Engine
