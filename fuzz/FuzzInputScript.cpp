// Input scripts (`bocage sim --input`): a broken line is a ContentError naming the line.

#include "engine/core/LoadContext.h"
#include "engine/input/InputScript.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        engine::input::parseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), "script.jsonl");
    } catch (const engine::ContentError&) {
    }
    return 0;
}
