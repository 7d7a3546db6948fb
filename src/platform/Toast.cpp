/*
 * Records and logs each message, then passes it to the presenter if one is set, all through one
 * shared state.
 */
#include "Toast.h"

#include "engine/Log.h"

namespace Zara::Dev {

namespace {

struct ToastState {
  Toast::Presenter presenter;
  std::string lastShown;
};

// Built on first use, so it is ready even for a call during static initialisation.
ToastState& State() {
  static ToastState state;
  return state;
}

}  // namespace

void Toast::SetPresenter(Presenter presenter) { State().presenter = std::move(presenter); }

void Toast::Show(const std::string& text, float seconds) {
  // Stored first, so LastShown already gives this text inside the presenter.
  State().lastShown = text;
  Engine::Log::Info("toast: " + text);
  if (State().presenter) State().presenter(text, seconds);
}

const std::string& Toast::LastShown() { return State().lastShown; }

}  // namespace Zara::Dev
