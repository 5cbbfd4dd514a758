#pragma once

// The battle client's test fixture: a seeded in-process battle of the small test catalogue,
// seat 0's mirror shown by a headless board view, with the runner on the engine's clock.

#include "battle/BattleComponents.h"
#include "battle/support/TestBoardView.h"
#include "ui/support/UiTestSupport.h"
#include "bots/TestCardWorld.h"

#include "battle/animation/AnimationManager.h"
#include "battle/view/IBoardUI.h"
#include "battle/view/CardUI.h"
#include "battle/view/HandUI.h"
#include "battle/view/PlayerUI.h"
#include "battle/view/TableQuarterUI.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "rules/actions/IAction.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/board/TableEntity.h"
#include "rules/board/Tower.h"
#include "rules/cards/Card.h"
#include "rules/simulation/LocalBattle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qel::test {

// The fixture: a seeded battle of the test catalogue, seat 0's mirror shown by the view.
class BattleViewFixture : public ::testing::Test, protected UiFixture {
protected:
    static constexpr const char* kCardPrefab = "prefabs/Test/CardView";

    BattleViewFixture()
    {
        RegisterBattleComponents(engine->Components());
        assets->Set(std::string(kCardPrefab) + ".json", R"({"name": "CardView", "components": [{"type": "CardUI"}],
            "children": [{"name": "Face", "components": [{"type": "BoxCollider2D"}]}]})");
        AnimationManager::SetClock(&engine->Time());
        runner().Clear();
    }
    ~BattleViewFixture() override
    {
        UI::SetBoardUI(nullptr);
        runner().Clear();
        AnimationManager::SetClock(nullptr);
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

    // Starts the battle (seed, first player) with seat 0's mirror attached to a new view.
    void StartBattle(int seed, int firstPlayer = 0)
    {
        authority = std::make_unique<LocalAuthority>(host, Deck(0), Deck(3), seed, firstPlayer);
        mirror = std::make_unique<LocalMirror>(host, "Client", authority->PlayerId(0), authority->PlayerId(1));
        authority->StartMirror(mirror->Client(), 0);
        authority->Attach(mirror->Client());
        SceneObject& object = engine->CreateObject("BoardUI");
        view = &object.Add<TestBoardView>();
        // Card views come from a card prefab, as the battle scene's card template.
        view->makeCardObject = [this](Transform& parent) { return engine->Instantiate(kCardPrefab, &parent); };
        view->Build();
        view->client = &mirror->Client();
        UI::SetBoardUI(view);
        view->AttachBoard(mirror->GetBoard());
    }
    Board& board() { return *mirror->GetBoard(); }

    TestCardWorld world;
    BattleHost host;
    std::unique_ptr<LocalAuthority> authority;
    std::unique_ptr<LocalMirror> mirror;
    TestBoardView* view = nullptr;
};

} // namespace qel::test
