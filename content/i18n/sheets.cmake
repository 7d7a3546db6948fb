# The dialogs and the play screen in the languages of every script the game draws, one
# contact sheet per language:
#   cmake --build --preset dev --target language-sheets  ->  <build>/contact-sheets/language_<code>.png
# Dialogs that code fills are taken from the game itself (settings and the language list
# opened through their buttons, the play screen); the others from their layouts.
set(sheet_languages ar th zh_CN ja ru de)
set(sheet_layouts pausedialog askexitdialog ruledialog gamefaileddialog rewardvideodialog messagedialog)
set(language_sheets)
if(TARGET layout-preview AND TARGET klondike)
  foreach(code IN LISTS sheet_languages)
    set(out ${ART_OUT}/language_previews/${code})
    set(texts ${CMAKE_CURRENT_SOURCE_DIR}/i18n/language/${code}.json)
    set(pictures)
    foreach(name IN LISTS sheet_layouts)
      add_custom_command(OUTPUT ${out}/${name}.png
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
        COMMAND layout-preview ${layouts_out}/${name}.layout.json ${preview_bundles} --texts ${texts}
                --size 540x960 --frames 2 --background "#1f3b57" --out ${out}/${name}.png
        DEPENDS layout-preview ${layouts_out}/${name}.layout.json ${texts} ${KLONDIKE_BUNDLES}/common
        COMMENT "Previewing ${name} in ${code}" VERBATIM)
      list(APPEND pictures ${out}/${name}.png)
    endforeach()
    # A fresh start shows the map; its exit leads home, where the settings are.
    set(game_shots "play|--seed|3" "settingdialog|--play|button:exitBtn button:settingBtn"
        "languagedialog|--play|button:exitBtn button:settingBtn button:languageBtn")
    foreach(shot IN LISTS game_shots)
      string(REPLACE "|" ";" parts "${shot}")
      list(GET parts 0 name)
      list(SUBLIST parts 1 2 arguments)
      add_custom_command(OUTPUT ${out}/${name}.png
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${out}/data_${name}
        COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy $<TARGET_FILE:klondike> --offscreen
                --size 540x960 --lang ${code} --data-dir ${out}/data_${name}
                --assets-dir ${KLONDIKE_ASSETS} ${arguments} --screenshot ${out}/${name}.png
        DEPENDS klondike content ${texts}
        COMMENT "Screenshot of ${name} in ${code}" VERBATIM)
      list(APPEND pictures ${out}/${name}.png)
    endforeach()
    klondike_sheet(language_${code} "Dialogs and the play screen: ${code}" 5 400 PICTURES ${pictures}
      DEPENDS ${pictures})
    list(APPEND language_sheets ${PROJECT_BINARY_DIR}/contact-sheets/language_${code}.png)
  endforeach()
endif()
add_custom_target(language-sheets DEPENDS ${language_sheets})
