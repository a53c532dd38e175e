/*
 * Turns the pack's three audio recipe lists into jobs that synthesise, compose or speak each sound
 * and write it, encoded, under Data. Planning reads and checks every field of every recipe and
 * creates the output folders before any job exists. Each job copies the values it needs and shares
 * ownership of its recipe list, so it can run after the planner has returned. Build runs the
 * planned jobs one after another, and BuildAudio turns any exception into an error string and a
 * non-zero result.
 */
#include "AudioBuilder.h"

#include "AudioEncoder.h"
#include "AudioRecipe.h"
#include "Composer.h"
#include "PackError.h"
#include "SpeechMaker.h"
#include "Synth.h"

#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Effects and music are made at this rate: plenty for the pack's sounds,
// and half the bytes of CD rate.
constexpr int kRate = 22050;

// The Ogg stream serial of a file: fixed by its name, so builds repeat.
int Serial(const std::string& name) {
    // A multiply-and-xor hash over the name's bytes. The top bit is masked off so the serial is a
    // non-negative int, and the same name always gives the same serial.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return static_cast<int>(h & 0x7fffffff);
}

void WriteFile(const fs::path& path, const std::string& bytes, const std::string& what) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A stream that failed to open stays failed through the write, so the one check afterwards
    // covers both opening and writing.
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw PackError(path.string() + ": cannot write " + what);
}

// Encodes by the recipe's extension.
std::string Encode(const AudioRecipe& r, const std::vector<float>& samples, int rate,
                   double quality) {
    // Only the extension decides: ".wav" gives mono WAV and ignores quality, and anything else
    // becomes mono Ogg Vorbis. An empty result is reported against the recipe's name field.
    if (r.Extension() == ".wav") return AudioEncoder::Wav(samples, 1, rate);
    std::string bytes =
        AudioEncoder::OggVorbis(samples, 1, rate, static_cast<float>(quality), Serial(r.Name()));
    if (bytes.empty()) r.Fail("name", "the Ogg Vorbis encoder refused the sound");
    return bytes;
}

fs::path Folder(const std::string& outDir, const std::string& name) {
    fs::path folder = fs::path(outDir) / "Data" / name;
    std::error_code ec;
    // create_directories raises no error when the folder already exists, so an existing output
    // folder is accepted.
    fs::create_directories(folder, ec);
    if (ec) throw PackError(folder.string() + ": cannot create the folder: " + ec.message());
    return folder;
}

// A hummed stand-in for a line when espeak-ng is not installed: one soft
// note per word, falling like a spoken sentence.
std::vector<float> Murmur(const std::string& text) {
    Synth synth(kRate);
    std::istringstream words(text);
    std::vector<std::string> list;
    for (std::string w; words >> w;) list.push_back(w);
    std::vector<float> out;
    // Notes start 0.05 s in and are 0.06 s apart. Each lasts 0.08 s plus 0.045 s per character, so
    // "hello" holds for 0.305 s. Pitch falls by 5 semitones spread over the words, so three words
    // give MIDI 60, 58.33 and 56.67.
    double t = 0.05;
    for (size_t i = 0; i < list.size(); ++i) {
        const double length = 0.08 + 0.045 * static_cast<double>(list[i].size());
        const double midi = 60.0 - 5.0 * static_cast<double>(i) / std::max<size_t>(1, list.size());
        synth.AddNote(out, t, length, Synth::MidiHz(midi), 0.6, Timbre::Flute, false);
        t += length + 0.06;
    }
    Synth::Normalise(out, 0.7f);
    return out;
}

} // namespace

AudioBuilder::AudioBuilder(std::string packDir, std::string outDir, SpeechRunner speech)
    : packDir_(std::move(packDir)), outDir_(std::move(outDir)), speech_(std::move(speech)) {}

std::vector<SoundJob> AudioBuilder::Plan() const {
    // Read in the files' order, so the first mistake reported is the same
    // whatever runs the jobs.
    std::vector<SoundJob> effects, music, speech;
    // Folders are created and recipes checked in the order effects, music, speech, and the jobs
    // are reordered afterwards.
    PlanEffects(effects);
    PlanMusic(music);
    PlanSpeech(speech);
    std::vector<SoundJob> jobs = std::move(music);
    // The lists are moved in, which leaves the per-kind vectors empty.
    for (auto* more : {&speech, &effects})
        jobs.insert(jobs.end(), std::make_move_iterator(more->begin()),
                    std::make_move_iterator(more->end()));
    return jobs;
}

