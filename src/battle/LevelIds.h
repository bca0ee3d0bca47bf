#pragma once
// Level ids the code itself names: the arena bout and the endless trial.

namespace zel {

constexpr int ARENA_LEVEL = 2501;
constexpr int ENDLESS_LEVEL = 50000;

}  // namespace zel
