#pragma once
// The lint of the pool templates of the station's people and vehicles (assets/Prefabs): each
// must carry what the client draws and what the agents' code switches. Each problem is one line
// naming the template and what it lacks.
#include <string>
#include <vector>

namespace engine {
struct TemplateNode;
}

namespace game {

// The problems of one template; empty when it is sound. A template is a person when its root
// holds one of the people's behaviours, a vehicle when it holds a vehicle's; others are not
// checked.
//   every person and vehicle: at least one primitive ("MeshRenderer") in its tree;
//   a person: a "model" child with an Animator, the blob shadow "Mod_shadow_juese" below it,
//     and at least one look ("look_…", or a staff walker's "figures") with geometry;
//   the drill's figure ("CombatNpc"): both look families ("look_police…", "look_enemy…"),
//     "TX_Pr_qianghuo1", ShotEvent on "model", the clips "policeShot_1", "policeShot_2",
//     "enemyShot_1", "enemyShot_2", "policeDie", "enemyDie", each shooting clip with a "Shot"
//     event;
//   a garage vehicle: "车" with its body models and "部件" with 20 part models, each with
//     geometry, and the effects "TX_Pr_Gas" and "TX_Pr_xiaofangcheBroken".
std::vector<std::string> LintPoolTemplate(const engine::TemplateNode& root);

}  // namespace game
