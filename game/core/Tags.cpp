/*
 * Registers Tags as a component without fields to fill in.
 */
#include "game/core/Tags.h"

using wb::Tags;

WB_COMPONENT(Tags) {}
