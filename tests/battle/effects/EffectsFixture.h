#pragma once

// The battle fixture with the battle effects installed in the runner: a number template and a
// message template that remember their text and colour, an empty effect template, a sound
// configuration whose clips all play for a long time (so each play keeps its own source), and
// card views that answer a distinct point for each of their parts.

#include "battle/support/BattleViewFixture.h"
#include "ui/support/FrameworkFakes.h"

#include "battle/effects/BattleEffects.h"
#include "battle/flights/MoveCardsAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/fakes/FakeAudio.h"
#include "rules/presentation/GameAnimationEnum.h"
#include "ui/facade/FloatingText.h"
#include "ui/facade/UIGameInfo.h"
#include "ui/sound/SoundBehaviour.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qel::test {

// A card view whose parts sit at fixed offsets from its position, so a number's place names
// the part it was shown at.
class ElementCardUI final : public CardUI {
public:
    static glm::vec3 Offset(UI::Elements element)
    {
        switch (element) {
        case UI::Elements::attack: return {-0.5f, -0.5f, 0};
        case UI::Elements::health: return {0.5f, -0.5f, 0};
        case UI::Elements::cost: return {-0.5f, 0.5f, 0};
        case UI::Elements::center: return {0, 0, 0};
        }
        return {};
    }
    glm::vec3 GetElementPosition(UI::Elements element) const override
    {
        return GetTransform().Position() + Offset(element);
    }
};

class EffectsFixture : public BattleViewFixture {
protected:
    static constexpr const char* kSounds[] = {"drawCard",      "cardDamage", "towerDamage",   "faceDamage",
                                              "putCardOnTable", "cardDeath",  "myTurn",        "deathRattle",
                                              "divineShield",   "magicImmune"};

    struct Shown {
        std::string text;
        Colour colour;
        glm::vec3 position;
    };

    EffectsFixture()
    {
        Use<FakeText>("FakeText");
        Use<FloatingText>("FloatingText");
        Use<ElementCardUI>("ElementCardUI");
        assets->Set(std::string(kCardPrefab) + ".json", R"({"name": "CardView", "components": [{"type": "ElementCardUI"}],
            "children": [{"name": "Face", "components": [{"type": "BoxCollider2D"}]}]})");
        assets->Set("prefabs/Test/Text.json",
                    R"({"name": "Text", "components": [{"type": "FakeText"}, {"type": "FloatingText"}]})");
        assets->Set("prefabs/Test/Effect.json", R"({"name": "Effect"})");
        assets->Set("Test/FaceDamage.json", R"({"simple": {"animation": "prefabs/Test/Effect", "duration": 0.5}})");
        std::string config = "{";
        for (const char* sound : kSounds) {
            config += std::string(config.size() > 1 ? ", " : "") + "\"" + sound + "\": \"Sounds/" + sound + "\"";
            audio().AddClip(std::string("Sounds/") + sound, 30.0f);
        }
        assets->Set("Config/Sound.json", config + "}");
        UIGameInfo& info = engine->CreateObject("GameInfo").Add<UIGameInfo>();
        info.floatingText = {"prefabs/Test/Text"};
        info.floatingNumbersText = {"prefabs/Test/Text"};
        info.soundConfig = {"Config/Sound.json"};
        info.hexEffect = {"prefabs/Test/Effect"};
        info.faceDamageEffect = {"Test/FaceDamage"};
        sound = &engine->CreateObject("Sound").Add<SoundBehaviour>();
        RegisterBattleEffects(runner());
    }
    ~EffectsFixture() override
    {
        // The runner lives for the whole run: later tests find its tables as they were.
        for (auto kind : {GameAnimationEnum::Death, GameAnimationEnum::StartTurn, GameAnimationEnum::RemoveAura,
                          GameAnimationEnum::Mulligan})
            runner().SetGameAnimation(kind, nullptr);
        RestoreTableFlight();
        for (auto kind : {AbilityKind::Attack, AbilityKind::Hex, AbilityKind::BonusAttackAura,
                          AbilityKind::BonusHealthAura, AbilityKind::ReduceManaCostAura})
            runner().SetAbilityAnimation(kind, nullptr);
        runner().SetSpellLeadIn(nullptr);
        runner().SetDeathRattle(nullptr);
        runner().SetFollowUps({});
        runner().SetAssetLoader(nullptr);
    }
    static void RestoreTableFlight()
    {
        runner().SetGameAnimation(GameAnimationEnum::MoveCards,
                                  [](const std::any&) { return std::make_shared<MoveCardsAnimation>(false, true); });
    }

    FakeAudio& audio() { return dynamic_cast<FakeAudio&>(engine->AudioBackend()); }

    // The battle started past the mulligan (nothing exchanged) and settled: every move so far
    // and its animations have run.
    void StartSettled(int seed, int firstPlayer)
    {
        StartBattle(seed, firstPlayer);
        view->runLoop = false;
        RunIdle();
        EXPECT_FALSE(authority->Mulligan(0, ""));
        EXPECT_FALSE(authority->Mulligan(1, ""));
        RunIdle();
    }
    void Step()
    {
        engine->Step(1.0f / 60);
        runner().Update();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine->Step(1.0f / 60);
            view->Loop();
        }
    }
    // Frames of the battle loop until nothing is pending or playing (bounded).
    void RunIdle()
    {
        for (int i = 0; i < 3000 && !(view->Idle() && runner().Count() == 0); ++i)
            Frames(1);
    }
    // Plays the animation alone and runs frames until it stops playing (bounded): the seconds
    // from its first step to the frame in which it no longer plays.
    double Lasts(const std::shared_ptr<ITableAnimation>& animation, GameEntity* source,
                 std::vector<GameEntity*> targets = {}, std::any data = {})
    {
        runner().PlayAnimation(animation, source, targets, data);
        Step();
        const double start = AnimationManager::Now();
        for (int i = 0; i < 1200 && runner().IsPlaying(animation.get()); ++i)
            Step();
        return AnimationManager::Now() - start;
    }

    // The floating texts on screen.
    std::vector<Shown> Texts() const
    {
        std::vector<Shown> out;
        for (SceneObject* root : engine->Scenes().ActiveScene().RootObjects())
            if (root->Get<FloatingText>() != nullptr && !root->IsDestroying())
                if (const auto* label = root->Get<FakeText>())
                    out.push_back({label->Text(), label->colour, root->GetTransform().Position()});
        return out;
    }
    void ClearTexts()
    {
        for (SceneObject* root : engine->Scenes().ActiveScene().RootObjects())
            if (root->Get<FloatingText>() != nullptr)
                root->Destroy();
        engine->Step(0);
    }
    // How often the named sound ("cardDeath") started.
    int Played(const std::string& name) const
    {
        const auto* battle = sound->Channels().Channel(SoundBehaviour::CHANNEL_BATTLE);
        if (battle == nullptr)
            return 0;
        return static_cast<int>(std::count_if(battle->audioSources.begin(), battle->audioSources.end(), [&](const auto& s) {
            return s.Get() != nullptr && s->Clip().path == "Sounds/" + name;
        }));
    }

    Card& HandCard(int seat, std::size_t i)
    {
        Hero* hero = seat == 0 ? board().Player1Hero() : board().Player2Hero();
        return *hero->AttachedHand().Cards().at(i);
    }
    GameEntityUI& ViewOf(const GameEntity& entity) { return *GameEntityUI::ViewOf(&entity); }

    SoundBehaviour* sound = nullptr;
};

} // namespace qel::test
