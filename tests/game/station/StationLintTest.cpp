// The lint of the station diorama: the shipped map passes; a small scene passes, and each way of
// breaking it (or a copy of the shipped map) fails with a line naming what is missing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/SceneTemplate.h"
#include "engine/nav/NavWorld.h"
#include "game/economy/BuildingData.h"
#include "game/economy/DataManager.h"
#include "game/economy/EquipmentData.h"
#include "game/economy/HeadquartersRankData.h"
#include "game/station/CombatSetLint.h"
#include "game/station/StationLint.h"

namespace {

using game::BuildingData;
using game::EquipmentData;
using nlohmann::json;

// Joins the lint's answer, one problem to a line, so a failed expectation prints the whole list.
// No problems give an empty string.
std::string Lines(const std::vector<std::string>& problems) {
    std::string out;
    for (const auto& p : problems) out += p + "\n";
    return out;
}

// Compares whole lines, not parts of them, so the expected texts in the tests must follow the
// lint's wording down to quotes and spaces.
bool Has(const std::vector<std::string>& problems, const std::string& line) {
    for (const auto& p : problems)
        if (p == line) return true;
    return false;
}

// Runs the lint over map and nav text against the given rows.
std::vector<std::string> Lint(const std::string& mapText, const std::string& navText,
                              std::vector<const BuildingData*> rooms,
                              std::vector<const EquipmentData*> equipment,
                              std::vector<game::Waypoint> waypoints,
                              std::vector<game::RouteLeg> routes, std::vector<std::string> guides,
                              int tiles, int seats = 0) {
    // Both parsers write to the same string. The first expectation has already printed it before
    // the second parser can overwrite it.
    std::string error;
    auto tmpl = engine::SceneTemplate::Parse(mapText, &error);
    // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and this
    // function has one to return. The early return below does the stopping instead.
    EXPECT_TRUE(tmpl) << error;
    auto nav = engine::nav::NavWorld::FromJson(navText, &error);
    EXPECT_TRUE(nav) << error;
    // Keeps the dereferences below from touching an empty result. The answer holds one made-up
    // line rather than none, because an empty list would read as a sound station.
    if (!tmpl || !nav) return {"unreadable"};
    game::StationLintInput in;
    // The input borrows the map root and the nav world from the two locals above. They live until
    // the lint has returned its list of strings.
    in.map = &tmpl->Root();
    in.nav = &*nav;
    in.rooms = std::move(rooms);
    in.equipment = std::move(equipment);
    in.waypoints = std::move(waypoints);
    in.routes = std::move(routes);
    in.guidePoints = std::move(guides);
    in.landTiles = tiles;
    // The small scene leaves this at 0 and has no combat set at all, and its sound version is
    // still expected to give no problem.
    in.combatSeats = seats;
    return game::LintStation(in);
}

// Holds the shipped map and nav as text, so a test can edit a copy before anything is parsed, and
// keeps pointers to the rows of the shipped tables to lint against.
class ShippedLint : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so no test edits or lints an
        // empty text.
        ASSERT_TRUE(assets_.ReadText(engine::assets::AssetPath("Scenes", "Map"), map_, &error))
            << error;
        ASSERT_TRUE(assets_.ReadText(engine::assets::AssetPath("Scenes", "MapNav"), nav_, &error))
            << error;
        // Comes before the loops below, which collect pointers to the rows the manager holds.
        data_.OnInstanceInit();
        // The loop variable must be a reference. With a plain auto the stored pointer would lead
        // to a copy that is gone after its turn of the loop.
        for (const auto& r : data_.GetAllBuildingData()) rooms_.push_back(&r);
        for (const auto& e : data_.GetAllEquipmentData()) equipment_.push_back(&e);
    }
    // Takes the two texts as arguments, while the rows, waypoints, routes, guide points, tile
    // count and seat count come from the tables and the game code. An edit to the texts is thus
    // the one thing that differs from the passing run. The land needs as many tiles as there are
    // headquarters rank rows.
    std::vector<std::string> Run(const std::string& map, const std::string& nav) {
        return Lint(map, nav, rooms_, equipment_, game::StationWaypoints(rooms_, equipment_),
                    game::StationRoutes(equipment_), game::StationGuidePoints(),
                    static_cast<int>(data_.GetAllHeadquartersRankData().size()),
                    game::CombatSeats(CombatRows()));
    }
    // Gathers pointers into the table held by data_, so the result must not outlive the fixture.
    std::vector<const game::CombatData*> CombatRows() const {
        std::vector<const game::CombatData*> rows;
        for (const auto& r : data_.GetAllCombatData()) rows.push_back(&r);
        return rows;
    }
    // Declared before data_, which is constructed from it. Members are built in declaration order,
    // so swapping the two would hand over a store that does not exist yet.
    engine::assets::AssetStore assets_;
    game::DataManager data_{assets_};
    std::string map_, nav_;
    std::vector<const BuildingData*> rooms_;
    std::vector<const EquipmentData*> equipment_;
};

