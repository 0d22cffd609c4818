// Language tables: the input read as one language's table, and as the language list beside
// the shipped tables.

#include "FuzzFiles.h"

#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"
#include "engine/text/LanguageTable.h"

namespace {

/// A text folder with the shipped tables (linked, not copied) and room for a fuzzed list.
std::filesystem::path textDir() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path d = fuzz::workDir() / "text";
        std::filesystem::create_directories(d);
        for (const auto& entry : std::filesystem::directory_iterator(engine::contentPath("text")))
            if (entry.path().filename() != engine::text::kLanguageListFile)
                std::filesystem::create_symlink(std::filesystem::absolute(entry.path()), d / entry.path().filename());
        return d;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::filesystem::path dir = textDir();
    try {
        engine::text::loadLanguageTable(fuzz::writeInput("table.json", data, size), "xx");
    } catch (const engine::ContentError&) {
    }
    try {
        fuzz::writeInput("text/" + std::string(engine::text::kLanguageListFile), data, size);
        engine::text::loadLanguages(dir);
    } catch (const engine::ContentError&) {
    }
    return 0;
}
