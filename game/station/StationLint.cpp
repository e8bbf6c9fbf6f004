/*
 * Compares a station template with the data tables and returns one line of text for each mismatch
 * it finds. LintStation runs a Linter, which first walks the whole tree to index what it holds,
 * then tests those indexes against the rows and asks the navigation graphs for names and paths;
 * the combat set's own lint is appended last. StationWaypoints, StationRoutes and
 * StationGuidePoints build lists of expected names and legs in the form the input takes.
 * SlotNodeName serves both the route builder and the linter, so the two ask for the same node.
 */
#include "game/station/StationLint.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "engine/core/SceneTemplate.h"
#include "engine/nav/NavWorld.h"
#include "game/economy/BuildingData.h"
#include "game/economy/EquipmentData.h"
#include "game/station/CombatSetLint.h"
#include "game/station/CrewWalks.h"

namespace game {

namespace {

using engine::TemplateNode;

// The position is the graph number used throughout: 0 Outdoor, 1 Indoor, 2 Vehicle, 3 Staff. The
// bound in GraphName has to grow with this list.
const char* const kGraphNames[] = {"Outdoor", "Indoor", "Vehicle", "Staff"};

std::string GraphName(int g) {
    return g >= 0 && g < 4 ? kGraphNames[g] : std::to_string(g);
}

bool Contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

// Looks one level down only, for children whose place matters, such as level models and lift
// doors; Descendant is the deep search.
const TemplateNode* DirectChild(const TemplateNode& n, const std::string& name) {
    for (const TemplateNode& c : n.children)
        if (c.name == name) return &c;
    return nullptr;
}

// Parent before children, and n itself is included. The walk cannot be stopped early, so callers
// that search keep a found flag instead.
void Visit(const TemplateNode& n, const std::function<void(const TemplateNode&)>& fn) {
    fn(n);
    for (const TemplateNode& c : n.children) Visit(c, fn);
}

// Depth first, leaving out n itself: an earlier sibling's whole subtree is searched before the
// next sibling, so with equal names the first in that order wins.
const TemplateNode* Descendant(const TemplateNode& n, const std::string& name) {
    for (const TemplateNode& c : n.children) {
        if (c.name == name) return &c;
        if (const TemplateNode* d = Descendant(c, name)) return d;
    }
    return nullptr;
}

const engine::TemplateComponent* ComponentOf(const TemplateNode& n, const std::string& type) {
    for (const auto& c : n.components)
        if (c.type == type) return &c;
    return nullptr;
}

// The particle system has to sit below n; one on n itself does not count.
bool HasParticle(const TemplateNode& n) {
    bool found = false;
    for (const TemplateNode& c : n.children)
        Visit(c, [&](const TemplateNode& d) { found = found || ComponentOf(d, "ParticleFx"); });
    return found;
}

// Repeats the names of kBuildingTypes in StationComponents.h. A class missing here would leave its
// objects out of the index, and their rows would be reported as having no object.
bool IsBuildingType(const std::string& type) {
    static const std::set<std::string> types = {"BuildBase",   "CanteenBuild",  "EquipBuild",
                                                "GarageBuild", "HallBuild",     "InquestBuild",
                                                "LoungeBuild", "OperatorBuild", "RepairBuild",
                                                "TeaBuild",    "WashroomBuild"};
    return types.count(type) > 0;
}

// The rooms whose rank-up effects sit below each equipment object (only unlocked ones play).
const std::map<std::string, std::string>& RankEffects() {
    static const std::map<std::string, std::string> effects = {
        {"接线区域", "TX_Pr_Unjxj"},     {"茶水间", "TX_Pr_Uncsj"},
        {"餐厅", "TX_Pr_Unct"},          {"火警装备室", "TX_Pr_Unzbshj"},
        {"火警厕所", "TX_Pr_Uncshj"},    {"火警休息室", "TX_Pr_Unxxshj"},
        {"火警车库", "TX_Pr_Unckhj"},    {"修车位", "TX_Pr_Unxcw"},
        {"警察休息室", "TX_Pr_Unxxsjc"}, {"警察厕所", "TX_Pr_Uncsjc"},
        {"警察装备室", "TX_Pr_Unzbsjc"}, {"警察审讯室", "TX_Pr_Unsxsjc"},
        {"警察车库", "TX_Pr_Unckjc"},    {"大厅", "TX_Pr_Updt"},
    };
    return effects;
}

// One indexed object and the room its component names. The node points into the input's template,
// so the map must outlive it.
struct EquipmentObject {
    const TemplateNode* node;
    std::string type;
    std::string room;
};

// Holds the state of a single run: the indexes Collect fills, then the problem lines in the order
// the checks find them.
class Linter {
  public:
    // Keeps a reference, so the input has to live until Run has returned.
    explicit Linter(const StationLintInput& in) : in_(in) {}

