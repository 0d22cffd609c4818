#pragma once
// How a headless run shows a battle in the terminal: feed lines as they happen, the end banner,
// and the results table at the end, all read from the event stream.

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

namespace app {

/// Text without rich-text tags such as <color=#295F9A> and <b>.
std::string plainText(const std::string& rich);

/// Columns `text` takes in a terminal: two for East Asian wide characters, none for combining marks.
int displayWidth(const std::string& text);

/// Prints a "feed" event as one line: time, killer text, victim text.
void printFeedLine(FILE* out, const nlohmann::json& event);

/// Prints an "end" event: the battle is over and its results follow.
void printEndBanner(FILE* out, const nlohmann::json& event);

/// Prints a "results" event as a table: each side's rows, the totals and the winner.
void printResults(FILE* out, const nlohmann::json& event);

} // namespace app
