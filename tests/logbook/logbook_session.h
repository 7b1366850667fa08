#pragma once
// A logbook session on a fixture installation: settings, the help file, and a system date.
#include <gtest/gtest.h>

#include <string>

#include "pc/cp437.h"
#include "support/session.h"

namespace skykit::testing {

// The day log of 5 May 1992 (KSFO to KOAK by day, solo) and totals that hold it.
inline constexpr const char* kDayLog =
    "\"KSFO\",\"KOAK\",\"V23\",\"SOLO\",\"NO\"\r\n\"DAY\",\"1.5\",\"2\",\"1\",\"CESSNA\"\r\n\"MAY 5, 1992\"\r\n";
inline constexpr const char* kZeroTotals = "0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0\r\n";
inline constexpr const char* kTotals = "0,11.7,11.7,2,1.25,10.45,12,3\r\n10.2,1.5,0,0,0,0\r\n";

class LogbookTest : public ::testing::Test {
 protected:
  LogbookTest() {
    s.InstallSettings();
    SetDate(1992, 5, 5);
  }

  void SetDate(int year, int month, int day) { s.machine().clock.SetStart({year, month, day}, 10 * 3600); }

  // A row of the screen as code page 437 bytes.
  std::string Row(int row) const { return pc::Utf8ToCp437(s.Row(row)); }
  // The calendar sheet's part of a row: its 29 columns from column 25.
  std::string SheetRow(int row) const { return Row(row).substr(24, 29); }
  // 80 blanks with texts laid over them at columns: what a whole row should read.
  static std::string Line(std::initializer_list<std::pair<int, std::string>> parts) {
    std::string out(80, ' ');
    for (const auto& [col, text] : parts) out.replace(static_cast<std::size_t>(col - 1), text.size(), text);
    return out;
  }
  static std::string Cp(std::string_view utf8) { return pc::Utf8ToCp437(utf8); }

  std::string Totals() const { return s.Read("SKY/ADV/LOGTOTAL"); }
  void WriteTotals(const std::string& bytes) const { s.Write("SKY/ADV/LOGTOTAL", bytes); }
  std::string DayLog() const { return s.Read("SKY/ADV/5592.LOG"); }
  void WriteDayLog() const { s.Write("SKY/ADV/5592.LOG", kDayLog); }

  Session s;
};

}  // namespace skykit::testing
