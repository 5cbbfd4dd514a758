#include "engine_sdl/support/SdlTestScene.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sdl/render/SpriteRenderer.h"
#include "engine/sdl/render/TextRenderer.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace qel::test {
namespace {

// The battle's authored art on a 1080 x 1920 portrait screen at 100 pixels per unit, as the
// battle shows it: the card gallery and the board scenes, and the card face prefab filled in
// code. Screenshots go to <build>/screenshots/battle/.
class BattleArtScreenshotTest : public SdlTestScene {
protected:
    void SetUp() override { Open({1080, 1920}, 100); }

    // Loads a scene by name and makes its camera the one probes go through.
    void Load(const std::string& name)
    {
        auto op = engine->Scenes().LoadScene(name);
        engine->Step(1.0f / 60);
        ASSERT_TRUE(op->IsDone());
        ASSERT_NE(op->LoadedScene(), nullptr) << name;
        camera = nullptr;
        for (SceneObject* root : op->LoadedScene()->RootObjects())
            if (Camera* c = root->Get<Camera>())
                camera = c;
        ASSERT_NE(camera, nullptr) << name << " has no camera";
    }
    SceneObject& Object(const std::string& path)
    {
        for (SceneObject* root : engine->Scenes().ActiveScene().RootObjects()) {
            const auto slash = path.find('/');
            if (root->Name() != path.substr(0, slash))
                continue;
            SceneObject* found = slash == std::string::npos ? root : root->Find(path.substr(slash + 1));
            if (found)
                return *found;
        }
        ADD_FAILURE() << "no object " << path;
        static SceneObject* none = nullptr;
        return *none;
    }
    void ShootAs(const std::string& name)
    {
        const auto file = std::filesystem::path("screenshots") / "battle" / (name + ".png");
        ASSERT_TRUE(SaveScreenshot(*engine, *platform.renderer, file));
        frame = platform.renderer->Capture();
        ASSERT_TRUE(frame);
    }
    // Pixels of the last shot in a world box for which `test` holds.
    template <class Test>
    int Count(glm::vec2 centre, glm::vec2 size, Test test) const
    {
        const glm::vec3 lo = camera->WorldToScreenPoint({centre.x - size.x / 2, centre.y - size.y / 2, 0});
        const glm::vec3 hi = camera->WorldToScreenPoint({centre.x + size.x / 2, centre.y + size.y / 2, 0});
        int n = 0;
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
                n += test(AtScreen(x, y)) ? 1 : 0;
        return n;
    }
    // The mean colour of the last shot in a world box.
    Rgba Mean(glm::vec2 centre, glm::vec2 size) const
    {
        long r = 0, g = 0, b = 0, n = 0;
        Count(centre, size, [&](Rgba p) {
            r += p.r, g += p.g, b += p.b, ++n;
            return true;
        });
        if (n == 0)
            return {};
        return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n), 255};
    }
    std::vector<Rgba> Pixels(glm::vec2 centre, glm::vec2 size) const
    {
        std::vector<Rgba> out;
        Count(centre, size, [&](Rgba p) {
            out.push_back(p);
            return true;
        });
        return out;
    }
    static glm::vec2 At2(const SceneObject& o)
    {
        const glm::vec3 p = o.GetTransform().Position();
        return {p.x, p.y};
    }
};

int Difference(const std::vector<Rgba>& a, const std::vector<Rgba>& b)
{
    long sum = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        sum += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b);
    return a.empty() ? 0 : static_cast<int>(sum / static_cast<long>(a.size()));
}

bool Warm(Rgba p) { return p.r > p.b + 25; }
bool Cool(Rgba p) { return p.b > p.r + 15; }
bool Green(Rgba p) { return p.g > p.r + 40 && p.g > p.b + 25; }
bool Red(Rgba p) { return p.r > p.g + 60 && p.r > p.b + 50; }
bool White(Rgba p) { return p.r > 225 && p.g > 225 && p.b > 225; }

// The card set's cards as authored (the test reads the data the art was drawn for).
boost::json::array CardSet()
{
    std::ifstream in(std::filesystem::path(QEL_SOURCE_DIR) / "data/game_data/cards_main/cards.asset.json");
    std::stringstream text;
    text << in.rdbuf();
    return boost::json::parse(text.str()).as_array();
}

