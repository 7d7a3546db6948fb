# Sight pictures, one theme bundle each ("theme/theme_<n>"), and the home and default
# backgrounds in "common". The list of themes is read at configure time from the tour.
# Only the first theme is packaged with the game; the others are built into the folder the
# game downloads them from by default (ThemeDownloads/themes/theme_<n>), as a server would
# hold them.
set(KLONDIKE_THEME_DOWNLOADS ${KLONDIKE_ASSETS}/ThemeDownloads)

# klondike_theme_download(<theme> <stamp> <folder>/): the theme's bundle, not in the manifest.
function(klondike_theme_download theme stamp folder)
  set(out ${KLONDIKE_THEME_DOWNLOADS}/themes/theme_${theme})
  add_custom_command(OUTPUT ${out}
    COMMAND bundle-pack pack ${out} =${folder}
    DEPENDS bundle-pack ${stamp}
    COMMENT "Packing the downloadable theme ${theme}" VERBATIM)
  set_property(GLOBAL APPEND PROPERTY KLONDIKE_BUNDLE_FILES ${out})
endfunction()
set(sights_out ${ART_OUT}/sights)
set(tour_file ${CMAKE_CURRENT_SOURCE_DIR}/levels/tour.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tour_file})
# Globbed with CONFIGURE_DEPENDS so that sight files written later make the build look again.
file(GLOB sight_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/theme_config/theme/theme_*.json)
file(READ ${tour_file} tour_text)
string(JSON theme_count LENGTH "${tour_text}" themes)
math(EXPR last_theme "${theme_count} - 1")
set(sight_stamps)
foreach(theme RANGE ${last_theme})
  # The sight file of a theme wins over the tour once the catalogue has written it.
  set(sight_file ${CMAKE_CURRENT_SOURCE_DIR}/theme_config/theme/theme_${theme}.json)
  set(sight_inputs ${tour_file})
  if(EXISTS ${sight_file})
    list(APPEND sight_inputs ${sight_file})
  endif()
  set(stamp ${sights_out}/theme_${theme}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND art-gen sights ${CMAKE_CURRENT_SOURCE_DIR} ${theme} ${sights_out}/work_${theme}
            ${sights_out}/pack_${theme} ${RSVG_CONVERT} ${stamp}
    DEPENDS art-gen ${sight_inputs}
    COMMENT "Drawing the sights of theme ${theme}" VERBATIM)
  if(theme EQUAL 0)
    klondike_bundle(theme/theme_${theme} FILE_DEPENDS ${stamp} ASSETS =${sights_out}/pack_${theme}/)
  else()
    klondike_theme_download(${theme} ${stamp} ${sights_out}/pack_${theme}/)
    # A build tree from before the split would still offer it as packaged.
    file(REMOVE ${KLONDIKE_BUNDLES}/theme/theme_${theme})
  endif()
  list(APPEND sight_stamps ${stamp})
endforeach()

set(bg_out ${ART_OUT}/backgrounds)
add_custom_command(OUTPUT ${bg_out}/backgrounds.stamp
  COMMAND art-gen backgrounds ${bg_out} ${RSVG_CONVERT} ${bg_out}/backgrounds.stamp
  DEPENDS art-gen
  COMMENT "Drawing the home and default backgrounds" VERBATIM)
foreach(bg home default)
  add_custom_command(OUTPUT ${bg_out}/${bg}.jpg
    COMMAND bundle-pack jpeg ${bg_out}/${bg}.png ${bg_out}/${bg}.jpg 88
    DEPENDS bundle-pack ${bg_out}/backgrounds.stamp
    COMMENT "Encoding the ${bg} background" VERBATIM)
endforeach()

klondike_bundle(common FILE_DEPENDS ${ui_out}/kit.stamp ASSETS
  backgrounds/home.jpg=${bg_out}/home.jpg
  backgrounds/default.jpg=${bg_out}/default.jpg
  backgrounds/animations.json=${CMAKE_CURRENT_SOURCE_DIR}/art/bg_animations.json
  ui/=${ui_out}/png/)
