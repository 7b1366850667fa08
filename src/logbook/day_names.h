#pragma once
// The names of the day files. Every date of 1901-2099 has its own day log and its own page:
//
//   - Most dates keep the short name of month, day and the year's last two digits, each without
//     leading zeros: 5 May 1992 is 5592, 12 January 2026 is 11226.
//   - The short names of 1 to 9 November and December are those of 11 to 19 and 21 to 29 January of
//     the same year (1 November 2026 and 11 January 2026 are both 11126). The January day keeps the
//     short name; the November or December day is named by its full date instead, month and day in two
//     digits and the year in four: 1 November 2026 is 11012026.
//   - A short name also stands for dates of other years: the same date of the other century (5526 is 5
//     May 1926 and 5 May 2026), and dates of years whose last two digits differ in number (1155 is 15
//     January 2005 and 1 January 2055). A day log names its day in its date text, so the short name
//     belongs to the day whose log holds it; any other date is then named by its full date.
//
// A full-date name has eight digits and a short name at most six, so no two rules meet.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "pc/clock.h"

namespace skykit::logbook {

// The name a date's day log gets in a folder that holds no day log of its names: the short name, or
// the full-date name for the second date of a pair that shares a short name.
std::string DayBaseName(int month, int day, int year);
// Month, day and the year's last two digits without leading zeros, for every date.
std::string ShortBaseName(int month, int day, int year);
// "11012026": month and day in two digits, the year in four.
std::string FullDateBaseName(int month, int day, int year);

// The date a base name stands for: a full-date name names its own date; a short name the date of the
// given year whose DayBaseName it is. Nothing for any other name.
std::optional<pc::CivilDate> DateOfBaseName(std::string_view base, int year);

// The date text held by the day log of a base name in the folder, or nothing when there is none.
using DateTextOfBase = std::function<std::optional<std::string>(const std::string& base)>;

// The base name a date's day log has in a folder: its full-date name when that log is there; its short
// name when that log holds the date (one written before the full-date names came, too); otherwise
// DayBaseName, but the full-date name when the short name's log holds another day. A log that names
// no day counts as the date's.
std::string DayLogBaseName(int month, int day, int year, const DateTextOfBase& held);

}  // namespace skykit::logbook
