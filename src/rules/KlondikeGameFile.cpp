// The saved game: the whole board, its history and counters as one JSON document.
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "AtomicFile.h"
#include "KlondikeGame.h"
#include "RulesLog.h"

namespace Dev::Klondike {

using Json = nlohmann::ordered_json;

// ---- writing ----------------------------------------------------------------------

Json KlondikeGame::FromCard(const Card& card) {
  Json json;
  json["id"] = card.id;
  json["faceUp"] = card.faceUp;
  return json;
}

Json KlondikeGame::FromCards(const Pile& cards) {
  Json json = Json::array();
  for (const Card* card : cards) json.push_back(FromCard(*card));
  return json;
}

Json KlondikeGame::FromCardsArray(const std::array<Pile, 4>& piles) {
  Json json = Json::array();
  for (const Pile& pile : piles) json.push_back(FromCards(pile));
  return json;
}

Json KlondikeGame::FromCardsArray(const std::array<Pile, 7>& piles) {
  Json json = Json::array();
  for (const Pile& pile : piles) json.push_back(FromCards(pile));
  return json;
}

Json KlondikeGame::FromCardStatus(const CardStatus& status) {
  Json json;
  json["type"] = static_cast<int>(status.type);
  json["index"] = status.index;
  json["faceUp"] = status.faceUp;
  return json;
}

Json KlondikeGame::FromCardTransform(const CardTransform& ctf) {
  Json json;
  json["id"] = ctf.id;
  json["from"] = FromCardStatus(ctf.from);
  json["to"] = FromCardStatus(ctf.to);
  return json;
}

Json KlondikeGame::FromCardTransforms(const Operation& list) {
  Json json = Json::array();
  for (const CardTransform& ctf : list) json.push_back(FromCardTransform(ctf));
  return json;
}

// Latest operation first, as a stack is listed from its top.
Json KlondikeGame::FromCardTransformsStack() const {
  Json json = Json::array();
  for (auto it = opHistory.rbegin(); it != opHistory.rend(); ++it) {
    json.push_back(FromCardTransforms(*it));
  }
  return json;
}

Json KlondikeGame::ToJson() const {
  Json json;
  json["levelId"] = levelId;
  json["gameBoard"] = gameBoard;
  json["score"] = score;
  json["time"] = time;
  json["settleTime"] = settleTime;
  json["foundations"] = FromCardsArray(foundations);
  json["waste"] = FromCards(waste);
  json["stock"] = FromCards(stock);
  json["tableaus"] = FromCardsArray(tableaus);
  json["opHistory"] = FromCardTransformsStack();
  json["draw"] = draw;
  json["transformCount"] = transformCount;
  json["useMagicCount"] = useMagicCount;
  json["shuffleCount"] = shuffleCount;
  json["hintCount"] = hintCount;
  json["undoCount"] = undoCount;
  json["complete"] = complete;
  json["wastTopIdWhenNoMove"] = wasteTopIdWhenNoMove;
  json["opHistoryCountWhenNoMove"] = opHistoryCountWhenNoMove;
  json["opHistoryCountBeforeAutoComplete"] = opHistoryCountBeforeAutoComplete;
  return json;
}

bool KlondikeGame::Save(const std::string& path) {
  Log("KlondikeGame Save");
  if (!WriteFileAtomically(path, ToJson().dump())) {
    Log("KlondikeGame Save: could not write " + path);
    return false;
  }
  return true;
}

// ---- reading ----------------------------------------------------------------------

void KlondikeGame::FromCardJson(const Json& json, Pile& pile) {
  const int id = json.at("id").get<int>();
  if (!Card::IsValidId(id) || GetCard(id)) {
    throw std::runtime_error("card id " + std::to_string(id) + " is not a new card of the deck");
  }
  MakeCard(id, json.at("faceUp").get<bool>(), pile);
}

void KlondikeGame::FromCardArrayJson(const Json& json, Pile& pile) {
  for (const Json& card : json) FromCardJson(card, pile);
}

template <std::size_t N>
void KlondikeGame::FromCardsArraysJson(const Json& json, std::array<Pile, N>& piles) {
  if (!json.is_array() || json.size() != N) {
    throw std::runtime_error("expected " + std::to_string(N) + " piles");
  }
  for (std::size_t i = 0; i < N; ++i) FromCardArrayJson(json[i], piles[i]);
}

CardStatus KlondikeGame::FromCardStatusJson(const Json& json) {
  CardStatus status;
  status.type = static_cast<ParentType>(json.at("type").get<int>());
  status.index = json.at("index").get<int>();
  status.faceUp = json.at("faceUp").get<bool>();
  if (!IsPileType(status.type) || status.index < 0 || status.index >= kCardCount) {
    throw std::runtime_error("a history record names no place on the table");
  }
  return status;
}

CardTransform KlondikeGame::FromCardTransformJson(const Json& json) {
  CardTransform ctf;
  ctf.id = json.at("id").get<int>();
  if (!Card::IsValidId(ctf.id)) throw std::runtime_error("a history record names no card");
  ctf.from = FromCardStatusJson(json.at("from"));
  ctf.to = FromCardStatusJson(json.at("to"));
  return ctf;
}

Operation KlondikeGame::FromCardTransformsJson(const Json& json) {
  Operation list;
  for (const Json& ctf : json) list.push_back(FromCardTransformJson(ctf));
  if (list.empty()) throw std::runtime_error("an empty operation in the history");
  return list;
}

// Element 0 is the latest operation, so it is pushed last.
void KlondikeGame::FromCardTransformsStackJson(const Json& json) {
  if (!json.is_array()) throw std::runtime_error("the history is not a list");
  for (auto it = json.rbegin(); it != json.rend(); ++it) {
    opHistory.push_back(FromCardTransformsJson(*it));
  }
}

bool KlondikeGame::ValidateRestoredGame() const { return allCards.size() == kCardCount; }

void KlondikeGame::ReadSavedGame(const Json& json) {
  levelId = json.at("levelId").get<int>();
  if (levelCatalogue) {
    level = levelCatalogue(levelId);
    if (!level)
      throw std::runtime_error("level " + std::to_string(levelId) + " is not in the catalogue");
  }
  gameBoard = json.at("gameBoard").get<std::vector<int>>();
  score = json.at("score").get<int>();
  time = json.at("time").get<float>();
  settleTime = json.at("settleTime").get<float>();
  FromCardsArraysJson(json.at("foundations"), foundations);
  FromCardArrayJson(json.at("waste"), waste);
  FromCardArrayJson(json.at("stock"), stock);
  FromCardsArraysJson(json.at("tableaus"), tableaus);
  if (!ValidateRestoredGame())
    throw std::runtime_error("the piles do not hold the 52 cards once each");
  FromCardTransformsStackJson(json.at("opHistory"));
  const int savedDraw = json.at("draw").get<int>();
  if (savedDraw != 1 && savedDraw != 3 && savedDraw != -1) {
    throw std::runtime_error("draw " + std::to_string(savedDraw) + " is neither 1 nor 3");
  }
  if (savedDraw != -1 && !IsValidBoard(gameBoard)) {
    throw std::runtime_error("the deal is not 52 distinct card ids");
  }
  draw = savedDraw;
  transformCount = json.at("transformCount").get<int>();
  complete = json.at("complete").get<bool>();
  useMagicCount = json.at("useMagicCount").get<int>();
  shuffleCount = json.at("shuffleCount").get<int>();
  hintCount = json.at("hintCount").get<int>();
  undoCount = json.at("undoCount").get<int>();
  wasteTopIdWhenNoMove = json.at("wastTopIdWhenNoMove").get<int>();
  opHistoryCountWhenNoMove = json.at("opHistoryCountWhenNoMove").get<int>();
  opHistoryCountBeforeAutoComplete = json.at("opHistoryCountBeforeAutoComplete").get<int>();
}

void KlondikeGame::RestoreFromText(const std::string& text) {
  score = 0;
  time = 0;
  draw = -1;  // set again only once the piles and the history have been read whole
  ClearPiles();
  opHistory.clear();
  try {
    ReadSavedGame(Json::parse(text));
  } catch (const std::exception& error) {
    Log(std::string("KlondikeGame Restore failed: ") + error.what());
    // Whatever was read before the failure is not a deal: leave no half-built piles.
    if (draw == -1) {
      ClearPiles();
      opHistory.clear();
    }
  }
}

void KlondikeGame::Restore(const std::string& path) {
  Log("KlondikeGame Restore");
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) return;
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) {
    Log("KlondikeGame Restore failed: cannot read " + path);
    return;
  }
  RestoreFromText(*text);
}

}  // namespace Dev::Klondike
