#include "battle/BattleComponents.h"
#include "battle/support/TestBoardView.h"
#include "bots/TestCardWorld.h"
#include "engine_sdl/support/SdlTestScene.h"

#include "battle/animation/AnimationManager.h"
#include "battle/effects/AbilityAnimationAsset.h"
#include "battle/effects/AttackCardAnimation.h"
#include "battle/effects/BattleEffects.h"
#include "battle/effects/BattleNumberAnimations.h"
#include "battle/effects/DeathCardAnimation.h"
#include "battle/effects/HoverCardAnimation.h"
#include "battle/flights/MoveCardsAnimation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/NullGameInput.h"
#include "foundation/localization/Database.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/localization/TextLocalizationReader.h"
#include "battle/animation/AnimationContainer.h"
#include "battle/animation/BasicAnimations.h"
#include "rules/abilities/kinds/Attack.h"
#include "rules/simulation/LocalBattle.h"
#include "ui/UiComponents.h"
#include "ui/facade/UIGameInfo.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace qel::test {
namespace {

// The "en" texts as the client packs them.
std::map<std::string, std::string, std::less<>> EnglishTexts()
{
    std::ifstream in(std::filesystem::path(QEL_SOURCE_DIR) / "data/game_data/localization/en.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string content = text.str(); // the reader keeps a view of it
    TextLocalizationReader reader(content);
    std::map<std::string, std::string, std::less<>> table;
    for (auto& entry : reader.ReadAll())
        table[entry.Key] = entry.Value;
    return table;
}

// The battle's effects on the authored board scene, drawn by the software renderer: the scene's
// painted cards are bound to cards of a real (offline) battle and the effects play on them as in
// a battle. Screenshots go to <build>/screenshots/battle/.
class BattleEffectsScreenshotTest : public SdlTestScene {
protected:
    void SetUp() override
    {
        auto context = std::make_unique<GameContext>();
        context->Add<IGameInput>(std::make_shared<NullGameInput>());
        GameContext::SetInstance(std::move(context));
        static const bool loaded = [] {
            LocalizationService::Instance().Add(std::make_unique<Database>(Database::Table{{"en", EnglishTexts()}}));
            return true;
        }();
        (void)loaded;
        LocalizationService::Instance().SetLanguage("en");
        Open({1080, 1920}, 100);
        RegisterUiComponents(engine->Components());
        RegisterBattleComponents(engine->Components());
        AnimationManager::SetClock(&engine->Time());
        runner().Clear();
        RegisterBattleEffects(runner());

        auto op = engine->Scenes().LoadScene("BattleBoardArt");
        engine->Step(1.0f / 60);
        ASSERT_TRUE(op->IsDone() && op->LoadedScene() != nullptr);
        scene = op->LoadedScene();
        // The load replaced the first scene and its camera: probes go through the board's.
        camera = Object("Main Camera").Get<Camera>();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(engine->Instantiate("prefabs/UI/UIGameInfo"), nullptr);

        authority = std::make_unique<LocalAuthority>(host, Deck(0), Deck(3), 11, 0);
        mirror = std::make_unique<LocalMirror>(host, "Client", authority->PlayerId(0), authority->PlayerId(1));
        authority->StartMirror(mirror->Client(), 0);
        authority->Attach(mirror->Client());
        view = &engine->CreateObject("BoardUI").Add<TestBoardView>();
        view->runLoop = false;
        view->Build();
        view->client = &mirror->Client();
        UI::SetBoardUI(view);
        view->AttachBoard(mirror->GetBoard());
        Run(30);
        ASSERT_FALSE(authority->Mulligan(0, ""));
        ASSERT_FALSE(authority->Mulligan(1, ""));
        for (int i = 0; i < 600 && !(view->Idle() && runner().Count() == 0); ++i)
            Run(1);
        // The hero views sit on the painted castles.
        view->heroes[0]->GetTransform().SetPosition(Object("OwnCastle").GetTransform().Position());
        view->heroes[1]->GetTransform().SetPosition(Object("EnemyCastle").GetTransform().Position());
    }
    void TearDown() override
    {
        UI::SetBoardUI(nullptr);
        runner().AttachTo(nullptr);
        runner().Clear();
        for (auto kind : {GameAnimationEnum::Death, GameAnimationEnum::StartTurn, GameAnimationEnum::RemoveAura,
                          GameAnimationEnum::Mulligan})
            runner().SetGameAnimation(kind, nullptr);
        for (auto kind : {AbilityKind::Attack, AbilityKind::Hex, AbilityKind::BonusAttackAura,
                          AbilityKind::BonusHealthAura, AbilityKind::ReduceManaCostAura})
            runner().SetAbilityAnimation(kind, nullptr);
        runner().SetSpellLeadIn(nullptr);
        runner().SetDeathRattle(nullptr);
        runner().SetFollowUps({});
        runner().SetAssetLoader(nullptr);
        AnimationManager::SetClock(nullptr);
        mirror.reset();
        authority.reset();
        engine.reset();
        GameContext::SetInstance(nullptr);
    }
    static AnimationManager& runner() { return AnimationManager::Current(); }

    std::vector<std::string> Deck(int offset) const
    {
        std::vector<std::string> deck;
        const auto& cards = world.Cards();
        for (int i = 0; i < 10; ++i)
            deck.push_back(cards[static_cast<std::size_t>((i + offset) % static_cast<int>(cards.size()))]->uniqueKind);
        return deck;
    }
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            engine->Step(1.0f / 60);
            view->Loop();
        }
    }
    SceneObject& Object(const std::string& name)
    {
        for (SceneObject* root : scene->RootObjects())
            if (root->Name() == name)
                return *root;
        ADD_FAILURE() << "no object " << name;
        return *scene->RootObjects().front();
    }
    // The painted card `name` becomes the view of the seat's i-th hand card.
    Card& Bind(const std::string& name, int seat, std::size_t i)
    {
        Hero* hero = seat == 0 ? mirror->GetBoard()->Player1Hero() : mirror->GetBoard()->Player2Hero();
        Card& card = *hero->AttachedHand().Cards().at(i);
        SceneObject& object = Object(name);
        CardUI* cardView = object.Get<CardUI>();
        if (cardView == nullptr)
            cardView = &object.Add<CardUI>();
        cardView->AttachGameEntity(&card, true);
        return card;
    }
    void ShootAs(const std::string& name)
    {
        const auto file = std::filesystem::path("screenshots") / "battle" / (name + ".png");
        ASSERT_TRUE(SaveScreenshot(*engine, *platform.renderer, file));
        frame = platform.renderer->Capture();
        ASSERT_TRUE(frame);
    }
    template <class Test>
    int Count(glm::vec3 centre, glm::vec2 size, Test test) const
    {
        const glm::vec3 lo = camera->WorldToScreenPoint(centre - glm::vec3(size / 2.0f, 0));
        const glm::vec3 hi = camera->WorldToScreenPoint(centre + glm::vec3(size / 2.0f, 0));
        int n = 0;
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
                n += test(AtScreen(x, y)) ? 1 : 0;
        return n;
    }
    std::vector<Rgba> Pixels(glm::vec3 centre, glm::vec2 size) const
    {
        std::vector<Rgba> out;
        Count(centre, size, [&](Rgba p) {
            out.push_back(p);
            return true;
        });
        return out;
    }
    static int Difference(const std::vector<Rgba>& a, const std::vector<Rgba>& b)
    {
        long sum = 0;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            sum += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b);
        return a.empty() ? 0 : static_cast<int>(sum / static_cast<long>(a.size()));
    }
    static bool NumberRed(Rgba p) { return p.r > 200 && p.g < 70 && p.b < 70; }

    TestCardWorld world;
    BattleHost host;
    std::unique_ptr<LocalAuthority> authority;
    std::unique_ptr<LocalMirror> mirror;
    TestBoardView* view = nullptr;
    Scene* scene = nullptr;
};

