# The interface kit: one picture per sprite under "ui/" in the bundle "common", with a
# description beside each picture that stretches. Dialog bundles depend on "common".
set(ui_out ${ART_OUT}/ui)
add_custom_command(OUTPUT ${ui_out}/kit.stamp
  COMMAND art-gen ui ${ui_out}/svg ${ui_out}/png ${RSVG_CONVERT} ${ui_out}/kit.stamp
  DEPENDS art-gen
  COMMENT "Drawing the interface kit" VERBATIM)
