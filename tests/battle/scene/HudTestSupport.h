/*
 * Gives HUD tests two fixtures, one built on the other. HudFixture loads the real texts and looks
 * things up in the loaded scenes by path or by component. PointerHudFixture adds a scripted
 * pointer: it turns world positions into screen points, then sets the input's position and held
 * state and runs frames so that the scene reacts. PlayByPointer combines these into a whole battle
 * played from the local seat.
 */
#pragma once

// The battle scene's HUD under test: finds its panels, texts and floating numbers.

#include "battle/support/BattleSceneFixture.h"

#include "battle/complete/IBattleCompleteServices.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "engine/text/ITextLayout.h"
#include "battle/view/CardUI.h"
#include "engine/camera/Camera.h"
#include "rules/board/Turn.h"
#include "rules/cards/Card.h"
#include "ui/facade/FloatingText.h"
#include "ui/support/UiTestSupport.h"

#include "foundation/localization/Database.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/localization/TextLocalizationReader.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace qel::test {

// The result panel's services, counted.
class RecordingCompleteServices final : public IBattleCompleteServices {
public:
    void PullMessages() override { ++pulls; }
    // Reports that there are no results and leaves both ratings as they were passed in.
    bool GetBattleResults(const std::string&, Rating&, Rating&) override { return false; }
    void CompleteBattle() override { ++completes; }
    int pulls = 0;
    int completes = 0;
};

class HudFixture : public BattleSceneFixture {
protected:
    explicit HudFixture(glm::ivec2 screen = {1080, 1920}) : BattleSceneFixture(screen)
    {
        LoadAuthoredTexts();
    }

    // The authored English and Russian tables, once per process.
    static void LoadAuthoredTexts()
    {
        // A static local is initialised once, so later fixtures skip the whole block, the choice
        // of English included. A test that switches the language has to switch it back.
        static const bool loaded = [] {
            Database::Table table;
            for (const char* lang : {"en", "ru"}) {
                std::ifstream in(std::string(QEL_SOURCE_DIR) + "/data/game_data/localization/" + lang + ".txt");
                std::stringstream text;
                text << in.rdbuf();
                const std::string content = text.str();
                TextLocalizationReader reader(content);
                // If a key occurs twice in one file, the later entry wins.
                for (auto& entry : reader.ReadAll())
                    table[lang][entry.Key] = entry.Value;
            }
            LocalizationService::Instance().Add(std::make_unique<Database>(std::move(table)));
            LocalizationService::Instance().SetLanguage("en");
            return true;
        }();
        (void)loaded;
    }

    // The part before the first slash names a root object and the rest is searched below it:
    // "BoardUI/PlayerUI/TableLeft" looks for "PlayerUI/TableLeft" under the root "BoardUI". If
    // that root lacks the rest, the search goes on to other roots of the same name. Returns null
    // when nothing matches.
    SceneObject* Find(const std::string& path) const
    {
        for (Scene* scene : engine->Scenes().LoadedScenes())
            for (SceneObject* root : scene->RootObjects()) {
                if (root->Name() == path)
                    return root;
                const auto slash = path.find('/');
                if (slash != std::string::npos && root->Name() == path.substr(0, slash))
                    if (SceneObject* found = root->Find(path.substr(slash + 1)))
                        return found;
            }
        return nullptr;
    }
    // The first live component of type T in the loaded scenes (active objects only), or null.
    template <class T>
    T* FindComponent() const
    {
        for (Scene* scene : engine->Scenes().LoadedScenes())
            for (SceneObject* root : scene->RootObjects())
                if (T* found = root->GetInChildren<T>())
                    return found;
        return nullptr;
    }
    // False both for an inactive object and for a path that does not exist, so expecting false
    // does not prove that the path is right.
    bool Shown(const std::string& path) const
    {
        SceneObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) const
    {
        SceneObject* object = Find(path);
        ITextComponent* text = object ? object->GetInChildren<ITextComponent>(true) : nullptr;
        return text ? text->Text() : std::string("<none>");
    }
    // The texts of the floating numbers on screen now.
    std::vector<std::string> Floats() const
    {
        std::vector<std::string> texts;
        // Only root objects are looked at, so a floating number placed below another object would
        // not be listed.
        for (Scene* scene : engine->Scenes().LoadedScenes())
            for (SceneObject* root : scene->RootObjects())
                if (root->ActiveInHierarchy() && root->Get<FloatingText>() != nullptr)
                    if (ITextComponent* text = root->GetInChildren<ITextComponent>(true))
                        texts.push_back(text->Text());
        return texts;
    }

};

