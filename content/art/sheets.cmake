# Contact sheets for reviewing the whole look at once:
#   cmake --build --preset dev --target contact-sheets   ->  <build>/contact-sheets/*.png
# Sheet pages live in the art folder because the rasterizer reads pictures only below the page.
set(sheet_dir ${PROJECT_BINARY_DIR}/contact-sheets)
set(sheet_pngs)
# klondike_sheet(<name> <title> <columns> <cell px> <picture or folder>... DEPENDS ...)
function(klondike_sheet name title columns cell)
  cmake_parse_arguments(S "" "" "PICTURES;DEPENDS" ${ARGN})
  add_custom_command(OUTPUT ${sheet_dir}/${name}.png
    COMMAND art-gen sheet ${ART_OUT}/sheet_${name}.svg ${title} ${columns} ${cell} "#2d3a48" ${S_PICTURES}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${sheet_dir}
    COMMAND ${RSVG_CONVERT} -o ${sheet_dir}/${name}.png ${ART_OUT}/sheet_${name}.svg
    DEPENDS art-gen ${S_DEPENDS}
    COMMENT "Contact sheet ${name}" VERBATIM)
  set_property(GLOBAL APPEND PROPERTY KLONDIKE_SHEETS ${sheet_dir}/${name}.png)
endfunction()

klondike_sheet(faces0 "Card faces, set 0" 8 260 PICTURES ${cards_out}/cardface0.png DEPENDS ${cards_out}/cardface0.png)
klondike_sheet(faces1 "Card faces, set 1 (large indices)" 8 260 PICTURES ${cards_out}/cardface1.png DEPENDS ${cards_out}/cardface1.png)
klondike_sheet(backs "Card backs" 5 260 PICTURES ${cards_out}/cardback.png DEPENDS ${cards_out}/cardback.png)
klondike_sheet(ui "Interface kit" 10 170 PICTURES ${ui_out}/png/btn_* ${ui_out}/png/tool_* ${ui_out}/png/icon_*
  ${ui_out}/png/coin* ${ui_out}/png/badge_* ${ui_out}/png/pile_* ${ui_out}/png/card_* ${ui_out}/png/ghost_*
  ${ui_out}/png/stock_* ${ui_out}/png/dialog_* ${ui_out}/png/toggle_* ${ui_out}/png/radio_* ${ui_out}/png/star_*
  ${ui_out}/png/lock* ${ui_out}/png/medal* ${ui_out}/png/progress_* ${ui_out}/png/map_* ${ui_out}/png/level_*
  ${ui_out}/png/plane* ${ui_out}/png/wand* ${ui_out}/png/intelligence_* ${ui_out}/png/spotlight* ${ui_out}/png/hand_*
  ${ui_out}/png/bird_* ${ui_out}/png/fog_* ${ui_out}/png/particle_* ${ui_out}/png/theme_item_* ${ui_out}/png/sight_*
  ${ui_out}/png/round_* ${ui_out}/png/overlay*
  DEPENDS ${ui_out}/kit.stamp)
klondike_sheet(flags "Language emblems" 10 110 PICTURES ${ui_out}/png/flag_* DEPENDS ${ui_out}/kit.stamp)
set(small_dirs)
set(round_dirs)
foreach(theme RANGE ${last_theme})
  list(APPEND small_dirs ${sights_out}/pack_${theme}/Assets/_Klondike/Texture/Sight/${theme}/small/)
  list(APPEND round_dirs ${sights_out}/pack_${theme}/Assets/_Klondike/Texture/Sight/${theme}/round/)
endforeach()
klondike_sheet(sights "Sights (small), theme by theme" 8 220 PICTURES ${small_dirs} DEPENDS ${sight_stamps})
klondike_sheet(sights_round "Sights (round)" 10 150 PICTURES ${round_dirs} DEPENDS ${sight_stamps})
klondike_sheet(backgrounds "Home and default backgrounds" 2 540 PICTURES ${bg_out}/home.png ${bg_out}/default.png
  DEPENDS ${bg_out}/backgrounds.stamp)

if(layout_previews)
  klondike_sheet(layouts "Screens and dialogs" 6 480 PICTURES ${layout_previews} DEPENDS ${layout_previews})
endif()

get_property(sheets GLOBAL PROPERTY KLONDIKE_SHEETS)
add_custom_target(contact-sheets DEPENDS ${sheets})
