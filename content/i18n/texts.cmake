# The text tables: the interface texts (one file per language under language/) and the
# themes' texts (English in theme_localization.json, the other languages under theme/),
# each joined into one table under the streaming assets folder "Texts/".
file(GLOB language_texts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/i18n/language/*.json)
file(GLOB theme_texts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/i18n/theme/*.json)
set(theme_texts ${CMAKE_CURRENT_SOURCE_DIR}/i18n/theme_localization.json ${theme_texts})
set(text_tables ${KLONDIKE_ASSETS}/Texts/language.json ${KLONDIKE_ASSETS}/Texts/theme_localization.json
    ${KLONDIKE_ASSETS}/Texts/languages.json)
# The language dialog's list: each code with its name in its own language.
add_custom_command(OUTPUT ${KLONDIKE_ASSETS}/Texts/languages.json
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/i18n/languages.json ${KLONDIKE_ASSETS}/Texts/languages.json
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/i18n/languages.json
  COMMENT "Copying the language list" VERBATIM)
add_custom_command(OUTPUT ${KLONDIKE_ASSETS}/Texts/language.json
  COMMAND text-tables ${KLONDIKE_ASSETS}/Texts/language.json ${language_texts}
  DEPENDS text-tables ${language_texts}
  COMMENT "Joining the interface texts" VERBATIM)
add_custom_command(OUTPUT ${KLONDIKE_ASSETS}/Texts/theme_localization.json
  COMMAND text-tables ${KLONDIKE_ASSETS}/Texts/theme_localization.json ${theme_texts}
  DEPENDS text-tables ${theme_texts}
  COMMENT "Joining the theme texts" VERBATIM)
