/*
 * Holds which bundles depend on which, reads and writes that table as JSON, and answers in what
 * order bundles are needed. Parse fills a manifest through Add and then runs Check, so a manifest
 * it returns has valid ids, no unlisted dependencies and no cycles. Add itself checks nothing, so
 * a table built by hand needs its own call to Check. AllDependencies walks the table depth first
 * and copes with cycles.
 */
#include "BundleManifest.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "BoundedJson.h"
#include "BundleArchive.h"
#include "JsonRange.h"

namespace Engine {

namespace {

// Depth-first walk marking the path; a bundle met again on the path closes a cycle.
bool FindCycle(const std::map<std::string, std::vector<std::string>>& table, const std::string& id,
               std::set<std::string>& onPath, std::set<std::string>& done, std::string& cycleAt) {
  // A finished bundle is known to lead to no cycle, so shared dependencies are walked once. For a
  // -> b -> a the path holds a and b when a is met again, and cycleAt becomes a.
  if (done.contains(id)) return false;
  if (!onPath.insert(id).second) {
    cycleAt = id;
    return true;
  }
  const auto found = table.find(id);
  if (found != table.end()) {
    for (const std::string& next : found->second) {
      if (FindCycle(table, next, onPath, done, cycleAt)) return true;
    }
  }
  // Leaves the path but stays in done: two bundles that share a dependency are no cycle.
  onPath.erase(id);
  done.insert(id);
  return false;
}

}  // namespace

IoResult<BundleManifest> BundleManifest::Parse(std::string_view text) {
  using Result = IoResult<BundleManifest>;
  std::string error;
  const std::optional<nlohmann::json> parsed = Zara::Dev::IO::ParseJson(text, error);
  if (!parsed) return Result::Failure("bundle manifest: the text " + error);
  const nlohmann::json& root = *parsed;
  if (!root.is_object()) return Result::Failure("bundle manifest: not a JSON object");
  const auto format = root.find("format");
  // Both bounds are kFormat, so one single format number is accepted.
  if (format == root.end() || !Zara::Dev::IO::IntegerIn(*format, kFormat, kFormat)) {
    return Result::Failure("bundle manifest: \"format\" must be " + std::to_string(kFormat));
  }
  const auto bundles = root.find("bundles");
  if (bundles == root.end() || !bundles->is_object()) {
    return Result::Failure("bundle manifest: \"bundles\" must be an object");
  }
  BundleManifest manifest;
  for (const auto& [id, list] : bundles->items()) {
    if (!list.is_array())
      return Result::Failure("bundle manifest: the dependencies of " + id + " are not a list");
    std::vector<std::string> dependencies;
    for (const auto& item : list) {
      if (!item.is_string())
        return Result::Failure("bundle manifest: a dependency of " + id + " is not text");
      dependencies.push_back(item.get<std::string>());
    }
    manifest.Add(id, std::move(dependencies));
  }
  // Runs after the whole table is read, so a bundle may name a dependency that is listed further
  // down.
  if (std::string problem = manifest.Check(); !problem.empty())
    return Result::Failure("bundle manifest: " + problem);
  return Result::Success(std::move(manifest));
}

std::string BundleManifest::ToJson() const {
  nlohmann::ordered_json bundles = nlohmann::ordered_json::object();
  // The table is sorted by id and ordered_json keeps the order of insertion, so equal manifests
  // give equal text.
  for (const auto& [id, list] : dependencies_) bundles[id] = list;
  nlohmann::ordered_json root;
  root["format"] = kFormat;
  root["bundles"] = std::move(bundles);
  return root.dump(2);
}

void BundleManifest::Add(const std::string& id, std::vector<std::string> dependencies) {
  // Replaces the list of an id added before; the two are not merged.
  dependencies_[id] = std::move(dependencies);
}

std::string BundleManifest::Check() const {
  for (const auto& [id, list] : dependencies_) {
    if (!BundleArchive::IsSafePath(id)) return "\"" + id + "\" is not a valid bundle id";
    for (const std::string& dependency : list) {
      if (!dependencies_.contains(dependency))
        return id + " depends on " + dependency + ", which is not listed";
    }
  }
  std::set<std::string> onPath;
  std::set<std::string> done;
  std::string cycleAt;
  for (const auto& entry : dependencies_) {
    // The two sets are shared by all starting points, so a part of the graph that is already
    // finished is not walked again. Returning at the first cycle matters, because FindCycle then
    // leaves its marks in onPath.
    if (FindCycle(dependencies_, entry.first, onPath, done, cycleAt))
      return cycleAt + " depends on itself";
  }
  return {};
}

std::vector<std::string> BundleManifest::BundleIds() const {
  std::vector<std::string> ids;
  for (const auto& entry : dependencies_) ids.push_back(entry.first);
  return ids;
}

const std::vector<std::string>& BundleManifest::Dependencies(const std::string& id) const {
  // Static, so the reference returned for an unknown id stays valid after the call.
  static const std::vector<std::string> none;
  const auto found = dependencies_.find(id);
  return found == dependencies_.end() ? none : found->second;
}

std::vector<std::string> BundleManifest::AllDependencies(const std::string& id) const {
  std::vector<std::string> out;
  // Starting with id itself keeps it out of its own result, even when a cycle leads back to it.
  std::set<std::string> entered{id};
  for (const std::string& dependency : Dependencies(id)) Collect(dependency, out, entered);
  return out;
}

// Entered ids are never walked twice, so a cycle put in by Add cannot loop.
void BundleManifest::Collect(const std::string& id, std::vector<std::string>& out,
                             std::set<std::string>& entered) const {
  if (!entered.insert(id).second) return;
  for (const std::string& dependency : Dependencies(id)) Collect(dependency, out, entered);
  // Added after its own dependencies, so the list can be loaded from front to back. If app needs
  // ui and base, and ui needs base, the result for app is base, ui.
  out.push_back(id);
}

}  // namespace Engine
