/*
 * Registers the recorder's methods under the names that clip events call them by.
 */
#include "tests/platform/animation/EventRecorder.h"

#include "platform/animation/Animator.h"

void wb::test::EventRecorder::Finish() {
    log.push_back("Finish");
    // Needs an Animator on the same object.
    GetComponent<Animator>()->SetBool("Done", true);
}

using wb::test::EventRecorder;

WB_COMPONENT(EventRecorder) {
    type.Op("SlashBegin", &EventRecorder::SlashBegin)
        .Op("Step", &EventRecorder::Step)
        .Op("Opened", &EventRecorder::Opened)
        .Op("Finish", &EventRecorder::Finish);
}
