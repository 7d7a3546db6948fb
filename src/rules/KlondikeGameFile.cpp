// The saved game: the whole board, its history and counters as one JSON document.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>

#include "AtomicFile.h"
#include "BoundedJson.h"
#include "DrawMode.h"
#include "JsonRange.h"
#include "KlondikeGame.h"
#include "RulesLog.h"

namespace Dev::Klondike {

using Json = nlohmann::ordered_json;
namespace IO = Zara::Dev::IO;

// ---- writing ----------------------------------------------------------------------

Json KlondikeGame::FromCard(const Card& card) {
  // Suit and rank are not stored because MakeCard derives them from the id. The pile and the
  // position follow from where the entry stands in the document.
  Json json;
  json["id"] = card.id;
  json["faceUp"] = card.faceUp;
  return json;
}

Json KlondikeGame::FromCards(const Pile& cards) {
  // Starts as an array so that an empty pile is written as an empty list; a default Json would be
  // null, which ReadList refuses. Cards go from bottom to top, the order in which reading adds
  // them again.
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
  // The place is stored as its enum number, so renumbering ParentType would change the meaning of
  // games already saved.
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

// ReadSavedGame and ReadCounters look up each of these keys and fail when one is missing, so a key
// added or renamed here must match there. The level itself is not written, only its id, which the
// catalogue resolves on loading.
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
  // This key differs from the field's name. ReadCounters asks for exactly this spelling, so
  // changing one side alone would make saved games unreadable.
  json["wastTopIdWhenNoMove"] = wasteTopIdWhenNoMove;
  json["opHistoryCountWhenNoMove"] = opHistoryCountWhenNoMove;
  json["opHistoryCountBeforeAutoComplete"] = opHistoryCountBeforeAutoComplete;
  return json;
}

bool KlondikeGame::Save(const std::string& path, std::string* why) {
  Log("KlondikeGame Save");
  std::string reason;
  // why is optional and is written only on failure; after success it keeps its old content.
  if (!WriteFileAtomically(path, ToJson().dump(), &reason)) {
    Log("KlondikeGame Save: could not write " + path + ": " + reason);
    if (why) *why = reason;
    return false;
  }
  return true;
}

// ---- reading ----------------------------------------------------------------------
// Every value is checked against the range its field allows before it is used; a value
// out of range makes the whole file damaged, and the message names the field.

namespace {

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
// A deal's clock: ten years of play is far past any real deal and far inside a float.
constexpr double kMaxSeconds = 315360000.0;

int ReadValue(const Json& value, const std::string& what, int64_t min, int64_t max) {
  // The callers here pass limits that fit in 32 bits, so a number that passes the check survives
  // the cast to int unchanged.
  const std::optional<int64_t> number = IO::IntegerIn(value, min, max);
  if (!number) {
    throw std::runtime_error(what + " is not a whole number from " + std::to_string(min) + " to " +
                             std::to_string(max));
  }
  return static_cast<int>(*number);
}

int ReadInt(const Json& json, const char* key, int64_t min, int64_t max) {
  // at() throws when the key is missing. RestoreFromText catches that together with the errors
  // thrown here, so a missing field needs no test of its own.
  return ReadValue(json.at(key), std::string("\"") + key + "\"", min, max);
}

int ReadCount(const Json& json, const char* key) { return ReadInt(json, key, 0, kInt32Max); }

bool ReadBool(const Json& json, const char* key) {
  const Json& value = json.at(key);
  // The numbers 0 and 1 are refused too; nothing is converted to a truth value.
  if (!value.is_boolean())
    throw std::runtime_error(std::string("\"") + key + "\" is not true or false");
  return value.get<bool>();
}

float ReadSeconds(const Json& json, const char* key) {
  // The range is tested on the double, before narrowing to float.
  const std::optional<double> seconds = IO::NumberIn(json.at(key), 0.0, kMaxSeconds);
  if (!seconds) {
    throw std::runtime_error(std::string("\"") + key + "\" is not a number of seconds from 0 to " +
                             std::to_string(static_cast<int64_t>(kMaxSeconds)));
  }
  return static_cast<float>(*seconds);
}

const Json& ReadList(const Json& json, const char* what) {
  // Without this test a loop over the result would also accept an object, walking its values, or a
  // single number, treated as one element.
  if (!json.is_array()) throw std::runtime_error(std::string(what) + " is not a list");
  return json;
}

std::vector<int> ReadBoard(const Json& json) {
  std::vector<int> board;
  for (const Json& id : ReadList(json, "\"gameBoard\"")) {
    // The size is tested before adding, so a longer list stops at its 53rd entry. A short list or
    // a repeated id passes here and is left to IsValidBoard.
    if (board.size() == static_cast<std::size_t>(KlondikeGame::kCardCount))
      throw std::runtime_error("\"gameBoard\" holds more than 52 cards");
    board.push_back(ReadValue(id, "a card of \"gameBoard\"", 1, KlondikeGame::kCardCount));
  }
  return board;
}

}  // namespace

void KlondikeGame::FromCardJson(const Json& json, Pile& pile) {
  // Read with the full integer range, so that an id outside the deck reaches the clearer message
  // below.
  const int id = ReadInt(json, "id", kInt32Min, kInt32Max);
  // A card that GetCard already finds was placed by an earlier entry. Placing it again would reuse
  // its slot while the first pile still points there. This depends on ClearPiles having emptied
  // idToCard before reading starts.
  if (!Card::IsValidId(id) || GetCard(id)) {
    throw std::runtime_error("card id " + std::to_string(id) + " is not a new card of the deck");
  }
  MakeCard(id, ReadBool(json, "faceUp"), pile);
}

void KlondikeGame::FromCardArrayJson(const Json& json, Pile& pile) {
  for (const Json& card : ReadList(json, "a pile")) FromCardJson(card, pile);
}

// N follows from the array passed in, 4 for the foundations and 7 for the columns. The count must
// match exactly, so a missing pile is an error and not an empty one.
template <std::size_t N>
void KlondikeGame::FromCardsArraysJson(const Json& json, std::array<Pile, N>& piles) {
  if (!json.is_array() || json.size() != N) {
    throw std::runtime_error("expected " + std::to_string(N) + " piles");
  }
  for (std::size_t i = 0; i < N; ++i) FromCardArrayJson(json[i], piles[i]);
}

CardStatus KlondikeGame::FromCardStatusJson(const Json& json) {
  CardStatus status;
  status.type = static_cast<ParentType>(ReadInt(json, "type", 0, kInt32Max));
  // A pile never needs a position beyond 51, as the deck has 52 cards.
  status.index = ReadInt(json, "index", 0, kCardCount - 1);
  status.faceUp = ReadBool(json, "faceUp");
  // The number read above may be any non-negative value, so the cast alone proves nothing; this
  // test rejects values that do not stand for a pile.
  if (!IsPileType(status.type)) {
    throw std::runtime_error("a history record names no place on the table");
  }
  return status;
}

CardTransform KlondikeGame::FromCardTransformJson(const Json& json) {
  CardTransform ctf;
  ctf.id = ReadInt(json, "id", 1, kCardCount);
  ctf.from = FromCardStatusJson(json.at("from"));
  ctf.to = FromCardStatusJson(json.at("to"));
  return ctf;
}

Operation KlondikeGame::FromCardTransformsJson(const Json& json) {
  Operation list;
  for (const Json& ctf : ReadList(json, "an operation")) list.push_back(FromCardTransformJson(ctf));
  // The player operations return an empty list when they refuse, so an entry without records is
  // not an operation that was played.
  if (list.empty()) throw std::runtime_error("an empty operation in the history");
  return list;
}

// Element 0 is the latest operation, so it is pushed last.
void KlondikeGame::FromCardTransformsStackJson(const Json& json) {
  if (!json.is_array()) throw std::runtime_error("the history is not a list");
  // Read from the far end: a saved list C, B, A is pushed as A, B, C, and back() is C again. The
  // entries are appended, so opHistory must be empty beforehand.
  for (auto it = json.rbegin(); it != json.rend(); ++it) {
    opHistory.push_back(FromCardTransformsJson(*it));
  }
}

// The count is enough because FromCardJson has already refused invalid and repeated ids: 52 cards
// placed means each one once.
bool KlondikeGame::ValidateRestoredGame() const { return allCards.size() == kCardCount; }

void KlondikeGame::ReadSavedGame(const Json& json) {
  if (!json.is_object()) throw std::runtime_error("the saved game is not a JSON object");
  levelId = ReadInt(json, "levelId", kInt32Min, kInt32Max);
  // Without a catalogue the id cannot be checked, and any whole number in range is accepted.
  if (levelCatalogue) {
    level = levelCatalogue(levelId);
    if (!level)
      throw std::runtime_error("level " + std::to_string(levelId) + " is not in the catalogue");
  }
  gameBoard = ReadBoard(json.at("gameBoard"));
  score = ReadCount(json, "score");
  time = ReadSeconds(json, "time");
  settleTime = ReadSeconds(json, "settleTime");
  FromCardsArraysJson(json.at("foundations"), foundations);
  FromCardArrayJson(json.at("waste"), waste);
  FromCardArrayJson(json.at("stock"), stock);
  FromCardsArraysJson(json.at("tableaus"), tableaus);
  // Checked before the history and the counters are read, so an incomplete deck is reported as
  // such and not by a later error.
  if (!ValidateRestoredGame())
    throw std::runtime_error("the piles do not hold the 52 cards once each");
  FromCardTransformsStackJson(json.at("opHistory"));
  const int savedDraw = ReadInt(json, "draw", kInt32Min, kInt32Max);
  const std::optional<DrawMode> mode = ToDrawMode(savedDraw);
  if (!mode) {
    throw std::runtime_error("draw " + std::to_string(savedDraw) + " is neither 1 nor 3");
  }
  // ReplayGame deals from gameBoard again, so a game with a draw mode needs a full deal there,
  // even though the piles have already been restored on their own.
  if (mode != DrawMode::None && !IsValidBoard(gameBoard)) {
    throw std::runtime_error("the deal is not 52 distinct card ids");
  }
  ReadCounters(json);
  // draw must stay the last assignment. RestoreFromText takes a draw of -1 as the sign of failure,
  // so setting it before a step that can throw would keep half-read piles on the table.
  draw = StoredDraw(*mode);
}

void KlondikeGame::ReadCounters(const Json& json) {
  transformCount = ReadCount(json, "transformCount");
  complete = ReadBool(json, "complete");
  useMagicCount = ReadCount(json, "useMagicCount");
  shuffleCount = ReadCount(json, "shuffleCount");
  hintCount = ReadCount(json, "hintCount");
  undoCount = ReadCount(json, "undoCount");
  // -1 is allowed because RecordNoMoveWasteTop stores it when a move exists, and 0 because the
  // field starts with it.
  wasteTopIdWhenNoMove = ReadInt(json, "wastTopIdWhenNoMove", -1, kCardCount);
  opHistoryCountWhenNoMove = ReadCount(json, "opHistoryCountWhenNoMove");
  opHistoryCountBeforeAutoComplete = ReadCount(json, "opHistoryCountBeforeAutoComplete");
}

void KlondikeGame::RestoreFromText(const std::string& text) {
  score = 0;
  time = 0;
  draw = -1;  // set again only once the piles and the history have been read whole
  ClearPiles();
  opHistory.clear();
  std::string error;
  const std::optional<Json> json = IO::ParseJson<Json>(text, error);
  // The piles and the history are already cleared here, so a text that does not parse leaves an
  // empty board, for which IsEmpty is true.
  if (!json) return Log("KlondikeGame Restore failed: the saved game " + error);
  // Catching std::exception covers the errors thrown by the readers as well as those of the JSON
  // library, such as a missing key.
  try {
    ReadSavedGame(*json);
  } catch (const std::exception& failure) {
    Log(std::string("KlondikeGame Restore failed: ") + failure.what());
  }
  // Whatever was read before a failure is not a deal: leave no half-built piles.
  if (draw == -1) {
    ClearPiles();
    opHistory.clear();
  }
}

void KlondikeGame::Restore(const std::string& path) {
  Log("KlondikeGame Restore");
  std::error_code ignored;
  // The overload with an error code does not throw; a path that cannot be examined counts as
  // absent. The current game then stays untouched.
  if (!std::filesystem::exists(path, ignored)) return;
  const IO::FileText file = IO::ReadRegularFile(path);
  // A file that exists but cannot be read also leaves the current game in place, because clearing
  // starts only in RestoreFromText.
  if (!file.text) return Log("KlondikeGame Restore failed: the saved game " + file.error);
  RestoreFromText(*file.text);
}

}  // namespace Dev::Klondike
