/*
 * Registers SetFrame, whose whole behaviour is in its header.
 */
#include "game/services/SetFrame.h"

using wb::SetFrame;

WB_COMPONENT(SetFrame) {}
