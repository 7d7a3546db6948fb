// The objects the house ads draw with: a canvas above every screen and dialog holding the
// banner strip, the full-screen card (interstitial and app-open) and the rewarded
// presentation. Built in code, since the ads are the client's own and not game content.
// Drives its client every frame. Owned by the world; main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Vector2.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Zara::Dev {

class HouseAdClient;

class HouseAdView final : public Engine::Behaviour {
 public:
  static constexpr int sorting_order = 30000;

  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<HouseAdView>(); }

  // Never more of the window's height than a banner network would take.
  static constexpr float banner_most_of_height = 0.15f;

  // Builds the ad objects under this one; once.
  void Build(float bannerHeight);
  // The strip's height in pixels on a screen: its design height at this canvas's scale (the
  // main canvas's rule, so the strip is the same part of the game's units on any window),
  // never more than banner_most_of_height of the screen.
  float BannerPixelsFor(Engine::Vector2 screen) const;
  HouseAdClient* client = nullptr;

  void ShowBanner(bool show, const std::string& text);
  void SetBannerBottom(float inset);
  void ShowCard(const std::string& headline, const std::string& text);
  void ShowPresentation(const std::string& sight);
  void HideFullScreen();
  // The count before the close button, or the reward countdown; "" hides it.
  void SetCount(const std::string& text);
  void ShowClose(bool show);
  // The presentation at that share of its length (0 to 1).
  void AnimatePresentation(float progress);

  Engine::GameObject* banner = nullptr;
  Engine::GameObject* fullScreen = nullptr;
  Engine::GameObject* presentation = nullptr;
  Engine::Button* closeBtn = nullptr;
  Engine::Button* cardBtn = nullptr;

 protected:
  void Update() override;

 private:
  Engine::GameObject* Panel(const std::string& name, Engine::GameObject* parent, float r, float g,
                            float b, float a);
  Engine::Text* Label(const std::string& name, Engine::GameObject* parent, int size);
  void BuildBanner(float height);
  void BuildFullScreen();
  void BuildPresentation(Engine::GameObject* parent);
  float ScaleFor(Engine::Vector2 screen) const;
  void FitBanner();

  Engine::Text* bannerText = nullptr;
  Engine::Text* headline = nullptr;
  Engine::Text* bodyText = nullptr;
  Engine::Text* countText = nullptr;
  Engine::GameObject* plane = nullptr;
  Engine::GameObject* sun = nullptr;
  Engine::GameObject* progressFill = nullptr;
  Engine::Text* sightText = nullptr;
  float bannerDesignHeight = 0.0f;
  Engine::Vector2 bannerFittedTo;  // the screen size the strip's height was fitted to
};

}  // namespace Zara::Dev
