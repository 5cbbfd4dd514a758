/*
 * Plays hand cards on the battle scene the way a person does, from the pointer through the gate to
 * TryPlayCardAction, the request to the authority and the confirmed move back on the shown board.
 * Some tests call the gate directly to fix the target or to see the returned error. Most
 * assertions compare four traces: the play in progress, the card's view state, the requests
 * counted on line0 and the errors captured by stats. Client and authority hold separate boards, so
 * a test that changes mana must change both.
 */
#include "battle/support/BattleSceneFixture.h"

#include "battle/actions/NormalPlayerActions.h"
#include "battle/actions/TryPlayCardAction.h"
#include "battle/targeting/HighlightTargetsAnimation.h"
#include "battle/targeting/SelectCardAnimation.h"
#include "battle/targeting/SlotPointerUI.h"
#include "battle/targeting/TargetingPointUI.h"
#include "battle/targeting/UIAbilityTargetSelector.h"
#include "battle/view/CardUI.h"
#include "battle/view/TableQuarterUI.h"
#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "foundation/core/GameErrors.h"
#include "net/client/PlayCardNetRequest.h"
#include "rules/abilities/CardAbility.h"
#include "rules/board/TableEntity.h"
#include "rules/cards/HandCardList.h"
#include "rules/cards/LegalMoves.h"
#include "rules/cards/PlayCard.h"
#include "rules/targeting/TargetManager.h"
#include "ui/support/FrameworkFakes.h"
#include "ui/support/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

namespace qel::test {
namespace {

// A battle on the real battle scene with the unrestricted gate and a pointer scripted through
// IGameInput, as a person drags: press on a hand card, move, let go.
class CardPlayTest : public BattleSceneFixture {
protected:
    // The input, the gate and the hooks are in place before SetUp starts the battle. Resync only
    // counts here, so a requested resynchronisation rebuilds nothing unless a test does it itself.
    CardPlayTest()
    {
        GameContext::Instance().Add<IGameInput>(input);
        gate = std::make_shared<NormalPlayerActions>();
        Player::SetPlayerActions(gate);
        UIBoardStateManager::AutoTurnEndSetting = [] { return false; };
        UIBoardStateManager::Resync = [this] { ++resyncs; };
    }
    // Some tests end with a drag still in progress. Clean drops that play, and the gate is taken
    // out of Player, so neither reaches the next test.
    ~CardPlayTest() override
    {
        TryPlayCardAction::Clean();
        Player::SetPlayerActions(nullptr);
    }
    void SetUp() override
    {
        StartBattle(11, 0);
        authority->Mulligan(0, "");
        authority->Mulligan(1, "");
        Settle();
        ASSERT_TRUE(ClientBoard().GetTurn().IsMyTurn());
        // Ten mana keeps cost from being the reason a card is refused; the test about refusals
        // sets it to 0 on purpose.
        SetMana(10);
    }
    // Both the authority's and the shown board, so that both agree on what may be paid.
    void SetMana(int mana)
    {
        authority->SeatHero(0).GetManaPool().SetCurrentMana(mana);
        ClientBoard().Player1Hero()->GetManaPool().SetCurrentMana(mana);
    }

