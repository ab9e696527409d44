/*
 * Splits the memo's text into lines on \n and joins lines back with \n.
 */
#include "framework/controls/memo.h"

namespace qev::fw {

std::vector<std::string> Memo::Lines() const {
  std::vector<std::string> lines;
  const std::string text = Text();
  // Empty text gives no lines, but "a\n" gives two: "a" and "".
  if (text.empty()) return lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // A trailing \r is dropped, so CRLF line ends read the same as \n.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

void Memo::SetLines(const std::vector<std::string>& lines, Notify notify) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    // An empty vector sets empty text.
    if (i) text += '\n';
    text += lines[i];
  }
  SetText(text, notify);
}

}  // namespace qev::fw
