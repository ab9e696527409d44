/*
 * Reads and checks one HTTP/1.x request head from a ConnectionChannel before the library parses
 * it. ReadRequestHead appends each read to pending until HeadEnd finds the blank line, enforcing
 * the byte and line caps as data arrives. ParseHead then splits the lines, parses the request line
 * and the headers the edge decides on, and rebuilds replay with CRLF line ends. Bytes past the
 * head stay in pending, and ReadRequestBody takes the body from there first, so pipelined requests
 * carry over from one call to the next.
 */
#include "server/http/request_head.h"

#include <strings.h>

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

namespace qev::server {

namespace {

// Each read takes at most this many bytes into a buffer on the stack.
constexpr size_t kReadChunk = 16 * 1024;
// Content-Length values beyond this are refused as malformed before any cap.
constexpr size_t kLargestLength = size_t{1} << 40;

// Matches the whole name in any case: the colon must sit right after it, so "Content-Lengthx" does
// not match, nor does a space before the colon.
bool NameIs(std::string_view line, size_t colon, const char* name) {
  return colon == std::char_traits<char>::length(name) && strncasecmp(line.data(), name, colon) == 0;
}

// A trailing CR is also dropped, so a value keeps nothing of its line end.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The head's lines without their line ends.
std::vector<std::string_view> Lines(std::string_view head) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < head.size()) {
    // A final line without LF is kept too; "GET / HTTP/1.1\r\nHost: a\r\n\r\n" gives three lines,
    // the last one empty, because the loop stops once start reaches the end.
    size_t end = head.find('\n', start);
    if (end == std::string_view::npos) end = head.size();
    std::string_view line = head.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

bool ParseRequestLine(std::string_view line, RequestHead& head) {
  // Splits on the first and the last space: "GET /a?b HTTP/1.1" gives method GET, path /a and
  // version HTTP/1.1, while a line with a single space or a leading space is malformed.
  size_t first = line.find(' ');
  size_t last = line.rfind(' ');
  if (first == std::string_view::npos || first == last || first == 0) return false;
  head.method = std::string(line.substr(0, first));
  std::string_view target = line.substr(first + 1, last - first - 1);
  // Only targets that begin with a slash pass; "*" or an absolute URL is malformed.
  if (target.empty() || target.front() != '/') return false;
  head.path = std::string(target.substr(0, target.find('?')));
  std::string_view version = line.substr(last + 1);
  return version == "HTTP/1.1" || version == "HTTP/1.0";
}

// False for a header the edge cannot accept (a malformed or contradicting length).
bool TakeHeader(std::string_view line, RequestHead& head, bool& keep_in_replay) {
  size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string_view value = Trimmed(line.substr(colon + 1));
  if (NameIs(line, colon, "Content-Length")) {
    size_t length = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (error != std::errc() || end != value.data() + value.size() || length > kLargestLength) return false;
    // A repeated Content-Length must carry the same value; 10 followed by 12 is malformed.
    if (head.content_length != 0 && head.content_length != length) return false;
    head.content_length = length;
  } else if (NameIs(line, colon, "Transfer-Encoding")) {
    // Any Transfer-Encoding value marks the body as chunked, and the edge then refuses it.
    head.chunked = true;
  } else if (NameIs(line, colon, "Authorization")) {
    head.authorization = std::string(value);
  } else if (NameIs(line, colon, "Expect")) {
    head.expect_continue = strncasecmp(value.data(), "100-continue", value.size()) == 0;
    // The Expect line never reaches the library, whatever its value.
    keep_in_replay = false;
  }
  return true;
}

HeadOutcome ParseHead(std::string_view text, const EdgeLimits& limits, RequestHead& head) {
  std::vector<std::string_view> lines = Lines(text);
  // The request line, the headers and the empty line that ends them.
  if (lines.size() < 2) return HeadOutcome::kMalformed;
  // lines.size() - 2 is the header count, since the request line and the final empty line are not
  // headers.
  if (lines.size() - 2 > limits.max_header_count) return HeadOutcome::kTooLarge;
  if (!ParseRequestLine(lines[0], head)) return HeadOutcome::kMalformed;
  // The replay is rebuilt line by line with CRLF, so a head sent with bare LF reaches the library
  // in CRLF form.
  head.replay.reserve(text.size());
  head.replay.append(lines[0]).append("\r\n");
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    bool keep = true;
    if (!TakeHeader(lines[i], head, keep)) return HeadOutcome::kMalformed;
    if (keep) head.replay.append(lines[i]).append("\r\n");
  }
  head.replay.append("\r\n");
  return HeadOutcome::kRead;
}

// Where the head ends (just past its empty line), or npos.
size_t HeadEnd(const std::string& pending, size_t searched_from) {
  // Searching again from three bytes before the previous end finds a terminator split across two
  // reads, such as "\r\n" at the end of one chunk and "\r\n" at the start of the next.
  size_t from = searched_from > 3 ? searched_from - 3 : 0;
  size_t crlf = pending.find("\r\n\r\n", from);
  size_t lf = pending.find("\n\n", from);
  if (crlf == std::string::npos && lf == std::string::npos) return std::string::npos;
  // The earlier terminator wins, and its length, 4 or 2, is added so the result points at the
  // first byte after the head.
  if (lf == std::string::npos || (crlf != std::string::npos && crlf < lf)) return crlf + 4;
  return lf + 2;
}

}  // namespace

