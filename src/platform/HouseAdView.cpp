/*
 * Builds the canvas objects for the house ads and changes them on request: a bottom strip, a
 * full-screen card and an animated scene inside that card. Build makes them once and hides them;
 * the show and hide methods then only switch objects on or off and change texts. Each frame Update
 * refits the strip to the window and then ticks the client, while taps on the card or its close
 * button go back to that client. Calls to show, move or animate something before Build do nothing.
 */
#include "HouseAdView.h"

#include <algorithm>
#include <cmath>

#include "HouseAdClient.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace Zara::Dev {

namespace {

using Engine::Vector2;

// Anchors are shares of the parent and offsets are units added to them. Equal anchors thus give a
// fixed size: the ad tag's offsets, 20 to 110 across and -30 to 30 up, make it 90 by 60.
void Place(Engine::GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
           Vector2 offsetMax) {
  Engine::RectTransform& rect = object.rectTransform();
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetOffsetMin(offsetMin);
  rect.SetOffsetMax(offsetMax);
}

void Stretch(Engine::GameObject& object) { Place(object, {0, 0}, {1, 1}, {0, 0}, {0, 0}); }

}  // namespace

Engine::GameObject* HouseAdView::Panel(const std::string& name, Engine::GameObject* parent, float r,
                                       float g, float b, float a) {
  Engine::GameObject* object = world().CreateObject(name, parent);
  auto* image = object->AddComponent<Engine::Image>();
  image->SetColor({r, g, b, a});
  image->SetRaycastTarget(false);  // decoration; the touchable ones say so
  return object;
}

// Fills its parent until the caller places it again; being no touch target, it leaves taps to the
// panel behind.
Engine::Text* HouseAdView::Label(const std::string& name, Engine::GameObject* parent, int size) {
  Engine::GameObject* object = world().CreateObject(name, parent);
  Stretch(*object);
  auto* text = object->AddComponent<Engine::Text>();
  text->SetFontSize(size);
  text->SetAlignment(Engine::TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);
  return text;
}

void HouseAdView::Build(float bannerHeight) {
  // The strip stands for the whole set, so a second call adds no second canvas or scaler.
  if (banner) return;
  // Scaled as the game's own canvas: matched to width, a wide window made the strip a third
  // of its height.
  gameObject()->AddComponent<Engine::CanvasScaler>()->matchWidthOrHeight = 0.5f;
  gameObject()->AddComponent<Engine::Canvas>()->SetSortingOrder(sorting_order);
  BuildBanner(bannerHeight);
  BuildFullScreen();
}

void HouseAdView::BuildBanner(float height) {
  bannerDesignHeight = height;
  banner = Panel("HouseBanner", gameObject(), 0.07f, 0.27f, 0.33f, 1.0f);
  Place(*banner, {0, 0}, {1, 0}, {0, 0}, {0, height});
  banner->GetComponent<Engine::Image>()->SetRaycastTarget(true);  // a tap never reaches the game
  Engine::GameObject* tag = Panel("AdTag", banner, 0.95f, 0.75f, 0.2f, 1.0f);
  Place(*tag, {0, 0.5f}, {0, 0.5f}, {20, -30}, {110, 30});
  Label("Text", tag, 34)->SetColor(Engine::Color::Black());
  bannerText = Label("Promotion", banner, 44);
  bannerText->gameObject()->rectTransform().SetOffsetMin({130, 0});
  tag->Find("Text")->GetComponent<Engine::Text>()->SetText("AD");
  banner->SetActive(false);
  FitBanner();
}

float HouseAdView::ScaleFor(Vector2 screen) const {
  const auto* scaler = gameObject()->GetComponent<Engine::CanvasScaler>();
  return scaler ? scaler->ScaleFactorFor(screen) : 1.0f;
}

float HouseAdView::BannerPixelsFor(Vector2 screen) const {
  return std::min(bannerDesignHeight * ScaleFor(screen), screen.y * banner_most_of_height);
}

// Runs every frame but does its work only when the window size changed. The pixel height goes back
// through the scale because offsets are in canvas units: 60 pixels at a scale of 0.5 become 120.
void HouseAdView::FitBanner() {
  const Vector2 screen = world().screenSize();
  if (!banner || screen == bannerFittedTo) return;
  bannerFittedTo = screen;
  const float scale = ScaleFor(screen);
  // A scale of zero cannot be divided by, so the design height stands in.
  const float height = scale > 0 ? BannerPixelsFor(screen) / scale : bannerDesignHeight;
  Engine::RectTransform& rect = banner->rectTransform();
  // Measured from the present bottom edge, so an inset given by SetBannerBottom survives a resize.
  rect.SetOffsetMax({0, rect.offsetMin().y + height});
}

void HouseAdView::BuildFullScreen() {
  fullScreen = Panel("HouseAdCard", gameObject(), 0.02f, 0.05f, 0.09f, 0.94f);
  Stretch(*fullScreen);
  fullScreen->GetComponent<Engine::Image>()->SetRaycastTarget(true);
  cardBtn = fullScreen->AddComponent<Engine::Button>();
  // The client is looked up at the tap, so it may be set or cleared after Build.
  cardBtn->onClick.Add([this] {
    if (client) client->OnCardTapped();
  });
  headline = Label("Headline", fullScreen, 84);
  Place(*headline->gameObject(), {0, 0.62f}, {1, 0.74f}, {60, 0}, {-60, 0});
  bodyText = Label("Body", fullScreen, 52);
  Place(*bodyText->gameObject(), {0, 0.44f}, {1, 0.6f}, {80, 0}, {-80, 0});
  BuildPresentation(fullScreen);
  countText = Label("Count", fullScreen, 48);
  Place(*countText->gameObject(), {0, 0.16f}, {1, 0.24f}, {0, 0}, {0, 0});
  Engine::GameObject* close = Panel("HouseAdClose", fullScreen, 1, 1, 1, 0.9f);
  Place(*close, {1, 1}, {1, 1}, {-170, -170}, {-50, -50});
  close->GetComponent<Engine::Image>()->SetRaycastTarget(true);
  Label("X", close, 70)->SetColor(Engine::Color::Black());
  close->Find("X")->GetComponent<Engine::Text>()->SetText("X");
  closeBtn = close->AddComponent<Engine::Button>();
  closeBtn->onClick.Add([this] {
    if (client) client->OnCloseTapped();
  });
  fullScreen->SetActive(false);
}

