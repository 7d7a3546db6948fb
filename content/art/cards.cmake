# Card faces (two sets), the shadow and the backs: one picture per bundle whose description
# ("<picture>.json") cuts it into the sprite list, in index order (faces 0..51, shadow 52).
set(cards_out ${ART_OUT}/cards)
foreach(set 0 1)
  add_custom_command(OUTPUT ${cards_out}/cardface${set}.svg ${cards_out}/cardface${set}.png.json
    COMMAND art-gen faces ${set} ${cards_out}
    DEPENDS art-gen
    COMMENT "Drawing card face set ${set}" VERBATIM)
  klondike_rasterize(${cards_out}/cardface${set}.svg ${cards_out}/cardface${set}.png)
  klondike_bundle(cardface${set} ASSETS
    cardface${set}.png=${cards_out}/cardface${set}.png
    cardface${set}.png.json=${cards_out}/cardface${set}.png.json)
endforeach()

add_custom_command(OUTPUT ${cards_out}/cardback.svg ${cards_out}/cardback.png.json
  COMMAND art-gen backs ${cards_out}
  DEPENDS art-gen
  COMMENT "Drawing card backs" VERBATIM)
klondike_rasterize(${cards_out}/cardback.svg ${cards_out}/cardback.png)
klondike_bundle(cardback ASSETS
  cardback.png=${cards_out}/cardback.png
  cardback.png.json=${cards_out}/cardback.png.json)
