// A purchase of the sandbox store with the game dropped at each step between the store's hand-over and its
// finish: the next start grants it exactly once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "GameLaunch.h"
#include "InappTestSupport.h"
#include "WonMatch.h"
#include "platform/SandboxStore.h"

namespace {

namespace fs = std::filesystem;

// The game's data folder as a kill leaves it: the preference store and the sandbox's ledger.
struct DroppedWorld {
    test::KillCopy prefs;
    std::string ledger;
    bool taken = false;

    void Take(test::TestWorld& world, const fs::path& ledgerFile) {
        prefs.Take(world.prefsPath());
        std::ifstream in(ledgerFile, std::ios::binary);
        ledger.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        taken = true;
    }
};

enum class DropAt { AfterHandOver, AfterGrantSaved, AfterFinish };

std::shared_ptr<test::FinishWatchStore> InstallSandbox(test::GameLaunch& game, fs::path& ledgerFile) {
    ledgerFile = fs::path(game.world().dataDir()) / "store_sandbox.json";
    auto probe = std::make_shared<test::FinishWatchStore>(std::make_shared<platform::SandboxStore>(ledgerFile));
    platform::Store::SetCurrent(probe);
    return probe;
}

TEST(InappLedgerKillTest, ADroppedWorldGrantsThePurchaseOnceAfterTheRestart) {
    for (const DropAt at : {DropAt::AfterHandOver, DropAt::AfterGrantSaved, DropAt::AfterFinish}) {
        SCOPED_TRACE(int(at));
        DroppedWorld dropped;
        int hintsBefore = 0;
        {
            test::GameLaunch game;
            fs::path ledgerFile;
            auto probe = InstallSandbox(game, ledgerFile);
            game.LaunchReturningPlayer();
            ASSERT_TRUE(game.RunUntilLobby());
            game.world().RunFrames(5);
            ASSERT_TRUE(InappManager::Existing() && InappManager::Existing()->IsInitialized());
            UIPopupBase::Clear();
            hintsBefore = test::Holdings::Now().hint;
            auto drop = [&] {
                if (!dropped.taken) dropped.Take(game.world(), ledgerFile);
            };
            if (at == DropAt::AfterGrantSaved) probe->beforeFinish = drop;
            // Right after the store has finished it: a finish that came before the grant's save would lose it here.
            if (at == DropAt::AfterFinish) probe->afterFinish = drop;
            ASSERT_TRUE(probe->Sandbox()->Purchase("vl_hint25"));
            ASSERT_TRUE(probe->Sandbox()->Answer(platform::SandboxAnswer::Complete));
            if (at == DropAt::AfterHandOver) dropped.Take(game.world(), ledgerFile);
            game.world().RunFrames(3);
            ASSERT_EQ(test::Holdings::Now().hint, hintsBefore + 25);
            ASSERT_TRUE(dropped.taken);
        }
        test::GameLaunch game;
        dropped.prefs.Restore(game.world().prefsPath());
        fs::path ledgerFile;
        auto probe = InstallSandbox(game, ledgerFile);
        std::ofstream(ledgerFile, std::ios::binary) << dropped.ledger;
        game.LaunchReturningPlayer();
        ASSERT_TRUE(game.RunUntilLobby());
        game.world().RunFrames(5);
        EXPECT_EQ(test::Holdings::Now().hint, hintsBefore + 25) << "granted once, not lost, not twice";
        for (const auto& entry : probe->Sandbox()->Ledger())
            EXPECT_NE(entry.state, platform::SandboxStore::Entry::State::Completed) << "finished after the restart";
    }
}

}  // namespace