TEST_F(BattleEffectsScreenshotTest, AnAttackLungesHitsAndShowsItsNumbers)
{
    EngineLogCapture warnings;
    Card& attacker = Bind("TableOwnLeft1", 0, 0);
    Card& victim = Bind("TableEnemyLeft1", 1, 0);
    const glm::vec3 from = Object("TableOwnLeft1").GetTransform().Position();
    const glm::vec3 to = Object("TableEnemyLeft1").GetTransform().Position();
    Run(1);
    ShootAs("effects_attack_before");
    const auto victimBefore = Pixels(to, {1.2f, 1.2f});
    EXPECT_LT(Count(to, {1.6f, 1.6f}, NumberRed), 40);

    auto record = std::make_shared<Attack::AttackResult>();
    record->Register(&victim, 3, 2);
    const std::any data = std::shared_ptr<Ability::Result>(record);
    // As the runner composes an attack: the lunge group, then the numbers once it has ended.
    auto attack = std::make_shared<AnimationContainer>(
        std::make_shared<AttackCardAnimation>(), nullptr,
        std::vector<std::shared_ptr<ITableAnimation>>{std::make_shared<ShowDamageAnimation>(true, true)});
    runner().PlayAnimation(attack, &attacker, {&victim}, data);
    Run(27); // 0.45 s: the lunge at its height, the hit burst on the victim
    ShootAs("effects_attack_lunge");
    EXPECT_GT(Object("TableOwnLeft1").GetTransform().Position().y, from.y + 1.0f) << "the attacker lunged";
    EXPECT_GT(Difference(Pixels(to, {1.2f, 1.2f}), victimBefore), 20) << "the hit shows on the victim";
    EXPECT_LT(Count(from, {1.6f, 1.6f}, NumberRed), 40) << "no number before the attack has ended";

    Run(36); // 1.05 s: the attack is over, its numbers pop over both cards
    ShootAs("effects_attack");
    EXPECT_GT(Count(to, {1.6f, 1.6f}, NumberRed), 200) << "the red -3 over the victim";
    EXPECT_GT(Count(from, {1.6f, 1.6f}, NumberRed), 200) << "the red -2 over the attacker";

    Run(150);
    ShootAs("effects_attack_after");
    EXPECT_NEAR(Object("TableOwnLeft1").GetTransform().Position().y, from.y, 1e-3f) << "back in its slot";
    EXPECT_LT(Count(to, {1.6f, 1.6f}, NumberRed), 40) << "the numbers are gone by themselves";
    EXPECT_EQ(warnings.lines.size(), 0u);
}

