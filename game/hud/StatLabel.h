#pragma once

#include "game/core/Tags.h"
#include "game/hud/HudNumber.h"
#include "platform/Engine.h"
#include "platform/ui/Label.h"

namespace wb::StatLabel {

// Every stat label takes the label on its own object and the hero's component it shows.
template <class Stat, class HeroPart>
void FindParts(Stat& stat, Ref<HeroPart>& part) {
    stat.valueLabel = Ref<Label>(stat.template GetComponent<Label>());
    if (GameObject* found = stat.engine().FindWithTag(Tags::player)) {
        stat.hero = Ref<GameObject>(found);
        part = Ref<HeroPart>(found->template GetComponent<HeroPart>());
    }
}

inline void Show(const Ref<Label>& label, float value) {
    if (label) label->text = HudNumber(value);
}

}  // namespace wb::StatLabel
