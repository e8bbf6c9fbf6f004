// Chapter trees are checked before they run: whatever would stall or misdirect a chapter under
// the blocking mask rejects the whole tree, naming the asset, the place and the task.
#include <gtest/gtest.h>

#include <string>

#include "engine/bt/Tree.h"
#include "engine/log/Log.h"
#include "game/tutorial/GuideTreeCheck.h"

namespace {

using game::GuideID;

// The step becomes the only child of the root, which is why the expected messages name
// root.children[0]. The target variable is declared as in a real chapter, so steps may refer to
// it. No GuideStart or CompleteGuide is added: the accepted cases show that the check looks at
// each task and does not ask for a whole chapter.
std::string InSequence(const std::string& step) {
    return R"({"variables": {"target": {"type": "object"}},
               "root": {"type": "Sequence", "children": [)" +
           step + "]}}";
}

// One step checked as part of the tree of one chapter. The chapter matters because the same index
// can be listed for one chapter and missing from another.
struct Case {
    const char* what;
    GuideID chapter;
    const char* step;
    const char* error;  // a fragment of the rejection ("" : accepted)
};

// Most rejected settings have an accepted partner close by, so that a check which refused
// everything would fail too. For instance, onReachEventKey "5" passes, while "6" is no event id
// and "RefreshTaskUI" is no number. The fragments hold only the part that tells the cases apart;
// what all rejections share is checked in the test.
const Case kCases[] = {
    {"an unknown task", GuideID::BeginnerGuide, R"({"type": "ShowFinger"})",
     R"(root.children[0]: unknown task "ShowFinger")"},
    {"a target the chapter lacks", GuideID::BeginnerGuide,
     R"({"type": "SetTarget", "settings": {"targetIndex": 7}})",
     R"(root.children[0] (task "SetTarget"): "targetIndex" 7 is no target of chapter 新手引导)"},
    {"a target of another chapter", GuideID::OrderGuideId,
     R"({"type": "SetTarget", "settings": {"targetIndex": 3}})",
     "is no target of chapter 订单引导"},
    {"a listed target", GuideID::PoliceGuideId,
     R"({"type": "SetTarget", "settings": {"targetIndex": 6}})", ""},
    {"an action the chapter lacks", GuideID::RepairGuide,
     R"({"type": "DoAction", "settings": {"targetIndex": 1}})",
     R"((task "DoAction"): "targetIndex" 1 is no action of chapter 修车引导)"},
    {"a listed action", GuideID::BeginnerGuide,
     R"({"type": "DoAction", "settings": {"targetIndex": 12}})", ""},
    {"a finger's manager action the chapter lacks", GuideID::CharacterGuide,
     R"({"type": "ShowUIFinger", "settings": {"isManager": true, "actionIndex": 0}})",
     R"("actionIndex" 0 is no action of chapter 小人引导)"},
    {"a finger's unknown class", GuideID::BeginnerGuide,
     R"({"type": "ShowUIFinger", "settings": {"className": "UIShopX", "apiName": "Open"}})",
     R"(no tutorial class "UIShopX")"},
    {"a finger's unknown operation", GuideID::BeginnerGuide,
     R"({"type": "ShowUIFinger", "settings": {"className": "UIBuilding", "apiName": "Explode"}})",
     R"("UIBuilding" has no tutorial operation "Explode")"},
    {"a finger's listed operation", GuideID::BeginnerGuide,
     R"({"type": "ShowUIFinger", "settings": {"className": "UIBuilding", "apiName": "Hire"}})", ""},
    {"a finger tapped no time", GuideID::BeginnerGuide,
     R"({"type": "ShowUIFinger", "settings": {"isManager": true, "actionIndex": 100, "clickTimes": 0}})",
     R"("clickTimes" 0 is below 1)"},
    {"a dialog without texts", GuideID::BeginnerGuide,
     R"({"type": "ShowDialog", "settings": {"Key": []}})", R"("Key" lists no text)"},
    {"a dialog key of the wrong kind", GuideID::BeginnerGuide,
     R"({"type": "ShowDialog", "settings": {"Key": "确定"}})", R"(setting "Key")"},
    {"an arrival event that is no number", GuideID::BeginnerGuide,
     R"({"type": "Move2Pos", "settings": {"onReachEventKey": "RefreshTaskUI"}})",
     R"("onReachEventKey" "RefreshTaskUI" is no event id)"},
    {"an arrival event that does not exist", GuideID::BeginnerGuide,
     R"({"type": "Move2Pos", "settings": {"onReachEventKey": "6"}})", R"("6" is no event id)"},
    {"a listed arrival event", GuideID::BeginnerGuide,
     R"({"type": "Move2Pos", "settings": {"onReachEventKey": "5"}})", ""},
    {"a flag the save does not hold", GuideID::BeginnerGuide,
     R"({"type": "SetTrue", "settings": {"Key": "BeginnerGuidence"}})",
     R"((task "SetTrue"): "Key" "BeginnerGuidence" is no flag of the save)"},
    {"a wait on a number key", GuideID::BeginnerGuide,
     R"({"type": "WaitTrue", "settings": {"Key": "Money"}})", R"("Key" "Money" is no flag)"},
    {"a chapter start of another chapter", GuideID::PoliceGuideId,
     R"({"type": "GuideStart", "settings": {"GuideID": "BeginnerGuide"}})",
     "GuideID 新手引导 in the tree of chapter 警察引导"},
    {"an unknown chapter name", GuideID::PoliceGuideId,
     R"({"type": "CompleteGuide", "settings": {"GuideID": "PoliceGuide"}})",
     R"(setting "GuideID")"},
};

TEST(GuideTreeCheckTest, RejectsWhatCannotRunNamingAssetPlaceAndTask) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so that an error logged by a rejected step is not counted
        // against the next accepted one.
        engine::log::Capture log;
        std::string error;
        // The asset name, not the enum's spelling: BeginnerGuide gives 新手引导, which is also the
        // name the messages use for the chapter.
        const std::string name(game::EnumKey(c.chapter));
        auto tree = game::ParseGuideTree(InSequence(c.step), name, c.chapter, nullptr, &error);
        // An empty fragment starts with the terminating zero, which marks the case as accepted: a
        // tree must come back and no error may be logged.
        if (!*c.error) {
            EXPECT_NE(tree, nullptr) << error;
            EXPECT_EQ(log.Count(engine::log::Level::Error), 0u);
            continue;
        }
        EXPECT_EQ(tree, nullptr);
        // The name appears twice, once for the tree and once for its file. For the repair chapter
        // the message has to contain: Behaviour tree "修车引导" (Trees/修车引导.json) rejected: and the
        // reason follows.
        EXPECT_NE(error.find(std::string("Behaviour tree \"") + name + "\" (Trees/" + name +
                             ".json) rejected: "),
                  std::string::npos)
            << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The text handed back through error must also be in the log, so a caller that ignores the
        // string still leaves a trace of the rejection.
        EXPECT_TRUE(log.Has(engine::log::Level::Error, error));
    }
}

}  // namespace