TEST_F(BattleEffectsScreenshotTest, ASpellRisesAtItsCastleHoversLargeAndVanishes)
{
    EngineLogCapture warnings;
    Card& spell = Bind("Hand1", 0, 1);
    SceneObject& card = Object("Hand1");
    const glm::vec3 castle = Object("OwnCastle").GetTransform().Position();
    // The castle's roofs, above the hand's cards.
    const glm::vec3 roofs = castle + glm::vec3(0, 1.35f, 0);
    const float scale = card.GetTransform().LocalScale().x;
    Run(1);
    ShootAs("effects_spell_before");
    const auto castleBefore = Pixels(roofs, {1.0f, 0.5f});

    // As a spell's ability plays it: the lead-in first, the spell above the board meanwhile.
    auto leadIn = std::make_shared<PlaySpellAnimation>(true);
    auto container = std::make_shared<AnimationContainer>(NoAnimation::instance, leadIn);
    runner().PlayAnimation(container, &spell, {}, {});
    Run(60); // 1 s: at the castle, grown, hovering
    ShootAs("effects_spell_lead_in");
    EXPECT_NEAR(card.GetTransform().LocalScale().x, scale * 1.5f, 1e-3f);
    EXPECT_LT(glm::length(card.GetTransform().Position() - castle), 0.11f);
    EXPECT_GT(Difference(Pixels(roofs, {1.0f, 0.5f}), castleBefore), 30) << "the card covers the castle";

    Run(40);
    EXPECT_FALSE(runner().IsPlaying(leadIn.get()));
    ShootAs("effects_spell_after");
    EXPECT_LT(Difference(Pixels(roofs, {1.0f, 0.5f}), castleBefore), 4) << "shrunk to nothing";
    EXPECT_EQ(warnings.lines.size(), 0u);
}

