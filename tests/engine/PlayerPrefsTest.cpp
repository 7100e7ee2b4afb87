/*
 * Exercises a key-value store that answers from memory and writes to an SQLite file. The usual
 * path is to set values, close the store, open it again and compare, so that what comes back was
 * read from the file. The crash cases make their changes in a forked child, end it abruptly, and
 * let the parent open what was left. The store is static and shared by the whole process, so tests
 * close it when they begin or end and work in a temporary folder of their own. The fixture gathers
 * log lines through a sink to count warnings and errors.
 */
#include "engine/system/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/system/Files.h"
#include "engine/system/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::PlayerPrefs;
using namespace std::string_literals;

std::string ReadAll(const std::string& path) {
    return engine::ReadWholeFile(path).value_or("");
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs body in a forked child whose exit code is body's answer; the child never returns into the test runner.
int RunChild(const std::function<int()>& body) {
    pid_t pid = fork();
    // _exit skips exit handlers, static destructors and buffered output, so the child neither
    // closes the store on the way out nor prints the runner's output again.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // Follows the shell's convention, which keeps a kill apart from the small codes a body
    // returns: SIGKILL is 9, so 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Close();
        std::string pattern = ::testing::TempDir() + "prefs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = dir + "/prefs.db";
        Log::SetQuiet(true);
        // The view may not outlast the call, so the line is copied. The sink captures this and has
        // to be removed before the fixture goes.
        sink = Log::AddSink([this](LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    }
    void TearDown() override {
        // Closing can still write to the database, so it comes before the folder is removed.
        PlayerPrefs::Close();
        Log::RemoveSink(sink);
        Log::SetQuiet(false);
        fs::remove_all(dir);
    }
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(path));
    }
    int Logged(LogLevel level) const {
        int n = 0;
        for (auto& [l, line] : lines) n += l == level;
        return n;
    }

    std::string dir, path;
    int sink = 0;
    std::vector<std::pair<LogLevel, std::string>> lines;
};

TEST_F(PlayerPrefsTest, WorksInMemoryUntilOpened) {
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    PlayerPrefs::SetInt("coins", 5);
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
    EXPECT_FALSE(fs::exists(path));

    // Open starts from the file, not from what the memory store held.
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

TEST_F(PlayerPrefsTest, ValuesSurviveCloseAndOpen) {
    const std::string big(4096, 'x');
    // The s suffix keeps the zero bytes, giving 7 bytes; as a C string it would end after the a.
    const std::string binary = "a\0b\0\0c\xff"s;
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int>::max());
    PlayerPrefs::SetFloat("pi", 3.14159f);
    PlayerPrefs::SetFloat("tiny", -1e-30f);
    PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity());
    // SQLite stores a bound NaN as NULL, so a NaN could come back as a missing value; the default
    // of 1 below would then show.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("big", big);
    PlayerPrefs::SetString("binary", binary);
    PlayerPrefs::SetString("changed", "first");
    PlayerPrefs::SetInt("changed", 2);  // a later Set of another kind replaces the value and its kind
    Reopen();

    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("pi"), 3.14159f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), -1e-30f);
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 1.f)));
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString("big"), big);
    EXPECT_EQ(PlayerPrefs::GetString("binary"), binary);
    EXPECT_EQ(PlayerPrefs::GetInt("changed"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("changed", "default"), "default");
}

// No kind is converted to another: 7 is not read as a float, nor the text 7 as an int. The
// defaults differ from the stored values, so a conversion would show.
TEST_F(PlayerPrefsTest, KeyOfAnotherKindAnswersTheDefault) {
    auto check = [](const char* where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(PlayerPrefs::GetInt("i"), 7);
        EXPECT_EQ(PlayerPrefs::GetFloat("i", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.5f);
        EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetString("s"), "7");
        EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetFloat("s", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetInt("missing", -1), -1);
    };
    auto fill = [] {
        PlayerPrefs::SetInt("i", 7);
        PlayerPrefs::SetFloat("f", 1.5f);
        PlayerPrefs::SetString("s", "7");
    };
    fill();
    check("in memory");
    ASSERT_TRUE(PlayerPrefs::Open(path));
    fill();
    Reopen();
    check("from the file");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllReachTheFile) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    for (const char* key : {"a", "b", "c"}) PlayerPrefs::SetInt(key, 1);
    PlayerPrefs::DeleteKey("b");
    PlayerPrefs::DeleteKey("never set");
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    Reopen();
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("c"));

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    // Written after the wipe, so it has to survive it: the file must see both in that order.
    PlayerPrefs::SetInt("after", 3);
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 3);
    EXPECT_EQ(Logged(LogLevel::Error), 0);
}

