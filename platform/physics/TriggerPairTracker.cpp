/*
 * Turns the pairs touching now into Exit and Enter events by comparing them with the pairs kept
 * from the previous update. The kept list stays sorted and free of duplicates, and forgetting
 * pairs preserves that order.
 */
#include "platform/physics/TriggerPairTracker.h"

#include <algorithm>
#include <iterator>

namespace wb {

namespace {

void AppendEvents(const std::vector<TriggerPairTracker::Pair>& pairs, TriggerEventKind kind,
                  std::vector<TriggerEvent>& events) {
    for (const auto& pair : pairs) events.push_back({kind, pair.trigger, pair.other});
}

}  // namespace

void TriggerPairTracker::Update(std::vector<Pair> touching, std::vector<TriggerEvent>& events) {
    std::sort(touching.begin(), touching.end());
    // set_difference counts copies, so a new pair reported twice would otherwise give two Enters.
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());

    std::vector<Pair> ended;
    // With A and B kept and B and C touching now, A has ended and C has started; B gives no event.
    std::set_difference(touching_.begin(), touching_.end(), touching.begin(), touching.end(),
                        std::back_inserter(ended));
    std::vector<Pair> started;
    std::set_difference(touching.begin(), touching.end(), touching_.begin(), touching_.end(),
                        std::back_inserter(started));

    AppendEvents(ended, TriggerEventKind::Exit, events);
    AppendEvents(started, TriggerEventKind::Enter, events);
    touching_ = std::move(touching);
}

// Drops the pairs silently; if they still touch at the next Update, they Enter again.
void TriggerPairTracker::ForgetCollider(ColliderId id) {
    ForgetIf([id](const Pair& pair) { return pair.trigger == id || pair.other == id; });
}

// Pairs in which this collider is only the other side remain.
void TriggerPairTracker::ForgetAsTrigger(ColliderId id) {
    ForgetIf([id](const Pair& pair) { return pair.trigger == id; });
}

void TriggerPairTracker::ForgetIf(const std::function<bool(const Pair&)>& shouldForget) {
    std::erase_if(touching_, shouldForget);
}

}  // namespace wb
