// Broken language files fail with an error naming the file and the problem; the shipped tables
// hold every text the game asks for.

#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"
#include "engine/text/LanguageTable.h"
#include "tests/store/TempDir.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using engine::text::loadLanguages;
using testing_support::TempDir;
using testing_support::writeFile;

// A valid list and a valid table. Each case below breaks one of the two and keeps the other valid
// or never reaches it, so the error can be tied to a single file.
constexpr const char* kGoodList  = R"({"Languages": ["en"]})";
constexpr const char* kGoodTable = R"({"LanguageName": "English", "Data": [{"StringID": "a", "Text": "A"}]})";

TEST(LanguageFiles, BrokenFilesNameTheFileAndTheProblem) {
    // The list is a std::string because some cases are assembled at run time; the table can stay a
    // plain pointer, whose null means that the file is not written.
    struct Case {
        std::string list;
        const char* table; ///< Content of en.json; null leaves it out.
        const char* file;  ///< The file the error must name.
        const char* error; ///< Part of the message.
    };
    // Positions in messages count from zero, so the 3 in ["en", 3] is Languages[1]. A code turns
    // into a file name, "en" into en.json, which is why "../secrets" must be refused as a code: it
    // would lead out of the directory. 1e400 lies beyond the largest double, about 1.8e308, and so
    // fails during parsing. The last three lists are huge on purpose: 100,000 nested brackets pass
    // the limit of 256 levels, and the 50,000 digits or letters would flood a message that quoted
    // them whole.
    const Case cases[] = {
        {R"({"Languages": ["en"])", kGoodTable, "languages.json", "not valid JSON"},
        {R"(["en"])", kGoodTable, "languages.json", "array \"Languages\""},
        {R"({"Languages": []})", kGoodTable, "languages.json", "names no language"},
        {R"({"Languages": ["en", 3]})", kGoodTable, "languages.json", "Languages[1]: expected a language code"},
        {R"({"Languages": ["../secrets"]})", kGoodTable, "languages.json", "Languages[0]: expected a language code"},
        {R"({"Languages": ["en", "en"]})", kGoodTable, "languages.json", "Languages[1]: \"en\" is listed twice"},
        {kGoodList, nullptr, "en.json", "cannot be opened"},
        {kGoodList, "{\"LanguageName\": \"English\", \"Data\": [", "en.json", "not valid JSON"},
        {kGoodList, "[]", "en.json", "must be a JSON object, not array"},
        {kGoodList, R"({"Data": []})", "en.json", "missing \"LanguageName\""},
        {kGoodList, R"({"LanguageName": "English"})", "en.json", "missing \"Data\""},
        {kGoodList, R"({"LanguageName": "English", "Data": {}})", "en.json", "\"Data\" must be an array, not object"},
        {kGoodList, R"({"LanguageName": "English", "PlurarLetter": 1, "Data": []})", "en.json",
         "\"PlurarLetter\" must be a string, not number"},
        {kGoodList, R"({"LanguageName": "English", "Data": ["a"]})", "en.json", "Data[0]: must be an object"},
        {kGoodList, R"({"LanguageName": "English", "Data": [{"StringID": "a", "Text": "A"}, {"Text": "B"}]})",
         "en.json", "Data[1]: missing \"StringID\""},
        {kGoodList, R"({"LanguageName": "English", "Data": [{"StringID": "a", "Text": 5}]})", "en.json",
         "Data[0]: \"Text\" must be a string, not number"},
        {kGoodList, R"({"LanguageName": "English", "Data": [{"StringID": "a", "Text": "A", "Size": 1e400}]})", "en.json",
         "number overflow parsing '1e400'"},
        {R"({"Languages": )" + std::string(100000, '[') + std::string(100000, ']') + "}", kGoodTable, "languages.json",
         "nest deeper than 256 levels"},
        {R"({"Languages": [)" + std::string(50000, '1') + "]}", kGoodTable, "languages.json", "number overflow parsing '111"},
        {R"({"Languages": [[")" + std::string(50000, 'e') + R"("]]})", kGoodTable, "languages.json",
         "Languages[0]: expected a language code"},
    };
    for (const Case& c : cases) {
        // A new directory for each case, so that an en.json from the case before cannot stand in
        // for one that should be missing.
        TempDir dir;
        writeFile(dir / "languages.json", c.list);
        if (c.table) writeFile(dir / "en.json", c.table);
        try {
            loadLanguages(dir.path());
            // Reached only when loading succeeds. ADD_FAILURE records the failure without leaving
            // the loop, so the remaining cases still run; an exception of another type would end
            // the test as failed.
            ADD_FAILURE() << "no error for list " << c.list << " and table " << (c.table ? c.table : "(none)");
        } catch (const engine::ContentError& e) {
            std::string message = e.what();
            // The full path is required, not just the file name, so that the message is enough to
            // find the file.
            EXPECT_NE(message.find((dir / c.file).string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.error), std::string::npos) << message;
            // The nested case alone has a list of more than 200,000 characters, so this holds only
            // if the quoted input is cut short.
            EXPECT_LT(message.size(), 600u) << "an error quotes a few hundred characters at most";
        }
    }
}

TEST(LanguageFiles, ShippedTablesHoldEveryTextTheGameNeeds) {
    const auto languages = loadLanguages(engine::contentPath("text"));
    // An ASSERT, because the checks below index the first two tables.
    ASSERT_GE(languages.size(), 2u);
    // The order matters as much as the presence: TextService keeps the chosen language as an
    // index, so swapping two tables would change what a saved choice means.
    EXPECT_EQ(languages[0].code, "en");
    EXPECT_EQ(languages[0].languageName, "English");
    EXPECT_EQ(languages[0].pluralLetter, "s");
    EXPECT_EQ(languages[1].code, "zh-Hans");

    // Listed by hand because comparing the tables with each other would not notice a key that is
    // missing from all of them.
    const char* required[] = {"sensitivity", "occupied", "team_us", "team_jp", "winning", "no_point",
                              "need_point", "sel_other", "sel_other_1", "map_us", "map_ru", "easy_0",
                              "easy_1", "easy_2", "loading", "loading_success"};
    std::set<std::string> english;
    for (const auto& entry : languages[0].entries) english.insert(entry.id);
    for (const auto& table : languages) {
        std::set<std::string> ids;
        for (const auto& entry : table.entries) {
            // insert() reports false for an ID already in the set. A lookup returns the first
            // matching entry, so the text of a repeated ID would never be shown.
            EXPECT_TRUE(ids.insert(entry.id).second) << table.file << ": \"" << entry.id << "\" twice";
            EXPECT_FALSE(entry.text.empty()) << table.file << ": \"" << entry.id << "\" has no text";
        }
        for (const char* id : required) EXPECT_TRUE(ids.count(id)) << table.file << " lacks \"" << id << "\"";
        // Comparing whole sets catches keys missing from a translation as well as extra ones that
        // English lacks. Repeated IDs collapse in a set, which is why they are checked separately
        // above.
        EXPECT_EQ(ids, english) << table.file << " and the English table have different keys";
    }
}

} // namespace