TEST_F(BattleArtScreenshotTest, GalleryShowsEachRarityInItsOwnMetalAroundItsArt)
{
    Load("CardGallery");
    ShootAs("card_gallery");
    // The frame's outer rim, left side, halfway down, averaged over a few pixels.
    struct Case {
        const char* face;
        bool (*metal)(Rgba);
    };
    const Case cases[] = {
        {"FaceCommon", [](Rgba p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 30 && p.r > 90; }},
        {"FaceUncommon", [](Rgba p) { return p.g > p.r + 40 && p.g > p.b + 20; }},
        {"FaceRare", [](Rgba p) { return p.b > p.r + 60 && p.b > p.g + 20; }},
        {"FaceEpic", [](Rgba p) { return p.r > p.g + 40 && p.b > p.g + 60; }},
    };
    std::set<std::tuple<int, int, int>> arts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        const SceneObject& face = Object(c.face);
        const float scale = face.GetTransform().LocalScale().x;
        const glm::vec2 centre = At2(face);
        const Rgba rim = Mean(centre + glm::vec2(-1.535f, 0) * scale, {0.04f, 0.3f});
        EXPECT_TRUE(c.metal(rim)) << rim.r << ", " << rim.g << ", " << rim.b;
        // the art shows through the window: not the frame's dark leather, different per card
        const Rgba art = Mean(centre + glm::vec2(0, 0.4f) * scale, {2.4f * scale, 2.4f * scale});
        EXPECT_GT(art.r + art.g + art.b, 150);
        arts.insert({art.r / 8, art.g / 8, art.b / 8});
    }
    EXPECT_EQ(arts.size(), std::size(cases));
    // A spell has a cost and no attack or health badge.
    EXPECT_TRUE(Object("FaceSpell/ManaCost").ActiveInHierarchy());
    EXPECT_FALSE(Object("FaceSpell/Attack").ActiveInHierarchy());
    EXPECT_FALSE(Object("FaceSpell/Health").ActiveInHierarchy());
    EXPECT_GT(Count(At2(Object("FaceSpell/ManaCost")), {0.5f, 0.5f}, White), 40) << "the cost's digits";
    // Card backs: warm for the player, cool for the opponent.
    EXPECT_TRUE(Warm(Mean(At2(Object("BackOwn")) + glm::vec2(-0.9f, 1.2f), {0.3f, 0.3f})));
    EXPECT_TRUE(Cool(Mean(At2(Object("BackEnemy")) + glm::vec2(0.9f, -1.2f), {0.3f, 0.3f})));
}

TEST_F(BattleArtScreenshotTest, BoardShowsBothSidesTheirBuildingsAndTheMarkers)
{
    Load("BattleBoardArt");
    ShootAs("board");
    // The player's quarters are warm felt, the opponent's cool (empty slots of each).
    EXPECT_TRUE(Warm(Mean({-1.4f, -1.65f}, {0.6f, 0.6f})));
    EXPECT_TRUE(Cool(Mean({3.2f, 1.65f}, {0.6f, 0.6f})));
    // Castle roofs in each side's colours.
    EXPECT_GT(Count({0, -6.5f}, {0.4f, 0.3f}, [](Rgba p) { return p.r > p.b + 60; }), 200);
    EXPECT_GT(Count({0, 7.85f}, {0.4f, 0.3f}, [](Rgba p) { return p.b > p.r + 40; }), 200);
    // A green marker where a card may go, a red one on the enemy card it may hit.
    EXPECT_GT(Count(At2(Object("SlotOwn")), {1.8f, 2.4f}, Green), 1500);
    EXPECT_GT(Count(At2(Object("SlotEnemy")), {1.8f, 2.4f}, Red), 1500);
    EXPECT_LT(Count(At2(Object("SlotOwn")), {1.8f, 2.4f}, Red), 50);
    // The aimed tower's four corners: each bracket's arms meet at its outer corner and leave
    // its inner side open.
    const auto bracket = [](Rgba p) { return p.r > 200 && p.r > p.b + 80; };
    for (const char* name : {"TopLeft", "TopRight", "BottomRight", "BottomLeft"}) {
        SCOPED_TRACE(name);
        const std::string corner = name;
        const glm::vec2 out{corner.find("Right") != std::string::npos ? 1.0f : -1.0f,
                            corner.rfind("Top", 0) == 0 ? 1.0f : -1.0f};
        const glm::vec2 at = At2(Object("TargetMarker/" + corner));
        EXPECT_GT(Count(at + out * 0.2f, {0.1f, 0.1f}, bracket), 40);
        EXPECT_LT(Count(at - out * 0.12f, {0.12f, 0.12f}, bracket), 10);
    }
}

TEST_F(BattleArtScreenshotTest, TowerStatesLookDifferent)
{
    Load("BattleBoardArt");
    SceneObject& tower = Object("OwnTowerLeft");
    const glm::vec2 box = At2(tower) + glm::vec2(0, 1.1f);
    ShootAs("tower_normal");
    const auto normal = Pixels(box, {1.6f, 2.0f});
    std::vector<std::vector<Rgba>> shots{normal};
    for (const char* state : {"Damaged", "Destroyed"}) {
        for (const char* each : {"Normal", "Damaged", "Destroyed"})
            tower.Find(each)->SetActive(std::string_view(each) == state);
        engine->Step(1.0f / 60);
        ShootAs(std::string("tower_") + state);
        shots.push_back(Pixels(box, {1.6f, 2.0f}));
    }
    EXPECT_GT(Difference(shots[0], shots[1]), 12) << "damaged against normal";
    EXPECT_GT(Difference(shots[0], shots[2]), 30) << "destroyed against normal";
    EXPECT_GT(Difference(shots[1], shots[2]), 20) << "destroyed against damaged";
}