    glm::vec3 ScreenOf(glm::vec3 world) const { return engine->MainCamera()->WorldToScreenPoint(world); }
    // The entity must have a view, since the result of ViewOf is used unchecked.
    glm::vec3 ScreenOf(const GameEntity& entity) const
    {
        return ScreenOf(GameEntityUI::ViewOf(&entity)->GetTransform().Position());
    }
    // Moves the pointer in equal steps, one per frame, starting from where it is now. From x = 100
    // to x = 200 in 4 frames it passes 125, 150 and 175; the last step has t = 1 and lands on the
    // target.
    void MoveTo(glm::vec3 screen, int frames = 4)
    {
        const InputVector3 from = input->position;
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            input->position = {from.x + (screen.x - from.x) * t, from.y + (screen.y - from.y) * t, 0};
            Frame();
        }
    }
    // Presses on the card and drags it 100 pixels up: the drag has started.
    void Grab(const Card& card)
    {
        // Taken once before the press, because the card itself moves as soon as the drag begins.
        const glm::vec3 at = ScreenOf(card);
        input->position = {at.x, at.y, 0};
        input->held = true;
        // One frame with the button down and no movement, so the press is seen on the card before
        // the pointer leaves it.
        Frame();
        MoveTo({at.x, at.y + 100, 0}, 2);
    }
    void Release()
    {
        input->held = false;
        Frame();
    }
    // Null both for a card without a view and for a view that is not a CardUI.
    CardUI* ViewOf(const Card& card) const { return dynamic_cast<CardUI*>(GameEntityUI::ViewOf(&card)); }
    Hero& Local() { return *ClientBoard().Player1Hero(); }

    // The first hand card with a legal play at the local player's quarter of `position`
    // (creatures first: they show the placement marker).
    Card* PlayableAt(TableEntity* quarter, bool creature)
    {
        // The quarter is the only candidate handed in, so the search is limited to plays there and
        // plays that need no particular target.
        LegalMoves moves;
        GameEntity* candidates[] = {quarter};
        moves.Find(Local(), candidates);
        // The inequality selects creatures when `creature` is true and spells when it is false. A
        // play marked anyTarget counts as well, whatever its target is.
        for (const LegalMoves::Play& play : moves.Plays())
            if (play.card->IsSpell() != creature && (play.target == quarter || play.anyTarget))
                return play.card;
        return nullptr;
    }
    std::size_t ShownErrors(const std::string& code) const
    {
        // Shown errors arrive as stats events named "GameError:" plus the code. They pile up, so
        // tests with several cases clear the list between them.
        return std::count(stats.events.begin(), stats.events.end(), "GameError:" + code);
    }
    std::size_t AnyShownError() const
    {
        return std::count_if(stats.events.begin(), stats.events.end(),
                             [](const std::string& e) { return e.starts_with("GameError:"); });
    }
    // Frames until the card play in progress has ended (bounded).
    void UntilNoPlay(int limit = 600)
    {
        // Gives up silently at the limit, so callers check afterwards that no play is left.
        for (int i = 0; i < limit && TryPlayCardAction::Current() != nullptr; ++i)
            Frame();
    }