void AudioBuilder::Build() const {
    // Plan finishes before any job runs, so a recipe mistake stops the build before any sound is
    // written.
    for (const SoundJob& job : Plan()) job.make();
}

void AudioBuilder::PlanEffects(std::vector<SoundJob>& jobs) const {
    const fs::path folder = Folder(outDir_, "sound");
    auto recipes = std::make_shared<const std::vector<AudioRecipe>>(
        AudioRecipe::LoadList(packDir_ + "/audio/effects.yaml", "effects"));
    for (size_t i = 0; i < recipes->size(); ++i) {
        const AudioRecipe& r = (*recipes)[i];
        // Any voice not named in the earlier branches, "paper" included, takes the last branch.
        // The seed may range from 0 to 2^30.
        const std::string voice =
            r.Choice("voice", "", {"click", "chime", "wood", "fanfare", "coins", "ring", "paper"});
        const auto seed = static_cast<uint32_t>(r.Int("seed", 1, 0, 1 << 30));
        // The voice's own fields, read now so that mistakes show before any
        // sound is made.
        std::function<std::vector<float>(const Synth&)> make;
        // Each branch reads only its own voice's fields and captures them by value in make, which
        // builds the samples once a Synth exists.
        if (voice == "click") {
            const double pitch = r.Number("pitch", 1500, 50, 8000);
            const double length = r.Number("length", 0.05, 0.005, 1);
            make = [=](const Synth& synth) { return synth.Click(pitch, length, seed); };
        } else if (voice == "chime" || voice == "wood" || voice == "fanfare") {
            const Timbre timbre = voice == "chime"  ? Timbre::Bell
                                  : voice == "wood" ? Timbre::Mallet
                                                    : Timbre::Brass;
            const std::vector<double> notes = r.Notes("notes");
            const double step = r.Number("step", 0.1, 0, 2);
            const double hold = r.Number("hold", 0.3, 0.01, 4);
            make = [=](const Synth& synth) { return synth.Notes(notes, step, hold, timbre); };
        } else if (voice == "coins") {
            const int count = r.Int("count", 8, 1, 40);
            const double length = r.Number("length", 0.8, 0.1, 4);
            make = [=](const Synth& synth) { return synth.Coins(count, length, seed); };
        } else if (voice == "ring") {
            const double low = r.Number("low", 1000, 100, 5000);
            const double high = r.Number("high", 1250, 100, 5000);
            const double trill = r.Number("trill", 18, 1, 60);
            const int bursts = r.Int("bursts", 2, 1, 8);
            const double burst = r.Number("burst", 0.4, 0.05, 2);
            const double gap = r.Number("gap", 0.2, 0, 2);
            make = [=](const Synth& synth) {
                return synth.Ring(low, high, trill, bursts, burst, gap);
            };
        } else {
            const double length = r.Number("length", 0.3, 0.05, 3);
            const double from = r.Number("from", 800, 50, 10000);
            const double to = r.Number("to", 3000, 50, 10000);
            make = [=](const Synth& synth) { return synth.Paper(length, from, to, seed); };
        }
        const auto volume = static_cast<float>(r.Number("volume", 0.8, 0.05, 1));
        const double quality = r.Number("quality", 0.3, -0.1, 1);
        // This runs only after every read, including the voice-specific ones above.
        r.CheckAllUsed();
        jobs.push_back({"Data/sound/" + r.Name(), [=] {
                            // The job keeps i and looks its recipe up again through the shared
                            // list, rather than holding a reference into the planner's loop.
                            const AudioRecipe& r = (*recipes)[i];
                            const Synth synth(kRate);
                            std::vector<float> s = make(synth);
                            // Effects are normalised to volume (0.05..1) and their ends are
                            // softened before encoding.
                            Synth::Normalise(s, volume);
                            synth.SoftenEnds(s, 0.002);
                            WriteFile(folder / r.Name(), Encode(r, s, kRate, quality),
                                      "the effect");
                        }});
    }
}

