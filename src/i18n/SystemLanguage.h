// The languages the engine can name as the device's system language, and how a locale's
// ISO 639 language code maps onto them. Codes the list lacks are Unknown. Pure data.
#pragma once

#include <cstdint>
#include <string_view>

namespace Dev::Klondike {

enum class SystemLanguage : std::int32_t {
  Afrikaans = 0,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Unknown,
};

// The language of a lower-case ISO 639 code ("de", "nb", "iw"); Unknown for others.
SystemLanguage SystemLanguageOf(std::string_view isoCode);

}  // namespace Dev::Klondike
