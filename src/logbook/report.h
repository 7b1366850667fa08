#pragma once
// The printed report of one day: the log entry, its documentation page and all totals, as the bytes
// sent to the printer port.
#include <string>
#include <string_view>

#include "logbook/log_files.h"

namespace skykit::logbook {

// `page` holds the page file's bytes (shorter than a page, or empty, when the file is).
std::string BuildReport(const DayLog& log, std::string_view user_name, const LogTotals& totals, std::string_view page);

}  // namespace skykit::logbook