    // Meant for one call per Linter: a second would append to the same lines and index every
    // object again as a duplicate.
    std::vector<std::string> Run() {
        if (!in_.map) {
            out_.push_back("no map to check");
            return out_;
        }
        // Must come first, since the checks below read the indexes it fills and would otherwise
        // report everything as absent.
        Collect();
        CheckRooms();
        CheckEquipment();
        CheckCamera();
        CheckLand();
        CheckWaypoints();
        CheckMarkers();
        return out_;
    }

  private:
    void Problem(std::string line) { out_.push_back(std::move(line)); }

    void Collect() {
        Visit(*in_.map, [&](const TemplateNode& n) {
            for (const auto& c : n.components) {
                if (IsBuildingType(c.type)) {
                    // Objects are filed under the equipment ID, the key the rows are later matched
                    // by; the room ID is kept only for comparison with the row.
                    const std::string key = c.settings.GetString("e_ID");
                    auto [it, fresh] = objects_.emplace(
                        key, EquipmentObject{&n, c.type, c.settings.GetString("b_ID")});
                    // emplace leaves the first object in place, so a duplicate is reported here
                    // and the later checks look at the first one alone.
                    if (!fresh)
                        Problem("equipment \"" + key + "\" has two objects: \"" +
                                it->second.node->name + "\" and \"" + n.name + "\"");
                } else if (c.type == "LayerBase") {
                    layers_[c.settings.GetString("b_ID")].push_back(&n);
                    const engine::Vec3 s = c.settings.GetVec3("size");
                    if (n.layer != 6)
                        Problem("room volume \"" + n.name +
                                "\" is not on the room-selection layer 6");
                    // Written as a negated test so that a NaN extent fails too. A volume of 4 by 0
                    // by 4 is reported, because all three axes must be positive.
                    if (!(s.x > 0 && s.y > 0 && s.z > 0))
                        Problem("room volume \"" + n.name + "\" has no size");
                } else if (c.type == "CameraManager") {
                    // Both lists go into one set, so a camera point satisfies the check from
                    // whichever list it is in.
                    for (const char* list : {"movePositions", "guidePositions"})
                        for (const auto& p : c.settings.GetObjectList(list))
                            cameraPoints_.insert(p.GetString("posName"));
                    rig_ = true;
                } else if (c.type == "Map") {
                    land_ = &n;
                } else if (c.type == "UITaskNumber") {
                    counters_[c.settings.GetString("b_ID")].push_back(&n);
                } else if (c.type == "UITelephone") {
                    ++telephones_;
                }
            }
        });
    }

    // The waiting-job counters: one over the dispatch area and over each lounge the diorama
    // holds (the lounges' with their green and red lights), none elsewhere; and the order phone
    // with the dispatch area.
    void CheckMarkers() {
        // Counters and the phone are demanded only for rooms among the input's rows, so a smaller
        // set of rooms can be checked without false reports.
        auto held = [&](const std::string& room) {
            return std::any_of(in_.rooms.begin(), in_.rooms.end(),
                               [&](const BuildingData* b) { return b->ID == room; });
        };
        for (const auto& [room, lights] : {std::pair<std::string, bool>{"接线区域", false},
                                           {"警察休息室", true},
                                           {"火警休息室", true}}) {
            if (!held(room)) continue;
            auto it = counters_.find(room);
            // None and several are both wrong. Leaving the iteration here also guarantees that
            // front() below has an element.
            if (it == counters_.end() || it->second.size() != 1) {
                Problem("room \"" + room + "\" needs one waiting-job counter (UITaskNumber)");
                continue;
            }
            // The dispatch area's counter has no lights to look for.
            if (!lights) continue;
            for (const char* light : {"TX_Pr_GreenLight", "TX_Pr_RedLight"})
                if (!Descendant(*it->second.front(), light))
                    Problem("the counter over \"" + room + "\" has no \"" + light + "\"");
        }
        // The reverse direction: the loop above starts from the expected rooms and would not
        // notice a counter placed over another one.
        for (const auto& [room, nodes] : counters_)
            if (room != "接线区域" && room != "警察休息室" && room != "火警休息室")
                Problem("a waiting-job counter over \"" + room + "\", which has none to show");
        if (held("接线区域") && telephones_ != 1)
            Problem("the station needs one order phone (UITelephone)");
    }