    // Shared with GameContext, which hands it out as IGameInput; the test moves the pointer by
    // writing to this same object.
    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
    std::shared_ptr<NormalPlayerActions> gate;
    StatsCapture stats;
    int resyncs = 0;
};

TEST_F(CardPlayTest, DraggingAHandCardOntoAQuarterPlaysItThroughTheAuthorityAndPlacesIt)
{
    TableEntity* quarter = Local().TableLeft();
    Card* card = PlayableAt(quarter, true);
    ASSERT_NE(card, nullptr) << "no creature in hand";
    const std::size_t handBefore = Local().AttachedHand().Cards().size();

    Grab(*card);
    TryPlayCardAction* play = TryPlayCardAction::Current();
    ASSERT_NE(play, nullptr) << "the drag did not start a card play";
    EXPECT_EQ(ViewOf(*card)->CardState(), CardUI::State::Select);
    EXPECT_EQ(ViewOf(*card)->SortOrder(), CardUI::SORT_ORDER_PLAY);

    // The drop point is fixed before the drag, and the card's view is later measured against it.
    const glm::vec3 over = ScreenOf(*quarter);
    MoveTo(over, 6);
    // The card follows the pointer; the placement marker sits in the quarter's next slot.
    const glm::vec3 cardAt = ScreenOf(*card);
    EXPECT_NEAR(cardAt.x, over.x, 2.0f);
    EXPECT_NEAR(cardAt.y, over.y, 2.0f);
    EXPECT_EQ(TargetManager::GetPossibleTarget(), quarter);
    // Hovering must not send anything; the request belongs to the release.
    EXPECT_EQ(line0->plays, 0) << "a request before the release";

    Release();
    Frame(2);
    EXPECT_EQ(line0->plays, 1);
    Settle();
    EXPECT_EQ(TryPlayCardAction::Current(), nullptr);
    // The confirmed move came back: the card stands in that quarter, its view under the
    // quarter's, out of the drag.
    EXPECT_EQ(card->Location().Position, CardPosition::TableLeft);
    EXPECT_EQ(card->Location().Side, CardSide::Player1);
    EXPECT_EQ(Local().AttachedHand().Cards().size(), handBefore - 1);
    auto* quarterView = TableQuarterUI::GetFrom(CardPosition::TableLeft, CardSide::Player1);
    ASSERT_NE(ViewOf(*card), nullptr);
    // After the confirmed move the view hangs under the quarter's transform, so it is placed by
    // the quarter and no longer by the pointer.
    EXPECT_EQ(ViewOf(*card)->GetTransform().Parent(), &quarterView->GetTransform());
    EXPECT_NE(ViewOf(*card)->CardState(), CardUI::State::Select);
    EXPECT_EQ(AnyShownError(), 0u) << stats.events.front();
    EXPECT_EQ(resyncs, 0);
    Board& check = authority->GetBoard();
    // The two boards hold different objects for the same card, so the authority's copy is looked
    // up by network id and only the locations are compared.
    EXPECT_EQ(card->Location(), check.FindByNetId(card->NetworkId())->Location());
}

TEST_F(CardPlayTest, RefusalsAtTheStartOfADragAreSilentOrShown)
{
    Card* card = PlayableAt(Local().TableLeft(), true);
    ASSERT_NE(card, nullptr);
    // Taken from the opponent's hand as the shown board knows it.
    Card* theirs = ClientBoard().Player2Hero()->AttachedHand().Cards().front().get();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> undo;
        Card* card;
        const char* shown; // the shown error's code; null: silent
    };
    const Case cases[] = {
        {"the opponent's card", [] {}, [] {}, theirs, nullptr},
        {"not enough mana", [&] { SetMana(0); }, [&] { SetMana(10); }, card, "PlayError::NotEnoughManaError"},
        {"the connection is down", [&] { line0->state = ServerState::Disconnected; },
         [&] { line0->state = ServerState::Connected; }, card, "DisconnectError"},
        {"the card is not in the hand fan", [&] { ViewOf(*card)->SetCardState(CardUI::State::Draw); },
         [&] { ViewOf(*card)->SetCardState(CardUI::State::Hand); }, card, nullptr},
    };
    // Each case arranges a single obstacle and undoes it afterwards, so the next case meets only
    // its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stats.events.clear();
        c.arrange();
        // The gate is called directly, because the returned error has to be examined, which a drag
        // by pointer would not reveal.
        const GameError error = gate->StartPlayCard(c.card);
        EXPECT_EQ(TryPlayCardAction::Current(), nullptr);
        if (c.shown) {
            EXPECT_EQ(error.Code(), c.shown);
            EXPECT_EQ(ShownErrors(c.shown), 1u);
        } else {
            // A silent refusal still returns an error, the default one, so the caller can tell it
            // from a started play, whose error is null.
            EXPECT_TRUE(error.IsDefaultError()) << error.Code();
            EXPECT_EQ(AnyShownError(), 0u);
        }
        c.undo();
    }
    // A second drag while one is in progress is refused silently.
    ASSERT_TRUE(gate->StartPlayCard(card).IsNull());
    Card* other = nullptr;
    for (const auto& c : Local().AttachedHand().Cards())
        if (c.get() != card)
            other = c.get();
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(gate->StartPlayCard(other).IsDefaultError());
    // The refused second drag leaves the first play in place with its own card.
    EXPECT_EQ(TryPlayCardAction::Current()->Source(), card);
    EXPECT_TRUE(gate->StartPlayCard(nullptr).IsDefaultError());
}

