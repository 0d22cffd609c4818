// Texts that tell the player what a setting or a message is about say so in every shipped
// language: each holds the words a reader needs and none that promise something else.

#include "engine/core/Content.h"
#include "engine/text/LanguageTable.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Loads the shipped language tables and searches chosen texts for words that must appear and words
// that must not. Each row carries one needed and one misleading word per language, and a failure
// prints the text together with the meaning it should convey. The lookup returns the first entry
// whose id matches the key.
std::string textOf(const engine::text::LanguageTable& table, const std::string& key) {
    for (const auto& entry : table.entries)
        if (entry.id == key) return entry.text;
    return "";
}

TEST(Wording, TextsSayWhatTheyAreAbout) {
    struct Case {
        const char*                key;
        const char*                meaning;
        std::array<const char*, 2> needed;     ///< English, Chinese.
        std::array<const char*, 2> misleading; ///< English, Chinese.
    };
    // The search is for plain substrings and respects case: "spawn point" passes the no_point row,
    // while "spawn points" fails it because it contains "points".
    const Case cases[] = {
        {"set_botnum", "the troop strength counts the soldiers of each side", {"per side", "每方"}, {"Squad", "小队"}},
        {"need_point", "deploying waits for a spawn point to be chosen", {"spawn point", "出生点"}, {"Points", "点数"}},
        {"no_point", "no spawn point is open to the player's side", {"spawn point", "出生点"}, {"points", "点数"}},
        {"winning", "the final results name the side that won", {"Victory", "胜利"}, {"Winning", "领先"}},
        {"battle_legend_note", "the soldier deploys on foot; no tank comes with him", {"on foot", "徒步"}, {"tank", "坦克"}},
    };
    const auto languages = engine::text::loadLanguages(engine::contentPath("text"));
    ASSERT_GE(languages.size(), 2u);
    // The word pairs are indexed by table position, so the first table must be English and the
    // second Chinese. Further languages are not checked here.
    for (size_t language = 0; language < 2; ++language) {
        for (const Case& c : cases) {
            const std::string text = textOf(languages[language], c.key);
            EXPECT_NE(text.find(c.needed[language]), std::string::npos)
                << languages[language].code << " \"" << c.key << "\" = \"" << text << "\" should say: " << c.meaning;
            EXPECT_EQ(text.find(c.misleading[language]), std::string::npos)
                << languages[language].code << " \"" << c.key << "\" = \"" << text << "\" misleads; it should say: " << c.meaning;
        }
    }
}

} // namespace