    void CheckRooms() {
        for (const BuildingData* room : in_.rooms) {
            auto it = layers_.find(room->ID);
            if (it == layers_.end())
                Problem("room \"" + room->ID + "\" has no clickable volume (LayerBase)");
            else if (it->second.size() > 1)
                Problem("room \"" + room->ID + "\" has " + std::to_string(it->second.size()) +
                        " volumes");
            auto fx = RankEffects().find(room->ID);
            // Rooms absent from the table have no rank-up effect to check.
            if (fx == RankEffects().end()) continue;
            bool found = false;
            Visit(*in_.map, [&](const TemplateNode& n) {
                // The search covers the whole map and not the room's own objects, so one node of
                // that name with particles below it satisfies the room.
                found = found || (n.name == fx->second && HasParticle(n));
            });
            if (!found)
                Problem("room \"" + room->ID + "\" has no rank-up effect \"" + fx->second +
                        "\" with a particle system");
        }
    }

    // Tests presence by name alone, at any depth unless direct is set; the reported line carries
    // the equipment key so the object can be found.
    void Need(const TemplateNode& obj, const std::string& key, const char* child,
              bool direct = false) {
        const TemplateNode* n = direct ? DirectChild(obj, child) : Descendant(obj, child);
        if (!n) Problem("\"" + key + "\" lacks its child \"" + child + "\"");
    }

    // Stricter than Need: the first node of that name must also have a particle system below it,
    // so an empty placeholder is reported.
    void NeedEffect(const TemplateNode& obj, const std::string& key, const char* name) {
        const TemplateNode* n = Descendant(obj, name);
        if (!n || !HasParticle(*n))
            Problem("\"" + key + "\" lacks the effect \"" + std::string(name) +
                    "\" with a particle system");
    }

    // Runs in both directions: each row must have an object with the parts its room and key call
    // for, and each object must have a row.
    void CheckEquipment() {
        std::set<std::string> rows;
        for (const EquipmentData* row : in_.equipment) {
            rows.insert(row->ID);
            auto it = objects_.find(row->ID);
            if (it == objects_.end()) {
                Problem("equipment \"" + row->ID + "\" has no object in the map");
                // The remaining checks need the node, so a row without one gets this single line.
                continue;
            }
            const TemplateNode& obj = *it->second.node;
            const std::string& key = row->ID;
            const std::string& room = row->BuidingID;
            if (it->second.room != room)
                Problem("\"" + key + "\" is set in room \"" + it->second.room +
                        "\" but its row says \"" + room + "\"");
            // A garage row counts as a parking spot only when it has car income; other rows in the
            // garages are checked for level models like the rest.
            const bool spot = (room == "火警车库" || room == "警察车库") && !row->CarIncome.empty();
            if (spot) {
                // A parking spot shows no level; it needs its preview, its marking, and in the fire
                // garage the door first.
                for (const TemplateNode& c : obj.children)
                    if (c.name.rfind("Lv", 0) == 0)
                        Problem("parking spot \"" + key + "\" carries a level model \"" + c.name +
                                "\"");
                Need(obj, key, "Modle");
                Need(obj, key, "chewei");
                if (room == "火警车库" &&
                    (obj.children.empty() || obj.children[0].name != "Mod_XF_cheku_men"))
                    Problem("fire garage spot \"" + key + "\" does not have its door first");
            } else {
                // Level models are numbered from 1 and must be direct children: a row with three
                // levels needs Lv1, Lv2 and Lv3.
                for (int n = 1; n <= row->MaxLevel(); ++n)
                    if (!DirectChild(obj, "Lv" + std::to_string(n)))
                        Problem("\"" + key + "\" lacks its level model Lv" + std::to_string(n));
                // Tries just the number after the last: with three levels, an Lv4 is reported.
                if (DirectChild(obj, "Lv" + std::to_string(row->MaxLevel() + 1)))
                    Problem("\"" + key + "\" has more level models than levels");
            }
            // From here on the demands add up: parking spots and levelled equipment both need the
            // unlock effect, and each later test adds parts by room or by a fragment of the key.
            NeedEffect(obj, key, "TX_Pr_Unlock");
            if (Contains(key, "储物")) NeedEffect(obj, key, "TX_Pr_levelUpgys");
            if (room == "修车位" && Contains(key, "修车点")) {
                NeedEffect(obj, key, "TX_Pr_FixCar");
                Need(obj, key, "Mod_NPC_xiuche");
            }
            if (Contains(key, "洗澡")) NeedEffect(obj, key, "TX_Pr_Wash");
            if (room == "大厅" && key.rfind("前台", 0) == 0) Need(obj, key, "Mod_NPC_qiantai");
            if (room == "接线区域" && Contains(key, "接线桌")) {
                Need(obj, key, "Mod_JXJ_erji");
                bool animator = false;
                // Visit starts at the object itself, so an animator on it counts as well as one
                // further down.
                Visit(obj, [&](const TemplateNode& d) {
                    animator = animator || ComponentOf(d, "Animator");
                });
                if (!animator) Problem("\"" + key + "\" has no telephone animator");
            }
            if (Contains(key, "足球") || Contains(key, "投篮机")) Need(obj, key, "ball");
            // Seat props are numbered from 1, one for each interactive slot: a row with four slots
            // needs Mod_CT_zuo_1 to Mod_CT_zuo_4.
            if (room == "餐厅" && row->Interactive > 0)
                for (int i = 1; i <= row->Interactive; ++i)
                    Need(obj, key, ("Mod_CT_zuo_" + std::to_string(i)).c_str());
            if (room == "警察审讯室" && !Contains(key, "环境物")) {
                // This looks at the object's name in the map, not at the equipment key, so
                // renaming the object alone can bring the problem up.
                if (!Contains(obj.name, "房间"))
                    Problem("interrogation room \"" + key + "\" is not named with \"房间\"");
                Need(obj, key, "Mod_JC_shenwenshi_men");
            }
            // Each level model needs its own pair of doors directly below it. A level that is
            // absent is passed over here, as the level loop above is what reports it.
            if (key == "火警电梯")
                for (int n = 1; n <= row->MaxLevel(); ++n)
                    if (const TemplateNode* lv = DirectChild(obj, "Lv" + std::to_string(n)))
                        for (const char* door : {"电梯门_L", "电梯门_R"})
                            if (!DirectChild(*lv, door))
                                Problem("\"" + key + "\" Lv" + std::to_string(n) + " lacks \"" +
                                        door + "\"");
        }
        // Uses every row ID gathered above, so it has to follow the loop over the rows.
        for (const auto& [key, obj] : objects_)
            if (!rows.count(key))
                Problem("object \"" + obj.node->name + "\" names equipment \"" + key +
                        "\" that no row has");
    }