TEST_F(ShippedLint, TheShippedStationHasEveryNameAndEveryRoute) {
    const auto problems = Run(map_, nav_);
    EXPECT_TRUE(problems.empty()) << Lines(problems);
    // Guards against an empty pass: if the equipment rows yielded no routes, the lint would have
    // no route to find broken and the check above would prove little.
    EXPECT_GT(game::StationRoutes(equipment_).size(), 300u);
}

TEST_F(ShippedLint, ABrokenCopyOfTheShippedStationIsRejectedByName) {
    // A lift place taken out of the indoor graph, a cubicle cut off from its aisle, and a parking
    // spot's marking renamed.
    json nav = json::parse(nav_);
    // Taken by reference, so the arrays assigned at the end of the loop body land in nav itself,
    // which is later dumped back to text for the lint.
    for (auto& g : nav["graphs"]) {
        if (g["name"] != "Indoor") continue;
        // The kept entries are copied into new arrays, which avoids erasing from an array while
        // walking it.
        json nodes = json::array(), edges = json::array();
        for (const auto& n : g["nodes"])
            if (n["name"] != "火警更衣室电梯站位上2") nodes.push_back(n);
        // The lift place loses its node and its edges, so no edge is left naming a node that is
        // gone. The cubicle loses only its edges: its node stays, which is why it is reported as
        // not reachable rather than missing.
        for (const auto& e : g["edges"])
            if (e[0] != "火警更衣室电梯站位上2" && e[1] != "火警更衣室电梯站位上2" &&
                e[0] != "警察厕所间交互点8" && e[1] != "警察厕所间交互点8")
                edges.push_back(e);
        g["nodes"] = nodes;
        g["edges"] = edges;
    }
    std::string map = map_;
    const std::string line = R"("name":"chewei")";
    // Changes the first match only, so one parking spot is affected and a single line about it is
    // expected. If the text were absent, find would give npos and replace would throw, failing the
    // test.
    map.replace(map.find(line), line.size(), R"("name":"chewei_old")");
    const auto problems = Run(map, nav.dump());
    EXPECT_TRUE(Has(problems, "waypoint \"火警更衣室电梯站位上2\" is missing from graph Indoor"))
        << Lines(problems);
    EXPECT_TRUE(Has(
        problems,
        "waypoint \"警察厕所间交互点8\" is not reachable from \"警察厕所中间点8\" on graph Indoor"))
        << Lines(problems);
    EXPECT_TRUE(Has(problems, "\"火警车库_1\" lacks its child \"chewei\"")) << Lines(problems);
    // Three breakages were made, so there is room for one further line that follows from them. A
    // larger number would mean the lint blames things that were left alone.
    EXPECT_LE(problems.size(), 4u) << Lines(problems);
}

TEST_F(ShippedLint, TheWaitingJobCountersAndThePhoneAreChecked) {
    struct Case {
        const char* cut;
        const char* with;
        const char* expected;
    };
    // The replacements keep the JSON well formed, so the lint is what objects and not the parser.
    // In the first case the counter is not deleted but given to another room, which leaves "火警休息室"
    // with none.
    for (Case c : {Case{R"("type":"UITaskNumber","settings":{"b_ID":"火警休息室"})",
                        R"("type":"UITaskNumber","settings":{"b_ID":"餐厅"})",
                        "room \"火警休息室\" needs one waiting-job counter (UITaskNumber)"},
                   Case{R"("name":"TX_Pr_RedLight")", R"("name":"RedLight")",
                        "the counter over \"警察休息室\" has no \"TX_Pr_RedLight\""},
                   Case{R"({"type":"UITelephone"})", R"({"type":"ParticleFx"})",
                        "the station needs one order phone (UITelephone)"}}) {
        SCOPED_TRACE(c.expected);
        std::string map = map_;
        const auto at = map.find(c.cut);
        // Stops here if the map no longer contains the text. Otherwise the replace below would
        // throw, or a case could run on an unbroken map.
        ASSERT_NE(at, std::string::npos);
        map.replace(at, std::string(c.cut).size(), c.with);
        const auto problems = Run(map, nav_);
        // Only the presence of the line is asked for. Unlike the firing range cases below, other
        // problems may stand beside it.
        EXPECT_TRUE(Has(problems, c.expected)) << Lines(problems);
    }
}

