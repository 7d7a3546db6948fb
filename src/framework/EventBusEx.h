// The process-wide event bus: a publisher hands an event to the bus, which calls at once,
// in registration order, every listener registered for that exact event type. Listeners
// are values (receiver + handler) so that an equal value removes them again; the bus keeps
// no receiver alive. Main thread only.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Zara::Dev::Framework {

// The common base of every event type.
struct EventBase {
  virtual ~EventBase() = default;
};

// A listener for events of type T: a receiver object with one of its member functions,
// or a free function. Two listeners for the same receiver and handler are equal.
template <class T>
class Listener {
 public:
  template <class R>
  Listener(R* receiver, void (R::*handler)(const T&))
      : receiver(receiver), call([receiver, handler](const T& e) { (receiver->*handler)(e); }) {
    static_assert(sizeof(handler) <= sizeof(Key));
    std::memcpy(handlerKey.data(), &handler, sizeof(handler));
  }
  explicit Listener(void (*handler)(const T&)) : call(handler) {
    std::memcpy(handlerKey.data(), &handler, sizeof(handler));
  }

  bool operator==(const Listener& other) const {
    return receiver == other.receiver && handlerKey == other.handlerKey;
  }
  void operator()(const T& event) const { call(event); }

 private:
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;
  const void* receiver = nullptr;
  Key handlerKey{};
  std::function<void(const T&)> call;
};

class EventBusEx {
 public:
  static EventBusEx& Instance() {
    static EventBusEx instance;
    return instance;
  }

  template <class T>
  void AddListener(Listener<T> listener) {
    auto holder = std::make_shared<Holder<T>>(std::move(listener));
    lists[std::type_index(typeid(T))].push_back(std::move(holder));
  }

  // Removes the first registration equal to the listener; nothing when there is none.
  template <class T>
  void RemoveListener(const Listener<T>& listener) {
    const auto found = lists.find(std::type_index(typeid(T)));
    if (found == lists.end()) return;
    auto& list = found->second;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (static_cast<const Holder<T>&>(**it).raw == listener) {
        list.erase(it);
        return;
      }
    }
  }

  // Listeners added during the dispatch are called in it, after those already there.
  template <class T>
  void Dispatch(const T& event) {
    const auto found = lists.find(std::type_index(typeid(T)));
    if (found == lists.end()) return;
    const auto& list = found->second;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::shared_ptr<HolderBase> holder = list[i];  // the list may change under the call
      holder->Ex(event);
    }
  }

  // The number of registrations for T (for diagnostics and tests).
  template <class T>
  std::size_t ListenerCount() const {
    const auto found = lists.find(std::type_index(typeid(T)));
    return found == lists.end() ? 0 : found->second.size();
  }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
    virtual void Ex(const EventBase& event) const = 0;
  };
  template <class T>
  struct Holder final : HolderBase {
    explicit Holder(Listener<T> listener) : raw(std::move(listener)) {}
    void Ex(const EventBase& event) const override { raw(static_cast<const T&>(event)); }
    Listener<T> raw;
  };

  std::unordered_map<std::type_index, std::vector<std::shared_ptr<HolderBase>>> lists;
};

}  // namespace Zara::Dev::Framework
