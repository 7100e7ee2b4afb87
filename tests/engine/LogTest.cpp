#include "engine/system/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestWorld.h"

namespace fs = std::filesystem;

namespace {

std::string LastLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    return last;
}

class LogFile : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetQuiet(true); }
    void TearDown() override {
        engine::Log::SetFile("");
        engine::Log::SetQuiet(false);
    }
    test::TestWorld world;
    const fs::path path = fs::path(world.dataDir()) / "vellotide.log";
    const fs::path aside = fs::path(world.dataDir()) / "vellotide.log.1";
};

// A run that logs without end keeps two files of about the limit each, the newest lines in the first.
TEST_F(LogFile, MovesAsideOnceFullAndStaysBounded) {
    engine::Log::SetFile(path.string());
    const std::string text(1000, 'a');
    const int count = int(5 * engine::Log::kFileLimit / 2 / text.size());
    for (int i = 0; i < count; ++i) engine::Log::Info(text + std::to_string(i));
    engine::Log::SetFile("");

    ASSERT_TRUE(fs::exists(aside));
    EXPECT_LE(fs::file_size(path), engine::Log::kFileLimit);
    EXPECT_LE(fs::file_size(aside), engine::Log::kFileLimit + 2 * text.size());
    EXPECT_GE(fs::file_size(aside), engine::Log::kFileLimit);
    EXPECT_EQ(LastLine(path), "[info] " + text + std::to_string(count - 1));
    EXPECT_FALSE(fs::exists(fs::path(world.dataDir()) / "vellotide.log.2"));
}

// A file an earlier run left full is moved aside before the first new line.
TEST_F(LogFile, AFullFileFromAnEarlierRunIsMovedAside) {
    std::ofstream(path) << std::string(engine::Log::kFileLimit, 'x') << '\n';
    engine::Log::SetFile(path.string());
    engine::Log::Warning("new run");
    engine::Log::SetFile("");
    EXPECT_EQ(fs::file_size(aside), engine::Log::kFileLimit + 1);
    EXPECT_EQ(LastLine(path), "[warning] new run");
    EXPECT_LT(fs::file_size(path), 100u);
}

// One enormous message takes at most a line's room in the file; the sinks still hear all of it.
TEST_F(LogFile, AnEnormousLineIsCutInTheFile) {
    engine::Log::SetFile(path.string());
    std::size_t heard = 0;
    const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view line) { heard = line.size(); });
    engine::Log::Warning(std::string(8 * engine::Log::kLineLimit, 'z'));
    engine::Log::RemoveSink(sink);
    engine::Log::SetFile("");
    EXPECT_EQ(heard, 8 * engine::Log::kLineLimit);
    EXPECT_LE(fs::file_size(path), engine::Log::kLineLimit + 64);
}

}  // namespace