TEST_F(ShippedLint, TheFiringRangeHoldsEverySeatPointAndCamera) {
    // Seats for the widest line-up of the table.
    EXPECT_EQ(game::CombatSeats(CombatRows()), 5);
    struct Case {
        const char* cut;
        const char* with;
        const char* expected;
    };
    // Each case renames one node. "警察战斗点_5" becomes "_6", which lies beyond the five seats and so
    // cannot stand in for the lost point. The camera's text includes the key after the name, so it
    // matches only where the transform follows directly.
    for (Case c :
         {Case{R"("name":"警察战斗点_5")", R"("name":"警察战斗点_6")",
               "the combat set lacks \"警察战斗点_5\""},
          Case{R"("name":"敌人战斗点_3")", R"("name":"敌人战斗点")",
               "the combat set lacks \"敌人战斗点_3\""},
          Case{R"("name":"ComBatCamera","transform")", R"("name":"CombatCamera","transform")",
               "the combat set lacks \"ComBatCamera\""},
          Case{R"("name":"TX_Pr_waiwei")", R"("name":"TX_Pr_smoke")",
               "the combat set lacks \"TX_Pr_waiwei\""},
          Case{R"("name":"SeatNpc_4")", R"("name":"SeatNpc_x")",
               "seat 4 has no staff walker \"SeatNpc_4\" (StaffNPC)"},
          Case{R"("name":"Seat_2")", R"("name":"Seat_two")",
               "seat 2 has no marker \"Seat_2\" with geometry"}}) {
        SCOPED_TRACE(c.expected);
        std::string map = map_;
        const auto at = map.find(c.cut);
        ASSERT_NE(at, std::string::npos);
        map.replace(at, std::string(c.cut).size(), c.with);
        const auto problems = Run(map, nav_);
        EXPECT_TRUE(Has(problems, c.expected)) << Lines(problems);
        // One rename must give exactly one line, so a lost point or camera may not set off
        // complaints about its neighbours.
        EXPECT_EQ(problems.size(), 1u) << Lines(problems);
    }
    // The camera without its lens, the smoke without an effect.
    engine::TemplateNode root = engine::SceneTemplate::Parse(map_)->Root();
    // Held in a std::function, captured by reference, so that the lambda can call itself on the
    // children.
    std::function<void(engine::TemplateNode&)> strip = [&](engine::TemplateNode& n) {
        // The nodes keep their names and lose only their contents. That separates these two
        // messages from the "lacks" lines above, which are about nodes not found at all.
        if (n.name == "ComBatCamera") n.components.clear();
        if (n.name == "TX_Pr_waiwei") n.children.clear();
        for (auto& c : n.children) strip(c);
    };
    strip(root);
    // Calls the combat check directly on the edited tree, since Lint takes text and this root was
    // changed after parsing.
    const auto problems = game::LintCombatSet(root, 5);
    EXPECT_TRUE(Has(problems, "\"ComBatCamera\" has no Camera")) << Lines(problems);
    EXPECT_TRUE(Has(problems, "\"TX_Pr_waiwei\" holds no effect (ParticleFx)")) << Lines(problems);
    EXPECT_EQ(problems.size(), 2u) << Lines(problems);
}

// --- a small scene ---------------------------------------------------------------------------

EquipmentData Row(std::string id, std::string room, int levels, int slots) {
    // The number of levels is carried by the length of the price list: Row(…, 2, 0) gets two
    // prices, and the object is then expected to have Lv1 and Lv2. The price itself plays no part
    // in the expected lines.
    EquipmentData e;
    e.ID = std::move(id);
    e.BuidingID = std::move(room);
    e.UpgradePrice.assign(levels, 10.0f);
    e.Interactive = slots;
    return e;
}

// The particle system sits on a child of the named node, not on the node itself.
const char* kEffect =
    R"({"name":"TX_Pr_Unlock","children":[{"name":"p","components":[{"type":"ParticleFx"}]}]})";

std::string Equipment(const std::string& type, const std::string& room, const std::string& key,
                      int levels) {
    // Each level model brings its own trailing comma, which is valid because kEffect closes the
    // list. It also lets a test cut {"name":"Lv2"}, in one piece and leave valid JSON.
    std::string kids;
    for (int n = 1; n <= levels; ++n) kids += R"({"name":"Lv)" + std::to_string(n) + R"("},)";
    return R"({"name":")" + key + R"(","components":[{"type":")" + type +
           R"(","settings":{"b_ID":")" + room + R"(","e_ID":")" + key + R"("}}],"children":[)" +
           kids + kEffect + "]}";
}

