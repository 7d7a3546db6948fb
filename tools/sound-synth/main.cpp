// sound-synth: renders a sound recipe (JSON: a duration and a list of voices) to MP3 files.
// A recipe with a "series" of semitone steps writes one file per step, the voices
// transposed, so a run of notes climbs a scale. Every file is brought to one loudness.
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Synth.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kLoudnessDb = -18.0;  // every effect's loudest 100 ms sits here

// An unknown name throws instead of falling back, so a typing error in a recipe stops the build.
Synth::Wave WaveOf(const std::string& name) {
  if (name == "sine") return Synth::Wave::Sine;
  if (name == "triangle") return Synth::Wave::Triangle;
  if (name == "square") return Synth::Wave::Square;
  if (name == "saw") return Synth::Wave::Saw;
  if (name == "noise") return Synth::Wave::Noise;
  throw std::runtime_error("unknown wave '" + name + "'");
}

Synth::Filter FilterOf(const std::string& name) {
  if (name == "lowpass") return Synth::Filter::LowPass;
  if (name == "bandpass") return Synth::Filter::BandPass;
  if (name == "highpass") return Synth::Filter::HighPass;
  if (name == "none") return Synth::Filter::None;
  throw std::runtime_error("unknown filter '" + name + "'");
}

// Each field's own value is passed as the fallback, so the defaults live only in Synth::Voice and
// a key left out keeps them.
Synth::Voice VoiceOf(const json& j) {
  Synth::Voice v;
  v.start = j.value("start", v.start);
  v.length = j.value("length", v.length);
  if (j.contains("note")) {
    v.freq = Synth::NoteFrequency(j["note"].get<std::string>());
    // NoteFrequency returns 0 for a name it rejects, which would otherwise give a voice without
    // pitch.
    if (v.freq <= 0) throw std::runtime_error("unknown note " + j["note"].dump());
  }
  // Comes after the note, so an explicit "freq" wins over "note"; without it the note's frequency
  // stays.
  v.freq = j.value("freq", v.freq);
  v.glide = j.value("glide", v.glide);
  v.wave = WaveOf(j.value("wave", std::string("sine")));
  v.gain = j.value("gain", v.gain);
  v.attack = j.value("attack", v.attack);
  v.decay = j.value("decay", v.decay);
  v.sustain = j.value("sustain", v.sustain);
  v.release = j.value("release", v.release);
  v.fmRatio = j.value("fm_ratio", v.fmRatio);
  v.fmIndex = j.value("fm_index", v.fmIndex);
  v.fmDecay = j.value("fm_decay", v.fmDecay);
  v.partial = j.value("partial", v.partial);
  v.partialRatio = j.value("partial_ratio", v.partialRatio);
  v.partialDecay = j.value("partial_decay", v.partialDecay);
  v.filter = FilterOf(j.value("filter", std::string("none")));
  v.cutoff = j.value("cutoff", v.cutoff);
  v.cutoffEnd = j.value("cutoff_end", v.cutoffEnd);
  v.q = j.value("q", v.q);
  v.seed = j.value("seed", v.seed);
  return v;
}

// A voice with "repeat" stands for a run of copies: card flicks of a deal, a riffle.
void AddVoices(const json& j, std::vector<Synth::Voice>& out) {
  const Synth::Voice base = VoiceOf(j);
  if (!j.contains("repeat")) {
    out.push_back(base);
    return;
  }
  const json& r = j["repeat"];
  // Counts the copies including the first, so 1 gives the plain voice and 0 gives none.
  const int count = r.value("count", 1);
  double every = r.value("every", 0.05), at = base.start, gain = base.gain, freq = base.freq,
         cutoff = base.cutoff;
  // The scales build up from copy to copy. With start 0, every 0.05 and every_scale 0.5 the copies
  // start at 0, 0.05 and 0.075 s.
  for (int i = 0; i < count; ++i) {
    Synth::Voice v = base;
    v.start = at;
    v.gain = gain;
    v.freq = freq;
    v.cutoff = cutoff;
    // Each copy gets another noise seed, so repeated noise does not sound like the same sample
    // played again. The first copy keeps the recipe's seed.
    v.seed = base.seed + static_cast<std::uint32_t>(i) * 7919u;
    out.push_back(v);
    at += every;
    every *= r.value("every_scale", 1.0);
    gain *= r.value("gain_scale", 1.0);
    freq *= r.value("freq_scale", 1.0);
    cutoff *= r.value("cutoff_scale", 1.0);
  }
}

