#include <gtest/gtest.h>

#include <QKeySequence>

#include "gui/key_mapping.h"

namespace qev::test {
namespace {

TEST(KeyMappingTest, ShortcutsOfTheMenus) {
  const struct {
    const char* text;
    QKeySequence keys;
  } cases[] = {
      {"Ctrl+L", QKeySequence(Qt::CTRL | Qt::Key_L)},
      {"F12", QKeySequence(Qt::Key_F12)},
      {"Ctrl+PgUp", QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
      {"Shift+Ctrl+Del", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Delete)},
      {"Ctrl+Home", QKeySequence(Qt::CTRL | Qt::Key_Home)},
      {"Ctrl+", QKeySequence()},
      {"Hyper+K", QKeySequence()},
  };
  for (const auto& c : cases) EXPECT_EQ(gui::ShortCutSequence(c.text), c.keys) << c.text;
}

TEST(KeyMappingTest, EditMasksBecomeQtInputMasks) {
  const struct {
    const char* mask;
    const char* qt;
  } cases[] = {
      {"9999;0; ", "0000; "},                // optional digits, blank shown as a space
      {"99/99/9999;1; ", "00/00/0000; "},    // the date edit
      {"99:99;0; ", "00:00; "},              // hours
      {"9.99.99.999.9999;0;_", "0.00.00.000.0000;_"},
      {"000.000.000-00;0;_", "999.999.999-99;_"},  // required digits
      {">LL;0;_", ">AA;_"},                  // upper-case letters
      {"aA\\9;1;_", "nN\\9;_"},              // an escaped literal that Qt reads as a mask character
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(gui::QtInputMask(c.mask), QString::fromUtf8(c.qt)) << c.mask;
}

}  // namespace
}  // namespace qev::test
