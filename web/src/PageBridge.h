#pragma once

#include <string>

namespace brivell {

// What the program and its page (web/site/page.js) tell each other.

// A parameter of the page's address (?lang=en&verbose=1); empty when it is not there.
std::string PageOption(const char* name);
// A frame was drawn and shown, the first being 1; it took that long to step and draw.
void ReportFrame(int framesDrawn, double milliseconds);
// The game cannot go on: the page shows why.
void ReportError(const char* what);
// The loop, at rest, is woken in that many seconds (the page's brivell_wake) unless input or the
// page shown again wakes it first.
void WakeAfter(double seconds);
// The game has closed through its own quit (saved first): the loop stops and the page says so.
void StopPage();

}  // namespace brivell
