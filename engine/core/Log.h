#pragma once
// The engine log. Components may switch it off when they wake; a command-line option forces
// it on. Warnings and errors are marked as such.

#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Info, Warning, Error };

void setEnabled(bool enabled); ///< Ignored while forced on.
bool enabled();
void forceOn(bool forced);
/// Where lines go; standard error by default. Tests capture lines here.
void setSink(std::function<void(Level, std::string_view)> sink);

void info(std::string_view message);
void warning(std::string_view message);
void error(std::string_view message);

} // namespace engine::log