// An upcoming sight drawn in shapes: sky, sun, hills and a plane crossing to it.
void HouseAdView::BuildPresentation(Engine::GameObject* parent) {
  presentation = world().CreateObject("HouseAdPresentation", parent);
  Place(*presentation, {0.08f, 0.3f}, {0.92f, 0.78f}, {0, 0}, {0, 0});
  Stretch(*Panel("Sky", presentation, 0.45f, 0.7f, 0.95f, 1.0f));
  sun = Panel("Sun", presentation, 1.0f, 0.85f, 0.3f, 1.0f);
  Place(*sun, {0.75f, 0.7f}, {0.75f, 0.7f}, {-60, -60}, {60, 60});
  Engine::GameObject* hills = Panel("Hills", presentation, 0.25f, 0.55f, 0.3f, 1.0f);
  Place(*hills, {0, 0}, {1, 0.3f}, {0, 0}, {0, 0});
  Engine::GameObject* tower = Panel("Landmark", presentation, 0.55f, 0.45f, 0.4f, 1.0f);
  Place(*tower, {0.62f, 0.3f}, {0.7f, 0.62f}, {0, 0}, {0, 0});
  plane = Panel("Plane", presentation, 1, 1, 1, 1);
  Place(*plane, {0, 0.55f}, {0, 0.55f}, {-50, -14}, {50, 14});
  sightText = Label("Sight", presentation, 60);
  Place(*sightText->gameObject(), {0, 0.82f}, {1, 0.98f}, {0, 0}, {0, 0});
  Engine::GameObject* bar = Panel("Progress", presentation, 0, 0, 0, 0.4f);
  Place(*bar, {0, 0}, {1, 0}, {0, -40}, {0, -16});
  progressFill = Panel("Fill", bar, 1.0f, 0.8f, 0.2f, 1.0f);
  // Both horizontal anchors at 0 make the fill empty; AnimatePresentation moves the right one.
  Place(*progressFill, {0, 0}, {0, 1}, {0, 0}, {0, 0});
  presentation->SetActive(false);
}

void HouseAdView::ShowBanner(bool show, const std::string& text) {
  if (!banner) return;
  bannerText->SetText(text);
  banner->SetActive(show);
}

// Shifts the strip without changing its height, which is read before either offset is overwritten:
// edges at 0 and 150 with an inset of 40 become 40 and 190.
void HouseAdView::SetBannerBottom(float inset) {
  if (!banner) return;
  const float height =
      banner->rectTransform().offsetMax().y - banner->rectTransform().offsetMin().y;
  banner->rectTransform().SetOffsetMin({0, inset});
  banner->rectTransform().SetOffsetMax({0, inset + height});
}

// The card texts and the scene share one full-screen panel, so each of the two show methods also
// switches off the other's parts; otherwise the last ad would stay visible.
void HouseAdView::ShowCard(const std::string& title, const std::string& text) {
  if (!fullScreen) return;
  headline->SetText(title);
  bodyText->SetText(text);
  headline->gameObject()->SetActive(true);
  bodyText->gameObject()->SetActive(true);
  presentation->SetActive(false);
  fullScreen->SetActive(true);
}

void HouseAdView::ShowPresentation(const std::string& sight) {
  if (!fullScreen) return;
  sightText->SetText("Next stop: " + sight);
  headline->gameObject()->SetActive(false);
  bodyText->gameObject()->SetActive(false);
  presentation->SetActive(true);
  fullScreen->SetActive(true);
  // Puts plane, sun and progress bar back at the start, since an earlier run left them elsewhere.
  AnimatePresentation(0.0f);
}

void HouseAdView::HideFullScreen() {
  if (fullScreen) fullScreen->SetActive(false);
}

void HouseAdView::SetCount(const std::string& text) {
  if (!countText) return;
  countText->SetText(text);
  countText->gameObject()->SetActive(!text.empty());
}

void HouseAdView::ShowClose(bool show) {
  if (closeBtn) closeBtn->gameObject()->SetActive(show);
}

void HouseAdView::AnimatePresentation(float progress) {
  if (!presentation) return;
  // Read on every call, so the plane's path follows a resized window. At a progress of 0.5 and a
  // width of 900 the plane is at 450, about 5 units up, and the bar is half full.
  const float width = presentation->rectTransform().rect().Size().x;
  const float bob = 12.0f * std::sin(progress * 18.0f);
  plane->rectTransform().SetAnchoredPosition({width * progress, bob});
  sun->rectTransform().SetLocalScale(
      {1.0f + 0.1f * std::sin(progress * 9.0f), 1.0f + 0.1f * std::sin(progress * 9.0f), 1.0f});
  progressFill->rectTransform().SetAnchorMax({progress, 1.0f});
}

// Refits first, so a strip the client moves during its tick already has the height for the present
// window.
void HouseAdView::Update() {
  FitBanner();
  if (client) client->Tick(world().clock().deltaTime());
}

}  // namespace Zara::Dev