TEST_F(CardPlayTest, ALetGoBelowTheCastleOrOverNothingCancelsSilentlyAndTheCardGoesBack)
{
    Card* card = PlayableAt(Local().TableLeft(), true);
    ASSERT_NE(card, nullptr);
    const glm::vec3 castle = ScreenOf(Local());
    // The first place is 150 pixels below the local castle, the second is over the left quarter.
    const glm::vec3 places[] = {{castle.x, castle.y - 150, 0}, ScreenOf(*Local().TableLeft())};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "below the castle" : "over nothing");
        Grab(*card);
        ASSERT_NE(TryPlayCardAction::Current(), nullptr);
        MoveTo(places[i]);
        // Each round spoils one thing: first the target is a legal quarter but the pointer is
        // below the castle, then the pointer is over the quarter but no target is passed. Either
        // alone has to cancel the play.
        const GameError error = gate->FinishPlayCard(i == 0 ? Local().TableLeft() : nullptr);
        EXPECT_TRUE(error.IsDefaultError());
        // The gate has already finished the play, so the button is only let go here; the frames of
        // UntilNoPlay pass that on. The second round then grabs the same card again.
        input->held = false;
        UntilNoPlay();
        Settle();
        EXPECT_EQ(TryPlayCardAction::Current(), nullptr);
        EXPECT_EQ(ViewOf(*card)->CardState(), CardUI::State::Hand);
        EXPECT_EQ(ViewOf(*card)->SortOrder(), 0);
        EXPECT_EQ(card->Location().Position, CardPosition::Hand);
        EXPECT_EQ(line0->plays, 0);
        EXPECT_EQ(AnyShownError(), 0u);
        EXPECT_EQ(TargetManager::CurrentTargetSelector(), nullptr);
    }
}

TEST_F(CardPlayTest, TheTurnEndingDuringADragCancelsItInThatFrame)
{
    Card* card = PlayableAt(Local().TableLeft(), true);
    ASSERT_NE(card, nullptr);
    Grab(*card);
    TryPlayCardAction* play = TryPlayCardAction::Current();
    ASSERT_NE(play, nullptr);
    // EndTurn returns an error that converts to false when the call succeeded, hence ASSERT_FALSE.
    ASSERT_FALSE(authority->EndTurn(0, ClientBoard().GetTurn().TurnNumber()));
    Frame();
    // Canceled in that frame: the card is back in the hand state and aims no more; the play
    // itself goes once the hand has closed around it again.
    if (TryPlayCardAction::Current() != nullptr) {
        // `play` may be read only while Current() is not null; after that the action is gone.
        EXPECT_TRUE(play->GetState() == ActionState::Finishing || play->GetState() == ActionState::Canceled);
        EXPECT_EQ(ViewOf(*card)->CardState(), CardUI::State::Hand);
    }
    EXPECT_EQ(TargetManager::CurrentTargetSelector(), nullptr);
    UntilNoPlay();
    EXPECT_EQ(TryPlayCardAction::Current(), nullptr);
    // The button is still held from the grab. Moving over a legal quarter and letting go there
    // must not revive the canceled play or send a request.
    MoveTo(ScreenOf(*Local().TableLeft()));
    Release();
    Settle();
    EXPECT_EQ(line0->plays, 0);
    EXPECT_EQ(card->Location().Position, CardPosition::Hand);
    EXPECT_EQ(ViewOf(*card)->CardState(), CardUI::State::Hand);
}