TEST_F(PlayerPrefsTest, OddKeysAndBinaryValuesRoundTrip) {
    const std::vector<std::string> keys{"",   "it's", "say \"hi\"",       "x'); DROP TABLE prefs; --", "a;b;c",
                                        "?1", "%s%n", "한국어 キー 中文", "\xF0\x9F\x82\xA1",          "nul\0key"s,
                                        "nul"};  // must stay apart from "nul\0key"
    ASSERT_TRUE(PlayerPrefs::Open(path));
    // The whole set is stored before anything is read, so two keys falling together would leave
    // one with the other's value. The quotes and SQL text must reach the database as data, not as
    // part of a statement.
    for (size_t i = 0; i < keys.size(); ++i) PlayerPrefs::SetString(keys[i], "v\0"s + keys[i] + std::to_string(i));
    Reopen();
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(PlayerPrefs::GetString(keys[i]), "v\0"s + keys[i] + std::to_string(i)) << "key #" << i;
}

// Stores a few values, then damages the key index's root page: reading the table still works, only the
// integrity check sees it.
std::string DamagedStore(const std::string& file) {
    PlayerPrefs::Open(file);
    for (int i = 0; i < 200; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
    // Closing folds the log into the database, so the pages to damage are in the main file.
    PlayerPrefs::Close();
    std::string bytes = ReadAll(file);
    // With pages of 4096 bytes, offset 8192 is where the third begins; 64 bytes of 0xff overwrite
    // its header. The length of the file stays the same.
    bytes.replace(2 * 4096, 64, std::string(64, '\xff'));
    WriteAll(file, bytes);
    return bytes;
}

// Builds a valid SQLite database whose prefs table has other columns, so the file opens as a
// database and the mismatch lies in the schema alone.
std::string ForeignTable(const std::string& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, value TEXT); INSERT INTO prefs VALUES ('a', 'b')", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    return ReadAll(file);
}

