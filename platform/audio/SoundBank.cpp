#include "platform/audio/SoundBank.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/audio/SoundDataReader.h"
#include "platform/audio/SoundSynthesizer.h"

namespace wb {
namespace {

// A template, so that a const bank yields pointers to const entries while Clip gets one it can
// write to. The pointer holds only until entries_ next grows or is cleared.
template <class Entries>
auto FindIn(Entries& entries, std::string_view name) -> decltype(&entries.front()) {
    for (auto& entry : entries) {
        if (entry.definition.name == name) return &entry;
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> SoundBank::LoadFile(const std::filesystem::path& file,
                                             const std::string& displayName) {
    entries_.clear();
    return AddFile(file, displayName);
}

std::vector<std::string> SoundBank::LoadText(std::string_view json,
                                             const std::string& displayName) {
    entries_.clear();
    return AddText(json, displayName);
}

std::vector<std::string> SoundBank::AddFile(const std::filesystem::path& file,
                                            const std::string& displayName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {displayName + ": cannot be opened"};
    std::ostringstream text;
    text << in.rdbuf();
    return AddText(text.str(), displayName);
}

std::vector<std::string> SoundBank::AddText(std::string_view json, const std::string& displayName) {
    SoundDataReader::Result read = SoundDataReader::Read(json, displayName);
    for (SoundDefinition& definition : read.sounds) {
        // The first definition of a name wins; a later one is reported and skipped.
        if (Find(definition.name)) {
            read.errors.push_back(displayName + ": /sounds/" + definition.name +
                                  ": a sound of this name is already defined");
            continue;
        }
        // Read before the definition is moved away. At least 1, because Clip takes a remainder by
        // the size of kept.
        const auto variants = static_cast<std::size_t>(std::max(1, definition.variants));
        entries_.push_back({std::move(definition), {}, {}, {}, {}});
        entries_.back().kept.resize(variants);
    }
    return std::move(read.errors);
}

void SoundBank::SetSilent(bool silent) {
    if (silent == silent_) return;
    // Jobs are waited for and collected first; one left running would later put a clip of the old
    // mode into held.
    TakeMade(true);
    silent_ = silent;
    for (Entry& entry : entries_) {
        for (auto& kept : entry.kept) kept.reset();
        entry.held.reset();
    }
}

std::vector<std::string> SoundBank::names() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries_) names.push_back(entry.definition.name);
    return names;
}

const SoundDefinition* SoundBank::Definition(std::string_view name) const {
    const Entry* entry = Find(name);
    return entry ? &entry->definition : nullptr;
}

std::shared_ptr<const SoundClip> SoundBank::Clip(std::string_view name, int variant) {
    Entry* entry = FindIn(entries_, name);
    if (!entry) return nullptr;
    const int takes = static_cast<int>(entry->kept.size());
    // The second remainder brings negatives into range: with 3 takes, -1 gives 2 and 4 gives 1.
    variant = ((variant % takes) + takes) % takes;
    std::shared_ptr<const SoundClip>& kept = entry->kept[static_cast<std::size_t>(variant)];
    if (kept) return kept;
    if (auto clip = entry->held.lock()) return clip;
    if (entry->making.valid()) return entry->standIn;
    const bool isLong = entry->definition.length > kKeptSeconds;
    if (aside_ && isLong && !silent_) {
        entry->standIn = Make(entry->definition, true);
        // The job owns what it needs: the bank may drop the entry while it runs.
        auto made = std::make_shared<std::promise<std::shared_ptr<const SoundClip>>>();
        entry->making = made->get_future();
        aside_->Start([made, definition = entry->definition] {
            try {
                made->set_value(Make(definition, false));
            } catch (...) {
                // The exception travels in the future and comes out of get in TakeMade, on the
                // caller's thread.
                made->set_exception(std::current_exception());
            }
            return true;
        });
        return entry->standIn;
    }
    std::shared_ptr<const SoundClip> clip = Make(entry->definition, silent_, variant);
    if (silent_ || !isLong) {
        kept = clip;
    } else {
        // A weak reference, so the samples go when the last holder outside the bank lets go.
        entry->held = clip;
    }
    return clip;
}

std::vector<SoundBank::Made> SoundBank::TakeMade(bool wait) {
    std::vector<Made> made;
    if (wait && aside_) aside_->Finish();
    for (Entry& entry : entries_) {
        if (!entry.making.valid()) continue;
        if (!wait && entry.making.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            continue;
        }
        // get leaves the future invalid, so a finished clip is given out once. held does not own
        // it: the returned pair is what keeps it alive.
        std::shared_ptr<const SoundClip> clip = entry.making.get();
        entry.held = clip;
        made.push_back({std::move(entry.standIn), std::move(clip)});
    }
    return made;
}

std::shared_ptr<const SoundClip> SoundBank::Make(const SoundDefinition& definition, bool silent,
                                                 int variant) {
    auto clip = std::make_shared<SoundClip>();
    clip->name = definition.name;
    clip->variant = variant;
    clip->music = definition.loopable;
    if (silent) {
        clip->silentLength = SoundSynthesizer::FramesOf(definition);
    } else {
        clip->samples = SoundSynthesizer::Render(SoundSynthesizer::Variant(definition, variant));
    }
    return clip;
}

const SoundBank::Entry* SoundBank::Find(std::string_view name) const {
    return FindIn(entries_, name);
}

}  // namespace wb
