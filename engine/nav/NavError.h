#pragma once
// The error navigation throws for bad bake input, bad settings and unreadable cache files.

#include <stdexcept>

namespace engine::nav {

/// Its message names what is wrong and where (the field, the triangle, the file).
class NavError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine::nav
