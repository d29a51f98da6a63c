#pragma once

#include <string>

namespace wb {

class Component;

// How messages name a component: its object's path from the scene root and its type,
// "Hero/Body#Animator".
std::string ComponentPath(const Component& component);

}  // namespace wb
