// Whole-file reads refuse what is not a plain file of acceptable size, without blocking on it.
#include "engine/system/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(ReadWholeFile, ReadsPlainFilesAndRefusesEverythingElse) {
    // The process id keeps runs side by side out of each other's folder.
    const fs::path dir = fs::path(::testing::TempDir()) / ("files-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The explicit length 4 keeps the zero byte, at which a plain C string would end; the content
    // comes to 70,004 bytes, so a read that stops at a zero or returns short shows up.
    const std::string bytes = std::string("a\0b\xff", 4) + std::string(70'000, 'x');
    std::ofstream((dir / "plain").string(), std::ios::binary) << bytes;
    std::ofstream((dir / "empty").string(), std::ios::binary);
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);  // nobody writes: an open that waits would hang here

    EXPECT_EQ(engine::ReadWholeFile((dir / "plain").string()), bytes);
    EXPECT_EQ(engine::ReadWholeFileBytes((dir / "plain").string())->size(), bytes.size());
    EXPECT_EQ(engine::ReadWholeFile((dir / "plain").string(), bytes.size()), bytes) << "at the cap";
    EXPECT_EQ(engine::ReadWholeFile((dir / "plain").string(), bytes.size() - 1), std::nullopt) << "over the cap";
    // An empty file is a successful read of nothing, so the optional holds an empty string, unlike
    // the nullopt of a refusal.
    EXPECT_EQ(engine::ReadWholeFile((dir / "empty").string()), "");
    EXPECT_EQ(engine::ReadWholeFile((dir / "pipe").string()), std::nullopt);
    EXPECT_EQ(engine::ReadWholeFile(dir.string()), std::nullopt) << "a folder";
    EXPECT_EQ(engine::ReadWholeFile((dir / "absent").string()), std::nullopt);
    fs::remove_all(dir);
}

}  // namespace
