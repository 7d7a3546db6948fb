// Properties files and stored preference values: any text, every key read as every type,
// and the set written back.
#include "FuzzInput.h"
#include "PropertiesData.h"
#include "RulesLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Dev::Klondike::SetLogSink([](std::string_view) {});
  Zara::Dev::Data::PropertiesData props;
  props.Restore(std::string(Fuzz::Text(data, size)));
  props.Put("whole input", std::string(Fuzz::Text(data, size)));
  for (const std::string& key : {std::string("whole input"), std::string("a")}) {
    props.GetInt(key, 1);
    props.GetLong(key, 2);
    props.GetFloat(key, 3.0f);
    props.GetBool(key, false);
    props.GetDateTime(key, Zara::Dev::DateTime{});
  }
  props.ToJsonText();
  return 0;
}
