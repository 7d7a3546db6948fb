// The table of content bundles and the bundles each one depends on, read from and written
// to a small JSON text (the manifest asset of the manifest bundle). Plain value type;
// checks on reading that ids are safe paths, that every dependency is listed and that
// no bundle depends on itself through others. Safe on any thread once built.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "IoResult.h"

namespace Engine {

class BundleManifest {
 public:
  static constexpr int kFormat = 1;

  static IoResult<BundleManifest> Parse(std::string_view text);
  // Ids in alphabetical order, each with its dependencies in the order given.
  std::string ToJson() const;

  // Replaces the bundle's entry. Checks are made by Parse (and Check) only.
  void Add(const std::string& id, std::vector<std::string> dependencies);
  // The first problem found, empty when the table is consistent.
  std::string Check() const;

  bool Has(const std::string& id) const { return dependencies_.contains(id); }
  std::vector<std::string> BundleIds() const;
  // Direct dependencies; none for an unknown id.
  const std::vector<std::string>& Dependencies(const std::string& id) const;
  // Every bundle the id needs, at all levels, each once, a bundle after what it needs.
  std::vector<std::string> AllDependencies(const std::string& id) const;

 private:
  void Collect(const std::string& id, std::vector<std::string>& out,
               std::set<std::string>& entered) const;
  std::map<std::string, std::vector<std::string>> dependencies_;
};

}  // namespace Engine
