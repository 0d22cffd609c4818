/*
 * Switches the engine log on and takes over its sink, keeping each line's level and a copy of its
 * text until destruction or clear(). The sink points at this object, so it cannot be copied, and
 * captures must not overlap: the destructor resets the sink to null, not to an earlier one.
 */
#pragma once
// Collects the engine log's lines while alive, instead of printing them.

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace testing_support {

class LogCapture {
public:
    struct Line {
        engine::log::Level level;
        std::string        text;
    };

    LogCapture() {
        engine::log::setEnabled(true);
        engine::log::setSink([this](engine::log::Level level, std::string_view text) {
            mLines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { engine::log::setSink(nullptr); }
    LogCapture(const LogCapture&)            = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return mLines; }
    void                     clear() { mLines.clear(); }

private:
    std::vector<Line> mLines;
};

} // namespace testing_support
