/*
 * Keeps scheduled reminders in memory and mirrors them to a JSON file. The constructor loads the
 * file once; after that the vector in memory is what counts, and each change rewrites the whole
 * file from it. ToJson and FromJson must agree on the keys, since what one writes the other reads
 * at the next start. Failures to read or write are logged and do not reach the caller.
 */
#include "ReminderStore.h"

#include <nlohmann/json.hpp>

#include "AtomicWrite.h"
#include "BoundedJson.h"
#include "engine/Log.h"

namespace Zara::Dev {

namespace {

using Json = nlohmann::ordered_json;

// Fractions of a second are dropped, so a reminder read back can differ from the scheduled time by
// less than a second.
std::int64_t ToSeconds(std::chrono::system_clock::time_point when) {
  return std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
}

// The fire time as UTC text, for a reader of the file.
std::string UtcText(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

Json ToJson(const ScheduledNotification& n) {
  // The time is stored twice. FromJson reads only fireTimeSeconds, so editing the fireTime text in
  // the file changes nothing.
  return Json{{"fireTime", UtcText(n.fireTime)},
              {"fireTimeSeconds", ToSeconds(n.fireTime)},
              {"channelId", n.channelId},
              {"title", n.title},
              {"text", n.text},
              {"smallIcon", n.smallIcon},
              {"largeIcon", n.largeIcon},
              {"autoCancel", n.autoCancel},
              {"data", n.data}};
}

// Keys read with at() are required and throw when missing; those read with value() fall back to a
// default. A value of the wrong type throws in both cases, and Load catches it.
ScheduledNotification FromJson(const Json& j) {
  ScheduledNotification n;
  n.fireTime = std::chrono::system_clock::time_point(
      std::chrono::seconds(j.at("fireTimeSeconds").get<std::int64_t>()));
  n.channelId = j.at("channelId").get<std::string>();
  n.title = j.at("title").get<std::string>();
  n.text = j.at("text").get<std::string>();
  n.smallIcon = j.value("smallIcon", "");
  n.largeIcon = j.value("largeIcon", "");
  n.autoCancel = j.value("autoCancel", true);
  n.data = j.value("data", "");
  return n;
}

}  // namespace

ReminderStore::ReminderStore(std::filesystem::path dataDir) : file(std::move(dataDir) / file_name) {
  Load();
}

void ReminderStore::Load() {
  std::error_code missing;
  // With an error code the check does not throw; a path that cannot be examined is treated like a
  // missing file.
  if (!std::filesystem::exists(file, missing)) return;  // nothing scheduled yet
  std::string error;
  const std::optional<Json> json = Zara::Dev::IO::ReadJsonFile<Json>(file.string(), error);
  if (!json) {
    Engine::Log::Warn("reminders: unreadable store, starting empty (" + error + ")");
    return;
  }
  try {
    for (const Json& entry : json->at("reminders")) reminders.push_back(FromJson(entry));
  } catch (const std::exception& error) {
    // Entries before the bad one are already in the vector. Dropping them too makes loading all or
    // nothing.
    reminders.clear();
    Engine::Log::Warn(std::string("reminders: unreadable store, starting empty (") + error.what() +
                      ")");
  }
}

void ReminderStore::Write() const {
  Json json;
  if (channel) {
    json["channel"] = Json{{"id", channel->id},
                           {"name", channel->name},
                           {"description", channel->description},
                           {"importance", channel->importance}};
  }
  // Set explicitly so that an empty list is written as an array; Load requires the key to be
  // there.
  json["reminders"] = Json::array();
  for (const auto& n : reminders) json["reminders"].push_back(ToJson(n));
  std::error_code error;
  // This error is not looked at; the result of the write below is the one that gets logged.
  std::filesystem::create_directories(file.parent_path(), error);
  const Zara::Dev::IO::WriteResult written =
      Zara::Dev::IO::WriteFileAtomically(file.string(), json.dump(1));
  if (!written) Engine::Log::Warn("reminders: could not write the store: " + written.error);
}

void ReminderStore::RegisterChannel(const NotificationChannel& value) {
  channel = value;
  Write();
}

void ReminderStore::Schedule(const ScheduledNotification& notification) {
  reminders.push_back(notification);
  Write();
}

// The channel stays registered and is written again with the empty list.
void ReminderStore::CancelAll() {
  reminders.clear();
  Write();
}

}  // namespace Zara::Dev