TEST_F(PlayerPrefsTest, UnusableFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string garbage(5000, 'g');
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> make;  // writes the file, answers its bytes
        std::vector<std::string> taken;                       // kept names already in use
        const char* keptSuffix;
    };
    // In the last case .corrupt exists, and .corrupt.1 has just a -wal file beside it. That is
    // enough to make the name taken, or the move would overwrite that file, so the store goes on
    // to .corrupt.2.
    const std::vector<Case> cases{
        {"garbage", [&](const std::string& f) { return WriteAll(f, garbage), garbage; }, {}, ".corrupt"},
        {"damaged", DamagedStore, {}, ".corrupt"},
        {"foreign table", ForeignTable, {}, ".corrupt"},
        {"names taken",
         [&](const std::string& f) { return WriteAll(f, garbage), garbage; },
         {".corrupt", ".corrupt.1-wal"},
         ".corrupt.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir + "/" + c.name + ".db";
        const std::string original = c.make(file);
        // Written after make, which may open and close a database at this path and would let
        // SQLite deal with these files first.
        WriteAll(file + "-wal", "old wal");
        WriteAll(file + "-shm", "old shm");
        for (auto& suffix : c.taken) WriteAll(file + suffix, "older " + suffix);
        lines.clear();

        ASSERT_TRUE(PlayerPrefs::Open(file));
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_FALSE(PlayerPrefs::HasKey("key0"));
        const std::string kept = file + c.keptSuffix;
        EXPECT_EQ(ReadAll(kept), original);
        // The log moves along with its database: it may hold commits the main file lacks, and left
        // behind it could be taken for the new one's.
        EXPECT_EQ(ReadAll(kept + "-wal"), "old wal");
        EXPECT_TRUE(fs::exists(kept + "-shm"));  // SQLite may have rebuilt the index; it is derived data
        for (auto& suffix : c.taken) EXPECT_EQ(ReadAll(file + suffix), "older " + suffix);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].first, LogLevel::Warning);
        EXPECT_NE(lines[0].second.find(file), std::string::npos) << lines[0].second;
        EXPECT_NE(lines[0].second.find(kept), std::string::npos) << lines[0].second;
        EXPECT_EQ(lines[0].second.find('\n'), std::string::npos) << lines[0].second;

        PlayerPrefs::SetInt("fresh", 1);
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(file));
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, NothingToOpenLeavesAWorkingMemoryStore) {
    // A folder is not moved aside as a broken file would be; the store falls back to memory with
    // one error.
    fs::create_directory(path);  // a folder where the file should be
    EXPECT_FALSE(PlayerPrefs::Open(path));
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(Logged(LogLevel::Error), 1);
    PlayerPrefs::SetString("k", "v");
    EXPECT_EQ(PlayerPrefs::GetString("k"), "v");
    EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(PlayerPrefsTest, SetValueSurvivesAKillWithoutClose) {
    struct Case {
        const char* name;
        void (*end)();
        int code;
    };
    // Neither ending runs destructors or Close, and no Save is called, so the values must have
    // reached the file by the time Set returned.
    for (const Case& c : {Case{"exit", [] { _exit(0); }, 0}, Case{"SIGKILL", [] { raise(SIGKILL); }, 128 + SIGKILL}}) {
        SCOPED_TRACE(c.name);
        int code = RunChild([&] {
            if (!PlayerPrefs::Open(path)) return 2;
            // The case name makes the second round's value differ from what the first left in the
            // same file.
            PlayerPrefs::SetString("match", std::string(10000, 'm') + c.name);
            PlayerPrefs::SetInt("coins", 1234);
            c.end();
            return 3;
        });
        ASSERT_EQ(code, c.code);
        ASSERT_TRUE(PlayerPrefs::Open(path));
        EXPECT_EQ(PlayerPrefs::GetString("match"), std::string(10000, 'm') + c.name);
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1234);
        PlayerPrefs::Close();
    }
}

