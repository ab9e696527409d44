/*
 * Formats numbers and hours for the screen: FloatToStr prints whole values without decimals and
 * others with up to 15 significant digits, with a comma for the point, and the hour helpers build
 * the HHMM digits of a time mask.
 */
#include "module/quote/hour_text.h"

#include <cmath>
#include <cstdio>

#include "core/decimal.h"
#include "framework/routines/strings.h"

namespace qev::module {

std::string FloatToStr(double value) {
  char buffer[64];
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
  }
  std::string text = buffer;
  // A negative zero would print "-0", so it is shown as "0".
  if (text == "-0") text = "0";
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

std::string formataHoraMin(double hours) {
  const std::string whole = fw::Ajusta(FloatToStr(RoundDec(hours * 100, 0)), 4);
  const double fraction = hours - std::trunc(hours);
  const std::string minutes = fw::Ajusta(FloatToStr(RoundDec(fraction * 60, 2)), 2);
  return whole.substr(0, 2) + minutes.substr(0, 2);
}

std::string HourDigits(DateTime dateTime) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d%02d", dateTime.Hour(), dateTime.Minute());
  return buffer;
}

}  // namespace qev::module