HeadOutcome ReadRequestHead(ConnectionChannel& channel, std::string& pending, const EdgeLimits& limits,
                            ConnectionChannel::Clock::time_point deadline, RequestHead& head) {
  // Blank lines before a request are allowed (RFC 9112, 2.2).
  size_t searched = 0;
  for (;;) {
    // Drops leading CR and LF bytes; a buffer holding only newlines is cleared.
    size_t skip = pending.find_first_not_of("\r\n");
    pending.erase(0, skip == std::string::npos ? pending.size() : skip);
    size_t end = HeadEnd(pending, searched);
    if (end != std::string::npos) {
      // The cap counts the head up to and including its blank line.
      if (end > limits.max_header_bytes) return HeadOutcome::kTooLarge;
      HeadOutcome outcome = ParseHead(std::string_view(pending).substr(0, end), limits, head);
      pending.erase(0, end);
      return outcome;
    }
    // This is checked before each read, so pending never grows past the cap by more than one chunk
    // while no head end has appeared.
    if (pending.size() > limits.max_header_bytes) return HeadOutcome::kTooLarge;
    // The request line, the headers and the line that ends them.
    if (static_cast<size_t>(std::count(pending.begin(), pending.end(), '\n')) > limits.max_header_count + 2) {
      return HeadOutcome::kTooLarge;
    }
    searched = pending.size();
    char chunk[kReadChunk];
    ssize_t n = channel.ReadSome(chunk, sizeof chunk, deadline);
    // A timeout before any byte of this head counts as closed, so an idle peer gets no 408.
    if (n == ConnectionChannel::kTimedOut) return pending.empty() ? HeadOutcome::kClosed : HeadOutcome::kTimedOut;
    if (n <= 0) return HeadOutcome::kClosed;
    pending.append(chunk, static_cast<size_t>(n));
  }
}

bool ReadRequestBody(ConnectionChannel& channel, std::string& pending, size_t length,
                     ConnectionChannel::Clock::time_point deadline, std::string& body) {
  // Bytes already buffered past the head start the body and any surplus stays in pending: with 30
  // bytes pending and a length of 10, 10 go to the body and 20 remain.
  size_t from_pending = std::min(length, pending.size());
  body.assign(pending, 0, from_pending);
  pending.erase(0, from_pending);
  // The rest is read straight into the sized string; any ReadSome result at or below zero fails
  // the body.
  body.resize(length);
  size_t have = from_pending;
  while (have < length) {
    ssize_t n = channel.ReadSome(body.data() + have, length - have, deadline);
    if (n <= 0) return false;
    have += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace qev::server
