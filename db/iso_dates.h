// SPDX-License-Identifier: MIT
#pragma once

// Dates and times as SQLite tables keep them: ISO 8601 text, 'YYYY-MM-DD',
// 'HH:MM:SS' and 'YYYY-MM-DD HH:MM:SS', with '.mmm' when there are milliseconds.

#include "quor/export.h"
#include <string>
#include <string_view>

#include "rtl/datetime.h"

namespace quor {

std::string FormatIsoDate(TDateTime value);
std::string FormatIsoTime(TDateTime value);
std::string FormatIsoDateTime(TDateTime value);

// Reads a date, a time, or a date and time ('T' or a blank between them; seconds and
// fractions of a second optional; a date and time may end in Z or an offset +HH:MM, which
// takes it to UTC). False for anything else, an impossible date included.
QUOR_EXPORT bool ParseIsoDateTime(std::string_view text, TDateTime& result);

}  // namespace quor
