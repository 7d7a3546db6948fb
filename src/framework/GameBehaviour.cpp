/*
 * Turns text keys into displayed text and hands work to the main loop. Both lookups go through one
 * helper, and LanFormat chains the language lookup into Format. The tables and the queue are
 * static, so all behaviours share whatever is plugged in at the time of a call.
 */
#include "GameBehaviour.h"

#include "CallbackTasks.h"
#include "RulesLog.h"

namespace Dev::Klondike {

namespace {
std::string Lookup(const TextLookup& table, const std::string& key) {
  if (!table) return key;
  return table(key).value_or(key);
}
}  // namespace

std::string GameBehaviour::Language(const std::string& key) { return Lookup(languageTable, key); }

std::string GameBehaviour::ThemeLocalization(const std::string& key) {
  return Lookup(themeTable, key);
}

std::string GameBehaviour::Format(const std::string& text, const std::vector<std::string>& args) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') {
      out += text[i];
      continue;
    }
    // With arguments "3" and "7", "{0} of {1}" becomes "3 of 7".
    const std::size_t close = text.find('}', i);
    // A broken placeholder returns the whole input, dropping substitutions already made in out.
    if (close == std::string::npos) return text;
    const std::string index = text.substr(i + 1, close - i - 1);
    // The three-digit limit keeps stoul from overflowing.
    if (index.empty() || index.size() > 3 ||
        index.find_first_not_of("0123456789") != std::string::npos) {
      return text;
    }
    const std::size_t n = std::stoul(index);
    if (n >= args.size()) return text;
    out += args[n];
    // The loop's increment then steps past the brace; inserted arguments are never scanned for
    // placeholders.
    i = close;
  }
  return out;
}

std::string GameBehaviour::LanFormat(const std::string& key, const std::vector<std::string>& args) {
  return Format(Language(key), args);
}

void GameBehaviour::RunOnMainLoop(std::function<void()> action) {
  // Without a queue the action is dropped.
  if (mainLoopTasks) mainLoopTasks->Append(std::move(action));
}

std::function<void()> GameBehaviour::RunOnMainLoopAction(std::function<void()> action) {
  return [action = std::move(action)] { RunOnMainLoop(action); };
}

void GameBehaviour::PLog(const std::string& msg) { Log(msg); }

void GameBehaviour::DevLog(const std::string& msg) {
#ifndef NDEBUG
  Log(msg);
#else
  (void)msg;
#endif
}

void GameBehaviour::SafeKill(const Engine::Tween& tween, bool complete) {
  if (tween.IsPlaying()) tween.Kill(complete);
}

}  // namespace Dev::Klondike
