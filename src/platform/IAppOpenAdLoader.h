// What the ad rules need of the loader of app-open ads: fetch one, say whether one is
// ready, show it, and tell when it was shown and dismissed. Made by the ad client; its
// notifications may come from any thread.
#pragma once

#include <functional>

namespace Zara::Dev {

class IAppOpenAdLoader {
 public:
  virtual ~IAppOpenAdLoader() = default;
  // Replaces the notifications; empty actions are not called.
  virtual void SetListener(std::function<void()> onShown, std::function<void()> onDismissed) = 0;
  virtual void Fetch() = 0;
  virtual bool IsAdAvailable() const = 0;
  // True when the ad went on screen.
  virtual bool Show() = 0;
};

}  // namespace Zara::Dev
