/*
 * Polls SavedGame for one notice at a time and shows its text by switching the panel's alpha
 * between 0 and 1.
 */
#include "game/hud/SaveNoticeBanner.h"

#include "game/localisation/LanguagesSystemControl.h"
#include "platform/SavedGame.h"
#include "platform/ui/Panel.h"

namespace wb {

void SaveNoticeBanner::OnCreate() {
    panel_ = Ref<Panel>(GetComponent<Panel>());
    text_ =
        Ref<LanguagesSystemControl>(gameObject().GetComponentInChildren<LanguagesSystemControl>());
    Show(false);
}

void SaveNoticeBanner::OnFrame() {
    const double now = engine().time().realtime();
    // A notice shown at 10.0 s with showSeconds 5 holds until the first frame at 15.0 or later,
    // which may take the next one at once.
    if (showing() && now - shownSince_ < showSeconds) return;
    Show(false);
    std::optional<SaveNotice> notice = engine().system<SavedGame>().TakeNotice();
    if (!notice) return;
    if (text_) text_->textKey = kTextKeys[static_cast<int>(*notice)];
    shownSince_ = now;
    Show(true);
}

void SaveNoticeBanner::Show(bool visible) {
    // A negative start time is what showing() reads as hidden.
    if (!visible) shownSince_ = -1.0;
    if (panel_) panel_->alpha = visible ? 1.0f : 0.0f;
}

}  // namespace wb

using wb::SaveNoticeBanner;

WB_COMPONENT(SaveNoticeBanner) {
    type.Field("showSeconds", &SaveNoticeBanner::showSeconds).Positive();
}