void AudioBuilder::PlanMusic(std::vector<SoundJob>& jobs) const {
    const fs::path folder = Folder(outDir_, "music");
    auto recipes = std::make_shared<const std::vector<AudioRecipe>>(
        AudioRecipe::LoadList(packDir_ + "/audio/music.yaml", "tracks"));
    for (size_t i = 0; i < recipes->size(); ++i) {
        const AudioRecipe& r = (*recipes)[i];
        // Music must be .ogg, so Encode never writes WAV for a track.
        if (r.Extension() != ".ogg") r.Fail("name", "music tracks are Ogg Vorbis (.ogg)");
        TrackPlan plan;
        plan.tonic = r.Text("tonic", "C3");
        plan.minor = r.Choice("mode", "major", {"major", "minor"}) == "minor";
        plan.tempo = r.Int("tempo", 100, 40, 200);
        plan.beats = r.Int("beats", 4, 3, 4);
        plan.progression = r.Words("progression");
        plan.bars = r.Int("bars", 8, 4, 32);
        plan.style = r.Choice("style", "arpeggio", {"arpeggio", "waltz", "block", "walk"});
        const std::string lead =
            r.Choice("lead", "flute", {"flute", "bell", "pluck", "brass", "mallet"});
        plan.lead = lead == "bell"     ? Timbre::Bell
                    : lead == "pluck"  ? Timbre::Pluck
                    : lead == "brass"  ? Timbre::Brass
                    : lead == "mallet" ? Timbre::Mallet
                                       : Timbre::Flute;
        plan.drums = r.Flag("drums", false);
        plan.seed = static_cast<uint32_t>(r.Int("seed", 1, 0, 1 << 30));
        const double quality = r.Number("quality", 0.1, -0.1, 1);
        r.CheckAllUsed();
        jobs.push_back({"Data/music/" + r.Name(), [=] {
                            const AudioRecipe& r = (*recipes)[i];
                            std::vector<float> s;
                            std::string error;
                            // A progression that the Composer cannot play fails only when the job
                            // runs, and it is reported against the progression field.
                            if (!Composer(kRate).Compose(plan, s, error))
                                r.Fail("progression", error);
                            WriteFile(folder / r.Name(), Encode(r, s, kRate, quality), "the track");
                        }});
    }
}

void AudioBuilder::PlanSpeech(std::vector<SoundJob>& jobs) const {
    const fs::path folder = Folder(outDir_, "speech");
    auto recipes = std::make_shared<const std::vector<AudioRecipe>>(
        AudioRecipe::LoadList(packDir_ + "/audio/speech.yaml", "lines"));
    for (size_t i = 0; i < recipes->size(); ++i) {
        const AudioRecipe& r = (*recipes)[i];
        if (r.Extension() != ".ogg") r.Fail("name", "speech lines are Ogg Vorbis (.ogg)");
        const std::string text = r.Text("text", "");
        if (text.empty()) r.Fail("text", "every line needs its words");
        // The speaker is built during planning from voice, a speed of 80..400 and a pitch of
        // 0..99, and the job captures a copy of it.
        const SpeechMaker speaker(r.Text("voice", "en-us+f3"), r.Int("speed", 160, 80, 400),
                                  r.Int("pitch", 50, 0, 99), speech_);
        const double quality = r.Number("quality", 0.1, -0.1, 1);
        r.CheckAllUsed();
        jobs.push_back({"Data/speech/" + r.Name(), [=] {
                            const AudioRecipe& r = (*recipes)[i];
                            std::vector<float> s;
                            int rate = kRate;
                            std::string error;
                            if (!speaker.Speak(text, s, rate, error)) {
                                // Without espeak-ng the line is hummed, so the
                                // pack still builds.
                                if (error.rfind("cannot run", 0) != 0) r.Fail("text", error);
                                s = Murmur(text);
                                // Speak may have set a different rate, so it is reset to match
                                // Murmur's samples.
                                rate = kRate;
                            }
                            WriteFile(folder / r.Name(), Encode(r, s, rate, quality), "the line");
                        }});
    }
}

int BuildAudio(const std::string& packDir, const std::string& dataDir, std::string& error) {
    error.clear();
    try {
        // Speech goes through the constructor's default runner here.
        AudioBuilder(packDir, dataDir).Build();
    } catch (const PackError& e) {
        error = e.what();
        return 1;
    } catch (const std::exception& e) {
        // PackError messages already name the recipe, so they pass through unchanged, while any
        // other exception gets the "audio: " label.
        error = std::string("audio: ") + e.what();
        return 1;
    }
    return 0;
}
