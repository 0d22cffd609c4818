#pragma once
// Rich-text markup of texts: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color> and <b> ... </b>,
// nested. Anything else between angle brackets, and closing tags with no opening one, is shown
// as it stands.

#include "engine/core/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

/// A stretch of text in one style.
struct TextRun {
    std::string text;              ///< UTF-8.
    bool        bold     = false;
    bool        hasColor = false;  ///< False: the text's own colour.
    Color       color{1.0f};

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// Splits `text` into styled runs; with `markup` off the whole text is one plain run.
std::vector<TextRun> parseRichText(std::string_view text, bool markup = true);

} // namespace engine::ui