// The board view detaching forgets the play in progress without canceling it (the battle is
// left); its selector goes with it, so the aiming asks it nothing more, also once a board is
// shown again.
TEST_F(CardPlayTest, ADetachedViewLeavesNoSelectorOfTheForgottenPlay)
{
    Card* card = PlayableAt(Local().TableLeft(), true);
    ASSERT_NE(card, nullptr);
    Grab(*card);
    MoveTo(ScreenOf(*Local().TableLeft()));
    ASSERT_NE(TryPlayCardAction::Current(), nullptr);
    // Detaching happens in the middle of the drag, with the pointer still held over the quarter.
    View()->AttachBoard(nullptr);
    EXPECT_EQ(TryPlayCardAction::Current(), nullptr);
    EXPECT_EQ(TargetManager::CurrentTargetSelector(), nullptr);
    // Attaching the same board again with the button still down would show a selector left over
    // from the forgotten play, since the pointer still rests on a quarter it could aim at.
    View()->AttachBoard(&ClientBoard());
    Frame(2);
    EXPECT_EQ(TargetManager::GetPossibleTarget(), nullptr);
    Release();
    Settle();
    EXPECT_EQ(line0->plays, 0);
}

TEST_F(CardPlayTest, TheAuthoritysRefusalIsShownAndOnlyAFatalOneResynchronisesOnce)
{
    // Pairs the answer the connection gives with the number of resynchronisations it must cause.
    struct Case {
        GameError answer;
        int resyncs;
    };
    const Case cases[] = {
        {GameError(NotEnoughManaError::INSTANCE()), 0},
        {GameError(WrongPositionError::INSTANCE()), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.Code());
        resyncs = 0;
        stats.events.clear();
        Card* card = PlayableAt(Local().TableLeft(), true);
        ASSERT_NE(card, nullptr);
        // Sets the answer to the next play request, so the authority's verdict is scripted while
        // the play itself is legal on the shown board.
        line0->answer = c.answer;
        Grab(*card);
        MoveTo(ScreenOf(*Local().TableLeft()));
        Release();
        UntilNoPlay();
        // Keeps running after the play has ended, so that an error shown twice or a second
        // resynchronisation would still be noticed.
        Frame(120);
        Settle();
        EXPECT_EQ(ShownErrors(c.answer.Code()), 1u);
        EXPECT_EQ(resyncs, c.resyncs);
        EXPECT_EQ(TryPlayCardAction::Current(), nullptr);
        EXPECT_EQ(card->Location().Position, CardPosition::Hand);
        EXPECT_EQ(ViewOf(*card)->CardState(), CardUI::State::Hand);
        // Takes the scripted answer back before the next case starts.
        line0->answer = {};
    }
}

// A request still unanswered when a resynchronisation drops the shown board is answered later
// by the connection ("DisconnectError"): the answer is logged with the card and target as they
// were sent, and reaches no action any more.
TEST_F(CardPlayTest, ARequestAnsweredAfterTheShownBoardWasDroppedLogsWhatWasSent)
{
    Card* card = PlayableAt(Local().TableLeft(), true);
    ASSERT_NE(card, nullptr);
    // Copied as text now, because the card belongs to the board that is dropped below and must not
    // be touched afterwards.
    const std::string sent = card->ToString();
    line0->holdAnswers = true;
    Grab(*card);
    MoveTo(ScreenOf(*Local().TableLeft()));
    Release();
    Frame(2);
    // The request is out and its answer held back, which is the situation the rest of the test
    // needs.
    ASSERT_EQ(line0->held.size(), 1u);

    // The view lets go before the data is dropped, so it holds no pointers into the old board when
    // that board goes away; only then does the authority send the battle again.
    UIBoardStateManager::LetGoOfShownBoard();
    client->DropData();
    authority->StartMirror(*client, 0);
    Settle();
    // Opened after the rebuild, so only lines caused by the late answer are counted.
    GameLogCapture log(Log::Severity::Debug);
    // Delivers the answer by hand. By now both the action that asked and the board it was asked on
    // are gone.
    line0->held.front()->OnServerCall(std::any(GameError::Make<DisconnectError>()));
    line0->held.clear();
    EXPECT_EQ(log.Count("PlayRequestCompleted"), 1u);
    EXPECT_EQ(log.Count(sent), 1u);
    EXPECT_EQ(TryPlayCardAction::Current(), nullptr);
}