// The equipment text must not be empty, since the effect is appended after it with a leading
// comma.
std::string Room(const std::string& key, const std::string& effect, const std::string& equipment) {
    return R"({"name":")" + key +
           R"(","layer":6,"components":[{"type":"LayerBase","settings":{"b_ID":")" + key +
           R"(","size":[10,3,10]}}],"children":[)" + equipment + R"(,{"name":")" + effect +
           R"(","children":[{"name":"p","components":[{"type":"ParticleFx"}]}]}]})";
}

class SmallLint : public testing::Test {
  protected:
    // The bar has two levels and no slots, the stall one level and one slot, so between them they
    // exercise the level check and the slot check.
    SmallLint() {
        tea_.ID = "茶水间";
        wash_.ID = "警察厕所";
        bar_ = Row("茶水间吧台", "茶水间", 2, 0);
        stall_ = Row("警察厕所单间_1", "警察厕所", 1, 1);
    }
    // The tests cut this text by exact match, so a change of spacing or key order here must be
    // repeated in their cases.
    std::string Map() const {
        return R"({"name":"Map","children":[)" +
               Room("茶水间", "TX_Pr_Uncsj", Equipment("TeaBuild", "茶水间", "茶水间吧台", 2)) +
               "," +
               Room("警察厕所", "TX_Pr_Uncsjc",
                    Equipment("WashroomBuild", "警察厕所", "警察厕所单间_1", 1)) +
               R"(,{"name":"Land","components":[{"type":"Map"}],"children":[
                   {"name":"Land_01","components":[{"type":"MeshRenderer"}]},{"name":"Land_02","components":[{"type":"MeshRenderer"}]}]},
                 {"name":"CameraRig","components":[{"type":"CameraManager","settings":{
                   "movePositions":[{"posName":"茶水间","pos":[0,449,0]},{"posName":"警察厕所","pos":[5,449,0]},
                                    {"posName":"茶水间吧台","pos":[0,449,1]},{"posName":"警察厕所单间_1","pos":[5,449,1]}],
                   "guidePositions":[{"posName":"镜头停止点","pos":[0,449,-9]}]}}]}]})";
    }
    std::string Nav() const {
        return R"({"graphs":[{"name":"Outdoor","nodes":[],"edges":[]},
            {"name":"Indoor","nodes":[{"name":"茶水间交互点1排队点1","position":[0,0,0]},{"name":"茶水间交互点1排队点2","position":[0,0,1]},
                                      {"name":"警察厕所排队点1","position":[5,0,0]},{"name":"警察厕所中间点1","position":[5,0,2]}],
             "edges":[["茶水间交互点1排队点2","茶水间交互点1排队点1"],["警察厕所排队点1","警察厕所中间点1"]]},
            {"name":"Vehicle","nodes":[],"edges":[]},{"name":"Staff","nodes":[],"edges":[]}]})";
    }
    // The washroom nodes appear in a route but not among the waypoints, so removing "警察厕所中间点1" is
    // reported once, by the slot check. The 2 matches Land_01 and Land_02.
    std::vector<std::string> Run(const std::string& map, const std::string& nav) {
        return Lint(map, nav, {&tea_, &wash_}, {&bar_, &stall_},
                    {{1, "茶水间交互点1排队点1"}, {1, "茶水间交互点1排队点2"}},
                    {{1, "茶水间交互点1排队点2", "茶水间交互点1排队点1"},
                     {1, "警察厕所排队点1", "警察厕所中间点1"}},
                    {"镜头停止点"}, 2);
    }
    BuildingData tea_, wash_;
    EquipmentData bar_, stall_;
};

// Replaces the first match, or deletes it when no replacement is given. Calls can be nested to
// make two cuts. A part that is not found fails the test and leaves the text as it was.
std::string Without(std::string text, const std::string& part, const std::string& with = "") {
    const auto at = text.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    if (at != std::string::npos) text.replace(at, part.size(), with);
    return text;
}

