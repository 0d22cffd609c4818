// Opening files that are not usable databases and places that cannot hold one: the store moves
// broken files aside (never deleting them), says so in one log line and carries on.

#include "engine/store/KeyValueStore.h"
#include "tests/support/LogCapture.h"
#include "tests/store/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <random>

namespace {

using engine::store::KeyValueStore;
using testing_support::LogCapture;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

/// A real settings file with enough keys to span several database pages.
void writeFullStore(const std::filesystem::path& file) {
    // The values alone take 500 * 40 = 20,000 bytes, more than four pages of 4096, which the cases
    // that cut or overwrite pages rely on. The letter cycles with the index, so key27 holds 40
    // times 'b'. The store closes on return, before the caller changes the file.
    KeyValueStore store(file);
    for (int i = 0; i < 500; ++i) store.setString("key" + std::to_string(i), std::string(40, char('a' + i % 26)));
}

std::string randomBytes(size_t count) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated. Each 32-bit
    // output is cut down to its low byte.
    std::mt19937 generator(1234);
    std::string  bytes(count, '\0');
    for (char& c : bytes) c = char(generator());
    return bytes;
}

// One way to break a settings file. The name becomes the suffix of the test's name, so it may hold
// only letters, digits and underscores.
struct BrokenFile {
    const char*                                       name;
    std::function<void(const std::filesystem::path&)> make;
    const char*                                       reason; ///< Part of the log line.
};

// gtest finds this overload through the argument's type and uses it to print the parameter;
// without it a failure would show the struct's raw bytes.
void PrintTo(const BrokenFile& c, std::ostream* os) { *os << c.name; }

const BrokenFile kBrokenFiles[] = {
    {"garbage", [](const auto& f) { writeFile(f, randomBytes(8192)); }, "not a database"},
    {"text", [](const auto& f) { writeFile(f, "volume=3\nlanguage=en\n"); }, "not a database"},
    {"truncated",
     [](const auto& f) {
         writeFullStore(f);
         // The first page survives the cut, so the file still begins like a database, but pages
         // that its header and tree count on are gone.
         std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
     },
     "database disk image is malformed"},
    {"damaged_page",
     [](const auto& f) {
         writeFullStore(f);
         std::string bytes = readFile(f);
         constexpr size_t kPage = 4096;
         // Overwrites the third page, bytes 8192 to 12287. The first page stays intact, so the
         // file still opens as a database and it takes the integrity check to find the damage. The
         // file must be at least three pages long, which writeFullStore's 20,000 bytes of values
         // ensure.
         std::fill(bytes.begin() + 2 * kPage, bytes.begin() + 3 * kPage, '\xff');
         writeFile(f, bytes);
     },
     "integrity check failed"},
    {"wrong_schema",
     [](const auto& f) {
         // Built with SQLite directly, since a KeyValueStore would create its own table. The
         // result is a sound database, so only the comparison of the table's columns can reject
         // it.
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE settings (name TEXT, data BLOB); INSERT INTO settings VALUES ('a', x'00');",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
     },
     "columns (name, data), expected (key PRIMARY KEY, type, value)"},
};

class BrokenSettingsFile : public ::testing::TestWithParam<BrokenFile> {
protected:
    TempDir               mDir;
    std::filesystem::path mFile = mDir / "settings.db";
};

