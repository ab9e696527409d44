// The one trim and the one case fold that client and server share.
#include <gtest/gtest.h>

#include "core/text.h"

namespace qev {
namespace {

TEST(TextTest, TrimDropsBlanksAtBothEndsOnly) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"   ", ""}, {" \t0001\r\n", "0001"}, {"a b", "a b"}, {"\vJoão\f", "João"},
  };
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(Trim(text), trimmed) << '"' << text << '"';
}

TEST(TextTest, FoldCaseLowersAsciiAndAccentedLatinCapitals) {
  const std::pair<std::string, std::string> cases[] = {
      {"ANIVERSÁRIO", "aniversário"},
      {"ÇÃO ÉÊ ÖÜ", "ção éê öü"},
      {"já minúsculo", "já minúsculo"},
      {"2 × 3", "2 × 3"},        // the multiplication sign has no small letter
      {"ŒUVRE", "Œuvre"},        // outside Latin-1 the letter stays
      {"FIM\xC3", "fim\xC3"},    // a cut sequence at the end is kept as it is
  };
  for (const auto& [text, folded] : cases) EXPECT_EQ(FoldCase(text), folded) << text;
}

}  // namespace
}  // namespace qev
