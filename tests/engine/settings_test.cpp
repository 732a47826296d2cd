#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Settings.h"
#include "support/TestSupport.h"

using engine::Settings;

TEST(Settings, KeepsValuesAcrossSaveAndLoad) {
    testsupport::TempDir dir;
    auto path = (dir / "settings.json").string();
    {
        Settings s(path);
        s.setInt("musicMuted", 1);
        s.setFloat("volume", 0.25f);
        s.setString("lang", "Bună ziua");
        s.setString("gone", "x");
        s.deleteKey("gone");
        ASSERT_TRUE(s.save());
    }
    Settings s(path);
    EXPECT_EQ(s.getInt("musicMuted"), 1);
    EXPECT_FLOAT_EQ(s.getFloat("volume"), 0.25f);
    EXPECT_EQ(s.getString("lang"), "Bună ziua");
    EXPECT_FALSE(s.hasKey("gone"));
    EXPECT_EQ(s.getInt("volume", 7), 7);   // a float is not an int
    EXPECT_EQ(s.getString("none", "dflt"), "dflt");
    s.deleteAll();
    EXPECT_FALSE(s.hasKey("lang"));
}

TEST(Settings, DamagedFileStartsEmptyAndIsKeptAside) {
    testsupport::TempDir dir;
    auto path = dir / "settings.json";
    testsupport::writeFile(path, "\x01garbage{{{");
    Settings s(path.string());
    EXPECT_FALSE(s.hasKey("anything"));
    EXPECT_EQ(testsupport::readFile(dir / "settings.json.damaged"), "\x01garbage{{{");
    s.setInt("k", 2);
    EXPECT_TRUE(s.save());
    EXPECT_EQ(Settings(path.string()).getInt("k"), 2);
}

TEST(Settings, CrashBetweenWriteAndRenameKeepsTheOldFile) {
    testsupport::TempDir dir;
    auto path = dir / "settings.json";
    {
        Settings s(path.string());
        s.setInt("k", 1);
        ASSERT_TRUE(s.save());
    }
    // what a write interrupted before its rename leaves behind
    testsupport::writeFile(dir / "settings.json.tmp", R"({"version":1,"values":{"k":{"int)");
    Settings s(path.string());
    EXPECT_EQ(s.getInt("k"), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.tmp"));
}