// Saves leave their commits in the write-ahead log; the log is still folded into the database as it grows (so it
// cannot fill the disk) and when the store closes (so the database file alone holds everything).
TEST_F(PlayerPrefsTest, WriteAheadLogIsFoldedInAsItGrowsAndOnClose) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    uintmax_t largest = 0;
    for (int i = 0; i < 400; ++i) {
        PlayerPrefs::SetString("user", std::string(40'000, char('a' + i % 26)) + std::to_string(i));
        PlayerPrefs::Save();
        std::error_code ec;
        // On failure file_size with an error code answers the largest uintmax_t, so a log that is
        // missing breaks the upper bound rather than passing as 0.
        largest = std::max(largest, fs::file_size(path + "-wal", ec));
    }
    EXPECT_GT(largest, 0u) << "commits go to the log";
    EXPECT_LT(largest, 8u << 20) << "400 saves of 40 KB would make a 16 MB log without checkpoints";
    PlayerPrefs::Close();
    std::error_code ec;
    EXPECT_FALSE(fs::exists(path + "-wal", ec) && fs::file_size(path + "-wal", ec) > 0);

    // The database file alone, without its log, holds the last value.
    fs::copy_file(path, dir + "/alone.db");
    ASSERT_TRUE(PlayerPrefs::Open(dir + "/alone.db"));
    EXPECT_EQ(PlayerPrefs::GetString("user"), std::string(40'000, char('a' + 399 % 26)) + "399");
}

TEST_F(PlayerPrefsTest, FailedWriteKeepsTheValueInMemoryUntilItCanBeWritten) {
    const std::string big(1 << 20, 'b');
    // A file-size limit makes every write past it fail, as a full disk does.
    auto limitFileSize = [](rlim_t bytes) {
        rlimit limit{};
        // The soft limit changes and the hard one stays, which lets the process raise the limit
        // again later. This runs in the child, so the test runner's own limit is untouched.
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    struct Case {
        const char* name;
        void (*afterDiskFreesUp)(const std::string& big);  // null: killed while the disk is still full
    };
    // The cases share one file, so the one that expects other to be absent has to come first: a
    // later one leaves it written.
    const Case cases[]{
        {"killed while full", nullptr},
        {"Save", [](const std::string&) { PlayerPrefs::Save(); }},
        {"same value set again", [](const std::string& big) { PlayerPrefs::SetString("save", big); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int code = RunChild([&] {
            // Passing the limit raises this signal, which ends the process by default; ignored,
            // the write fails with an error the store can handle.
            signal(SIGXFSZ, SIG_IGN);
            if (!PlayerPrefs::Open(path)) return 2;
            PlayerPrefs::SetString("save", "old");
            lines.clear();
            limitFileSize(64 * 1024);
            // 1 MiB against a limit of 64 KiB: the write must fail, yet reads go on answering the
            // new value.
            PlayerPrefs::SetString("save", big);
            PlayerPrefs::SetInt("other", 1);
            if (PlayerPrefs::GetString("save") != big || PlayerPrefs::GetInt("other") != 1) return 3;
            if (Logged(LogLevel::Error) != 1) return 4;  // once for the run of failures, not per write
            if (c.afterDiskFreesUp) {
                limitFileSize(RLIM_INFINITY);
                // Setting the same value again has to retry the write: memory already holds it but
                // the file does not, so equality alone may not skip it.
                c.afterDiskFreesUp(big);
            }
            // Killed before any Close, so a write made while closing cannot be what saved the
            // values.
            raise(SIGKILL);
            return 5;
        });
        ASSERT_EQ(code, 128 + SIGKILL);
        ASSERT_TRUE(PlayerPrefs::Open(path));
        bool written = c.afterDiskFreesUp != nullptr;
        EXPECT_EQ(PlayerPrefs::GetString("save"), written ? big : "old");
        EXPECT_EQ(PlayerPrefs::HasKey("other"), written);
        EXPECT_FALSE(fs::exists(path + ".corrupt"));
        PlayerPrefs::Close();
    }
}

}  // namespace

// A Batch holds writes back until its outermost scope ends, so either the whole group reaches the
// file or none of it does. The child checks the second outcome, the nested scopes the first.
TEST(PlayerPrefsBatch, ChangesOfABatchLandTogether) {
    char pattern[] = "/tmp/prefs-batch-XXXXXX";
    std::string dir = mkdtemp(pattern);
    std::string path = dir + "/prefs.db";
    ASSERT_TRUE(engine::PlayerPrefs::Open(path));
    engine::PlayerPrefs::SetString("kept", "old");
    pid_t child = fork();
    if (child == 0) {
        engine::PlayerPrefs::Batch batch;
        engine::PlayerPrefs::SetString("value", "new");
        // A save inside the batch (a record saved by one step of a larger change) must not commit early.
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::SetString("check", "abc");
        raise(SIGKILL);  // killed inside the batch: neither entry may land
    }
    int status = 0;
    waitpid(child, &status, 0);
    engine::PlayerPrefs::Close();
    ASSERT_TRUE(engine::PlayerPrefs::Open(path));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("value"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("check"));
    {
        engine::PlayerPrefs::Batch outer;
        {
            // The inner scope ends while the outer is still open; the values are compared from the
            // file after the outer has ended as well.
            engine::PlayerPrefs::Batch inner;
            engine::PlayerPrefs::SetString("value", "new");
        }
        engine::PlayerPrefs::SetString("check", "abc");
        EXPECT_EQ(engine::PlayerPrefs::GetString("value"), "new") << "the cache sees changes at once";
        EXPECT_FALSE(engine::PlayerPrefs::IsUnsaved("check")) << "waiting for the batch is not a failed write";
    }
    engine::PlayerPrefs::Close();
    ASSERT_TRUE(engine::PlayerPrefs::Open(path));
    EXPECT_EQ(engine::PlayerPrefs::GetString("value"), "new");
    EXPECT_EQ(engine::PlayerPrefs::GetString("check"), "abc");
    EXPECT_EQ(engine::PlayerPrefs::GetString("kept"), "old");
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}
