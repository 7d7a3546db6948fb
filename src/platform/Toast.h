// A short message over the screen that goes by itself, as phones show them. The desktop
// stand-in hands the text to the presenter the game sets (its toast strip over the
// screen) and logs it; with no presenter set the log line is all. Owns the presenter and
// the last text shown. Main thread only.
#pragma once

#include <functional>
#include <string>

namespace Zara::Dev {

class Toast {
 public:
  static constexpr float kShortSeconds = 2.0f;
  static constexpr float kLongSeconds = 3.5f;
  using Presenter = std::function<void(const std::string& text, float seconds)>;

  static void SetPresenter(Presenter presenter);
  static void Show(const std::string& text, float seconds = kShortSeconds);
  // The text of the latest toast; empty before the first.
  static const std::string& LastShown();
};

}  // namespace Zara::Dev
