// Shared set-up for engine tests: a fixed-step world with a 1080x1920 screen and a root
// canvas, plus a behaviour that records its lifecycle calls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace EngineTest {

using Engine::GameObject;
using Engine::Vector2;

class EngineFixture : public ::testing::Test {
 protected:
  // Declared before the world so that hooks run by the world's teardown can still log.
  std::vector<std::string> log;
  Engine::World world{{.fixedStep = true}};
  GameObject* canvas = nullptr;

  void SetUp() override {
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Engine::CanvasScaler>();
    canvas->AddComponent<Engine::Canvas>();
  }

  // A touchable rectangle centred at `center` (canvas units from the canvas centre).
  GameObject* Box(const std::string& name, Vector2 center, Vector2 size,
                  GameObject* parent = nullptr) {
    GameObject* box = world.CreateObject(name, parent != nullptr ? parent : canvas);
    box->rectTransform().SetAnchoredPosition(center);
    box->rectTransform().SetSizeDelta(size);
    box->AddComponent<Engine::Image>();
    return box;
  }
};

// Appends "<name>.<Hook>" to a shared log for each lifecycle call.
class Recorder : public Engine::Behaviour {
 public:
  Recorder(std::vector<std::string>* logTo, std::string name) : log(logTo), tag(std::move(name)) {}
  std::vector<std::string>* log = nullptr;
  std::string tag;
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<Recorder>(); }

 protected:
  void Note(const char* hook) {
    if (log != nullptr) log->push_back(tag + "." + hook);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

}  // namespace EngineTest