    void CheckCamera() {
        if (!rig_) {
            Problem("the map has no camera rig (CameraManager)");
            // One line for the absent rig instead of one for every point that would be missing
            // with it.
            return;
        }
        auto need = [&](const std::string& name) {
            if (!cameraPoints_.count(name)) Problem("camera point \"" + name + "\" is missing");
        };
        // Rooms, equipment and guide points share one set of names: the camera point for a room or
        // an equipment row is named exactly by its ID.
        for (const BuildingData* room : in_.rooms) need(room->ID);
        for (const EquipmentData* row : in_.equipment) need(row->ID);
        for (const std::string& p : in_.guidePoints) need(p);
    }

    void CheckLand() {
        // Zero or less turns the land check off.
        if (in_.landTiles <= 0) return;
        if (!land_) {
            Problem("the map has no land (Map)");
            return;
        }
        int tiles = 0;
        // Adds one for each node with a MeshRenderer, including the land node itself should it
        // carry one.
        Visit(*land_,
              [&](const TemplateNode& n) { tiles += ComponentOf(n, "MeshRenderer") != nullptr; });
        if (tiles != in_.landTiles)
            Problem("the land has " + std::to_string(tiles) + " tiles for " +
                    std::to_string(in_.landTiles) + " prestige levels");
    }

    void CheckWaypoints() {
        if (!in_.nav) {
            // Absent graphs are a problem only if names or routes were asked for; otherwise the
            // navigation part is left out.
            if (!in_.waypoints.empty() || !in_.routes.empty())
                Problem("no navigation graphs to check");
            return;
        }
        const engine::nav::NavWorld& nav = *in_.nav;
        // Graph and name pairs already reported. It is shared by the three loops below, so a node
        // used by many legs yields one line.
        std::set<std::pair<int, std::string>> reported;
        auto exists = [&](int g, const std::string& name) {
            if (nav.FindNode(g, name).Valid()) return true;
            if (reported.insert({g, name}).second)
                Problem("waypoint \"" + name + "\" is missing from graph " + GraphName(g));
            return false;
        };
        for (const Waypoint& w : in_.waypoints) exists(w.graph, w.name);
        // Comes before the routes so that a missing slot node is reported with its equipment and
        // slot number, unless the waypoint list has already named it.
        for (const EquipmentData* row : in_.equipment)
            for (int i = 0; i < row->Interactive; ++i) {
                const std::string name = SlotNodeName(*row, i);
                // Slot nodes are looked up on graph 1, and an empty name means the row has no slot
                // node to find.
                if (!name.empty() && !nav.FindNode(1, name).Valid() &&
                    reported.insert({1, name}).second)
                    Problem("\"" + row->ID + "\" slot " + std::to_string(i + 1) +
                            " has no interaction node \"" + name + "\" on graph Indoor");
            }
        for (const RouteLeg& leg : in_.routes) {
            // Both ends are looked up before either result is tested, so a leg with two missing
            // ends reports both.
            const bool a = exists(leg.graph, leg.from), b = exists(leg.graph, leg.to);
            // A path between nodes that do not exist would add a second line for the same cause.
            if (!a || !b) continue;
            // A zero mask confines the walk to the leg's own graph. A wider mask opens more graphs
            // to the path, but both ends are still found on leg.graph.
            const engine::nav::NavMask mask = leg.mask ? leg.mask : engine::nav::MaskOf(leg.graph);
            if (!nav.FindPath(nav.FindNode(leg.graph, leg.from), nav.FindNode(leg.graph, leg.to),
                              mask)
                     .Ok())
                Problem("waypoint \"" + leg.to + "\" is not reachable from \"" + leg.from +
                        "\" on graph " + GraphName(leg.graph));
        }
    }