TEST_F(BattleArtScreenshotTest, EffectsShowTheirParticleTexturesAndEmotes)
{
    Load("BattleEffectsArt");
    ShootAs("effects");
    const auto violet = [](Rgba p) { return p.b > 150 && p.b > p.g + 40 && p.r > p.g + 20; };
    const auto fire = [](Rgba p) { return p.r > 200 && p.g > 80 && p.b < p.g - 40; };
    EXPECT_GT(Count(At2(Object("Effect_hex")), {1.9f, 1.9f}, violet), 4000);
    EXPECT_LT(Count(At2(Object("Effect_explosion")), {1.9f, 1.9f}, violet), 50);
    EXPECT_GT(Count(At2(Object("Effect_explosion")), {1.9f, 1.9f}, fire), 3000);
    EXPECT_GT(Count(At2(Object("Effect_face_damage")), {1.4f, 1.4f}, fire), 1500);
    EXPECT_LT(Count(At2(Object("Effect_hex")), {1.9f, 1.9f}, fire), 50);
    // Every emote is a face in a bubble: the player's warm, the opponent's cool.
    for (const char* emote : {"emote_hello", "emote_well_played", "emote_wow", "emote_oops", "emote_threaten", "emote_thanks"}) {
        SCOPED_TRACE(emote);
        const glm::vec2 at = At2(Object(std::string("Emote_") + emote + "/Picture"));
        EXPECT_GT(Count(at, {0.9f, 0.9f}, [](Rgba p) { return p.r > 200 && p.g > 60 && p.b < 120; }), 2500);
    }
    EXPECT_TRUE(Warm(Mean(At2(Object("Emote_emote_hello")) + glm::vec2(-0.75f, 0.2f), {0.1f, 0.3f})));
    EXPECT_TRUE(Cool(Mean(At2(Object("Emote_emote_oops")) + glm::vec2(-0.75f, -0.2f), {0.1f, 0.3f})));
}

TEST_F(BattleArtScreenshotTest, CardFacePrefabDrawsEveryCardOfTheSet)
{
    camera->SetClearColour({0.1f, 0.09f, 0.12f, 1});
    const boost::json::array cards = CardSet();
    ASSERT_FALSE(cards.empty());
    // Every card at hand size, six to a row.
    const float scale = 0.5f;
    std::vector<std::pair<glm::vec2, std::string>> placed;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const auto& card = cards[i].as_object();
        const glm::vec2 at{-4.5f + static_cast<float>(i % 6) * 1.8f, 7.9f - static_cast<float>(i / 6) * 2.6f};
        SceneObject* face = engine->Instantiate("prefabs/Battle/CardFace");
        ASSERT_NE(face, nullptr);
        face->GetTransform().SetPosition({at.x, at.y, 0});
        face->GetTransform().SetLocalScale({scale, scale, 1});
        const std::string art(card.at("illustration").as_string());
        std::string rarity(card.at("rarity").as_string());
        std::transform(rarity.begin(), rarity.end(), rarity.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        face->Find("Art")->Get<SpriteRenderer>()->SetSprite(AssetPath{art});
        face->Find("Frame")->Get<SpriteRenderer>()->SetSprite(AssetPath{"Battle/Cards/frame_" + rarity});
        const bool spell = card.at("health").as_int64() == 0;
        face->Find("ManaCost/Text")->Get<TextRenderer>()->SetText(std::to_string(card.at("manaCost").as_int64()));
        face->Find("Attack")->SetActive(!spell);
        face->Find("Health")->SetActive(!spell);
        face->Find("Attack/Text")->Get<TextRenderer>()->SetText(std::to_string(card.at("attack").as_int64()));
        face->Find("Health/Text")->Get<TextRenderer>()->SetText(std::to_string(card.at("health").as_int64()));
        // the picture exists and loads
        EXPECT_TRUE(Sprite::Load(*engine, art)) << art;
        placed.emplace_back(at, std::string(card.at("uniqueKind").as_string()));
    }
    engine->Step(1.0f / 60);
    ShootAs("every_card");
    // Each card's art differs from every other's in its colours (no two pictures alike).
    std::map<std::string, std::vector<Rgba>> arts;
    for (const auto& [at, kind] : placed)
        arts[kind] = Pixels(at + glm::vec2(0, 0.4f * scale), {2.4f * scale, 2.6f * scale});
    for (auto a = arts.begin(); a != arts.end(); ++a)
        for (auto b = std::next(a); b != arts.end(); ++b)
            EXPECT_GT(Difference(a->second, b->second), 20) << a->first << " looks like " << b->first;
}

} // namespace
} // namespace qel::test
