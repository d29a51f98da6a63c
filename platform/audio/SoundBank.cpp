#include "platform/audio/SoundBank.h"

#include <fstream>
#include <sstream>

#include "platform/audio/SoundDataReader.h"
#include "platform/audio/SoundSynthesizer.h"

namespace wb {
namespace {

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
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        entries_.clear();
        return {displayName + ": cannot be opened"};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), displayName);
}

std::vector<std::string> SoundBank::LoadText(std::string_view json,
                                             const std::string& displayName) {
    SoundDataReader::Result read = SoundDataReader::Read(json, displayName);
    entries_.clear();
    for (SoundDefinition& definition : read.sounds) entries_.push_back({std::move(definition), {}});
    return std::move(read.errors);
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

std::shared_ptr<const SoundClip> SoundBank::Clip(std::string_view name) {
    Entry* entry = FindIn(entries_, name);
    if (!entry) return nullptr;
    if (!entry->clip) {
        auto clip = std::make_shared<SoundClip>();
        clip->name = entry->definition.name;
        clip->samples = SoundSynthesizer::Render(entry->definition);
        entry->clip = std::move(clip);
    }
    return entry->clip;
}

const SoundBank::Entry* SoundBank::Find(std::string_view name) const {
    return FindIn(entries_, name);
}

}  // namespace wb
