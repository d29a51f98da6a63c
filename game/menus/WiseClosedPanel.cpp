/*
 * Maps the clicked object's name to a page index, hides that page, shows the following one and
 * switches the time scale at both ends of the sequence.
 */
#include "game/menus/WiseClosedPanel.h"

#include <array>
#include <string_view>

#include "game/menus/PanelSwitch.h"

namespace wb {

void WiseClosedPanel::OnClick() {
    static constexpr std::array<std::string_view, 5> kButtons = {
        "BackButton1", "BackButton2", "BackButton3", "BackButton4", "BackButton5"};
    const std::array<const Ref<GameObject>*, 5> pages = {&page1, &page2, &page3, &page4, &page5};
    const std::string& name = gameObject().name();
    for (std::size_t page = 0; page < kButtons.size(); ++page) {
        if (name != kButtons[page]) continue;
        PanelSwitch::Hide(*pages[page]);
        // The last page has no successor: index 4 gives 4 + 1 = 5, the size, so nothing is shown.
        if (page + 1 < pages.size()) PanelSwitch::Show(*pages[page + 1]);
        // Time stops on leaving page1; clicks on the middle pages leave the scale alone.
        if (page == 0) engine().time().SetTimeScale(0.0f);
        if (page + 1 == pages.size()) engine().time().SetTimeScale(1.0f);
        return;
    }
}

}  // namespace wb

using wb::WiseClosedPanel;

WB_COMPONENT(WiseClosedPanel) {
    type.Field("page1", &WiseClosedPanel::page1)
        .Field("page2", &WiseClosedPanel::page2)
        .Field("page3", &WiseClosedPanel::page3)
        .Field("page4", &WiseClosedPanel::page4)
        .Field("page5", &WiseClosedPanel::page5);
}
