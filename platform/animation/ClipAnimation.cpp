/*
 * Plays one clip on the component's object. The clip set is made on first use, from the library or
 * from the inline fields, and clips_ then keeps it alive for the raw clip pointer inside the
 * playback. Play restarts that playback, and each Update advances it, sends the passed events and
 * poses the object, in that order.
 */
#include "platform/animation/ClipAnimation.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/ComponentPath.h"

namespace wb {

void ClipAnimation::OnCreate() {
    engine().system<AnimationSystem>().Register(*this);
    Loaded();  // reports a broken clip while the scene loads
}

void ClipAnimation::OnStart() {
    if (playOnStart) Play();
}

void ClipAnimation::Play() {
    const AnimationClip* played = Loaded();
    if (!played) return;
    // Lets Update notice that an event it sent called Play again.
    ++plays_;
    playback_.Start(*played);
}

bool ClipAnimation::isPlaying() const {
    return playback_.clip() && !playback_.finished();
}

const AnimationClip* ClipAnimation::Loaded() {
    if (!loadTried_) {
        // Set before loading, so a failure is reported once and not retried; changing the clip or
        // inline fields later has no effect.
        loadTried_ = true;
        clips_ = clip.empty() ? MakeInline() : LoadFile();
    }
    return clips_ ? &clips_->defaultClipData() : nullptr;
}

std::shared_ptr<const ClipSet> ClipAnimation::LoadFile() {
    const auto& loaded = engine().system<AnimationSystem>().library().Clips(clip);
    if (!loaded.data) {
        for (const std::string& error : loaded.errors) engine().console().Error(error);
        engine().console().Error(ComponentPath(*this) + ": clip file \"" + clip +
                                 "\" did not load; nothing plays");
    }
    return loaded.data;
}

std::shared_ptr<const ClipSet> ClipAnimation::MakeInline() {
    // Written as a negation so that a NaN length is refused too.
    if (!(length > 0.0f)) {
        engine().console().Error(ComponentPath(*this) +
                                 ": length: a clip lasts more than 0 seconds; nothing plays");
        return nullptr;
    }
    AnimationClip inlineClip;
    inlineClip.name = gameObject().name();
    inlineClip.length = length;
    inlineClip.loop = loop;
    PartTrack self;
    self.path = ".";
    // A channel that does not change stays unkeyed, leaving it free for other code to write.
    self.moves = offset != Vec3(0.0f);
    self.rotates = turn != Vec3(0.0f);
    const Vec3 restAngles = ToEulerDegrees(transform().localRotation());
    // Angles are absolute while the offset is relative to rest: with rest angles (0, 90, 0) and a
    // turn of (0, 0, 45), the last key holds (0, 90, 45).
    self.keys = {{0.0f, restAngles, Vec3(0.0f)}, {length, restAngles + turn, offset}};
    if (self.moves || self.rotates) inlineClip.parts.push_back(std::move(self));
    auto set = std::make_shared<ClipSet>();
    set->clips.push_back(std::move(inlineClip));
    return set;
}

void ClipAnimation::Update(float seconds) {
    if (!isPlaying()) return;
    const AnimationClip& played = *playback_.clip();
    const int play = plays_;
    std::vector<const ClipEvent*> passed;
    playback_.Advance(seconds, passed);
    for (const ClipEvent* event : passed) {
        // After a replay the remaining events belong to the abandoned run, so they are dropped.
        if (!isActiveAndEnabled() || plays_ != play) break;
        events_.Send(*this, played, *event);
    }
    // The advance that reaches the end still poses here, which leaves the object on its last pose;
    // later updates return early.
    if (isActiveAndEnabled()) poser_.Apply(*this, *playback_.clip(), playback_.clipTime());
}

}  // namespace wb

using wb::ClipAnimation;

WB_COMPONENT(ClipAnimation) {
    type.Field("clip", &ClipAnimation::clip)
        .Field("playOnStart", &ClipAnimation::playOnStart)
        .Field("length", &ClipAnimation::length)
        .Field("loop", &ClipAnimation::loop)
        .Field("offset", &ClipAnimation::offset)
        .Field("turn", &ClipAnimation::turn)
        .Op("Play", &ClipAnimation::Play);
}
