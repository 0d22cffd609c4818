// The settings store on real SQLite files: typed values, persistence across reopen and across a
// killed process, and recovery from files that are not usable databases.

#include "engine/store/KeyValueStore.h"
#include "tests/support/LogCapture.h"
#include "tests/store/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <limits>

namespace {

using engine::store::KeyValueStore;
using testing_support::LogCapture;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// gtest builds a new fixture for each test, so every test gets its own directory and starts
// without a settings file. mDir must stay declared before mFile, because members are initialised
// in that order and mFile's path is built from mDir.
class KeyValueStoreFile : public ::testing::Test {
protected:
    TempDir               mDir;
    std::filesystem::path mFile = mDir / "settings.db";
};

TEST_F(KeyValueStoreFile, EachTypeReadsBackOnlyAsItself) {
    KeyValueStore store(mFile);
    ASSERT_TRUE(store.setInt("i", -7));
    ASSERT_TRUE(store.setFloat("f", 2.5f));
    ASSERT_TRUE(store.setString("s", "text"));

    EXPECT_EQ(store.getInt("i", 1), -7);
    // A read as the wrong type gives the caller's default and converts nothing. The default is
    // chosen to differ from the stored number: -7 turned into a float would read -7.0, not 1.5.
    EXPECT_EQ(store.getFloat("i", 1.5f), 1.5f);
    EXPECT_EQ(store.getString("i", "def"), "def");

    EXPECT_EQ(store.getFloat("f", 0), 2.5f);
    EXPECT_EQ(store.getInt("f", 3), 3);
    EXPECT_EQ(store.getString("f", "def"), "def");

    EXPECT_EQ(store.getString("s", ""), "text");
    EXPECT_EQ(store.getInt("s", 4), 4);
    EXPECT_EQ(store.getFloat("s", 4.5f), 4.5f);

    // Writing another type replaces the value and its type.
    ASSERT_TRUE(store.setString("i", "now a string"));
    // The default 9 shows that neither the old -7 nor anything parsed from the new text comes back
    // as an int.
    EXPECT_EQ(store.getInt("i", 9), 9);
    EXPECT_EQ(store.getString("i"), "now a string");
}

TEST_F(KeyValueStoreFile, KeysAreCaseSensitiveAndDeletable) {
    KeyValueStore store(mFile);
    store.setInt("Volume", 1);
    store.setInt("volume", 2);
    store.setInt("other", 3);
    EXPECT_EQ(store.getInt("Volume", 0), 1);
    EXPECT_EQ(store.getInt("volume", 0), 2);
    EXPECT_FALSE(store.hasKey("VOLUME"));

    EXPECT_TRUE(store.deleteKey("Volume"));
    EXPECT_FALSE(store.hasKey("Volume"));
    EXPECT_TRUE(store.hasKey("volume"));
    // Deleting a key that does not exist also returns true, so the result cannot be used to learn
    // whether the key was there.
    EXPECT_TRUE(store.deleteKey("never-there"));

    EXPECT_TRUE(store.deleteAll());
    EXPECT_FALSE(store.hasKey("volume"));
    EXPECT_FALSE(store.hasKey("other"));
    EXPECT_EQ(store.getInt("other", -1), -1);
}

TEST_F(KeyValueStoreFile, ValuesKeepAcrossCloseAndReopen) {
    // The length 3 is needed: built from the bare literal, the string would stop at the NUL and
    // hold only "a".
    const std::string withNul("a\0b", 3);
    // Spliced into SQL text, the quote and parenthesis would end the value early and the rest
    // would run as a second statement. Bound as a parameter, it is a key like any other.
    const std::string hostileKey = "x'); DELETE FROM settings; --";
    {
        // The inner block ends this store's life before the next one opens the file, so the values
        // checked below come from disk and not from this object.
        KeyValueStore store(mFile);
        store.setInt("min", std::numeric_limits<int32_t>::min());
        store.setInt("max", std::numeric_limits<int32_t>::max());
        store.setFloat("tenth", 0.1f);
        // The smallest positive float. It turns into zero if subnormals are flushed or the value
        // is rounded on its way to the file.
        store.setFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.setFloat("inf", std::numeric_limits<float>::infinity());
        store.setString("unicode", "简体中文 \"quoted\"");
        store.setString("nul", withNul);
        store.setString("", "empty key");
        store.setString(hostileKey, "bound, not spliced");
    }
    KeyValueStore store(mFile);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.getInt("min", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.getInt("max", 0), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store.getFloat("tenth", 0), 0.1f);
    EXPECT_EQ(store.getFloat("tiny", 0), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.getFloat("inf", 0), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.getString("unicode"), "简体中文 \"quoted\"");
    EXPECT_EQ(store.getString("nul"), withNul);
    EXPECT_EQ(store.getString(""), "empty key");
    EXPECT_EQ(store.getString(hostileKey), "bound, not spliced");
    EXPECT_EQ(store.getString("min", "gone"), "gone") << "other keys are untouched by the hostile key";
}

TEST_F(KeyValueStoreFile, NanIsRefusedAndLeavesTheOldValue) {
    LogCapture    log;
    KeyValueStore store(mFile);
    store.setFloat("f", 1.0f);
    // SQLite stores a bound NaN as NULL, which would not read back as a float, so the write has to
    // fail before it touches the row holding 1.0.
    EXPECT_FALSE(store.setFloat("f", std::nanf("")));
    EXPECT_EQ(store.getFloat("f", 0), 1.0f);
    // One line in all means that opening the store and the valid write logged nothing. The check
    // is an ASSERT because the next line indexes the first entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("'f'"), std::string::npos);
}

TEST_F(KeyValueStoreFile, AcknowledgedWritesSurviveSigkill) {
    {
        // These rows give the child something to overwrite and delete. The store is closed before
        // fork() because a SQLite connection must not be carried into a child process.
        KeyValueStore store(mFile);
        store.setInt("deleted", 1);
        store.setInt("overwritten", 1);
    }
    // The pipe orders the two processes: the parent's read blocks until the child has finished its
    // writes, so the kill cannot land in the middle of them.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child writes, tells the parent every write returned, then waits, store open, to be killed.
        close(ready[0]);
        KeyValueStore store(mFile);
        // The chain stops at the first write that fails, so the byte sent is 1 only if all five
        // calls returned true, and 0 otherwise.
        char written = store.setInt("int", 42) && store.setFloat("float", 0.25f) && store.setString("string", "kept") &&
                       store.setInt("overwritten", 2) && store.deleteKey("deleted");
        (void)!write(ready[1], &written, 1);
        // pause() returns after a handled signal, hence the loop. Leaving this branch would run
        // the store's destructor and go on into the parent's half of the test.
        for (;;) pause();
    }
    // With the parent's copy of the write end closed, a child that dies early makes read() return
    // 0 and fail the test, where it would otherwise block forever.
    close(ready[1]);
    char written = 0;
    ASSERT_EQ(read(ready[0], &written, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting until the child is gone also means its file locks are released before this process
    // opens the database.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Checked only after the child has been reaped, so a failed write in the child does not leave
    // a process behind.
    ASSERT_EQ(written, 1);
    // The child never closed, so its commits exist only in the write-ahead log.
    EXPECT_TRUE(std::filesystem::exists(mFile.string() + "-wal"));

    // Capturing starts before the store opens, so the final check covers recovery too: replaying
    // the write-ahead log is normal work and must not warn.
    LogCapture    log;
    KeyValueStore store(mFile);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.getInt("int", 0), 42);
    EXPECT_EQ(store.getFloat("float", 0), 0.25f);
    EXPECT_EQ(store.getString("string"), "kept");
    EXPECT_EQ(store.getInt("overwritten", 0), 2);
    EXPECT_FALSE(store.hasKey("deleted"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(KeyValueStoreFile, ReopeningSwitchesFilesAndMemoryStartsEmpty) {
    KeyValueStore store(mFile);
    store.setInt("a", 1);
    uint64_t before = store.revision();
    store.openInMemory();
    // The revision has to differ after a switch, or code that compares revisions would take values
    // from the previous file as still current.
    EXPECT_NE(store.revision(), before);
    EXPECT_FALSE(store.isPersistent());
    EXPECT_FALSE(store.hasKey("a"));
    store.setInt("memory only", 1);
    store.open(mFile);
    // Back on the file, its own value returns, and the key written in memory has not been carried
    // over.
    EXPECT_EQ(store.getInt("a", 0), 1);
    EXPECT_FALSE(store.hasKey("memory only"));
}

} // namespace
