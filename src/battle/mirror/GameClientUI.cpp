/*
 * Connects a battle mirror to the on-screen board. Starting a game builds the board in the base
 * class, loads the battle scene if there is no view yet, and attaches the board once a view is
 * ready. The first successful attachment also starts a per-frame hand-off that moves confirmed
 * actions from the mirror's queue to the view. Callbacks left with the view hold the mirror weakly
 * through _alive, so they do nothing once it is destroyed.
 */
#include "battle/mirror/GameClientUI.h"

#include "battle/board/BoardUI.h"
#include "battle/view/BattleHeroUI.h"
#include "battle/view/GameEntityUI.h"
#include "battle/view/CameraController.h"
#include "battle/view/IBoardUI.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/Log.h"
#include "foundation/core/Statistics.h"
#include "foundation/json/JsonRecord.h"
#include "net/holder/MatchInfoData.h"
#include "net/holder/Player.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/board/PlayerData.h"
#include "rules/cards/AvailableCards.h"
#include "rules/cards/DeckCardList.h"
#include "rules/protocol/IBattleServerInterface.h"

#include <exception>

namespace qel {
namespace {

constexpr const char* BOARD_NAME = "GameClientUIBoard:";

// The online deck: the catalogue's cards by id (ids the catalogue does not know are left out).
std::vector<const CardDescription*> DeckOf(const MatchInfoData& matchInfo)
{
    // Order and repeats are kept: for the ids a, x, a with x unknown, the result is the card of a
    // twice.
    std::vector<const CardDescription*> cards;
    for (const std::string& id : matchInfo.deck)
        if (const CardDescription* card = AvailableCards::GetCard(id))
            cards.push_back(card);
    return cards;
}

} // namespace

GameClientUI::GameClientUI(Engine& engine, const MatchInfoData& matchInfo, Callback onStart, Callback onEnd)
    : GameClientUI(engine, DeckOf(matchInfo),
                   BuildCustomization(matchInfo.use_customization, matchInfo.player, matchInfo.deck_customization),
                   BuildCustomization(matchInfo.opponent_use_customization, matchInfo.opponent_player,
                                      matchInfo.opponent_deck_customization),
                   std::move(onStart), std::move(onEnd))
{
    // Takes the nickname as received, while the look built above carries the name after NameOnly.
    Player::EnemyData().SetName(matchInfo.opponent_player.nickname);
}

GameClientUI::GameClientUI(Engine& engine, const std::vector<const CardDescription*>& deck,
                           BattleCustomization player1Customization, BattleCustomization player2Customization,
                           Callback onStart, Callback onEnd)
    : GameClientBase(BOARD_NAME, Player::Environment(), Player::MyData(), Player::EnemyData()),
      _engine(engine),
      _onStart(std::move(onStart)),
      _onEnd(std::move(onEnd)),
      _player1Customization(std::move(player1Customization)),
      _player2Customization(std::move(player2Customization)),
      _deck(std::make_unique<DeckCardList>(deck)),
      _alive(std::make_shared<GameClientUI*>(this))
{
}

// The pointer is nulled as well as released, so a callback that has already locked _alive still
// sees that the mirror is gone. The board comparison leaves a view alone when it already shows
// another mirror's board.
GameClientUI::~GameClientUI()
{
    *_alive = nullptr;
    // The view must not keep a board that goes with this mirror.
    if (UI::IBoardUI* view = UI::BoardUI(); view && view->AttachedBoard() != nullptr &&
                                              view->AttachedBoard() == GetClientBoard())
        view->AttachBoard(nullptr);
}

std::string GameClientUI::NameOnly(const std::string& nickname)
{
    return PlayerData::ExtractNameWithoutServerData(nickname);
}

BattleCustomization GameClientUI::BuildCustomization(bool useDeck, const PlayerInfoData& player,
                                                     const DeckCusomizationData& deckCustomization)
{
    BattleCustomization look;
    look.name = NameOnly(player.nickname);
    look.avatar = player.avatar;
    look.battlegroundSkin = player.battleground;
    look.emotes = player.emotes;
    // The profile is the base and the deck overrides it field by field. A deck with an avatar but
    // no emotes or battleground gives the deck's avatar with the profile's emotes and
    // battleground; the name comes from the profile either way.
    if (useDeck) {
        if (!deckCustomization.avatar.empty())
            look.avatar = deckCustomization.avatar;
        if (!deckCustomization.emotes.empty())
            look.emotes = deckCustomization.emotes;
        if (!deckCustomization.battleground.empty())
            look.battlegroundSkin = deckCustomization.battleground;
    }
    return look;
}

void GameClientUI::GameStart(int index, int firstPlayerIndex, std::shared_ptr<DeckCardList> deck,
                             std::shared_ptr<DeckCardList> otherDeck, std::int64_t seed, int turnNum, int timeLeft,
                             const RestoreLog* restoreLog)
{
    try {
        GameClientBase::GameStart(index, firstPlayerIndex, std::move(deck), std::move(otherDeck), seed, turnNum,
                                  timeLeft, restoreLog);
    } catch (const std::exception& e) {
        // Start data or a move log this client cannot build a board from: nothing of it is
        // kept, and the next start data rebuild from scratch.
        Log::Warning(std::string("GameClientUI.GameStart: start data dropped: ") + e.what());
        // The view lets go of the board before DropData, because it would otherwise keep pointing
        // at a board that is being discarded.
        if (UI::IBoardUI* view = UI::BoardUI())
            view->AttachBoard(nullptr);
        DropData();
        return;
    }
    if (UI::BoardUI() == nullptr)
        FadeAndLoadScene();
    // The view may become ready only after a scene load, by which time this mirror can be gone,
    // hence the weak capture instead of this.
    std::weak_ptr<GameClientUI*> alive = _alive;
    UI::CallOnBoardUIReady([alive] {
        if (auto self = alive.lock(); self && *self)
            (*self)->AttachClientBoard();
    });
}

void GameClientUI::FadeAndLoadScene()
{
    // The flag is not reset, so a second start that arrives while the scene is still loading does
    // not request it again.
    if (_sceneRequested)
        return;
    _sceneRequested = true;
    Engine& engine = _engine;
    // Captures the engine and not this, so a load that runs at the end of a fade does not depend
    // on the mirror. Without a camera or a CameraController the same function runs at once.
    auto load = [&engine] { engine.Scenes().LoadScene(BATTLE_SCENE); };
    const Camera* camera = engine.MainCamera();
    if (auto* controller = camera ? camera->Owner().Get<CameraController>() : nullptr)
        controller->OnSceneChange(load);
    else
        load();
}

void GameClientUI::AttachClientBoard()
{
    UI::IBoardUI* view = UI::BoardUI();
    if (view == nullptr)
        return;
    // The board is fetched now and not when the call was queued, since a later start may have
    // replaced or dropped it. A null board is still passed on, which detaches the view, and the
    // start callback then waits for a later attachment.
    Board* board = GetClientBoard();
    view->AttachBoard(board);
    if (board == nullptr)
        return;
    for (const auto& [side, look] : {std::pair{CardSide::Player1, &_player1Customization},
                                     std::pair{CardSide::Player2, &_player2Customization}})
        if (auto* hero = dynamic_cast<BattleHeroUI*>(view->GetHero(side)))
            hero->ApplyCustomization(*look);
    // A restart gets this far again with a rebuilt board: it is attached and both looks are
    // reapplied, but the start callback and the per-frame registration below must not be repeated.
    if (!MarkStarted())
        return;
    if (_onStart)
        _onStart();
    std::weak_ptr<GameClientUI*> alive = _alive;
    view->AddCallOnUpdate([alive] {
        if (auto self = alive.lock(); self && *self)
            (*self)->OnUpdate();
    });
}

void GameClientUI::OnUpdate()
{
    // Ownership of the action passes through the callback to the view's pending list; the mirror
    // keeps no copy.
    ProcessPendingAction([](std::unique_ptr<IAction> action) {
        if (UI::IBoardUI* view = UI::BoardUI())
            view->AddPendingAction(std::move(action));
    });
}

void GameClientUI::HandleNeedNewBoard()
{
    // Only detaches. The replacement board reaches the view later through AttachClientBoard.
    if (UI::IBoardUI* view = UI::BoardUI())
        view->AttachBoard(nullptr);
}

void GameClientUI::GameEnd(const std::string& winnerId, const std::string& reason)
{
    GameClientBase::GameEnd(winnerId, reason);
    // An end without a board is reported but still runs the end callback, so whoever waits for the
    // battle to finish is told in both cases.
    if (GetClientBoard() == nullptr)
        Statistics::Send("Debug", {"GameEndNoBoard"});
    if (_onEnd)
        _onEnd();
}

void GameClientUI::MatchReady(const std::string&)
{
    Log::Info("NetworkClient::MatchReady");
    // Answers with the deck stored at construction; the token plays no part. Without a battle
    // server nothing is sent.
    if (auto server = Player::BattleServer())
        server->ClientReady(*_deck, nullptr);
}

void GameClientUI::UserMessage(const std::string& heroId, const std::string& message)
{
    if (UI::BoardUI() == nullptr)
        return;
    Board* board = GetClientBoard();
    GameEntity* hero = board ? board->FindByNetId(heroId) : nullptr;
    // An id that belongs to some other kind of entity is treated like an unknown one, because only
    // heroes can show messages.
    if (hero == nullptr || EntityAs<Hero>(hero) == nullptr) {
        Log::Warning("GameClientUI.UserMessage: hero " + heroId + " is not found");
        return;
    }
    auto* view = dynamic_cast<BattleHeroUI*>(GameEntityUI::ViewOf(hero));
    if (view == nullptr) {
        Log::Warning("GameClientUI.UserMessage: UI for " + hero->ToString() + " is empty");
        return;
    }
    // The peer's text: anything that is not the message record is dropped.
    std::string error;
    // The qel:: prefix is required: inside this class plain UserMessage names the method, not the
    // record type.
    const std::optional<qel::UserMessage> record = JsonRecord::Parse<qel::UserMessage>(message, &error);
    if (!record) {
        Log::Warning("GameClientUI.UserMessage: malformed message from " + heroId + " dropped: " + error);
        return;
    }
    view->ShowUserMessage(*record);
}

} // namespace qel
