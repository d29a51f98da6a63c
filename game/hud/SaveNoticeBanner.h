#pragma once

#include "platform/Engine.h"

namespace wb {

class LanguagesSystemControl;
class Panel;

// A short line at the top of the screen when saving is in trouble: the game plays
// without saving, a save failed and is retried, or a damaged save was moved aside. Each
// cause shows once a run, for a few seconds, whatever the scene; the log has the detail.
class SaveNoticeBanner final : public Component {
  public:
    static constexpr const char* kTextKeys[] = {"SaveNoticeNotSaving", "SaveNoticeRetrying",
                                                "SaveNoticeMovedAside"};

    // Real seconds each notice stays, paused or not.
    float showSeconds = 5.0f;

    void OnCreate() override;
    void OnFrame() override;

    bool showing() const { return shownSince_ >= 0.0; }

  private:
    void Show(bool visible);

    Ref<Panel> panel_;
    Ref<LanguagesSystemControl> text_;
    double shownSince_ = -1.0;
};

}  // namespace wb
