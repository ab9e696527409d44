#pragma once

#include <functional>

namespace qev::fw {

// Runs one user-originated event (a click, an exit, a change by typing, a
// key). EAbort ends it silently; any other exception is shown through the Ui
// as an error box with its text, so a handler's error never ends the program.
// UiScriptError passes through (a test asked something nobody scripted).
// The busy animation is back at the depth it had before. True when the
// handler completed.
bool Dispatch(const std::function<void()>& handler);

}  // namespace qev::fw