// A resynchronisation while a card aims at castles or towers rebuilds the battle with the same
// views: none of them keeps the possible-target mark of the aim that was dropped.
TEST_F(CardPlayTest, TheRebuiltBattleAfterAResynchronisationDuringADragShowsNoTargetMarks)
{
    Hero& opponent = *ClientBoard().Player2Hero();
    TableEntity* quarters[] = {opponent.TableLeft(), opponent.TableRight(), Local().TableLeft(), Local().TableRight()};
    Card* chosen = nullptr;
    TableEntity* over = nullptr;
    for (const auto& held : Local().AttachedHand().Cards())
        for (TableEntity* quarter : quarters) {
            std::vector<GameEntity*> affected;
            TargetManager::GetAffectedEntites(*held, quarter, affected);
            // An affected entity that is not a Card stands for a castle or tower here.
            const bool reachesABuilding = std::any_of(affected.begin(), affected.end(),
                                                      [](GameEntity* e) { return EntityAs<Card>(e) == nullptr; });
            // The first match is kept. CanPlayAt judges the place and CanPlay the card itself;
            // both must be free of errors or the drag would be refused or mark nothing.
            if (!chosen && reachesABuilding && PlayCard::CanPlayAt(*held, quarter).IsNull() &&
                PlayCard::CanPlay(*held).IsNull()) {
                chosen = held.get();
                over = quarter;
            }
        }
    ASSERT_NE(chosen, nullptr) << "no card in hand reaches a castle or tower";
    Grab(*chosen);
    MoveTo(ScreenOf(*over), 6);
    Frame(3);
    // Asks ClientBoard() anew on each call, so the second call reads the rebuilt board. It returns
    // names instead of pointers, which makes a failure readable.
    auto marked = [this] {
        std::vector<std::string> ids;
        for (GameEntity* entity : ClientBoard().Entities())
            if (GameEntityUI* view = GameEntityUI::ViewOf(entity); view && view->IsPossibleTarget())
                ids.push_back(entity->ToString());
        return ids;
    };
    // Without marks before the resynchronisation, finding none afterwards would prove nothing.
    ASSERT_FALSE(marked().empty()) << "the aim marks nothing";

    // As the resynchronisation hooks do it: the view lets go, the mirror drops its board and the
    // authority sends the battle again.
    UIBoardStateManager::LetGoOfShownBoard();
    client->DropData();
    authority->StartMirror(*client, 0);
    Settle();
    // The view must already show the new board; otherwise the empty list below could simply mean
    // that nothing is shown.
    ASSERT_EQ(View()->AttachedBoard(), client->GetClientBoard());
    EXPECT_EQ(marked(), std::vector<std::string>{});
    Release();
    Settle();
    EXPECT_EQ(line0->plays, 0);
}

TEST_F(CardPlayTest, APlaceTheCardMayNotTakeCancelsThePlayAndShowsWhy)
{
    // Every (card, target) of the hand that the rules refuse with a shown error, one of each.
    Hero& opponent = *ClientBoard().Player2Hero();
    GameEntity* targets[] = {Local().TableLeft(), Local().TableRight(), opponent.TableLeft(), opponent.TableRight(),
                             &opponent, &Local()};
    // Maps each error code to the first card and target that produce it; try_emplace ignores later
    // pairs with the same code.
    std::map<std::string, std::pair<Card*, GameEntity*>> found;
    for (const auto& held : Local().AttachedHand().Cards())
        for (GameEntity* target : targets)
            if (Card* card = held.get(); card)
            if (const GameError error = PlayCard::CanPlayAt(*card, target); error && !error.IsDefaultError())
                found.try_emplace(error.Code(), card, target);
    // Makes sure the dealt hand offers both refusals, so the loop below cannot pass by running
    // over an empty map.
    ASSERT_EQ(found.count("PlayError::NoTargetsError"), 1u);
    ASSERT_EQ(found.count("PlayError::IncorrectTargetError"), 1u);
    for (const auto& [code, play] : found) {
        SCOPED_TRACE(code);
        stats.events.clear();
        ASSERT_TRUE(gate->StartPlayCard(play.first).IsNull());
        // The pointer has to be over the table, since a release below the castle cancels silently
        // and would hide the error expected here.
        input->position = {540, 1400, 0}; // over the table
        // The target is passed directly, so the exact refused pair is tested without having to aim
        // at it.
        const GameError error = gate->FinishPlayCard(play.second);
        EXPECT_EQ(error.Code(), code);
        EXPECT_EQ(ShownErrors(code), 1u);
        UntilNoPlay();
        EXPECT_EQ(TryPlayCardAction::Current(), nullptr);
        EXPECT_EQ(line0->plays, 0);
    }
}

