// Text lookup over real table files and a real settings file: table order, missing keys, the
// cache across language changes and the fallback for a stored index that names no language.

#include "engine/text/TextService.h"
#include "tests/support/LogCapture.h"
#include "tests/store/TempDir.h"

#include <gtest/gtest.h>

namespace {

using engine::store::KeyValueStore;
using engine::text::kLanguageIndexKey;
using engine::text::TextService;
using testing_support::LogCapture;
using testing_support::TempDir;
using testing_support::writeFile;

// Two small tables next to a real settings file. mDir is declared before mSettings because the
// database lies inside it; destruction runs the other way round, so the store closes before its
// directory is removed.
class TextServiceTest : public ::testing::Test {
protected:
    TextServiceTest() {
        writeFile(mDir / "languages.json", R"({"Languages": ["en", "fr"]})");
        // The entries are chosen to collide: "loading" appears twice with different texts,
        // "Loading" differs only in case, and "only_en" has no French counterpart.
        writeFile(mDir / "en.json", R"({"LanguageName": "English", "PlurarLetter": "s", "LanguageIcon": "flag_en",
            "Data": [{"StringID": "loading", "Text": "Loading..."},
                     {"StringID": "only_en", "Text": "English only"},
                     {"StringID": "loading", "Text": "second loading entry"},
                     {"StringID": "Loading", "Text": "capital"}]})");
        writeFile(mDir / "fr.json", R"({"LanguageName": "Français", "PlurarLetter": "s",
            "Data": [{"StringID": "loading", "Text": "Chargement..."}]})");
    }

    TempDir       mDir;
    KeyValueStore mSettings{mDir / "settings.db"};
};

TEST_F(TextServiceTest, LooksUpTheFirstMatchingEntryAndNamesMissingKeys) {
    TextService texts(mSettings, mDir.path());
    ASSERT_EQ(texts.languageCount(), 2);
    // Nothing has been stored yet, so the first language in the list applies.
    EXPECT_EQ(texts.languageIndex(), 0);
    EXPECT_EQ(texts.text("loading"), "Loading...");
    EXPECT_EQ(texts.text("Loading"), "capital");
    EXPECT_EQ(texts.text("only_en"), "English only");
    // A missing key gives a visible placeholder with the key in it, so the gap can be spotted on
    // screen. An empty key is treated the same way.
    EXPECT_EQ(texts.text("absent"), "No Defined: absent");
    EXPECT_EQ(texts.text(""), "No Defined: ");

    const auto& en = texts.language(0);
    EXPECT_EQ(en.code, "en");
    EXPECT_EQ(en.languageName, "English");
    EXPECT_EQ(en.pluralLetter, "s");
    EXPECT_EQ(en.languageIcon, "flag_en");
    // The French table leaves LanguageIcon out, which is allowed and reads as an empty string.
    EXPECT_EQ(texts.language(1).languageIcon, "");
}

TEST_F(TextServiceTest, ChangingTheLanguageDropsCachedTexts) {
    TextService texts(mSettings, mDir.path());
    // Both lookups come before the switch so that their English texts could be cached; a cache
    // that was not dropped would return them again below.
    EXPECT_EQ(texts.text("loading"), "Loading...");
    EXPECT_EQ(texts.text("only_en"), "English only");

    ASSERT_TRUE(texts.setLanguage(1));
    EXPECT_EQ(mSettings.getInt(kLanguageIndexKey, -1), 1);
    EXPECT_EQ(texts.text("loading"), "Chargement...");
    // There is no fallback to English: a key that the current table lacks counts as missing.
    EXPECT_EQ(texts.text("only_en"), "No Defined: only_en");

    // A settings screen writing the key directly switches too.
    mSettings.setInt(kLanguageIndexKey, 0);
    // No setLanguage() call here. The stored index decides, so the next lookup has to notice the
    // change and give up "Chargement...".
    EXPECT_EQ(texts.text("loading"), "Loading...");

    // With two languages only 0 and 1 are valid. A refused index must change neither the current
    // language nor the stored value, as the two checks after these show.
    EXPECT_FALSE(texts.setLanguage(2));
    EXPECT_FALSE(texts.setLanguage(-1));
    EXPECT_EQ(texts.languageIndex(), 0);
    EXPECT_EQ(mSettings.getInt(kLanguageIndexKey, -1), 0);
}

TEST_F(TextServiceTest, TheChosenLanguageKeepsAcrossRuns) {
    TextService(mSettings, mDir.path()).setLanguage(1);
    // A second store on the same file stands for the next run. It shares no memory with mSettings,
    // so the index can reach it only through the database.
    KeyValueStore nextRun(mDir / "settings.db");
    TextService   texts(nextRun, mDir.path());
    EXPECT_EQ(texts.languageIndex(), 1);
    EXPECT_EQ(texts.text("loading"), "Chargement...");
}

TEST_F(TextServiceTest, AStoredIndexNamingNoLanguageFallsBackToTheFirst) {
    TextService texts(mSettings, mDir.path());
    // 2 is the first index past the end, 99 is far beyond it and -1 lies below the range.
    for (int stored : {2, 99, -1}) {
        mSettings.setInt(kLanguageIndexKey, stored);
        EXPECT_EQ(texts.languageIndex(), 0) << stored;
        EXPECT_EQ(texts.text("loading"), "Loading...") << stored;
        EXPECT_EQ(mSettings.getInt(kLanguageIndexKey, 0), stored) << "the stored value is left alone";
    }
    // The store does not convert between types, so the text "1" does not select language 1.
    mSettings.setString(kLanguageIndexKey, "1");
    EXPECT_EQ(texts.languageIndex(), 0) << "an index stored as text is no index";
}

TEST_F(TextServiceTest, PrintTableLogsEveryTextOfTheCurrentTable) {
    TextService texts(mSettings, mDir.path());
    // Created after the service, so only lines logged from here on are collected.
    LogCapture  log;
    texts.printTable();
    std::vector<std::string> lines;
    for (const auto& line : log.lines()) lines.push_back(line.text);
    // The second "loading" entry is listed too, although text() does not return it: printing goes
    // through the entries in file order and not through the lookup.
    EXPECT_EQ(lines, (std::vector<std::string>{"Loading...", "English only", "second loading entry", "capital"}));

    log.clear();
    texts.setLanguage(1);
    texts.printTable();
    // One line for the single French entry, which also shows that changing the language logs
    // nothing.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "Chargement...");
}

} // namespace
