# Card faces (two sets), the shadow and the backs: one sheet per bundle with its sprite list.
set(cards_out ${ART_OUT}/cards)
foreach(set 0 1)
  add_custom_command(OUTPUT ${cards_out}/cardface${set}.svg ${cards_out}/cardface${set}.json
    COMMAND art-gen faces ${set} ${cards_out}
    DEPENDS art-gen
    COMMENT "Drawing card face set ${set}" VERBATIM)
  klondike_rasterize(${cards_out}/cardface${set}.svg ${cards_out}/cardface${set}.png)
  klondike_bundle(cardface${set} ASSETS
    cardface${set}.json=${cards_out}/cardface${set}.json
    cardface${set}.png=${cards_out}/cardface${set}.png)
endforeach()

add_custom_command(OUTPUT ${cards_out}/cardback.svg ${cards_out}/cardback.json
  COMMAND art-gen backs ${cards_out}
  DEPENDS art-gen
  COMMENT "Drawing card backs" VERBATIM)
klondike_rasterize(${cards_out}/cardback.svg ${cards_out}/cardback.png)
klondike_bundle(cardback ASSETS
  cardback.json=${cards_out}/cardback.json
  cardback.png=${cards_out}/cardback.png)
