// The sound effects' synthesizer: voices (oscillators with frequency modulation, or
// filtered noise) under envelopes, summed into one mono track, then brought to a common
// loudness. Plain computation on float samples; no device, no files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Synth {

constexpr int kRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class Filter { None, LowPass, BandPass, HighPass };

struct Voice {
  double start = 0;     // seconds from the start of the sound
  double length = 0.2;  // seconds until the release begins
  double freq = 440;    // Hz at the start
  double glide = 1;     // frequency ratio reached at the end of the length (exponential)
  Wave wave = Wave::Sine;
  double gain = 0.5;
  double attack = 0.005;  // linear rise, seconds
  double decay = 0.2;     // exponential time constant towards the sustain level, seconds
  double sustain = 0;
  double release = 0.05;  // exponential fall after the length, seconds
  double fmRatio = 0;     // modulator frequency as a multiple of the carrier (0: none)
  double fmIndex = 0;     // peak modulation index
  double fmDecay = 0.1;   // time constant of the index, seconds
  double partial = 0;     // level of an added partial at partialRatio (marimba-like bars)
  double partialRatio = 4;
  double partialDecay = 0.05;
  Filter filter = Filter::None;
  double cutoff = 2000;  // Hz at the start
  double cutoffEnd = 0;  // Hz at the end of the length (0: fixed)
  double q = 0.7;
  std::uint32_t seed = 1;  // noise seed, so a rebuilt sound is the same sound
};

// Renders the voices into a track of the given length (seconds); the last few
// milliseconds fade out so that no sound ends on a click.
std::vector<float> Render(const std::vector<Voice>& voices, double duration);

// Scales the track so that its loudest short stretch (a 100 ms window, weighted against
// low rumble) reaches the target level in dB below full scale, then softly limits peaks.
void Normalize(std::vector<float>& track, double targetDb);

// Frequency of a note name such as "C5", "F#4" or "Bb3" (A4 = 440 Hz); 0 when not a note.
double NoteFrequency(const std::string& name);

}  // namespace Synth