// The baseline for the cases below: only because the untouched scene gives no lines can a single
// line be put down to the breakage.
TEST_F(SmallLint, ASoundSceneHasNoProblem) {
    const auto problems = Run(Map(), Nav());
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST_F(SmallLint, EachBreakageIsNamed) {
    struct Case {
        const char* what;
        std::string map, nav;
        std::string expected;
    };
    const std::string map = Map(), nav = Nav();
    // Every deletion from a longer list takes a neighbouring comma along, so the text still
    // parses. Names are matched with their closing quote, so "TX_Pr_Uncsj" does not hit
    // "TX_Pr_Uncsjc". Where a text occurs in both rooms, the tea room is hit, being first in the
    // map. A removed node goes together with its edge.
    const Case cases[] = {
        {"a level model removed", Without(map, R"({"name":"Lv2"},)"), nav,
         "\"茶水间吧台\" lacks its level model Lv2"},
        {"an effect renamed", Without(map, R"("name":"TX_Pr_Unlock")", R"("name":"TX_Unlock")"),
         nav, "\"茶水间吧台\" lacks the effect \"TX_Pr_Unlock\" with a particle system"},
        {"a queue spot removed", map,
         Without(Without(nav, R"({"name":"茶水间交互点1排队点2","position":[0,0,1]},)"),
                 R"(["茶水间交互点1排队点2","茶水间交互点1排队点1"],)"),
         "waypoint \"茶水间交互点1排队点2\" is missing from graph Indoor"},
        {"a slot node's edge cut", map, Without(nav, R"(,["警察厕所排队点1","警察厕所中间点1"])"),
         "waypoint \"警察厕所中间点1\" is not reachable from \"警察厕所排队点1\" on graph Indoor"},
        {"a slot node removed", map,
         Without(Without(nav, R"(,{"name":"警察厕所中间点1","position":[5,0,2]})"),
                 R"(,["警察厕所排队点1","警察厕所中间点1"])"),
         "\"警察厕所单间_1\" slot 1 has no interaction node \"警察厕所中间点1\" on graph Indoor"},
        {"a camera point removed", Without(map, R"({"posName":"茶水间吧台","pos":[0,449,1]},)"),
         nav, "camera point \"茶水间吧台\" is missing"},
        {"a tutorial camera point removed",
         Without(map, R"({"posName":"镜头停止点","pos":[0,449,-9]})"), nav,
         "camera point \"镜头停止点\" is missing"},
        {"an equipment object twice",
         Without(
             map, R"(,{"name":"TX_Pr_Uncsj")",
             "," + Equipment("TeaBuild", "茶水间", "茶水间吧台", 2) + R"(,{"name":"TX_Pr_Uncsj")"),
         nav, "equipment \"茶水间吧台\" has two objects: \"茶水间吧台\" and \"茶水间吧台\""},
        {"a room volume off its layer", Without(map, R"("layer":6,)"), nav,
         "room volume \"茶水间\" is not on the room-selection layer 6"},
        {"a rank-up effect removed",
         Without(map, R"("name":"TX_Pr_Uncsjc")", R"("name":"TX_other")"), nav,
         "room \"警察厕所\" has no rank-up effect \"TX_Pr_Uncsjc\" with a particle system"},
        {"a land tile removed",
         Without(map, R"({"name":"Land_01","components":[{"type":"MeshRenderer"}]},)"), nav,
         "the land has 1 tiles for 2 prestige levels"},
    };
    for (const Case& c : cases) {
        const auto problems = Run(c.map, c.nav);
        EXPECT_TRUE(Has(problems, c.expected)) << c.what << ":\n" << Lines(problems);
        // Also fails when a breakage is reported twice, for instance once as a missing node and
        // again as a broken route.
        EXPECT_EQ(problems.size(), 1u) << c.what << ":\n" << Lines(problems);
    }
}

TEST_F(SmallLint, ARowWithoutItsObjectAndAnObjectWithoutItsRow) {
    EquipmentData extra = Row("茶水间盆栽", "茶水间", 1, 0);
    std::string error;
    auto tmpl = engine::SceneTemplate::Parse(Map(), &error);
    auto nav = engine::nav::NavWorld::FromJson(Nav(), &error);
    // Must be fatal, because both results are dereferenced below.
    ASSERT_TRUE(tmpl && nav);
    game::StationLintInput in;
    in.map = &tmpl->Root();
    in.nav = &*nav;
    in.rooms = {&tea_, &wash_};
    // The two lists disagree in both directions, so one run covers a row without an object and an
    // object without a row. Waypoints, routes and guide points stay empty, and the number of
    // problems is not checked.
    in.equipment = {&bar_, &extra};  // the stall's row is gone, a plant's row has no object
    const auto problems = game::LintStation(in);
    EXPECT_TRUE(Has(problems, "equipment \"茶水间盆栽\" has no object in the map"))
        << Lines(problems);
    EXPECT_TRUE(Has(problems,
                    "object \"警察厕所单间_1\" names equipment \"警察厕所单间_1\" that no row has"))
        << Lines(problems);
}

}  // namespace
