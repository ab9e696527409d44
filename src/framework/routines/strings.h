#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/text.h"

namespace qev::fw {

// Blanks (spaces, tabs, line breaks) removed from both ends.
using qev::Trim;
std::string TrimRight(const std::string& s);

// True for an empty text or one made only of blanks.
bool EmptyString(const std::string& s);

// Normalises a code to a fixed width n:
//  - the text is trimmed; an empty text stays empty;
//  - a text of digits only is left-padded with zeros to n ("9" -> "0009");
//    when it is longer than n, leading zeros beyond the width are dropped
//    ("00015" -> "0015"), but a significant digit is never dropped: a number
//    that does not fit is returned whole, so a lookup reports it not found;
//  - any other text (letters, signs, inner blanks) is returned trimmed, with
//    its case untouched.
std::string Ajusta(const std::string& s, int n);

// The inline if: a when cond, else b.
template <class A, class B>
std::common_type_t<std::decay_t<A>, std::decay_t<B>> iif(bool cond, A&& a, B&& b) {
  if (cond) return std::forward<A>(a);
  return std::forward<B>(b);
}

// Fills the placeholders %s and %d (also %f, %n) of a catalogue text with the
// arguments in order; "%%" is a percent sign. A placeholder without an
// argument stays as it is.
std::string Format(const std::string& text, const std::vector<std::string>& args);

// Whether every character is a decimal digit (false for an empty text).
bool IsDigits(const std::string& s);

}  // namespace qev::fw
