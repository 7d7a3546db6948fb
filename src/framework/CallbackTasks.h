// The main-loop queue of actions on the game context's object: any thread may queue an
// action; every frame the queue is drained, including actions queued while draining.
#pragma once

#include <functional>
#include <memory>

#include "EasyBehaviour.h"
#include "engine/TaskQueue.h"

namespace Zara::Dev {

class CallbackTasks : public EasyBehaviour {
 public:
  void Append(std::function<void()> action) { tasks.Append(std::move(action)); }
  // An action that, called from any thread, queues the given one.
  std::function<void()> AppendToMainLoopTasks(std::function<void()> action) {
    return tasks.MakeQueuing(std::move(action));
  }
  // A copy starts with an empty queue: queued actions belong to the original.
  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<CallbackTasks>();
  }

 protected:
  void Update() override { tasks.Drain(); }

 private:
  Engine::TaskQueue tasks;
};

}  // namespace Zara::Dev
