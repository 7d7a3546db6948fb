/*
 * Renders voices to samples and evens out their loudness. Render makes a silent track and lets
 * RenderVoice add each voice to it: an oscillator or noise source, then the filter, then the
 * envelope and gain. Phases, noise state and filter belong to one voice, so voices do not affect
 * each other except by summing. Normalize works on a finished track, because it has to measure the
 * whole of it before it can scale.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Synth {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A state-variable filter (Chamberlin), stable for the cutoffs used here.
struct Svf {
  // Carried from sample to sample, so each voice needs a filter of its own.
  double low = 0, band = 0;
  double Step(double in, double cutoff, double q, Filter kind) {
    // The cutoff is held to a sixth of the rate, 7350 Hz, where f reaches 2 * sin(pi / 6) = 1.
    const double f = 2 * std::sin(std::numbers::pi * std::min(cutoff, kRate / 6.0) / kRate);
    const double damp = 1 / std::max(q, 0.5);
    // The order matters: low uses the band of the previous sample, high uses the new low, and band
    // then uses the new high.
    low += f * band;
    const double high = in - low - damp * band;
    band += f * high;
    switch (kind) {
      case Filter::LowPass:
        return low;
      case Filter::BandPass:
        return band;
      case Filter::HighPass:
        return high;
      case Filter::None:
        break;
    }
    return in;
  }
};

double Oscillator(Wave wave, double phase) {
  // Keeps only the fraction of the cycle. Modulation can push the phase below zero, and floor
  // handles that too: -0.25 becomes 0.75.
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * p);
    case Wave::Triangle:
      // Runs from 1 at p = 0 down to -1 at p = 0.5 and back up.
      return 4 * std::abs(p - 0.5) - 1;
    case Wave::Square:
      return p < 0.5 ? 0.7 : -0.7;
    case Wave::Saw:
      return 2 * p - 1;
    case Wave::Noise:
      break;
  }
  return 0;
}

void RenderVoice(const Voice& v, std::vector<float>& track) {
  const auto first = static_cast<std::size_t>(v.start * kRate);
  const double tail = v.release * 7;  // the release has faded below -60 dB by then
  // A voice of 0.2 s with a release of 0.05 s lasts 0.2 + 0.35 = 0.55 s. What reaches past the end
  // of the track is cut by the loop.
  const auto count = static_cast<std::size_t>((v.length + tail) * kRate);
  double phase = 0, modPhase = 0, partialPhase = 0;
  std::uint32_t noise = v.seed * 2654435761u + 12345u;
  Svf filter;
  double level = 0;
  for (std::size_t i = 0; i < count && first + i < track.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Goes from 0 to 1 over the length and stays at 1 through the release, so pitch and cutoff
    // hold their end values there.
    const double along = std::min(t / std::max(v.length, 1e-6), 1.0);
    const double freq = v.freq * std::pow(v.glide, along);
    // Envelope: linear attack, exponential approach to the sustain, exponential release.
    double env;
    // With an attack of 0 this is false from the first sample, so there is no division by zero.
    if (t < v.attack)
      env = t / v.attack;
    else
      env = v.sustain + (1 - v.sustain) * std::exp(-(t - v.attack) / std::max(v.decay, 1e-4));
    // Multiplies the envelope instead of replacing it, so the release starts from whatever level
    // was reached.
    if (t > v.length) env *= std::exp(-(t - v.length) / std::max(v.release, 1e-4));
    level += (env - level) * 0.02;  // a few samples of smoothing keep steps from clicking
    double s;
    if (v.wave == Wave::Noise) {
      noise = noise * 1664525u + 1013904223u;
      // Uses the upper 24 bits, as the low bits of such a generator repeat quickly. Dividing by
      // 2^23 gives 0 to 2, shifted to -1 to just under 1.
      s = static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
    } else {
      const double index = v.fmIndex * std::exp(-t / std::max(v.fmDecay, 1e-4));
      const double mod = v.fmRatio > 0 ? index * std::sin(kTwoPi * modPhase) : 0;
      // The modulation is in radians and the phase in cycles, hence the division.
      s = Oscillator(v.wave, phase + mod / kTwoPi);
      modPhase += freq * v.fmRatio / kRate;
      // The phase is summed step by step, not computed as freq * t, so it stays continuous while
      // the pitch glides.
      phase += freq / kRate;
      if (v.partial > 0) {
        s += v.partial * std::exp(-t / v.partialDecay) * std::sin(kTwoPi * partialPhase);
        partialPhase += freq * v.partialRatio / kRate;
      }
    }
    if (v.filter != Filter::None) {
      // The sweep is geometric: from 2000 to 500 Hz it passes 1000 Hz halfway.
      const double cutoff =
          v.cutoffEnd > 0 ? v.cutoff * std::pow(v.cutoffEnd / v.cutoff, along) : v.cutoff;
      s = filter.Step(s, cutoff, v.q, v.filter);
    }
    track[first + i] += static_cast<float>(s * level * v.gain);
  }
}

}  // namespace

std::vector<float> Render(const std::vector<Voice>& voices, double duration) {
  std::vector<float> track(static_cast<std::size_t>(duration * kRate), 0.0f);
  for (const auto& v : voices) RenderVoice(v, track);
  // 441 samples, or 10 ms; a shorter track fades over its whole length. The last sample is
  // multiplied by 0.
  const std::size_t fade = std::min<std::size_t>(track.size(), kRate / 100);
  for (std::size_t i = 0; i < fade; ++i)
    track[track.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  return track;
}

void Normalize(std::vector<float>& track, double targetDb) {
  if (track.empty()) return;
  // Weighting: a one-pole high-pass near 150 Hz, as the ear hears little below it.
  std::vector<double> weighted(track.size());
  const double a = std::exp(-kTwoPi * 150.0 / kRate);
  double prevIn = 0, prevOut = 0;
  for (std::size_t i = 0; i < track.size(); ++i) {
    prevOut = a * (prevOut + track[i] - prevIn);
    prevIn = track[i];
    weighted[i] = prevOut * prevOut;
  }
  const std::size_t window = std::min<std::size_t>(track.size(), kRate / 10);
  double sum = 0, loudest = 0;
  for (std::size_t i = 0; i < track.size(); ++i) {
    sum += weighted[i];
    // Dropping the sample that leaves the window keeps a running sum, so each one is added and
    // removed once.
    if (i >= window) sum -= weighted[i - window];
    if (i + 1 >= window) loudest = std::max(loudest, sum / static_cast<double>(window));
  }
  // A silent track has no loudness to scale from and is left as it is.
  if (loudest <= 0) return;
  // loudest is a mean square, so its root is the RMS level. A target of -18 dB is about 0.126, so
  // a track at 0.063 gets a gain of about 2.
  const double gain = std::pow(10.0, targetDb / 20) / std::sqrt(loudest);
  for (auto& s : track) {
    // Soft limit above -3 dBFS: tanh keeps the loudest peaks under full scale.
    const double x = s * gain;
    // Values up to the knee pass unchanged; above it the curve bends smoothly towards 1. An input
    // of 1.0 becomes 0.7 + 0.3 * tanh(1), about 0.93.
    const double knee = 0.7;
    s = static_cast<float>(
        std::abs(x) <= knee
            ? x
            : std::copysign(knee + (1 - knee) * std::tanh((std::abs(x) - knee) / (1 - knee)), x));
  }
}

double NoteFrequency(const std::string& name) {
  static const int semitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
  int n = semitone[name[0] - 'A'];
  std::size_t at = 1;
  if (name[at] == '#') {
    ++n;
    ++at;
  } else if (name[at] == 'b') {
    --n;
    ++at;
  }
  if (at >= name.size()) return 0;
  const int octave = std::stoi(name.substr(at));
  // Semitones from A4, which is 9 above C4. C5 gives 0 + 12 - 9 = 3, about 523 Hz; Bb3 gives 10 -
  // 12 - 9 = -11, about 233 Hz.
  const int fromA4 = n + (octave - 4) * 12 - 9;
  return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

}  // namespace Synth
