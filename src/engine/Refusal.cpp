/*
 * Joins the three parts of a refusal into one line and passes it to the installed handler, or to
 * standard error when that is empty.
 */
#include "Refusal.h"

#include <cstdio>
#include <utility>

#include "GameObject.h"

namespace Engine {

namespace {

RefusalHandler& Handler() {
  // Built on first use, so it is ready even for calls during static initialisation.
  static RefusalHandler handler;
  return handler;
}

}  // namespace

RefusalHandler SetRefusalHandler(RefusalHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}

void Refuse(std::string_view call, std::string_view why, std::string_view instead) {
  std::string line;
  line.append(call).append(" refused: ").append(why).append(". ").append(instead).append(".");
  if (Handler()) {
    Handler()(line);
  } else {
    std::fprintf(stderr, "engine: %s\n", line.c_str());
  }
}

std::string Describe(const GameObject* object) {
  return object != nullptr ? "'" + object->name() + "'" : std::string("nothing");
}

}  // namespace Engine
