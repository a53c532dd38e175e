#pragma once

#include <string>
#include <vector>

// Checks that the dialog pages of a built Data tree fit the dialog screen:
// every text line, with its commands removed, fits between the text column
// and the right edge in the dialog font, and every option line fits in the
// option font. The closing screen sets its text further right, so the
// pages of the endings ("Ending_...") get the narrower column. The player's
// name and the comic's name are measured at their longest likely length.
class PageFit {
public:
    // One message per line that does not fit: "page 'name', lines[3]: 612
    // pixels wide, 560 fit: text".
    static std::vector<std::string> Overflows(const std::string& outFolder);
};
