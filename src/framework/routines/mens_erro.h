#pragma once

#include <string>
#include <vector>

namespace qev::fw {

// Shows an error box with the text; with abort true, then ends the running
// operation with a silent abort (EAbort), which the dispatcher swallows.
void MensErro(const std::string& text, bool abort);

// A question with captioned choices; the first choice answers 10, the second
// 11 and so on; no choice answers mrCancel (2).
int AskChoices(const std::string& text, const std::vector<std::string>& captions);

}  // namespace qev::fw