std::vector<unsigned char> EncodeMp3(const std::vector<float>& track) {
  // A C handle without a destructor, so it is closed by hand before both throws below and after
  // the flush.
  lame_t lame = lame_init();
  lame_set_num_channels(lame, 1);
  lame_set_in_samplerate(lame, Synth::kRate);
  // The same rate as the input, so the encoder does not resample.
  lame_set_out_samplerate(lame, Synth::kRate);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, 96);
  lame_set_quality(lame, 2);
  // The tag frame would have to be filled in after encoding, which is not done here, so it is left
  // out.
  lame_set_bWriteVbrTag(lame, 0);
  // Has to follow the settings above and precede the first encode call, as it puts them into
  // effect.
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    throw std::runtime_error("the MP3 encoder refused its settings");
  }
  std::vector<short> pcm(track.size());
  // Clamping first keeps the scaled value within the range of short.
  for (std::size_t i = 0; i < track.size(); ++i)
    pcm[i] = static_cast<short>(std::lround(std::clamp(track[i], -1.0f, 1.0f) * 32767.0f));
  // LAME asks for 1.25 times the samples plus 7200 bytes in the worst case; the rest leaves room
  // for the flush. One second of sound gives 55125 + 7200 + 16384 = 78709 bytes.
  std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200 + 16384);
  const int written = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()),
                                         mp3.data(), static_cast<int>(mp3.size()));
  if (written < 0) {
    lame_close(lame);
    throw std::runtime_error("the MP3 encoder failed");
  }
  // The encoder holds back samples until a frame is full. The flush writes what remains, straight
  // after the bytes already there.
  const int flushed =
      lame_encode_flush(lame, mp3.data() + written, static_cast<int>(mp3.size()) - written);
  lame_close(lame);
  mp3.resize(static_cast<std::size_t>(written + std::max(flushed, 0)));
  return mp3;
}

void WriteFile(const fs::path& file, const std::vector<unsigned char>& bytes) {
  fs::create_directories(file.parent_path());
  // Written beside the target and renamed afterwards, so a failed write does not leave a damaged
  // file under the final name.
  const fs::path temp = file.string() + ".tmp";
  {
    // The inner block closes the stream before the rename, which some systems refuse for an open
    // file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + temp.string());
  }
  fs::rename(temp, file);
}

// Required keys are read with at(), which throws when one is missing; main adds the recipe's path
// to the message.
void Build(const json& recipe, const fs::path& outDir) {
  const std::string name = recipe.at("name").get<std::string>();
  const double duration = recipe.at("duration").get<double>();
  std::vector<Synth::Voice> voices;
  for (const auto& v : recipe.at("voices")) AddVoices(v, voices);
  // Without a series there is one step of 0, which gives a ratio of 1 and leaves the pitch alone.
  std::vector<int> steps = {0};
  const bool series = recipe.contains("series");
  if (series) steps = recipe["series"].get<std::vector<int>>();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // Each step starts from a copy of the original voices, so the transpositions do not add up.
    std::vector<Synth::Voice> shifted = voices;
    // Twelve semitones double the frequency; 7 gives about 1.498.
    const double ratio = std::pow(2.0, steps[i] / 12.0);
    for (auto& v : shifted) {
      // Noise has no pitch to move: RenderVoice does not use freq for it.
      if (v.wave != Synth::Wave::Noise) v.freq *= ratio;
    }
    auto track = Synth::Render(shifted, duration);
    // Done for each step on its own, so all notes of a run come out equally loud.
    Synth::Normalize(track, kLoudnessDb);
    std::string file = name;
    if (series) {
      const auto brace = file.find("{}");
      if (brace == std::string::npos)
        throw std::runtime_error("a series name needs {} for the step number");
      // Numbered by place in the series from 1, not by semitone: for steps 0, 2, 4 the name
      // "note{}" gives note1, note2 and note3.
      file.replace(brace, 2, std::to_string(i + 1));
    }
    WriteFile(outDir / (file + ".mp3"), EncodeMp3(track));
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The output folder and at least one recipe are needed.
  if (argc < 3) {
    std::fputs("usage: sound-synth <out-dir> <recipe.json>...\n", stderr);
    return 2;
  }
  try {
    for (int i = 2; i < argc; ++i) {
      std::ifstream in(argv[i]);
      if (!in) throw std::runtime_error(std::string("cannot read ") + argv[i]);
      // The inner handler only puts the recipe's path before the message and throws again. The
      // outer one prints it and ends the run, so later recipes are not built, while files already
      // written stay.
      try {
        Build(json::parse(in), argv[1]);
      } catch (const std::exception& e) {
        throw std::runtime_error(std::string(argv[i]) + ": " + e.what());
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sound-synth: %s\n", e.what());
    return 1;
  }
  return 0;
}