    // Nodes with a counter, by the room ID set on the component; the list lets CheckMarkers tell
    // one from several.
    std::map<std::string, std::vector<const TemplateNode*>> counters_;
    int telephones_ = 0;
    const StationLintInput& in_;
    std::vector<std::string> out_;
    // By equipment ID, holding the first object found for each.
    std::map<std::string, EquipmentObject> objects_;
    // Clickable volumes by room ID, kept as lists so that duplicates can be counted.
    std::map<std::string, std::vector<const TemplateNode*>> layers_;
    std::set<std::string> cameraPoints_;
    const TemplateNode* land_ = nullptr;
    bool rig_ = false;
};

}  // namespace

// Run returns a copy of its lines, so they outlast the temporary Linter. The combat set is checked
// only when there is a map and at least one seat.
std::vector<std::string> LintStation(const StationLintInput& input) {
    std::vector<std::string> problems = Linter(input).Run();
    if (input.map && input.combatSeats > 0)
        for (std::string& p : LintCombatSet(*input.map, input.combatSeats))
            problems.push_back(std::move(p));
    return problems;
}

// Turns the last digit of the equipment key and a zero-based slot index into a node name. The
// caller keeps index below row.Interactive.
std::string SlotNodeName(const EquipmentData& row, int index) {
    const std::string& key = row.ID;
    // Also turns away keys ending in a non-ASCII UTF-8 character: its last byte lies outside '0'
    // to '9' whether char is signed or not.
    if (key.empty() || key.back() < '0' || key.back() > '9') return {};
    const int a = key.back() - '0';
    // Equipment a has one node under na, two consecutive ones under nb and four under nc. For a
    // key ending in 2, slots 0 and 1 give nb 3 and 4, while slots 0 to 3 give nc 5 to 8.
    const std::string na = std::to_string(a), nb = std::to_string(index + 2 * a - 1),
                      nc = std::to_string(index + 4 * a - 3);
    const std::string& room = row.BuidingID;
    // Beds are told from chairs by having exactly two slots, and so take the paired numbering; the
    // key's text decides between stall and shower.
    const bool stall = Contains(key, "单"), bed = row.Interactive == 2;
    if (room == "接线区域") return "接线室交互点" + na;
    if (room == "餐厅") return "餐厅交互点" + nb;
    if (room == "火警装备室") return "火警更衣室交互点" + nc;
    if (room == "警察装备室") return "警察更衣室交互点" + nc;
    if (room == "火警厕所") return stall ? "火警厕所间中间点" + na : "火警厕所洗澡交互点" + na;
    if (room == "警察厕所") return stall ? "警察厕所中间点" + na : "警察厕所洗澡交互点" + na;
    if (room == "火警休息室") return bed ? "火警休息室床交互点" + nb : "火警休息室座椅交互点" + na;
    if (room == "警察休息室") return bed ? "警察休息室床交互点" + nb : "警察休息室座椅交互点" + na;
    // A room without a branch above has no slot nodes, and callers take the empty name as nothing
    // to check.
    return {};
}

std::vector<std::string> StationGuidePoints() {
    // StationWaypoints lists the same three names on the vehicle graph, so here they are demanded
    // as camera points and there as waypoints.
    return {"镜头停止点", "警察镜头跟踪点", "警察镜头停止点"};
}

// Collects names only; whether one can be walked to from another is left to StationRoutes. A name
// may occur twice, since CheckWaypoints reports each missing one once.
std::vector<Waypoint> StationWaypoints(const std::vector<const BuildingData*>& rooms,
                                       const std::vector<const EquipmentData*>& equipment) {
    (void)equipment;
    std::vector<Waypoint> out;
    auto add = [&](int g, std::string name) { out.push_back({g, std::move(name)}); };
    // Queues, orders 1 to 5.
    for (const char* fmt : {"茶水间交互点1排队点", "餐厅警察排队点", "餐厅火警排队点",
                            "火警更衣室排队点", "火警电梯排队点", "火警厕所排队点",
                            "警察厕所排队点", "警察更衣室排队点", "警察更衣室卸装排队点"})
        for (int n = 1; n <= 5; ++n) add(1, fmt + std::to_string(n));
    // The front desks and their queues stand on graph 0, unlike the indoor queues above. Place 3
    // at desk 2 is 前台交互点2排队点3.
    for (int c = 1; c <= 3; ++c) {
        add(0, "前台交互点" + std::to_string(c));
        for (int n = 1; n <= 5; ++n)
            add(0, "前台交互点" + std::to_string(c) + "排队点" + std::to_string(n));
    }
    // Staff walkers: one point and its end point per room.
    for (const BuildingData* room : rooms) {
        // Composed from the room ID, so a new room row needs both points on the staff graph.
        add(3, room->ID + "员工点");
        add(3, room->ID + "员工点终点");
    }
    // Stalls of both garages and the vehicles' stops.
    for (const char* dept : {"警察", "火警"}) {
        const std::string d = dept;
        // Eight stalls per department; the stall loops in StationRoutes use the same count and
        // have to change with it.
        for (int s = 1; s <= 8; ++s) {
            const std::string n = std::to_string(s);
            add(2, d + "车位" + n);
            add(2, d + "出发中间点" + n);
        }
        for (const char* p : {"出发点", "回来点", "消失点", "出现点"}) add(2, d + p);
    }
    for (int s = 1; s <= 8; ++s) {
        const std::string n = std::to_string(s);
        // These belong to people on foot and so are on graph 0, although the stall itself is a
        // node of the vehicle graph.
        add(0, "警察车位" + n + "回来下车点");
        for (int k = 1; k <= 4; ++k) add(0, "警察车位" + n + "警察下车点" + std::to_string(k));
    }
    for (int k = 1; k <= 3; ++k) {
        add(2, "修车点" + std::to_string(k));
        add(2, "火警修车点中间点" + std::to_string(k));
    }
    for (const char* p : {"镜头停止点", "警察镜头停止点", "警察镜头跟踪点", "押运车出现点",
                          "押运车等待点", "押运车消失点"})
        add(2, p);
    // Criminals and interrogation.
    for (int c = 1; c <= 16; ++c) {
        add(1, "犯人座位点" + std::to_string(c));
        add(1, "犯人交互点" + std::to_string(c));
    }
    for (int k = 1; k <= 4; ++k) add(1, "警察拐角点" + std::to_string(k));
    add(1, "审讯室警察站立点");
    for (int n = 1; n <= 5; ++n) {
        const std::string r = std::to_string(n);
        add(1, "审讯室站立点" + r);
        add(1, "审讯室" + r + "警察交互点");
        add(1, "审讯室" + r + "犯人交互点");
        add(1, "审讯室" + r + "击打点");
    }
    for (const char* p : {"犯人上车点", "犯人消失点", "警察出生点", "火警出生点", "接线员生成点"})
        add(0, p);
    for (int a = 1; a <= 9; ++a) add(1, "接线员交互中间点" + std::to_string(a));
    // Lift places, poles, lounges, canteen.
    for (int k = 1; k <= 4; ++k) {
        add(1, "火警更衣室电梯站位上" + std::to_string(k));
        add(1, "火警更衣室电梯站位下" + std::to_string(k));
    }
    for (const char* dept : {"火警", "警察"}) {
        const std::string d = dept;
        for (int k = 1; k <= 2; ++k) add(1, d + "休息室拐角点" + std::to_string(k));
        add(1, d + "休息室散步点");
        for (int b = 1; b <= 4; ++b) add(1, d + "休息室上床点" + std::to_string(b));
        for (int a = 1; a <= 8; ++a) {
            add(1, d + "休息室座位点" + std::to_string(a));
            add(1, d + "厕所间交互点" + std::to_string(a));
        }
    }
    for (int k = 1; k <= 2; ++k) add(1, "火警休息室桌面足球交互点" + std::to_string(k));
    add(1, "篮球交互点");
    // Six corners and twelve tables go together: StationRoutes leads from each corner to two
    // tables.
    for (int t = 1; t <= 6; ++t) add(1, "餐厅拐角点" + std::to_string(t));
    for (int s = 1; s <= 12; ++s) add(1, "餐桌交互点" + std::to_string(s));
    for (const char* p : {"餐厅警察检测点", "餐厅火警检测点"}) add(1, p);
    // Every name the crews' walks compose (CrewWalks.h).
    for (const std::vector<CrewWalkRow>* table : {&FireWalks(), &PoliceWalks()})
        for (const CrewWalkRow& row : *table)
            for (const CrewNode& node : row.nodes)
                for (std::string& name : CrewNodeNames(node))
                    add(static_cast<int>(node.graph), std::move(name));
    return out;
}

// Splits the agents' journeys into short legs that share end points, so a break is reported at the
// stretch where it lies.
std::vector<RouteLeg> StationRoutes(const std::vector<const EquipmentData*>& equipment) {
    std::vector<RouteLeg> out;
    // For walks that may pass between the outdoor and indoor graphs.
    const unsigned walk = engine::nav::MaskOf(0) | engine::nav::MaskOf(1);
    // Both ends are looked up on g even with a wider mask, so the destination of a mixed walk must
    // be a node there too.
    auto leg = [&](int g, std::string from, std::string to, unsigned mask = 0) {
        out.push_back({g, std::move(from), std::move(to), mask});
    };
    // Queues are walked from the last spot to the first.
    for (const char* fmt : {"茶水间交互点1排队点", "餐厅警察排队点", "餐厅火警排队点",
                            "火警更衣室排队点", "火警电梯排队点", "火警厕所排队点",
                            "警察厕所排队点", "警察更衣室排队点", "警察更衣室卸装排队点"})
        for (int n = 5; n > 1; --n) leg(1, fmt + std::to_string(n), fmt + std::to_string(n - 1));
    // The last step, from the first place in the queue to the desk itself.
    for (int c = 1; c <= 3; ++c)
        leg(0, "前台交互点" + std::to_string(c) + "排队点1", "前台交互点" + std::to_string(c));
    // From the front of a room's queue to every slot node of its equipment.
    const std::map<std::string, std::string> front = {
        {"茶水间", "茶水间交互点1排队点1"},  {"餐厅", "餐厅警察排队点1"},
        {"火警装备室", "火警更衣室排队点1"}, {"警察装备室", "警察更衣室排队点1"},
        {"火警厕所", "火警厕所排队点1"},     {"警察厕所", "警察厕所排队点1"},
        {"火警休息室", "火警休息室检测点"},  {"警察休息室", "警察休息室检测点"},
        {"接线区域", "接线室检测点"}};
    for (const EquipmentData* row : equipment) {
        auto f = front.find(row->BuidingID);
        // Rooms without a starting point in the table get no slot legs.
        if (f == front.end()) continue;
        for (int i = 0; i < row->Interactive; ++i) {
            const std::string slot = SlotNodeName(*row, i);
            // For a row of 火警装备室 with four slots and a key ending in 2, this adds legs to
            // 火警更衣室交互点5 up to 8.
            if (!slot.empty()) leg(1, f->second, slot);
        }
    }
    // Washroom cubicles, crews between their rooms, stalls and the upper floor.
    for (int a = 1; a <= 8; ++a) {
        // The two departments' middle points are spelled differently, as in the stall names of
        // SlotNodeName, so they cannot be folded into one loop over the prefixes.
        leg(1, "警察厕所中间点" + std::to_string(a), "警察厕所间交互点" + std::to_string(a));
        leg(1, "火警厕所间中间点" + std::to_string(a), "火警厕所间交互点" + std::to_string(a));
    }
    // Joining at place 5 is enough, because the queue legs above carry the walk on to place 1.
    leg(1, "警察更衣室检测点", "警察厕所排队点5");
    leg(1, "火警更衣室检测点", "餐厅火警排队点5");
    leg(0, "火警出生点", "火警休息室检测点", walk);
    leg(1, "火警更衣室检测点", "火警更衣室滑杆交互点上4");
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        // The three legs follow a lift ride: from the queue to a lower place, up to the matching
        // upper one, then on to the room's check point. All are indoor, so the graph itself must
        // join the two floors.
        leg(1, "火警电梯排队点1", "火警更衣室电梯站位下" + n);
        leg(1, "火警更衣室电梯站位下" + n, "火警更衣室电梯站位上" + n);
        leg(1, "火警更衣室电梯站位上" + n, "火警更衣室检测点");
    }
    for (int s = 1; s <= 8; ++s) {
        const std::string n = std::to_string(s);
        leg(0, "警察更衣室检测点", "警察车位" + n + "警察下车点1", walk);
        leg(0, "警察车位" + n + "回来下车点", "警察回去拐点1");
        leg(0, "火警车位" + n + "火警出现点", "火警车位" + n + "火警上车点2");
        for (const char* dept : {"警察", "火警"}) {
            const std::string d = dept;
            // Each stall is reached through its own middle point: out of the stall, on to the
            // exit, and from the return point back to that middle point.
            leg(2, d + "车位" + n, d + "出发中间点" + n);
            leg(2, d + "出发中间点" + n, d + "出发点");
            leg(2, d + "回来点", d + "出发中间点" + n);
            for (int k = 1; k <= 3; ++k)
                leg(2, "火警修车点中间点" + std::to_string(k), d + "出发中间点" + n);
        }
    }
    for (const char* dept : {"警察", "火警"}) {
        const std::string d = dept;
        leg(2, d + "出发点", d + "消失点");
        leg(2, d + "出现点", d + "回来点");
        for (int k = 1; k <= 3; ++k) {
            // The repair stalls have one set of middle points, used by both departments despite
            // the prefix in their name.
            leg(2, d + "回来点", "火警修车点中间点" + std::to_string(k));
            leg(2, "火警修车点中间点" + std::to_string(k), "修车点" + std::to_string(k));
        }
    }
    leg(2, "警察出发点", "警察镜头停止点");
    leg(2, "警察镜头跟踪点", "警察回来点");
    leg(2, "镜头停止点", "火警回来点");
    leg(2, "押运车出现点", "押运车等待点");
    leg(2, "押运车等待点", "押运车消失点");
    // Criminals: from the wagon to a chair, to an interrogation room, and out to the escort.
    leg(0, "警察回去拐点1", "警察拐角点1");
    for (int c = 1; c <= 16; ++c) {
        leg(1, "警察拐角点1", "犯人交互点" + std::to_string(c));
        // Each chair is tried with one room, not all five: chair 5 goes to room 5, chair 6 to room
        // 1 and chair 16 to room 1. Together the sixteen legs reach every room.
        leg(1, "犯人交互点" + std::to_string(c),
            "审讯室" + std::to_string((c - 1) % 5 + 1) + "犯人交互点");
    }
    for (int n = 1; n <= 5; ++n) {
        const std::string r = std::to_string(n);
        leg(1, "审讯室警察站立点", "审讯室" + r + "警察交互点");
        leg(1, "审讯室" + r + "警察交互点", "审讯室站立点" + r);
        leg(1, "审讯室" + r + "警察交互点", "审讯室" + r + "击打点");
    }
    // This pair is asked for on graph 0 here, while the officers' legs further down use both names
    // on graph 1, so each must exist on both graphs.
    leg(0, "警察更衣室检测点", "警察等车点");
    leg(0, "警察等车点", "犯人消失点");
    // Operators: hired at the spawn point, to their desk; to the tea room and back.
    leg(0, "接线员生成点", "接线室检测点");
    for (int a = 1; a <= 9; ++a) {
        const std::string n = std::to_string(a);
        // The check point was the end of an outdoor leg and starts an indoor one here, so it is
        // needed on both graphs. The desk node matches the name SlotNodeName gives for the same
        // digit.
        leg(1, "接线室检测点", "接线员交互中间点" + n);
        leg(1, "接线员交互中间点" + n, "接线室交互点" + n);
    }
    leg(0, "接线室检测点", "茶水间检测点");
    // Enters the tea room queue at its last place; the queue legs lead to place 1, and the next
    // leg from there to the counter.
    leg(1, "茶水间检测点", "茶水间交互点1排队点5");
    leg(1, "茶水间交互点1排队点1", "茶水间交互点1");
    // Officers: to the waiting spot past the hall corner, into a wagon, back with a criminal.
    leg(1, "警察更衣室检测点", "警察大厅拐弯点");
    leg(1, "警察大厅拐弯点", "警察等车点");
    for (int s = 1; s <= 8; ++s)
        leg(0, "警察车位" + std::to_string(s) + "下车点",
            "警察车位" + std::to_string(s) + "警察下车点3");
    leg(0, "警察拐角点1", "警察拐角点4", walk);
    // Both crews: washroom and canteen queues from their equipment rooms, tables from the lanes.
    leg(1, "火警更衣室检测点", "火警厕所排队点5");
    leg(1, "警察更衣室检测点", "餐厅警察排队点5");
    for (int t = 1; t <= 6; ++t)
        for (const char* lane : {"餐厅警察检测点", "餐厅火警检测点"}) {
            leg(1, lane, "餐厅拐角点" + std::to_string(t));
            // Corner t serves tables 2t - 1 and 2t: corner 3 leads to tables 5 and 6, and corner 6
            // to 11 and 12.
            leg(1, "餐厅拐角点" + std::to_string(t), "餐桌交互点" + std::to_string(2 * t - 1));
            leg(1, "餐厅拐角点" + std::to_string(t), "餐桌交互点" + std::to_string(2 * t));
        }
    for (int k = 1; k <= 2; ++k)
        leg(1, "火警休息室检测点", "火警休息室桌面足球交互点" + std::to_string(k));
    leg(1, "警察休息室检测点", "篮球交互点");
    // Staff walkers go from the hall to every room's point, and on to its end point.
    std::set<std::string> rooms;
    // Many rows share a room, and the set keeps one pair of legs for each. Rooms are taken from
    // the equipment here, so a room without equipment gets no staff route.
    for (const EquipmentData* row : equipment) rooms.insert(row->BuidingID);
    for (const std::string& room : rooms) {
        leg(3, "大厅员工点", room + "员工点");
        leg(3, room + "员工点", room + "员工点终点");
    }
    return out;
}

}  // namespace game
