// Every duration, delay and stagger of the table in one place: the cards' moves, the deal
// and the shuffle, the hint's ghosts, the foundation burst, the magic wand's swing and the
// pace of the automatic completion, in seconds of game time. Each is its design value times
// one speed factor, so a designer retimes the table here; tests wait on these names. Plain
// constants (a namespace of them), no dependencies.
#pragma once

#include <algorithm>

namespace Dev::Klondike::TableTimings {

// Above 1 the whole table moves more slowly, below 1 faster.
inline constexpr float speed_factor = 1.0f;
constexpr float Scaled(float seconds) { return seconds * speed_factor; }

// A card's own animations.
inline constexpr float move_duration = Scaled(0.18f);       // an ordinary move to its place
inline constexpr float undo_move_duration = Scaled(0.2f);   // a move that shows an undo
inline constexpr float flip_duration = Scaled(0.15f);       // a move between stock and waste
inline constexpr float face_up_duration = Scaled(0.2f);     // turning face up, both halves
inline constexpr float shake_duration = Scaled(0.1f);       // the refusal shake, three thirds
inline constexpr float shuffle_duration = Scaled(0.6f);     // the shuffle's bounce, six sixths
inline constexpr float table_fade_duration = Scaled(0.5f);  // the whole table shown or hidden

// The deal: the cards gather at the stock, then leave it one after another.
inline constexpr float deal_start_delay = Scaled(0.2f);
inline constexpr float deal_card_stagger = Scaled(0.03f);
inline constexpr float deal_move_duration = Scaled(0.1f);  // one card; also the final wait

// The hint: a ghost glides (its glow stepping quickly) or flashes in place, then fades.
inline constexpr float tip_move_duration = Scaled(0.5f);
inline constexpr float tip_glide_flash_step = Scaled(0.2f);
inline constexpr float tip_flash_step = Scaled(0.5f);
inline constexpr float tip_fade_duration = Scaled(0.2f);  // the ghosts and the prompt text
// The stock glow's steps, and the pause after a hint before it ends.
inline constexpr float stock_tip_duration = Scaled(0.2f);
inline constexpr float tip_next_delay = Scaled(1.0f);  // before the next hint of one request

// The foundation burst: its speed curve starts a little before the burst's first frame.
inline constexpr float burst_emit_duration = Scaled(0.05f);
inline constexpr float burst_lead = Scaled(0.1f);
inline constexpr float burst_life = Scaled(0.55f);

// The magic wand: it fades in while swinging to the card, flicks (the sparkles burst at
// the end of the flick), settles, holds and fades out; then the card may fly.
inline constexpr float wand_fade_in = Scaled(0.12f);
inline constexpr float wand_swing_in = Scaled(0.2f);
inline constexpr float wand_flick = Scaled(0.14f);
inline constexpr float wand_settle = Scaled(0.14f);
inline constexpr float wand_hold = Scaled(0.1f);
inline constexpr float wand_fade_out = Scaled(0.15f);
inline constexpr float wand_swing_duration =
    std::max(wand_fade_in, wand_swing_in) + wand_flick + wand_settle + wand_hold + wand_fade_out;
inline constexpr float wand_sparkle_duration = Scaled(0.3f);
inline constexpr float wand_sparkle_life = Scaled(0.7f);  // the longest; the shortest is half

// The automatic completion: a pause with the touches blocked, then one card per move.
inline constexpr float auto_complete_start_delay = Scaled(0.2f);
inline constexpr float auto_complete_move_duration = Scaled(0.1f);

}  // namespace Dev::Klondike::TableTimings
