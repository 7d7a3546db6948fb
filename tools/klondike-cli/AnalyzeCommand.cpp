// analyze: the board's read-only questions about a saved game, as one JSON object.
#include <iostream>
#include <nlohmann/json.hpp>

#include "CliSupport.h"

namespace KlondikeCli {
namespace {

using namespace Dev::Klondike;

// A null card becomes JSON null, so the key still appears when the board has no card to name. Both
// branches are wrapped because an int and nullptr share no common type.
nlohmann::ordered_json CardOrNull(const Card* card) {
  return card ? nlohmann::ordered_json(card->id) : nlohmann::ordered_json(nullptr);
}

// LoadGame throws before anything is printed, so output is either the whole object or nothing. The
// keys print in the order they are assigned here.
int RunAnalyze(const Arguments& args) {
  if (args.size() != 1) throw UsageError("analyze takes one state file");
  const auto game = LoadGame(args[0]);
  nlohmann::ordered_json json;
  json["IsAllCollectToFoundation"] = game->IsAllCollectToFoundation();
  json["CouldAutoComplete"] = game->CouldAutoComplete();
  json["IsNoMove"] = game->IsNoMove();
  json["IsMayFail"] = game->IsMayFail();
  json["IsMayFail1"] = game->IsMayFail1();
  json["IsTableauEmpty"] = game->IsTableauEmpty();
  json["StockRecycleCount"] = game->StockRecycleCount();
  json["CouldMagicWandCard"] = CardOrNull(game->CouldMagicWandCard());
  json["NeedUseMagic"] = game->NeedUseMagic();
  json["NextCollectToFoundation"] = CardOrNull(game->NextCollectToFoundation());
  std::cout << json.dump() << "\n";
  return kExitOk;
}

// Constructing this object is what adds the command to Commands().
const CommandRegistration registration{"analyze", {"analyze FILE", RunAnalyze}};

}  // namespace
}  // namespace KlondikeCli
