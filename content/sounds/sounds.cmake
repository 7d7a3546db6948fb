# The sound effects: one recipe per sound (the score recipe makes a climbing series),
# rendered into the streaming assets folder "Sounds/".
set(sound_files)
file(GLOB sound_recipes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sounds/*.json)
foreach(recipe IN LISTS sound_recipes)
  get_filename_component(name ${recipe} NAME_WE)
  if(name STREQUAL "score")
    set(outputs)
    foreach(step RANGE 1 10)
      list(APPEND outputs ${KLONDIKE_ASSETS}/Sounds/score_${step}.mp3)
    endforeach()
  else()
    set(outputs ${KLONDIKE_ASSETS}/Sounds/${name}.mp3)
  endif()
  add_custom_command(OUTPUT ${outputs}
    COMMAND sound-synth ${KLONDIKE_ASSETS}/Sounds ${recipe}
    DEPENDS sound-synth ${recipe}
    COMMENT "Synthesizing ${name}" VERBATIM)
  list(APPEND sound_files ${outputs})
endforeach()