TEST_F(CardPlayTest, ACardDrawnAtTheTurnsStartLandsInTheHandAndCanBeDragged)
{
    Card* first = PlayableAt(Local().TableLeft(), true);
    ASSERT_NE(first, nullptr);
    Grab(*first);
    MoveTo(ScreenOf(*Local().TableLeft()));
    Release();
    Settle();
    // Counted after the first card has left the hand, so the only change until the next own turn
    // is the drawn card.
    const std::size_t before = Local().AttachedHand().Cards().size();
    // The turn goes to the opponent and back. Settling after each step brings the shown turn
    // number up to date before it is sent with the next call.
    ASSERT_FALSE(authority->EndTurn(0, ClientBoard().GetTurn().TurnNumber()));
    Settle();
    ASSERT_FALSE(authority->EndTurn(1, ClientBoard().GetTurn().TurnNumber()));
    Settle();
    ASSERT_TRUE(ClientBoard().GetTurn().IsMyTurn());
    ASSERT_EQ(Local().AttachedHand().Cards().size(), before + 1);
    // The drawn card is expected at the end of the hand.
    Card& drawn = *Local().AttachedHand().Cards().back();
    ASSERT_NE(ViewOf(drawn), nullptr);
    EXPECT_EQ(ViewOf(drawn)->CardState(), CardUI::State::Hand) << "the draw flight did not run";
    // Mana is set again after the two turn changes, so the drag cannot be refused for its cost.
    SetMana(10);
    Grab(drawn);
    EXPECT_NE(TryPlayCardAction::Current(), nullptr);
}

