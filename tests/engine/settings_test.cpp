/*
 * Saves settings to a JSON file, reads them back, and damages or blocks the file in between to see
 * what survives. Several cases fill one Settings object, save it, let it go and construct another
 * on the same path, so the values checked come from disk and not from memory. Content that can't
 * be read is kept beside the file under a .damaged name. The later cases reach the same store
 * through an Engine's frame, and check that a data directory has a single lock holder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "engine/DataLock.h"
#include "engine/Engine.h"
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
        // Set and deleted before the first save, so the reloaded object must not find it.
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
    // The kept copy must match byte for byte, including the leading control byte; the new object
    // itself starts empty and can be saved again.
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
    // A second leftover, with numbers after .tmp. Both hold JSON cut off in mid-entry, so neither
    // could supply k.
    testsupport::writeFile(dir / "settings.json.tmp-77-3", R"({"version":1,"values":{"k":{"int)");
    Settings s(path.string());
    EXPECT_EQ(s.getInt("k"), 1);
    // Constructing the object has also cleared both leftovers away, not just ignored them.
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.tmp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.tmp-77-3"));
}

TEST(Settings, DamagedEntriesKeepTheFileAsideAndTheRestReads) {
    testsupport::TempDir dir;
    auto path = dir / "settings.json";
    // Six entries are unusable. 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, -2147483649
    // is one below the lowest int, and 1e300 is beyond a float's range. The others are an array, a
    // null float and an entry with two types at once. Only a, t and f are well formed.
    const std::string text = R"({"version":1,"values":{"a":{"int":1},"shape":[1],"wide":{"int":4294967297},)"
                             R"("neg":{"int":-2147483649},"nan":{"float":null},"huge":{"float":1e300},)"
                             R"("two":{"int":1,"text":"x"},"t":{"text":"kept"},"f":{"float":0.5}}})";
    testsupport::writeFile(path, text);
    Settings s(path.string());
    EXPECT_EQ(s.getInt("a"), 1);
    EXPECT_EQ(s.getString("t"), "kept");
    EXPECT_FLOAT_EQ(s.getFloat("f"), 0.5f);
    for (const char *key : {"shape", "wide", "neg", "nan", "huge", "two"}) EXPECT_FALSE(s.hasKey(key)) << key;
    EXPECT_EQ(testsupport::readFile(dir / "settings.json.damaged"), text);
    ASSERT_TRUE(s.save());
    EXPECT_EQ(testsupport::readFile(dir / "settings.json.damaged"), text);   // the next save loses nothing
}

TEST(Settings, ValuesTheFileCantHoldAreRefusedAtSet) {
    testsupport::TempDir dir;
    auto path = (dir / "settings.json").string();
    {
        Settings s(path);
        ASSERT_TRUE(s.setFloat("volume", 0.5f));
        // A refused set returns false and leaves the stored value alone, so volume is still 0.5
        // after the reload below.
        for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()})
            EXPECT_FALSE(s.setFloat("volume", bad));
        ASSERT_TRUE(s.setString("lang", "ro"));
        // Neither string is valid UTF-8: ff can't occur in it, and the key's c3 is a lead byte
        // with nothing following.
        EXPECT_FALSE(s.setString("lang", "\xff\xfe"));
        EXPECT_FALSE(s.setInt("\xc3", 1));
        // The lowest int, -2147483648, is still in range and must survive the round trip.
        EXPECT_TRUE(s.setInt("big", std::numeric_limits<int>::min()));
        ASSERT_TRUE(s.save());
    }
    Settings s(path);
    EXPECT_FLOAT_EQ(s.getFloat("volume"), 0.5f);
    EXPECT_EQ(s.getString("lang"), "ro");
    EXPECT_EQ(s.getInt("big"), std::numeric_limits<int>::min());
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
}

TEST(Settings, OnlyARegularFileIsRead) {
    testsupport::TempDir dir;
    auto path = dir / "settings.json";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);   // opening it for reading would wait for a writer
    Settings s(path.string());
    EXPECT_FALSE(s.hasKey("k"));
    s.setInt("k", 3);
    // The save has to put a regular file where the FIFO was, since the next object reads k back
    // from that path.
    ASSERT_TRUE(s.save());
    EXPECT_EQ(Settings(path.string()).getInt("k"), 3);
}

TEST(Settings, TheFramesChangesAreSavedAtItsEnd) {
    testsupport::TempDir dir;
    auto path = dir / "settings.json";
    engine::Engine e{{dir.str(), dir.str()}};
    e.settings().setInt("a", 1);
    e.settings().setString("b", "two");
    // Setting values touches no file; the tick that follows writes both of them.
    EXPECT_FALSE(std::filesystem::exists(path));
    e.tick(0.016);
    EXPECT_EQ(Settings(path.string()).getString("b"), "two");
    e.settings().deleteKey("a");
    e.tick(0.016);
    EXPECT_FALSE(Settings(path.string()).hasKey("a"));
    std::vector<std::string> names;
    for (auto &f : std::filesystem::directory_iterator(dir.path())) names.push_back(f.path().filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"settings.json"}));   // no temporary file left
}

TEST(DataLock, OneHolderAtATime) {
    testsupport::TempDir dir;
    std::string error;
    auto first = engine::DataLock::acquire(dir.str(), &error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(engine::DataLock::acquire(dir.str(), &error), nullptr);
    EXPECT_NE(error.find("in use by another module"), std::string::npos) << error;
    // Letting the holder go releases the directory, so the same call that was refused above now
    // succeeds.
    first.reset();
    EXPECT_NE(engine::DataLock::acquire(dir.str()), nullptr);
}
