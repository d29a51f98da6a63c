/*
 * Builds one column of the controls table as a single multi-line label text. OnFrame rebuilds it
 * each frame from the current bindings and language, so a change in either shows without any
 * notification. Lines picks the rows, Keys formats the bindings of one row, and Ranks groups those
 * bindings so that alternatives read as sets.
 */
#include "game/menus/ControlsHelp.h"

#include "game/localisation/ChosenLanguage.h"
#include "platform/ui/InputBindings.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"

namespace wb {
namespace {

constexpr const char* kGold = "[FFCC00]";
constexpr const char* kColourEnd = "[-]";

// The names of a row's actions, one of each, then the rest: "1 2 3, K L ;".
std::vector<std::vector<std::string>> Ranks(const InputBindings& bindings,
                                            std::initializer_list<const char*> actions, bool pad) {
    // If the four moves are bound to W/Up, A/Left, S/Down and D/Right, rank 0 is "W A S D" and
    // rank 1 is "Up Left Down Right". An unbound action is skipped, and one with fewer names is
    // just absent from the later ranks.
    std::vector<std::vector<std::string>> ranks;
    for (const char* action : actions) {
        const InputBindings::Binding* binding = bindings.Find(action);
        if (!binding) continue;
        const std::vector<std::string>& names = pad ? binding->buttons : binding->keys;
        for (std::size_t rank = 0; rank < names.size(); ++rank) {
            // One new rank is enough, because rank climbs from 0 in steps of one.
            if (ranks.size() <= rank) ranks.emplace_back();
            ranks[rank].push_back(InputBindings::ShortName(names[rank]));
        }
    }
    return ranks;
}

std::string Joined(const std::vector<std::string>& parts, const char* between) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : between) + part;
    return text;
}

}  // namespace

void ControlsHelp::OnCreate() {
    label_ = Ref<Label>(GetComponent<Label>());
}

void ControlsHelp::OnFrame() {
    if (!label_) return;
    label_->text = Joined(Lines(), "\n");
}

std::string ControlsHelp::Text(const char* key) const {
    // The key doubles as the fallback, so a missing entry shows its own key.
    return ChosenText(engine(), key, key);
}

std::string ControlsHelp::Keys(const InputBindings& bindings,
                               std::initializer_list<const char*> actions, bool pad) const {
    std::vector<std::string> ranks;
    for (const std::vector<std::string>& rank : Ranks(bindings, actions, pad)) {
        // The comparison depends on the order of the actions, so the move row in Lines must list
        // up, left, down, right.
        const std::string keys = Joined(rank, " ");
        // The four directions on the arrows or the D-pad read as such.
        ranks.push_back(keys == "Up Left Down Right" ? Text(pad ? "ControlDpad" : "ControlArrows")
                                                     : keys);
    }
    // The dash keeps a row with no bindings from being blank.
    return ranks.empty() ? "-" : Joined(ranks, ", ");
}

std::vector<std::string> ControlsHelp::Lines() const {
    // The columns line up only by line number: each returns a heading and eight rows in the same
    // order, so a row added here needs its partner in the list below.
    if (column == "actions") {
        return {std::string(kGold) + Text("ControlAction") + kColourEnd,
                Text("ControlMove"),
                Text("ControlAttack"),
                Text("ControlSkills"),
                Text("ControlHealthPotion"),
                Text("ControlPowerPotion"),
                Text("ControlPause"),
                Text("ControlAttributes"),
                Text("ControlMenus")};
    }
    const bool pad = column == "buttons";
    const InputBindings& bindings = engine().system<UiSystem>().bindings();
    std::string move = Keys(bindings, {"MoveUp", "MoveLeft", "MoveDown", "MoveRight"}, pad);
    // The stick is put in front by hand, as it isn't taken from the bindings.
    if (pad) move = Text("ControlStick") + ", " + move;
    return {std::string(kGold) + Text(pad ? "ControlGamepad" : "ControlKeyboard") + kColourEnd,
            move,
            Keys(bindings, {"Attack"}, pad),
            Keys(bindings, {"Skill1", "Skill2", "Skill3"}, pad),
            Keys(bindings, {"HealthPotion"}, pad),
            Keys(bindings, {"PowerPotion"}, pad),
            Keys(bindings, {"Pause"}, pad),
            Keys(bindings, {"Attributes"}, pad),
            Text(pad ? "ControlMenuButtons" : "ControlMenuKeys")};
}

}  // namespace wb

using wb::ControlsHelp;

WB_COMPONENT(ControlsHelp) {
    type.Choice("column", &ControlsHelp::column, {"actions", "keys", "buttons"});
}