// A card dragged over a quarter where it would reach empty slots: the shot shows the card under
// the pointer and the slot markers (written as screenshots/battle/card_drag_slot_markers.png).
TEST_F(CardPlayTest, ScreenshotOfADraggedCardWithItsSlotMarkers)
{
    Hero& opponent = *ClientBoard().Player2Hero();
    TableEntity* quarters[] = {Local().TableLeft(), Local().TableRight(), opponent.TableLeft(), opponent.TableRight()};
    Card* chosen = nullptr;
    TableEntity* over = nullptr;
    for (const auto& held : Local().AttachedHand().Cards())
        for (TableEntity* quarter : quarters) {
            std::vector<CardLocation> slots;
            // The slots this card would reach from that quarter; a card that reaches none shows no
            // markers and is no use here.
            TargetManager::GetAffectedSlots(*held, quarter, slots);
            if (!chosen && !slots.empty() && PlayCard::CanPlayAt(*held, quarter).IsNull() && PlayCard::CanPlay(*held).IsNull()) {
                chosen = held.get();
                over = quarter;
            }
        }
    ASSERT_NE(chosen, nullptr) << "no card in hand reaches a slot";
    Frame(1, true);
    ASSERT_TRUE(Shoot("card_drag_before"));
    // The reference picture, taken before the drag; every marker is judged by its difference from
    // it.
    SurfacePtr before = platform.renderer->Capture();
    Grab(*chosen);
    MoveTo(ScreenOf(*over), 6);
    Frame(30); // the markers have flown in
    Frame(1, true);
    ASSERT_TRUE(Shoot("card_drag_slot_markers"));
    SurfacePtr after = platform.renderer->Capture();
    ASSERT_NE(TryPlayCardAction::Current(), nullptr);
    // Every marker's corners changed the picture where they stand.
    std::vector<SceneObject*> markers;
    for (CardPosition position : {CardPosition::TableLeft, CardPosition::TableRight})
        for (CardSide side : {CardSide::Player1, CardSide::Player2}) {
            // The markers are direct children of the quarter's transform, recognised by their
            // SlotPointerUI component.
            Transform& quarter = TableQuarterUI::GetFrom(position, side)->GetTransform();
            for (std::int32_t i = 0; i < quarter.ChildCount(); ++i)
                if (SceneObject& child = quarter.GetChild(i)->Owner(); child.Get<SlotPointerUI>() != nullptr)
                    markers.push_back(&child);
        }
    ASSERT_FALSE(markers.empty());
    // Screen y counts upwards while the surface's rows count downwards: at a height of 1920, y = 0
    // is row 1919. Rows are pitch bytes apart and a pixel takes 4 bytes. There is no range check,
    // so the point must lie inside the picture.
    auto pixel = [](const SurfacePtr& frame, glm::vec3 screen) {
        const int x = static_cast<int>(screen.x);
        const int row = frame->h - 1 - static_cast<int>(screen.y);
        const auto* p = static_cast<const std::uint8_t*>(frame->pixels) + row * frame->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    for (SceneObject* marker : markers) {
        const TargetingPointUI* point = marker->Get<TargetingPointUI>();
        int changed = 0;
        for (int corner = 0; corner < 4; ++corner) {
            // The bracket is an L: some of the pixels around the corner's centre changed.
            const glm::vec3 centre = point->Corner(corner)->GetTransform().Position();
            // Samples a 9 by 9 grid around the corner, 81 points at 0.04 world units, reaching
            // 0.16 to each side.
            int pixels = 0;
            for (int dy = -4; dy <= 4; ++dy)
                for (int dx = -4; dx <= 4; ++dx) {
                    const glm::vec3 at = ScreenOf(centre + glm::vec3(dx * 0.04f, dy * 0.04f, 0.0f));
                    const auto a = pixel(before, at);
                    const auto b = pixel(after, at);
                    // A point counts as changed if its three channel differences add up to more
                    // than 40: 15 in each gives 45 and counts, 10 in each gives 30 and does not.
                    pixels += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 40;
                }
            // Five changed points of the 81 are enough for a corner, because the thin bracket
            // covers only part of the grid.
            changed += pixels >= 5;
        }
        // Three of four corners suffice, so one corner may be covered or match its background.
        EXPECT_GE(changed, 3) << "a slot marker does not show";
    }
    Release();
    Settle();
}

TEST(PlayCardNetRequestTest, APlayRequestNeedsExactlyOneTarget)
{
    auto request = std::make_shared<PlayCardNetRequest>();
    std::any answer;
    // Two entries are two targets even though both are null; the second request below passes none.
    // Both counts differ from one and must give the same error.
    request->PerformPlayRequest(nullptr, {nullptr, nullptr}, [&answer](std::any a) { answer = std::move(a); });
    const auto* error = std::any_cast<GameError>(&answer);
    // No frame runs in between, so the refusal must reach the callback before PerformPlayRequest
    // returns.
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Code(), "Internal error");
    // Clears the first answer, so it cannot stand in for a missing second one.
    answer.reset();
    request->PerformPlayRequest(nullptr, {}, [&answer](std::any a) { answer = std::move(a); });
    ASSERT_NE(std::any_cast<GameError>(&answer), nullptr);
    EXPECT_EQ(std::any_cast<GameError>(answer).Code(), "Internal error");
}

} // namespace
} // namespace qel::test
