// Where analytics events and install-attribution milestones go: a phone build hands them
// to its analytics and attribution services; the desktop writes them down. An event is a
// name and its parameters in order. Main thread only; never blocks.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Zara::Dev {

using EventParams = std::vector<std::pair<std::string, std::string>>;

class IAnalyticsSink {
 public:
  virtual ~IAnalyticsSink() = default;
  virtual void LogEvent(const std::string& name, const EventParams& params) = 0;
  // One milestone event of the install-attribution service, by its token.
  virtual void TrackAttribution(const std::string& token) = 0;
};

}  // namespace Zara::Dev
