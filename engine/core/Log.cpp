/*
 * Passes every message through one gate, write, which drops non-errors while logging is off and
 * then picks a single destination: the sink if one is set, else standard error.
 */
#include "engine/core/Log.h"

#include <iostream>

namespace engine::log {

namespace {
bool gEnabled = true;
bool gForced  = false;
std::function<void(Level, std::string_view)> gSink;

void write(Level level, std::string_view message) {
    // Errors are never silenced: they are how a broken scene explains itself.
    if (!enabled() && level != Level::Error) return;
    // The sink gets the level separately, so its text carries no mark.
    if (gSink) {
        gSink(level, message);
        return;
    }
    const char* mark = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    std::cerr << mark << message << '\n';
}
} // namespace

void setEnabled(bool enabled) { gEnabled = enabled; }
// Forcing leaves gEnabled untouched, so the last setEnabled request applies again once forcing
// ends.
bool enabled() { return gEnabled || gForced; }
void forceOn(bool forced) { gForced = forced; }
void setSink(std::function<void(Level, std::string_view)> sink) { gSink = std::move(sink); }

void info(std::string_view message) { write(Level::Info, message); }
void warning(std::string_view message) { write(Level::Warning, message); }
void error(std::string_view message) { write(Level::Error, message); }

} // namespace engine::log
