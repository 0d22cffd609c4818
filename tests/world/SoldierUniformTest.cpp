// Every soldier a squad type fields wears his side's uniform and helmet: side 1 the RU materials,
// every other side the US ones, on each clothing renderer of the body.

#include "infantry/SquadType.h"
#include "infantry/TeamSetup.h"

#include "engine/core/Content.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace world_test {
namespace {

namespace fs = std::filesystem;

/// Clothing materials come in one file per side: "<kind>_us" and "<kind>_ru".
const std::string kClothing[] = {"infantry_uniform", "infantry_helmet"};
constexpr int     kClothingRenderers = 11; ///< Pelvis, torso, helmet, four arm and four leg pieces.

/// The squad types shipped under content/squads, by id.
std::vector<std::string> squadTypes() {
    std::vector<std::string> ids;
    for (const auto& entry : fs::directory_iterator(engine::contentPath("squads")))
        if (entry.path().extension() == ".json") ids.push_back(entry.path().stem().string());
    return ids;
}

TEST(SoldierUniform, EverySquadMemberWearsTheClothingOfHisSide) {
    const std::vector<std::string> squads = squadTypes();
    ASSERT_FALSE(squads.empty());
    engine::World world;
    int           sides[2] = {0, 0};
    for (const std::string& squad : squads) {
        std::string error;
        const auto  type = engine::AssetCache<infantry::SquadType>::get(squad, error);
        ASSERT_TRUE(type) << squad << ": " << error;
        for (const engine::TemplateRef& member : type->Members) {
            SCOPED_TRACE(squad + " / " + member.id);
            ASSERT_NE(member.target, nullptr);
            engine::Object* soldier = world.instantiate(*member.target);
            const auto*     team    = soldier->getComponent<infantry::TeamSetup>();
            ASSERT_NE(team, nullptr);
            const std::string suffix = team->Relationship == 1 ? "_ru" : "_us";
            ++sides[team->Relationship == 1 ? 1 : 0];

            int clothing = 0;
            for (const auto* r : soldier->getComponentsInChildren<engine::render::MeshRenderer>(true)) {
                const std::string& id = r->material.id;
                for (const std::string& kind : kClothing)
                    if (id.rfind(kind + "_", 0) == 0) {
                        ++clothing;
                        EXPECT_EQ(id, kind + suffix) << r->object().name() << " of side " << team->Relationship;
                        EXPECT_NE(r->material.asset, nullptr) << id << " loads";
                    }
            }
            EXPECT_EQ(clothing, kClothingRenderers);
        }
    }
    EXPECT_GT(sides[0], 0) << "no squad fields side 0";
    EXPECT_GT(sides[1], 0) << "no squad fields side 1";
}

} // namespace
} // namespace world_test