// The HUD driven as a person drives it: pointer events through IGameInput, read by the scene's
// tap controller, at the places where things are drawn.
class PointerHudFixture : public HudFixture {
protected:
    explicit PointerHudFixture(glm::ivec2 screen = {1080, 1920}) : HudFixture(screen)
    {
        // Registered while the fixture is being built, before a test can start its battle. The
        // context gets the same shared object that Tap and Drag write to.
        GameContext::Instance().Add<IGameInput>(input);
    }

    InputVector3 ScreenOf(const glm::vec3& world) const
    {
        const glm::vec3 p = engine->MainCamera()->WorldToScreenPoint(world);
        return {p.x, p.y, 0};
    }
    // The path must exist, since the result of the lookup is dereferenced unchecked.
    InputVector3 ScreenOf(const std::string& path) const { return ScreenOf(Find(path)->GetTransform().Position()); }
    // The press and the release each last two frames, so code that reads the input once per frame
    // sees both states.
    void Tap(const InputVector3& at)
    {
        input->position = at;
        input->held = true;
        Frame(2);
        input->held = false;
        Frame(2);
    }
    void Tap(const std::string& path) { Tap(ScreenOf(path)); }
    void Drag(const InputVector3& from, const InputVector3& to)
    {
        input->position = from;
        input->held = true;
        Frame(2);
        // Moves in ten equal steps, one frame each: from x 100 to x 200 it passes 110, 120 and so
        // on, and is at the target before the release.
        for (int i = 1; i <= 10; ++i) {
            input->position = {from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10, 0};
            Frame();
        }
        input->held = false;
        Frame(2);
    }

    // The local player's hand views on `board` (the shown board).
    std::vector<CardUI*> OwnHand(const Board& board) const
    {
        // Heroes are compared with those of `board`, so passing the authority's board instead of
        // the shown one would find no cards. The hand keeps the order of the active views.
        std::vector<CardUI*> hand;
        for (CardUI* view : View()->ActiveCardUIs()) {
            Card* card = view->AttachedCard();
            if (card && card->GetHero() == board.Player1Hero() && card->Location().CheckPosition(CardPosition::Hand))
                hand.push_back(view);
        }
        return hand;
    }
    void TapCard(CardUI* view) { Tap(ScreenOf(view->Owner().GetTransform().Position())); }

    struct PlayCount {
        int plays = 0;
        int endTurns = 0;
    };
    // Plays the local seat of the shown `board` until `ended` says so: in each of the player's
    // turns the first hand card the mana pays for is dragged onto a quarter (left and right in
    // turn), and with none left the end-turn button is tapped.
    PlayCount PlayByPointer(const Board& board, const std::function<bool()>& ended)
    {
        PlayCount count;
        // The cap ends a battle that never finishes, so a caller has to check for itself that
        // `ended` holds afterwards.
        for (int step = 0; step < 4000 && !ended(); ++step) {
            Settle(600);
            Frame(2);
            const Turn& turn = board.GetTurn();
            // During the opponent's turn, or while a turn is not in progress, the step only waits
            // 30 frames.
            if (turn.CurrentHero() != board.Player1Hero() || turn.Status() != Turn::TurnStatus::InProgress) {
                Frame(30);
                continue;
            }
            const std::size_t handBefore = OwnHand(board).size();
            bool played = false;
            // At most one card is dragged per step. The hand is read anew in the next step,
            // because a play may change the views and the mana.
            for (CardUI* view : OwnHand(board)) {
                if (view->AttachedCard()->ManaCost() > board.Player1Hero()->GetManaPool().CurrentMana())
                    continue;
                // Alternates by cards played, not by attempts: play 0 goes left and play 1 right,
                // and a refused drop tries the same side again.
                const char* quarter = count.plays % 2 == 0 ? "BoardUI/PlayerUI/TableLeft" : "BoardUI/PlayerUI/TableRight";
                Drag(ScreenOf(view->Owner().GetTransform().Position()), ScreenOf(quarter));
                Settle(600);
                // A drop counts as a play only if the hand has shrunk. Otherwise the step carries
                // on and ends the turn, so a card that is refused cannot be retried forever.
                played = OwnHand(board).size() < handBefore;
                break;
            }
            if (played) {
                ++count.plays;
                continue;
            }
            for (int wait = 0; wait < 60 && !Shown("EndTurnPanel/EndTurnButton"); ++wait)
                Frame();
            // The turn may have passed while waiting for the button, and then there is nothing
            // left to tap.
            if (board.GetTurn().CurrentHero() != board.Player1Hero())
                continue;
            // A fatal assertion cannot be used in a function that returns a value, so a missing
            // button is recorded here and the loop goes on.
            EXPECT_TRUE(Shown("EndTurnPanel/EndTurnButton")) << "turn " << turn.TurnNumber();
            Tap("EndTurnPanel/EndTurnButton");
            ++count.endTurns;
        }
        return count;
    }

    // Initialised before the constructor's body runs, which is what lets the body register it.
    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
};

} // namespace qel::test
