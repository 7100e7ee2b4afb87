#pragma once
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "engine/system/Log.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/system/Settings.h"

// A headless world with the shipped settings (the user-data and check keys) and a temporary preference file.
class UserDataTest : public ::testing::Test {
protected:
    UserDataTest() { engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json"); }
    ~UserDataTest() override {
        engine::Settings::Clear();
        engine::Log::SetQuiet(false);
    }

    test::TestWorld world;
};