TEST_P(BrokenSettingsFile, IsMovedAsideWithOneWarningAndTheStoreStartsEmpty) {
    GetParam().make(mFile);
    // Read before the store opens, because opening moves the file away and puts a new one in its
    // place.
    const std::string original = readFile(mFile);
    ASSERT_FALSE(original.empty());

    LogCapture log;
    {
        KeyValueStore store(mFile);
        // The single line has to carry everything a user needs: the file, the name it was moved to
        // and the reason.
        ASSERT_EQ(log.lines().size(), 1u);
        const auto& line = log.lines()[0];
        EXPECT_EQ(line.level, engine::log::Level::Warning);
        EXPECT_NE(line.text.find(mFile.string()), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("settings.db.corrupt-1"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(GetParam().reason), std::string::npos) << line.text;

        EXPECT_TRUE(store.isPersistent());
        // "key1" comes from the cases built with writeFullStore and "a" from the wrong_schema
        // case; neither may leak into the new store.
        EXPECT_FALSE(store.hasKey("key1"));
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_TRUE(store.setInt("fresh", 5));
    }
    // Compared inside EXPECT_TRUE so that a failure does not print kilobytes of binary content, as
    // EXPECT_EQ would.
    EXPECT_TRUE(readFile(mDir / "settings.db.corrupt-1") == original) << "the broken file is kept as it was";

    log.clear();
    // The second opening must find a healthy file: the value written after recovery is there and
    // nothing is logged or moved again.
    KeyValueStore reopened(mFile);
    EXPECT_EQ(reopened.getInt("fresh", 0), 5);
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenSettingsFile, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(BrokenSettingsFiles, EarlierCopiesAndTheWriteAheadLogAreKept) {
    TempDir     dir;
    const auto  file = dir / "settings.db";
    // Number 1 is already taken, so the broken file has to become number 2 and the older copy must
    // keep its content.
    writeFile(dir / "settings.db.corrupt-1", "from an earlier run");
    writeFile(file, "not a database either");
    writeFile(file.string() + "-wal", "stale log");

    LogCapture    log;
    KeyValueStore store(file);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(readFile(dir / "settings.db.corrupt-1"), "from an earlier run");
    EXPECT_EQ(readFile(dir / "settings.db.corrupt-2"), "not a database either");
    // The log moves together with its database and under the same number. Left in place, it would
    // lie next to the new settings.db under the name SQLite uses for that file's own log.
    EXPECT_EQ(readFile(dir / "settings.db.corrupt-2-wal"), "stale log");
    EXPECT_TRUE(store.isPersistent());
    EXPECT_TRUE(store.setString("k", "v"));
}

// A place where no database can be created. make gets the test's temporary directory, prepares it
// if needed and returns the path to open.
struct UnusableLocation {
    const char*                                                         name;
    std::function<std::filesystem::path(const std::filesystem::path&)> make; ///< Gives the file to open.
};

void PrintTo(const UnusableLocation& c, std::ostream* os) { *os << c.name; }

const UnusableLocation kUnusableLocations[] = {
    {"parent_is_a_file",
     [](const auto& dir) {
         // A regular file stands where the parent directory should be, so the directory can
         // neither be created nor entered.
         writeFile(dir / "plain", "x");
         return dir / "plain" / "settings.db";
     }},
    {"file_is_a_directory",
     [](const auto& dir) {
         std::filesystem::create_directories(dir / "settings.db");
         return dir / "settings.db";
     }},
    // Nobody, root included, may create files in /proc.
    {"read_only_directory", [](const auto&) { return std::filesystem::path("/proc/self/bocage-settings.db"); }},
};

class UnusableSettingsLocation : public ::testing::TestWithParam<UnusableLocation> {};

TEST_P(UnusableSettingsLocation, FallsBackToMemoryWithOneWarning) {
    TempDir    dir;
    const auto file = GetParam().make(dir.path());

    LogCapture    log;
    KeyValueStore store(file);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::log::Level::Warning);
    EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos) << log.lines()[0].text;
    EXPECT_FALSE(store.isPersistent());
    // file() still gives the path that was asked for, so isPersistent() is what tells a caller
    // that values live only in memory.
    EXPECT_EQ(store.file(), file);

    EXPECT_TRUE(store.setInt("volume", 3));
    EXPECT_EQ(store.getInt("volume", 0), 3);
    // Still the one line from opening: the fallback is announced once and not again for each
    // write.
    EXPECT_EQ(log.lines().size(), 1u) << "writes to the fallback are not errors";
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableSettingsLocation, ::testing::ValuesIn(kUnusableLocations),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
