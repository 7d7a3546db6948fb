// hint: the hint search's candidates for a saved game, the one the table would show and
// its prompt, as one JSON object. The file is only read.
#include <iostream>
#include <nlohmann/json.hpp>

#include "CliSupport.h"
#include "HintChoice.h"

namespace KlondikeCli {
namespace {

using namespace Dev::Klondike;
using Json = nlohmann::ordered_json;

Json StatusJson(const CardStatus& status) {
  Json json;
  json["type"] = static_cast<int>(status.type);
  json["index"] = status.index;
  json["faceUp"] = status.faceUp;
  return json;
}

Json CandidateJson(const Operation& candidate) {
  Json json = Json::array();
  for (const CardTransform& ctf : candidate) {
    Json record;
    record["id"] = ctf.id;
    record["from"] = StatusJson(ctf.from);
    record["to"] = StatusJson(ctf.to);
    record["weight"] = ctf.weight;
    json.push_back(record);
  }
  return json;
}

int RunHint(const Arguments& args) {
  if (args.size() != 1) throw UsageError("hint takes one state file");
  const auto game = LoadGame(args[0]);
  const std::string before = game->ToJson().dump();
  const std::vector<Operation>& candidates = game->gameTipComputer.ComputeNormalTransform(*game);
  // The search plays trial moves; a board that reads differently afterwards is a bug.
  if (game->ToJson().dump() != before)
    throw std::runtime_error("the hint search changed the board");
  const HintChoice choice = HintChoice::Choose(candidates, false);
  Json json;
  json["candidates"] = Json::array();
  for (const Operation& candidate : candidates)
    json["candidates"].push_back(CandidateJson(candidate));
  json["shown"] = choice.shown ? Json(*choice.shown) : Json(nullptr);
  if (choice.promptKey.empty()) {
    json["prompt"] = nullptr;
  } else {
    json["prompt"]["key"] = choice.promptKey;
    json["prompt"]["args"] = choice.promptArgs;
  }
  std::cout << json.dump() << "\n";
  return kExitOk;
}

const CommandRegistration registration{"hint", {"hint FILE", RunHint}};

}  // namespace
}  // namespace KlondikeCli
