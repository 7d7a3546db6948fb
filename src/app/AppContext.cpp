/*
 * Answers which country the player is in without waiting for the network. Reads use a JSON file
 * cached in dataDir and fall back to the platform, while a separate request renews that file for
 * later reads. The two halves meet only in that file, so dataDir must be set before either runs.
 */
#include "AppContext.h"

#include <nlohmann/json.hpp>

#include "AtomicFile.h"
#include "BaseLanguageDecider.h"
#include "BoundedJson.h"
#include "DateTime.h"
#include "PersistenceData.h"
#include "engine/Log.h"
#include "engine/WebClient.h"

namespace Dev::Klondike {

namespace {

// Not zero-padded, as in 2024-3-7; that is enough because the text is only compared for equality.
std::string Today() {
  const Zara::Dev::DateTime now = Zara::Dev::DateTime::Now();
  return std::to_string(now.year) + "-" + std::to_string(now.month) + "-" + std::to_string(now.day);
}

}  // namespace

AppContext& AppContext::Instance() {
  static AppContext instance;
  return instance;
}

std::string AppContext::GetCountryCode() const {
  const auto text = ReadWholeFile((dataDir / local_ip_file).string());
  if (text && !text->empty()) {
    std::string error;
    const auto json = Zara::Dev::IO::ParseJson(*text, error);
    if (json && json->is_object() && json->contains("countryCode") &&
        (*json)["countryCode"].is_string())
      return (*json)["countryCode"].get<std::string>();
  }
  return Zara::Dev::BaseLanguageDecider::GetCountryAndroid();
}

bool AppContext::IsJsonStr(const std::string& text) {
  return !text.empty() && text.front() == '{' && text.back() == '}';
}

// A false return means that done will not be called, so a caller must not wait for it.
bool AppContext::AsyncDownloadLocalInformation(Engine::WebClient& web, std::function<void()> done) {
  using Zara::Dev::PersistenceData;
  if (localInformationEndpoint.empty()) return false;
  const std::string today = Today();
  if (PersistenceData::GetString(KEY_LOCAL_IP_DAY, "") == today) return false;
  // Stored before the request goes out, so a failed or rejected answer also uses up the day's
  // attempt.
  PersistenceData::SetString(KEY_LOCAL_IP_DAY, today);
  Engine::WebRequest request;
  request.url = localInformationEndpoint;
  request.maxBytes = 64 * 1024;
  const std::filesystem::path file = dataDir / local_ip_file;
  web.Send(std::move(request), [file, done = std::move(done)](Engine::WebResponse response) {
    const std::string text(response.body.begin(), response.body.end());
    if (response.Ok() && IsJsonStr(text)) {
      if (!WriteFileAtomically(file.string(), text))
        Engine::Log::Warn("cannot write " + file.string());
    } else {
      Engine::Log::Info("country lookup gave no JSON object; " + file.string() + " kept");
    }
    if (done) done();
  });
  return true;
}

}  // namespace Dev::Klondike
