/*
 * Checks reading a JSON array of objects into a vector of row structs. Unlike the object reader,
 * key matching ignores case. A bad value costs only its own field, an element that is not an
 * object costs only its own row, and a text that is not a complete array fails the whole read.
 * Warnings are gathered per table rather than per value, so the tests count them through a log
 * capture that is created before the read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/TableReader.h"
#include "engine/log/Log.h"

namespace {

using engine::log::Level;

struct Reward {
    std::int32_t RewardType = 0;
    std::int32_t RewardNum = 0;
    // Serves a single nested object and the elements of a list alike, so case is ignored at both
    // depths.
    void Fields(engine::json::FieldVisitor& v) {
        v("RewardType", RewardType);
        v("RewardNum", RewardNum);
    }
};

struct Row {
    std::string ID;
    float UnlockPrice = 0;
    bool Built = false;
    std::vector<float> UpgradePrice;
    Reward Main;
    std::vector<Reward> RewardDatas;
    void Fields(engine::json::FieldVisitor& v) {
        v("ID", ID);
        v("UnlockPrice", UnlockPrice);
        v("Built", Built);
        v("UpgradePrice", UpgradePrice);
        v("Main", Main);
        v("RewardDatas", RewardDatas);
    }
};

TEST(TableReader, MatchesMembersWithoutRegardToCaseAndKeepsFileOrder) {
    // The rows are deliberately not sorted by ID, the keys mix several spellings, and the last row
    // is empty to show that it still yields a row of defaults.
    const char* text = R"([
        {"ID": "b", "unlockprice": 2.5, "BUILT": true, "upgradePrice": [1, 2],
         "main": {"rewardtype": 2, "RewardNum": 9}, "rewarddatas": [{"REWARDNUM": 3}]},
        {"id": "a", "Unknown": [1, 2, 3]},
        {}
    ])";
    std::vector<Row> rows;
    engine::log::Capture cap;
    ASSERT_TRUE(engine::json::ReadTable(text, "T", rows));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].ID, "b");
    EXPECT_FLOAT_EQ(rows[0].UnlockPrice, 2.5f);
    EXPECT_TRUE(rows[0].Built);
    EXPECT_EQ(rows[0].UpgradePrice, (std::vector<float>{1, 2}));
    EXPECT_EQ(rows[0].Main.RewardType, 2);
    EXPECT_EQ(rows[0].Main.RewardNum, 9);
    ASSERT_EQ(rows[0].RewardDatas.size(), 1u);
    EXPECT_EQ(rows[0].RewardDatas[0].RewardNum, 3);
    EXPECT_EQ(rows[1].ID, "a");
    EXPECT_FLOAT_EQ(rows[1].UnlockPrice, 0);
    EXPECT_TRUE(rows[2].ID.empty());
    EXPECT_EQ(cap.Count(Level::Warning), 0u);
}

TEST(TableReader, TheLaterOfTwoCaseVariantsWins) {
    std::vector<Row> rows;
    // Both keys match the one field, and the value later in the text overwrites the earlier one.
    ASSERT_TRUE(engine::json::ReadTable(R"([{"UnlockPrice": 1, "unlockprice": 2}])", "T", rows));
    EXPECT_FLOAT_EQ(rows.at(0).UnlockPrice, 2);
}

TEST(TableReader, WrongTypesKeepDefaultsAndWarnOncePerField) {
    const char* text = R"([
        {"ID": "a", "UnlockPrice": "cheap", "UpgradePrice": [1, "two"], "Built": true},
        {"ID": "b", "UnlockPrice": "dear", "Main": {"RewardNum": "x"}},
        {"ID": "c", "UnlockPrice": 1e39, "Main": {"RewardNum": 4}}
    ])";
    std::vector<Row> rows;
    engine::log::Capture cap;
    ASSERT_TRUE(engine::json::ReadTable(text, "JsonData/T.json", rows));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FLOAT_EQ(rows[0].UnlockPrice, 0);
    // The valid 1 before "two" is dropped with the rest of the list.
    EXPECT_TRUE(rows[0].UpgradePrice.empty());
    EXPECT_TRUE(rows[0].Built);  // the row's other fields still read
    EXPECT_EQ(rows[1].Main.RewardNum, 0);
    // The bad value in the previous row doesn't stop this field from being read here.
    EXPECT_EQ(rows[2].Main.RewardNum, 4);
    // Five values are bad, but UnlockPrice fails in all three rows and is reported once, leaving
    // three warnings.
    EXPECT_EQ(cap.Count(Level::Warning), 3u);  // UnlockPrice, UpgradePrice, Main.RewardNum
    EXPECT_TRUE(cap.Contains(Level::Warning, "JsonData/T.json: field \"UnlockPrice\""));
    EXPECT_TRUE(cap.Contains(Level::Warning, "\"Main.RewardNum\""));
}

TEST(TableReader, TextThatIsNotATableFailsWithNoRows) {
    // Empty text, an array never closed, an object and a number as root, and a trailing comma.
    const char* cases[] = {"", "[{\"ID\": \"a\"}", "{\"ID\": \"a\"}", "3", "[1,]"};
    for (const char* text : cases) {
        // Starts with two rows, so the check below proves that a failed read clears the vector
        // rather than leaving old rows.
        std::vector<Row> rows(2);
        std::string error;
        EXPECT_FALSE(engine::json::ReadTable(text, "T", rows, &error)) << text;
        EXPECT_TRUE(rows.empty()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(TableReader, ElementsThatAreNotObjectsAreSkippedWithOneWarning) {
    std::vector<Row> rows;
    engine::log::Capture cap;
    // The number, the string and the null are skipped, and a single warning gives their total of
    // 3.
    ASSERT_TRUE(engine::json::ReadTable(R"([1, {"ID": "a"}, "x", null])", "T", rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ID, "a");
    EXPECT_EQ(cap.Count(Level::Warning), 1u);
    EXPECT_TRUE(cap.Contains(Level::Warning, "3 element(s)"));
}

TEST(TableReader, ReadsChineseKeysAndAnEmptyTable) {
    std::vector<Row> rows;
    ASSERT_TRUE(engine::json::ReadTable("\xEF\xBB\xBF[{\"ID\": \"火警车库收益1\"}]", "T", rows));
    EXPECT_EQ(rows.at(0).ID, "火警车库收益1");
    // The vector still holds the row from the read above. An empty table is a success and replaces
    // it with nothing.
    ASSERT_TRUE(engine::json::ReadTable("[]", "T", rows));
    EXPECT_TRUE(rows.empty());
}

}  // namespace