TEST_F(BattleEffectsScreenshotTest, ADeadCardShrinksAwayFromItsSlot)
{
    EngineLogCapture warnings;
    Card& dead = Bind("TableEnemyRight0", 1, 1);
    SceneObject& card = Object("TableEnemyRight0");
    const glm::vec3 at = card.GetTransform().Position();
    Run(1);
    ShootAs("effects_death_before");
    const auto before = Pixels(at, {1.4f, 1.8f});
    dead.Location().Position = CardPosition::Graveyard;
    auto death = std::make_shared<DeathCardAnimation>();
    runner().PlayAnimation(death, &dead, {}, {});
    Run(22);
    ShootAs("effects_death");
    EXPECT_LT(card.GetTransform().LocalScale().x, 0.4f);
    EXPECT_GT(card.GetTransform().LocalScale().x, 0.05f);
    Run(60);
    EXPECT_FALSE(runner().IsPlaying(death.get()));
    ShootAs("effects_death_after");
    EXPECT_FALSE(card.ActiveInHierarchy()) << "the view left the board";
    EXPECT_GT(Difference(Pixels(at, {1.4f, 1.8f}), before), 30) << "the slot shows the felt again";
    EXPECT_EQ(warnings.lines.size(), 0u);
}

TEST_F(BattleEffectsScreenshotTest, AFireballFliesFromTheCasterAndExplodesOnItsTarget)
{
    EngineLogCapture warnings;
    Card& caster = Bind("TableOwnRight0", 0, 0);
    Card& target = Bind("TableEnemyRight0", 1, 0);
    const glm::vec3 to = Object("TableEnemyRight0").GetTransform().Position();
    Run(1);
    ShootAs("effects_fireball_before");
    const auto before = Pixels(to, {1.0f, 1.0f});
    const auto asset = AbilityAnimationAsset::Load(*engine, "Battle/Animations/Fireball");
    ASSERT_TRUE(asset && asset->projectile);
    auto fireball = asset->GetAnimation();
    runner().PlayAnimation(fireball, &caster, {&target}, {});
    Run(14);
    ShootAs("effects_fireball_flight");
    Run(16); // past the fly time: the explosion at the target
    ShootAs("effects_fireball_explosion");
    EXPECT_GT(Difference(Pixels(to, {1.0f, 1.0f}), before), 30) << "the explosion over the target";
    Run(120);
    EXPECT_FALSE(runner().IsPlaying(fireball.get()));
    ShootAs("effects_fireball_after");
    EXPECT_LT(Difference(Pixels(to, {1.0f, 1.0f}), before), 4) << "the explosion ended by itself";
    EXPECT_EQ(warnings.lines.size(), 0u);
}

// Every ability animation the card set names loads, and every effect the animations leave
// behind (explosions, the hex burst, the face damage) ends by itself.
TEST_F(BattleEffectsScreenshotTest, TheAuthoredAnimationsLoadAndTheirLeftoversEndByThemselves)
{
    EngineLogCapture warnings;
    std::ifstream in(std::filesystem::path(QEL_SOURCE_DIR) / "data/game_data/cards_main/cards.asset.json");
    std::stringstream text;
    text << in.rdbuf();
    int named = 0;
    const boost::json::value cards = boost::json::parse(text.str());
    for (const auto& card : cards.as_array())
        for (const char* list : {"applyOnCast", "applyOnDeath", "applyOnAttackTarget"})
            if (const auto* slots = card.as_object().if_contains(list))
                for (const auto& slot : slots->as_array()) {
                    const std::string animation(slot.as_object().at("Animation").as_string());
                    if (animation.empty())
                        continue;
                    ++named;
                    const auto asset = AbilityAnimationAsset::Load(*engine, animation);
                    ASSERT_TRUE(asset) << animation;
                    EXPECT_NE(asset->GetAnimation(), nullptr) << animation;
                }
    EXPECT_GT(named, 0);
    std::vector<Ref<SceneObject>> leftovers;
    for (const char* prefab : {"prefabs/Effects/Explosion", "prefabs/Effects/HexBurst", "prefabs/Effects/FaceDamage",
                               "prefabs/Effects/HitSparks"}) {
        SceneObject* effect = engine->Instantiate(prefab);
        ASSERT_NE(effect, nullptr) << prefab;
        leftovers.emplace_back(effect);
    }
    Run(180);
    for (const auto& effect : leftovers)
        EXPECT_FALSE(effect) << "an effect still on screen after 3 s";
    EXPECT_EQ(warnings.lines.size(), 0u);
}

} // namespace
} // namespace qel::test
