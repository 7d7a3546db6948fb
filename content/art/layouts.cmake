# Layouts of the dialogs (each in the bundle named after it) and of the screens (bundle
# "screens"), all drawing from the kit in "common".
set(layouts_out ${ART_OUT}/layouts)
set(dialog_layouts askexitdialog pausedialog settingdialog ruledialog messagedialog gamefaileddialog
    rewardvideodialog languagedialog sightdetailsdialog newsightdialog planeanimationdialog victorydialog
    rtdialoghighstars rtnormaldialog rtfeedbackdialog)
set(screen_layouts home play play_land mapcells themelist topbar)
set(layout_files)
foreach(name IN LISTS dialog_layouts screen_layouts)
  list(APPEND layout_files ${layouts_out}/${name}.layout.json)
endforeach()
add_custom_command(OUTPUT ${layout_files}
  COMMAND art-gen layouts ${layouts_out}
  DEPENDS art-gen
  COMMENT "Writing the screen and dialog layouts" VERBATIM)
foreach(name IN LISTS dialog_layouts)
  klondike_bundle(${name} DEPENDS_ON common ASSETS ${name}.layout.json=${layouts_out}/${name}.layout.json)
endforeach()
set(screen_assets)
foreach(name IN LISTS screen_layouts)
  list(APPEND screen_assets ${name}.layout.json=${layouts_out}/${name}.layout.json)
endforeach()
klondike_bundle(screens DEPENDS_ON common cardface0 cardback ASSETS ${screen_assets})

# Previews of every layout for the contact sheet, rendered with the real bundles.
set(layout_previews)
if(TARGET layout-preview)
  set(preview_bundles --bundle common=${KLONDIKE_BUNDLES}/common --bundle cardface0=${KLONDIKE_BUNDLES}/cardface0
      --bundle cardback=${KLONDIKE_BUNDLES}/cardback --bundle theme/theme_0=${KLONDIKE_BUNDLES}/theme/theme_0)
  foreach(name IN LISTS dialog_layouts screen_layouts)
    set(preview ${layouts_out}/previews/${name}.png)
    set(size 540x960)
    if(name MATCHES "_land$")
      set(size 960x540)
    endif()
    add_custom_command(OUTPUT ${preview}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${layouts_out}/previews
      COMMAND layout-preview ${layouts_out}/${name}.layout.json ${preview_bundles} --size ${size} --frames 2
              --background "#1f3b57" --out ${preview}
      DEPENDS layout-preview ${layouts_out}/${name}.layout.json ${KLONDIKE_BUNDLES}/common ${KLONDIKE_BUNDLES}/cardface0
              ${KLONDIKE_BUNDLES}/cardback ${KLONDIKE_BUNDLES}/theme/theme_0
      COMMENT "Previewing layout ${name}" VERBATIM)
    list(APPEND layout_previews ${preview})
  endforeach()
endif()
