#pragma once

#include <string>

#include "core/date_time.h"

namespace qev::module {

// A number as the screen prints it: no grouping, the decimal comma, no
// trailing zeros ("150", "2,5").
std::string FloatToStr(double value);

// Hours as the four digits HHMM of a "99:99" mask: 2.5 hours gives "0230".
std::string formataHoraMin(double hours);

// The hour and minute of a date-time as HHMM.
std::string HourDigits(DateTime dateTime);

}  // namespace qev::module
