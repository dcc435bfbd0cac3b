// SPDX-License-Identifier: MIT
#pragma once

// Export of the function catalogue as an HTML 3.2 page.

#include <cstdint>
#include <string>
#include <vector>

namespace quor {

enum TQuorHtml : uint8_t {
  fnQuorHtmlTable,          // one table: name and description
  fnQuorHtmlTableWithCall,  // as the table, plus the call template
  fnQuorHtmlList,           // nested ordered lists, one per group
  fnQuorHtmlText,           // one line per function, no group headings
};

// The maker's address printed in the page's GENERATOR meta line.
inline constexpr const char* kQuorWebAddress = "https://quor.example.org/";

// Writes the whole catalogue to `fileName` (code page 1250 text, as every file name the
// library takes) in the given style. Lines end with CR LF; the bytes are code page 1250.
// An existing file is replaced whole: the page goes to a temporary file beside it, which
// is then renamed over it, so a failure never leaves half a page. Raises EFCreateError
// when the file cannot be created and EInOutError when writing fails; in both cases any
// previous file of that name is left as it was.
void CreateFunctionHTML(const std::string& fileName, TQuorHtml style);

// The page's lines without line ends, as CreateFunctionHTML writes them.
std::vector<std::string> FunctionHTMLLines(TQuorHtml style);

}  // namespace quor
