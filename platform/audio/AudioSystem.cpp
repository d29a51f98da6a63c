/*
 * Keeps a list of the sounds now playing, moves them on by real time and hands the mixer a new
 * list of voices each frame. The play calls add entries; Input swaps in clips that have been made,
 * notes which voices the mixer has taken up and then advances the positions; EndOfFrame drops
 * entries whose source is gone and publishes the rest. The list runs the same way with no device
 * attached, so a sound still ends on time when nobody hears it.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"

namespace wb {
namespace {

// A device that has not taken a voice in this much real time is not pulling at all (a
// silent stand-in driver, a stalled thread): the voice's time runs on without it, so
// "is playing" still ends.
constexpr int64_t kLongestWaitFrames = SoundClip::kSampleRate / 4;
// How far to the side a sound may sit: never quite in one speaker.
constexpr float kWidestPan = 0.7f;

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), lastAdvance_(RealTimeInFrames()) {
    // Until a device listens, nothing needs samples: a headless run only times its sounds.
    bank_.SetSilent(true);
    bank_.SetMakeLongClipsAside(&engine.work());
    for (const char* name : AssetCatalog::kSoundFiles) {
        const std::filesystem::path file = engine.assets().root() / name;
        // With the error code, a file that cannot be looked up counts as absent instead of
        // throwing. An absent file is skipped without a message; errors inside one that exists are
        // reported.
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) continue;
        for (const std::string& error : bank_.AddFile(file, engine.assets().DisplayName(file))) {
            engine.console().Error(error);
        }
    }
}

// The device's thread may be inside the mixer until Stop returns, so it has to end before the
// mixer is destroyed with the other members.
AudioSystem::~AudioSystem() {
    if (device_) device_->Stop();
}

void AudioSystem::SetUiVolume(float volume) {
    uiVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

// Passing null detaches the present device. The old one is stopped before anything it could pull
// from changes.
void AudioSystem::AttachDevice(AudioDevice* device) {
    if (device_) device_->Stop();
    device_ = device;
    // Set before the loop below, which asks the bank again for each clip and should get it in the
    // new mode.
    bank_.SetSilent(device_ == nullptr);
    // What already plays goes on where it is, now with (or without) its samples.
    for (Playing& playing : playing_) {
        // Asks for the same variant, so a varied sound does not change in the middle. When the
        // bank has none to give, the old clip stays.
        if (auto clip = bank_.Clip(playing.clip->name, playing.clip->variant)) {
            Replace(playing.clip, std::move(clip));
        }
    }
    // Restarts the measure for FramePublished, so the first frame reported to the new device
    // leaves out the time before it was attached.
    lastPublish_ = RealTimeInFrames();
    if (device_) device_->Start(mixer_);
}

// The running clip is stopped before the checks, so a Play that finds no clip still ends the old
// one. One-shots of the source go on.
void AudioSystem::Play(AudioSource& source) {
    StopClip(source);
    if (!source.clip) {
        engine_.console().Warn("AudioSource on \"" + source.gameObject().name() +
                               "\": Play without a clip");
        return;
    }
    if (auto clip = ClipFor(source, source.clip)) {
        // While the source holds it, the bank hands out this same clip.
        source.madeClip_ = clip;
        // The entry's own volume is 1 because VolumeOf multiplies in the source's volume each
        // time, which lets a later change reach a sound already playing.
        Start(source, std::move(clip), 1.0f, false);
    }
}

void AudioSystem::PlayOneShot(AudioSource& source, const SoundRef& sound, float volume) {
    if (!sound) {
        engine_.console().Warn("AudioSource on \"" + source.gameObject().name() +
                               "\": PlayOneShot without a sound");
        return;
    }
    const Variation variation = VaryPlay(sound);
    std::shared_ptr<const SoundClip> clip = bank_.Clip(sound.name, variation.variant);
    // If the drawn variant cannot be had, the sound is asked for without one, and ClipFor reports
    // it if that fails too.
    if (!clip) clip = ClipFor(source, sound);
    if (!clip) return;
    Start(source, std::move(clip), std::clamp(volume, 0.0f, 1.0f) * variation.level, true);
    // Start has just appended this sound, so it is the last entry.
    playing_.back().rate = variation.rate;
}

// Plays a sound that belongs to no object. Its source stays empty, so the interface flag is what
// keeps Sounds from dropping it, and it must be tested before any use of the source.
void AudioSystem::PlayInterface(const SoundRef& sound, float volume) {
    const Variation variation = VaryPlay(sound);
    std::shared_ptr<const SoundClip> clip = bank_.Clip(sound.name, variation.variant);
    if (!clip) {
        if (std::find(reported_.begin(), reported_.end(), sound.name) == reported_.end()) {
            reported_.push_back(sound.name);
            engine_.console().Warn("interface sound \"" + sound.name +
                                   "\" could not be made from the sound data");
        }
        return;
    }
    Playing playing;
    playing.id = nextId_++;
    playing.clip = std::move(clip);
    playing.volume = std::clamp(volume, 0.0f, 1.0f) * variation.level;
    playing.oneShot = true;
    playing.interface = true;
    playing.startFrame = engine_.time().frameCount();
    playing.rate = variation.rate;
    playing_.push_back(std::move(playing));
}

// Draws the variant, speed and loudness for one play; a sound without a definition keeps the
// defaults. A pitchVariation of 0.05 gives a rate between 0.95 and 1.05.
AudioSystem::Variation AudioSystem::VaryPlay(const SoundRef& sound) {
    Variation variation;
    const SoundDefinition* definition = bank_.Definition(sound.name);
    if (!definition) return variation;
    if (definition->variants > 1) {
        variation.variant =
            std::uniform_int_distribution<int>(0, definition->variants - 1)(variation_);
    }
    const auto pitch = static_cast<float>(definition->pitchVariation);
    const auto spread = static_cast<float>(definition->levelVariation);
    if (pitch > 0.0f) {
        variation.rate =
            std::uniform_real_distribution<float>(1.0f - pitch, 1.0f + pitch)(variation_);
    }
    if (spread > 0.0f) {
        const float db = std::uniform_real_distribution<float>(-spread, spread)(variation_);
        // Turns decibels into a factor on the amplitude: -6 dB gives about 0.5 and +6 dB about 2.
        variation.level = std::pow(10.0f, db / 20.0f);
    }
    return variation;
}

// Calling again with the same holder changes nothing. The hold ends when EndOfFrame finds the
// holder destroyed or not active and enabled; a holder that is enabled again after that has to ask
// again.
void AudioSystem::DuckMusicWhile(Component& holder) {
    if (std::find(ducks_.begin(), ducks_.end(), &holder) == ducks_.end()) {
        ducks_.emplace_back(holder);
    }
}

void AudioSystem::Stop(AudioSource& source) {
    std::erase_if(playing_, [&](const Playing& p) { return p.source == &source; });
}

// Spares the one-shots, which Stop removes as well.
void AudioSystem::StopClip(AudioSource& source) {
    std::erase_if(playing_, [&](const Playing& p) { return p.source == &source && !p.oneShot; });
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    return std::any_of(playing_.begin(), playing_.end(),
                       [&](const Playing& p) { return p.source.get() == &source; });
}

std::vector<Voice> AudioSystem::ActiveVoices() const {
    std::vector<Voice> voices;
    for (const Playing& playing : playing_) {
        // Also guards the lines below, which read the source of every entry that is not an
        // interface sound.
        if (!Sounds(playing)) continue;
        // A stand-in would end at once in the mixer; the made clip joins where it should be.
        if (device_ && playing.clip->samples.empty()) continue;
        // Music is decided by the clip and goes before the UI flags. The interface flag is tested
        // before the source is read, since such an entry has none. Only the effects bus is panned.
        const Bus bus = playing.clip->music                            ? Bus::Music
                        : playing.interface || playing.source->uiSound ? Bus::Interface
                                                                       : Bus::Effects;
        voices.push_back({playing.id, playing.clip, playing.position, VolumeOf(playing),
                          Loops(playing), bus == Bus::Effects ? PanOf(playing) : 0.0f, playing.rate,
                          bus});
    }
    return voices;
}

// The pan is the sideways share of the direction to the sound, scaled by kWidestPan: 3 to the
// right and 4 ahead is a distance of 5, so 3 / 5 × 0.7 = 0.42. No usable camera means the middle.
float AudioSystem::PanOf(const Playing& playing) const {
    if (playing.interface) return 0.0f;
    const Camera* camera = camera_.get();
    if (!camera || !camera->gameObject().activeInHierarchy()) return 0.0f;
    const Transform& view = camera->gameObject().transform();
    const Vec3 offset = playing.source->gameObject().transform().position() - view.position();
    const float distance = glm::length(offset);
    // Close to the camera a small step would throw the sound from side to side, and at distance 0
    // the division below would fail.
    if (distance < 1.0f) return 0.0f;
    return std::clamp(glm::dot(offset, view.right()) / distance, -1.0f, 1.0f) * kWidestPan;
}

void AudioSystem::Input() {
    Adopt(bank_.TakeMade());
    // Comes before Advance, so a voice the mixer has taken up since the last frame starts to move
    // on in this one.
    NoteTaken();
    // Panning is for ears: headless runs do not look for the camera.
    if (device_ && (!camera_ || !camera_->gameObject().activeInHierarchy())) {
        camera_ = engine_.FindComponentOfType<Camera>();
    }
    const int64_t now = RealTimeInFrames();
    Advance(std::max<int64_t>(0, now - lastAdvance_));
    lastAdvance_ = now;
}

void AudioSystem::NoteTaken() {
    const std::vector<uint64_t> started = mixer_.TakeStarted();
    for (Playing& playing : playing_) {
        if (std::find(started.begin(), started.end(), playing.id) != started.end()) {
            playing.taken = true;
        }
    }
}

void AudioSystem::EndOfFrame() {
    // The two clean-ups come first, so that the ducking and the voices given to the mixer match
    // what is alive at the end of this frame.
    std::erase_if(playing_, [this](const Playing& p) { return !Sounds(p); });
    std::erase_if(ducks_, [](const Ref<Component>& d) { return !d || !d->isActiveAndEnabled(); });
    mixer_.SetMusicDucked(!ducks_.empty());
    mixer_.Publish(ActiveVoices());
    if (device_) {
        const int64_t now = RealTimeInFrames();
        device_->FramePublished(std::max<int64_t>(0, now - lastPublish_));
        lastPublish_ = now;
    }
}

void AudioSystem::Adopt(const std::vector<SoundBank::Made>& made) {
    for (const SoundBank::Made& one : made) Replace(one.standIn, one.clip);
}

// Finds the entries by the identity of their clip and leaves position, id and rate alone, so each
// sound goes on where it is.
void AudioSystem::Replace(const std::shared_ptr<const SoundClip>& old,
                          std::shared_ptr<const SoundClip> clip) {
    const std::shared_ptr<const SoundClip> replaced = old;  // `old` may be one of those changed
    for (Playing& playing : playing_) {
        if (playing.clip != replaced) continue;
        // The source's held clip changes along with the entry; otherwise the source would keep the
        // old one alive and the bank's new one could be let go.
        if (playing.source && playing.source->madeClip_ == replaced) {
            playing.source->madeClip_ = clip;
        }
        playing.clip = clip;
    }
}

std::shared_ptr<const SoundClip> AudioSystem::ClipFor(const AudioSource& source,
                                                      const SoundRef& sound) {
    if (auto clip = bank_.Clip(sound.name)) return clip;
    // The list of reported names is shared with PlayInterface, so a missing sound is warned about
    // once, whichever way it was asked for first.
    if (std::find(reported_.begin(), reported_.end(), sound.name) == reported_.end()) {
        reported_.push_back(sound.name);
        engine_.console().Warn("AudioSource on \"" + source.gameObject().name() +
                               "\": no sound \"" + sound.name +
                               "\" could be made from the sound data");
    }
    return nullptr;
}

void AudioSystem::Start(AudioSource& source, std::shared_ptr<const SoundClip> clip, float volume,
                        bool oneShot) {
    Playing playing;
    playing.id = nextId_++;
    playing.source = Ref<AudioSource>(source);
    playing.clip = std::move(clip);
    playing.volume = volume;
    playing.oneShot = oneShot;
    // Lets Advance leave the sound at its beginning for the rest of the frame it was started in.
    playing.startFrame = engine_.time().frameCount();
    playing_.push_back(std::move(playing));
}

// An interface sound counts until it ends; any other only while its source exists.
bool AudioSystem::Sounds(const Playing& playing) const {
    return playing.interface || playing.source;
}

void AudioSystem::Advance(int64_t frames) {
    const uint64_t thisFrame = engine_.time().frameCount();
    std::erase_if(playing_, [&](Playing& playing) {
        if (!Sounds(playing)) return true;
        // A voice started earlier in this frame has not sounded yet; with a device, one
        // sounds from when the mixer takes it (unless the device has stopped pulling).
        if (playing.startFrame == thisFrame) return false;
        if (device_ && !playing.taken) {
            playing.waited += frames;
            if (playing.waited < kLongestWaitFrames) return false;
            // From here on the voice runs by the clock. Only the present step is added to its
            // position, not the quarter second it has waited.
            playing.taken = true;
        }
        // The position counts frames of the clip, so the rate scales the step: 800 frames at a
        // rate of 1.05 move it by 840.
        playing.position += std::llround(static_cast<double>(frames) * playing.rate);
        const int64_t length = playing.clip->frames();
        if (!Loops(playing)) return playing.position >= length;
        // Keeps the overshoot, so a loop stays in time: in a clip of 1000 frames, 900 + 250
        // becomes 150. A loop of length 0 cannot be wrapped and is removed instead.
        if (length > 0) playing.position %= length;
        return length == 0;
    });
}

// Reads the source's flag each time, so switching `loop` off during play lets the present pass run
// to its end and stop there.
bool AudioSystem::Loops(const Playing& playing) const {
    return !playing.oneShot && playing.source && playing.source->loop;
}

// A UI source at 0.5 with a one-shot of 0.8 and a UI volume of 0.5 gives 0.2. Only the source's
// volume is clamped here, so a level variation may lift the result above 1.
float AudioSystem::VolumeOf(const Playing& playing) const {
    if (playing.interface) return playing.volume * uiVolume_;
    const AudioSource& source = *playing.source;
    const float ui = source.uiSound ? uiVolume_ : 1.0f;
    return std::clamp(source.volume, 0.0f, 1.0f) * playing.volume * ui;
}

// Rounds the absolute time, not each step, so the differences taken between frames do not add up
// rounding errors.
int64_t AudioSystem::RealTimeInFrames() const {
    return std::llround(engine_.time().realtime() * SoundClip::kSampleRate);
}

}  // namespace wb
