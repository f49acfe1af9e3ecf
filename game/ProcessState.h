#pragma once
// Everything of the game that lives for the whole process rather than with a scene: the game
// state, the class-wide ad and music instances, the first-time flags. The table in
// ProcessState.cpp is the one list of it; a new game in the same process (every test, every
// simulator run) resets exactly what that table names, and a test checks that no class-wide
// variable of the game is missing from it.
#include <string>
#include <vector>

namespace game {

struct ProcessWide {
    const char* name;  // "Class::member", as it is spelled in the code
    void (*reset)();   // back to what a new process has
};

const std::vector<ProcessWide>& processWideState();

}  // namespace game
