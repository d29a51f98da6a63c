/*
 * Turns the JSON text of a sound file into sound definitions, gathering faults as it goes instead
 * of stopping at the first. A Reader serves one text: it parses, walks the sounds by name and
 * hands each helper a path, so that an error can say where it lies. After a fault the helpers go
 * on with a substitute value, so one run reports as much as it can. ReadSound compares the fault
 * count before and after, and drops a sound that added to it. Layers are read in a fixed order,
 * because notes depend on the waveform and pitch on the notes.
 */
#include "platform/audio/SoundDataReader.h"

#include <array>
#include <cmath>
#include <optional>
#include <sstream>

#include "platform/JsonFile.h"

namespace wb {
namespace {

// The upper bound of each field read through Seconds, a layer's times as well as a sound's length.
constexpr double kLongestSeconds = 90.0;
constexpr double kHighestHz = 20000.0;
constexpr double kLowestHz = 1.0;

struct WaveName {
    std::string_view name;
    Waveform wave;
};
constexpr std::array<WaveName, 5> kWaveNames{{{"sine", Waveform::Sine},
                                              {"square", Waveform::Square},
                                              {"triangle", Waveform::Triangle},
                                              {"saw", Waveform::Saw},
                                              {"noise", Waveform::Noise}}};

// CheckKnownFields reports a key that is not listed here, so a new field needs its name added
// along with the code that reads it.
constexpr std::array<std::string_view, 7> kSoundFields{
    "length", "volume", "loopable", "layers", "variants", "pitchVariation", "levelVariation"};
constexpr int kMostVariants = 8;
// The same rule holds for a layer's fields. The array's size is written out and has to grow with
// the list.
constexpr std::array<std::string_view, 23> kLayerFields{
    "wave",     "start",       "length",       "attack",     "decay",       "sustain",
    "release",  "frequency",   "endFrequency", "bandpass",   "endBandpass", "q",
    "highpass", "endHighpass", "lowpass",      "endLowpass", "tremolo",     "tremoloDepth",
    "volume",   "seed",        "notes",        "step",       "repeat"};
constexpr int kMostRepeats = 64;

// A sound name as one step of a JSON pointer.
std::string PointerStep(std::string_view key) {
    std::string step;
    for (char c : key) {
        // The name "a/b~c" becomes "a~1b~0c". Left as it is, its slash would look like one more
        // step of the path.
        if (c == '~') {
            step += "~0";
        } else if (c == '/') {
            step += "~1";
        } else {
            step += c;
        }
    }
    return step;
}

std::string Number(double value) {
    std::ostringstream text;
    // A stream prints up to six significant digits without trailing zeros, so an error reads "0.5"
    // where std::to_string would give "0.500000".
    text << value;
    return text.str();
}

// Equal-tempered pitch of a note name such as "A4", "C#3" or "Bb2" (A4 = 440 Hz).
std::optional<double> NoteFrequency(std::string_view name) {
    // Semitones above C, the note at which an octave's number changes; that is why A and B, first
    // in the table, hold the highest values.
    static constexpr std::array<int, 7> kSemitoneOfLetter{9, 11, 0, 2, 4, 5, 7};  // A..G
    // Two characters are a letter and an octave, three have an accidental between them. The letter
    // is checked here because it indexes the table below.
    if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitoneOfLetter[static_cast<std::size_t>(name[0] - 'A')];
    std::size_t next = 1;
    if (name.size() == 3) {
        if (name[1] == '#') {
            // The result may leave 0..11 and still comes out right: B#4 counts 12 and lands on C5,
            // Cb4 counts -1 and lands on B3.
            ++semitone;
        } else if (name[1] == 'b') {
            --semitone;
        } else {
            return std::nullopt;
        }
        next = 2;
    }
    const char octave = name[next];
    if (octave < '0' || octave > '8') return std::nullopt;
    // A4 gives (4 + 1) * 12 + 9 = 69, hence exactly 440 Hz. C#3 gives 49, twenty semitones lower,
    // about 138.6 Hz.
    const int midi = (octave - '0' + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A stable seed per sound and layer, so two layers of noise never sound alike by accident.
uint32_t DefaultSeed(std::string_view sound, std::size_t layer) {
    uint32_t hash = 2166136261u;
    // An FNV-1a hash of the name's bytes. The cast keeps a byte above 127 from being
    // sign-extended, which would make the seed depend on whether char is signed.
    for (char c : sound) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // Adding 1 makes layer 0 alter the hash too. The multiplier is odd, so the layers of one sound
    // get different values even after the cut to 32 bits.
    return hash ^ static_cast<uint32_t>((layer + 1) * 0x9E3779B9u);
}

// Holds the state of one reading. Read moves result_ out at its end, so a Reader is good for a
// single call.
class Reader {
  public:
    explicit Reader(const std::string& fileName) : fileName_(fileName) {}

    SoundDataReader::Result Read(std::string_view text) {
        std::string error;
        std::optional<Json> parsed = ParseJson(text, error);
        if (!parsed) {
            // Text that does not parse has no path to name, so this error skips Error and carries
            // only the parser's message.
            result_.errors.push_back(fileName_ + ": " + error);
            return std::move(result_);
        }
        Json& root = *parsed;
        const Json* sounds =
            root.is_object() && root.contains("sounds") ? &root["sounds"] : nullptr;
        if (!sounds || !sounds->is_object()) {
            Error("/sounds", "expected an object of sounds by name");
            return std::move(result_);
        }
        for (const auto& [name, entry] : sounds->items()) {
            // A sound with faults yields nothing here, yet its errors are already in the result
            // and the remaining sounds are still read.
            if (auto sound = ReadSound(name, entry, "/sounds/" + PointerStep(name))) {
                result_.sounds.push_back(std::move(*sound));
            }
        }
        return std::move(result_);
    }

  private:
    void Error(const std::string& path, const std::string& what) {
        result_.errors.push_back(fileName_ + ": " + path + ": " + what);
        // The count is what ReadSound goes by; a fault pushed into the result without it would let
        // the faulty sound through.
        ++faults_;
    }

    template <std::size_t N>
    void CheckKnownFields(const Json& object, const std::array<std::string_view, N>& known,
                          const std::string& path) {
        // A misspelt key such as "lenght" becomes a fault of its own, instead of being passed over
        // while the default takes effect.
        for (const auto& [key, value] : object.items()) {
            bool found = false;
            for (std::string_view name : known) found = found || name == key;
            if (!found) Error(path + "/" + PointerStep(key), "unknown field");
        }
    }

    // A number in [min, max]; `fallback` when absent; nothing (and an error) when wrong.
    std::optional<double> ReadNumber(const Json& object, const char* key, const std::string& path,
                                     double min, double max, std::optional<double> fallback,
                                     const char* unit) {
        const std::string where = path + "/" + key;
        if (!object.contains(key)) {
            // An empty fallback marks the field as required. A fallback is returned as given,
            // without a check against the range.
            if (!fallback) Error(where, "missing");
            return fallback;
        }
        const Json& value = object[key];
        // The type is tested first, so that get is asked only of a number. Both bounds are allowed
        // values. The unit brings its own trailing space: "expected a number of seconds from 0.01
        // to 90".
        if (!value.is_number() || value.get<double>() < min || value.get<double>() > max) {
            Error(where, "expected a number " + std::string(unit) + "from " + Number(min) + " to " +
                             Number(max));
            return std::nullopt;
        }
        return value.get<double>();
    }

    std::optional<double> Seconds(const Json& object, const char* key, const std::string& path,
                                  double min, std::optional<double> fallback) {
        return ReadNumber(object, key, path, min, kLongestSeconds, fallback, "of seconds ");
    }

    std::optional<double> Level(const Json& object, const char* key, const std::string& path,
                                double fallback) {
        return ReadNumber(object, key, path, 0.0, 1.0, fallback, "");
    }

    std::optional<double> Hertz(const Json& object, const char* key, const std::string& path) {
        // Absence is no fault here. An empty result means absent or wrong, so callers that must
        // tell the two apart ask the entry itself with contains.
        if (!object.contains(key)) return std::nullopt;
        return ReadNumber(object, key, path, kLowestHz, kHighestHz, std::nullopt, "of Hz ");
    }

    std::optional<SoundDefinition> ReadSound(const std::string& name, const Json& entry,
                                             const std::string& path) {
        if (!entry.is_object()) {
            Error(path, "expected an object");
            return std::nullopt;
        }
        // Compared again at the end: a sound is returned only if nothing between here and there
        // reported a fault.
        const int faultsBefore = faults_;
        CheckKnownFields(entry, kSoundFields, path);
        SoundDefinition sound;
        sound.name = name;
        // A missing or wrong length is reported, and 1 s stands in so that the layers can still be
        // checked.
        sound.length = Seconds(entry, "length", path, 0.01, std::nullopt).value_or(1.0);
        sound.volume = Level(entry, "volume", path, 1.0).value_or(1.0);
        if (entry.contains("loopable")) {
            if (entry["loopable"].is_boolean()) {
                sound.loopable = entry["loopable"].get<bool>();
            } else {
                Error(path + "/loopable", "expected true or false");
            }
        }
        // Needs loopable to be set already, since it refuses several variants of a looping piece.
        // ReadLayers in turn needs the name, for seeds, and the length.
        ReadVariation(entry, path, sound);
        ReadLayers(entry, path, sound);
        if (faults_ != faultsBefore) return std::nullopt;
        return sound;
    }

    void ReadVariation(const Json& entry, const std::string& path, SoundDefinition& sound) {
        sound.pitchVariation =
            ReadNumber(entry, "pitchVariation", path, 0.0, 0.2, 0.0, "").value_or(0.0);
        sound.levelVariation =
            ReadNumber(entry, "levelVariation", path, 0.0, 6.0, 0.0, "of dB ").value_or(0.0);
        if (!entry.contains("variants")) return;
        const Json& variants = entry["variants"];
        // Compared as 64-bit values before the cast to int, so a huge number cannot wrap round
        // into the allowed range.
        if (!variants.is_number_integer() || variants.get<int64_t>() < 1 ||
            variants.get<int64_t>() > kMostVariants) {
            Error(path + "/variants",
                  "expected a whole number from 1 to " + std::to_string(kMostVariants));
            return;
        }
        sound.variants = static_cast<int>(variants.get<int64_t>());
        if (sound.loopable && sound.variants > 1) {
            Error(path + "/variants", "a piece made to loop is made once");
        }
    }

    void ReadLayers(const Json& entry, const std::string& path, SoundDefinition& sound) {
        const std::string where = path + "/layers";
        if (!entry.contains("layers") || !entry["layers"].is_array() || entry["layers"].empty()) {
            Error(where, "expected a list of one or more layers");
            return;
        }
        const Json& layers = entry["layers"];
        for (std::size_t i = 0; i < layers.size(); ++i) {
            // A faulty layer is added as well, so the later ones are still checked under their
            // right index; the whole sound is dropped afterwards.
            sound.layers.push_back(ReadLayer(layers[i], where + "/" + std::to_string(i), sound, i));
        }
    }

    SoundDefinition::Layer ReadLayer(const Json& entry, const std::string& path,
                                     const SoundDefinition& sound, std::size_t index) {
        SoundDefinition::Layer layer;
        if (!entry.is_object()) {
            Error(path, "expected an object");
            return layer;
        }
        CheckKnownFields(entry, kLayerFields, path);
        // Comes before the notes, because ReadNote accepts different names for noise than for a
        // pitched wave.
        const bool waveKnown = ReadWave(entry, path, layer);
        layer.start = Seconds(entry, "start", path, 0.0, 0.0).value_or(0.0);
        if (layer.start >= sound.length) {
            Error(path + "/start", "starts at " + Number(layer.start) +
                                       " s, not before the sound ends at " + Number(sound.length) +
                                       " s");
        }
        ReadNotes(entry, path, layer);
        CheckNotesFit(path, layer, sound);
        // The default length fills what there is: a layer starting at 0.5 s in a 2 s sound lasts
        // 1.5 s, while with notes every 0.25 s it lasts 0.25 s.
        const double span = layer.notes.empty() ? sound.length - layer.start : layer.step;
        // A start at or past the end, already reported above, makes the span zero or negative; max
        // keeps the default at the smallest length the field allows.
        layer.length = Seconds(entry, "length", path, 0.001, std::max(span, 0.001)).value_or(1.0);
        // An absent envelope field keeps the default that the Layer type gives it. The 0 after
        // value_or applies only to a wrong value, whose sound is dropped.
        layer.attack = Seconds(entry, "attack", path, 0.0, layer.attack).value_or(0.0);
        layer.decay = Seconds(entry, "decay", path, 0.0, layer.decay).value_or(0.0);
        layer.sustain = Level(entry, "sustain", path, layer.sustain).value_or(0.0);
        layer.release = Seconds(entry, "release", path, 0.0, layer.release).value_or(0.0);
        layer.volume = Level(entry, "volume", path, layer.volume).value_or(0.0);
        // Whether a pitch is needed depends on the waveform: no guessing for an unknown one.
        if (waveKnown) ReadPitch(entry, path, layer);
        // Has to follow ReadPitch, which sets the frequency that the marked notes take.
        ResolveOwnPitchNotes(layer);
        ReadFilters(entry, path, layer);
        ReadTremolo(entry, path, layer);
        ReadSeed(entry, path, sound, index, layer);
        return layer;
    }

    bool ReadWave(const Json& entry, const std::string& path, SoundDefinition::Layer& layer) {
        const std::string where = path + "/wave";
        if (!entry.contains("wave") || !entry["wave"].is_string()) {
            Error(where, "expected a waveform: sine, square, triangle, saw or noise");
            // False tells ReadLayer to skip the pitch, so that one bad waveform does not bring a
            // second, misleading error about the frequency.
            return false;
        }
        const std::string name = entry["wave"].get<std::string>();
        for (const WaveName& known : kWaveNames) {
            if (known.name == name) {
                layer.wave = known.wave;
                return true;
            }
        }
        Error(where, "unknown waveform \"" + name + "\"");
        return false;
    }

    void ReadPitch(const Json& entry, const std::string& path, SoundDefinition::Layer& layer) {
        // Both are read before the noise check, which then refuses them by presence, whatever
        // their values.
        const std::optional<double> frequency = Hertz(entry, "frequency", path);
        const std::optional<double> endFrequency = Hertz(entry, "endFrequency", path);
        if (layer.wave == Waveform::Noise) {
            if (entry.contains("frequency")) Error(path + "/frequency", "noise has no pitch");
            if (entry.contains("endFrequency")) Error(path + "/endFrequency", "noise has no pitch");
            return;
        }
        if (entry.contains("endFrequency") && !entry.contains("frequency")) {
            Error(path + "/endFrequency", "a slide needs a starting frequency");
        }
        // A layer whose notes all have names or are rests can do without a frequency; without
        // notes, or with an "x" among them, it must have one.
        const bool ownPitchPlays = layer.notes.empty() || usesOwnPitch_;
        // Asks whether the key is there, not whether a value was read: a frequency out of range
        // has its error from Hertz and is not called missing too.
        if (!entry.contains("frequency") && ownPitchPlays) {
            Error(path + "/frequency",
                  layer.notes.empty() ? "missing" : "missing for the \"x\" notes");
        }
        layer.frequency = frequency.value_or(0.0);
        // Without a slide the end equals the start, so the pitch stays level.
        layer.endFrequency = endFrequency.value_or(layer.frequency);
    }

    // "x" notes were read before the layer's frequency was known. Noise has no pitch, but a
    // note must sound, so any positive value does.
    static void ResolveOwnPitchNotes(SoundDefinition::Layer& layer) {
        const double own = layer.wave == Waveform::Noise ? 1.0 : layer.frequency;
        for (double& note : layer.notes) {
            // Only the "x" mark is negative; rests are 0 and named notes are above it, so both
            // pass through unchanged.
            if (note < 0.0) note = own;
        }
    }

    void ReadFilters(const Json& entry, const std::string& path, SoundDefinition::Layer& layer) {
        ReadFilter(entry, path, "bandpass", "endBandpass", layer.bandpass, layer.endBandpass);
        ReadFilter(entry, path, "highpass", "endHighpass", layer.highpass, layer.endHighpass);
        ReadFilter(entry, path, "lowpass", "endLowpass", layer.lowpass, layer.endLowpass);
        layer.q = ReadNumber(entry, "q", path, 0.3, 30.0, layer.q, "").value_or(layer.q);
        // The quality is checked by the key's presence, so even a q equal to the default is
        // refused where there is no bandpass.
        if (entry.contains("q") && !entry.contains("bandpass")) {
            Error(path + "/q", "a quality needs a bandpass");
        }
    }

    void ReadFilter(const Json& entry, const std::string& path, const char* key, const char* endKey,
                    std::optional<double>& cutoff, std::optional<double>& endCutoff) {
        // An absent cutoff leaves the optional empty, which sets "no such filter given" apart from
        // any frequency. The references are the layer's own fields.
        cutoff = Hertz(entry, key, path);
        endCutoff = Hertz(entry, endKey, path);
        if (entry.contains(endKey) && !entry.contains(key)) {
            Error(path + "/" + endKey, std::string("a filter slide needs a starting ") + key);
        }
    }

    void ReadTremolo(const Json& entry, const std::string& path, SoundDefinition::Layer& layer) {
        layer.tremolo = ReadNumber(entry, "tremolo", path, 0.0, 200.0, 0.0, "of Hz ").value_or(0.0);
        layer.tremoloDepth = Level(entry, "tremoloDepth", path, 0.0).value_or(0.0);
        // A rate alone is accepted and gets a depth of 0; a depth alone is a fault.
        if (entry.contains("tremoloDepth") && !entry.contains("tremolo")) {
            Error(path + "/tremoloDepth", "a depth needs a tremolo rate");
        }
    }

    void ReadSeed(const Json& entry, const std::string& path, const SoundDefinition& sound,
                  std::size_t index, SoundDefinition::Layer& layer) {
        // Set first, so it stays in place when no seed is given. It follows from the name and the
        // layer's index, so renaming a sound or reordering its layers changes its default seeds.
        layer.seed = DefaultSeed(sound.name, index);
        if (!entry.contains("seed")) return;
        const Json& seed = entry["seed"];
        if (!seed.is_number_integer() || seed.get<int64_t>() < 0 ||
            seed.get<int64_t>() > int64_t{UINT32_MAX}) {
            Error(path + "/seed", "expected a whole number from 0 to 4294967295");
            return;
        }
        layer.seed = static_cast<uint32_t>(seed.get<int64_t>());
    }

    // Notes are pitches in Hz; a rest is 0 and "x" (the layer's own pitch) is marked -1
    // until the frequency has been read. They come as a list of names or as one text of
    // names apart by spaces, where "|" marks bars for the reader and is skipped; the whole
    // run plays `repeat` times.
    void ReadNotes(const Json& entry, const std::string& path, SoundDefinition::Layer& layer) {
        // Cleared for each layer, before the early return. Otherwise an "x" in one layer would
        // make the next one demand a frequency.
        usesOwnPitch_ = false;
        const bool hasNotes = entry.contains("notes");
        if (!hasNotes) {
            if (entry.contains("step")) Error(path + "/step", "a step needs a list of notes");
            if (entry.contains("repeat")) Error(path + "/repeat", "a repeat needs notes");
            return;
        }
        // A value that is neither list nor text comes back empty, so the one error below covers a
        // wrong type and a run without notes.
        const std::vector<Json> notes = NoteList(entry["notes"]);
        if (notes.empty()) {
            Error(path + "/notes", "expected a list of notes (\"A4\", \"C#3\", \"x\" or \"-\")");
            return;
        }
        // Required once there are notes, as it spaces their starts.
        layer.step = Seconds(entry, "step", path, 0.001, std::nullopt).value_or(1.0);
        const int repeat = ReadRepeat(entry, path);
        for (std::size_t i = 0; i < notes.size(); ++i) {
            // The index counts notes with the bars already left out: in "A4 | C4" the C4 is
            // reported as /notes/1.
            layer.notes.push_back(ReadNote(notes[i], path + "/notes/" + std::to_string(i), layer));
        }
        // A copy, because a vector may not insert a range of its own elements. The loop starts at
        // 1 as the first run is already there: 3 notes with a repeat of 4 end up as 12.
        const std::vector<double> once = layer.notes;
        for (int i = 1; i < repeat; ++i)
            layer.notes.insert(layer.notes.end(), once.begin(), once.end());
    }

    static std::vector<Json> NoteList(const Json& notes) {
        if (notes.is_array()) return std::vector<Json>(notes.begin(), notes.end());
        std::vector<Json> list;
        if (!notes.is_string()) return list;
        std::istringstream words(notes.get<std::string>());
        for (std::string word; words >> word;) {
            // A bar counts only when spaces set it apart; "A4|" stays one word and is refused
            // later as an unknown note.
            if (word != "|") list.emplace_back(word);
        }
        return list;
    }

    int ReadRepeat(const Json& entry, const std::string& path) {
        if (!entry.contains("repeat")) return 1;
        const Json& repeat = entry["repeat"];
        if (!repeat.is_number_integer() || repeat.get<int64_t>() < 1 ||
            repeat.get<int64_t>() > kMostRepeats) {
            Error(path + "/repeat",
                  "expected a whole number from 1 to " + std::to_string(kMostRepeats));
            // After the error a single run goes on to the remaining checks.
            return 1;
        }
        return static_cast<int>(repeat.get<int64_t>());
    }

    // A note past the end would be cut off, or in a loop land on the start: a slip either way.
    void CheckNotesFit(const std::string& path, const SoundDefinition::Layer& layer,
                       const SoundDefinition& sound) {
        if (layer.notes.empty()) return;
        // Eight notes every 0.25 s from 0 start last at 1.75 s and fit a sound of 2 s; a ninth
        // would start at 2 s and is refused. Only starts are compared, not how long the last note
        // rings.
        const double lastStart =
            layer.start + static_cast<double>(layer.notes.size() - 1) * layer.step;
        // The margin makes a start that rounding puts a hair below the end count as on the end,
        // and so as too late.
        if (lastStart < sound.length - 1e-9) return;
        Error(path + "/notes", std::to_string(layer.notes.size()) + " notes every " +
                                   Number(layer.step) + " s from " + Number(layer.start) +
                                   " s run past the end of the sound at " + Number(sound.length) +
                                   " s");
    }

    double ReadNote(const Json& note, const std::string& path,
                    const SoundDefinition::Layer& layer) {
        // Anything but a string becomes empty text, which matches no note and so falls through to
        // an error.
        const std::string text = note.is_string() ? note.get<std::string>() : std::string();
        if (text == "-") return 0.0;
        if (text == "x") {
            usesOwnPitch_ = true;
            return -1.0;
        }
        if (layer.wave == Waveform::Noise) {
            Error(path, "noise plays \"x\" or rests \"-\", not \"" + text + "\"");
            return 0.0;
        }
        if (const std::optional<double> frequency = NoteFrequency(text)) return *frequency;
        Error(path, note.is_string()
                        ? "unknown note \"" + text + "\" (like \"A4\", \"C#3\", \"Bb2\")"
                        : "expected a note name");
        return 0.0;
    }

    std::string fileName_;
    SoundDataReader::Result result_;
    // Only ever grows, over all sounds of the text; ReadSound looks at the difference.
    int faults_ = 0;
    // Concerns the layer being read: ReadNotes clears it, ReadNote sets it and ReadPitch reads it.
    bool usesOwnPitch_ = false;
};

}  // namespace

SoundDataReader::Result SoundDataReader::Read(std::string_view text, const std::string& fileName) {
    // A fresh Reader for each call, so no faults or sounds carry over from one file to the next.
    return Reader(fileName).Read(text);
}

}  // namespace wb
