#include "battle/autoplay/SeatAutoPlayer.h"

#include "battle/actions/TryPlayCardAction.h"
#include "battle/animation/AnimationManager.h"
#include "battle/board/BoardUI.h"
#include "battle/view/GameEntityUI.h"
#include "bots/AIBotRandom.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/cards/Card.h"
#include "rules/cards/DeckCardList.h"
#include "rules/cards/HandCardList.h"
#include "rules/protocol/IBattleServerInterface.h"
#include "ui/input/PointerGestures.h"
#include "ui/input/ScreenTargets.h"
#include "battle/view/IBoardUI.h"

#include <optional>

namespace qel {

namespace {

// Idle frames a tapped end of turn or mulligan may take to come back confirmed before the bot is
// asked again.
constexpr int LANDING_FRAMES = 180;

std::optional<glm::vec2> ScreenOf(Engine& engine, const GameEntity& entity)
{
    const GameEntityUI* view = GameEntityUI::ViewOf(&entity);
    if (!view)
        return std::nullopt;
    return ScreenTargets::PointOf(engine, view->Owner());
}

} // namespace

// The authority the bot believes it talks to: it keeps the one move the bot asked for and sends
// nothing.
class SeatAutoPlayer::MoveCapture final : public IBattleServerInterface {
public:
    struct Move {
        Pending kind = Pending::None;
        const Card* card = nullptr;         // of the shown board
        const GameEntity* target = nullptr; // a quarter, or null
    };
    std::optional<Move> taken;

    void ClientReady(const DeckCardList&, std::shared_ptr<IServerCallResult>) override {}
    void PlayCard(const Card& card, const GameEntity* target, std::shared_ptr<IServerCallResult>) override
    {
        taken = Move{Pending::Card, &card, target};
    }
    void EndTurn(int, std::shared_ptr<IServerCallResult>) override { taken = Move{Pending::EndTurn}; }
    void Mulligan(const Hero&, const Card*, std::shared_ptr<IServerCallResult>) override
    {
        taken = Move{Pending::Mulligan};
    }
    void Surrender(std::shared_ptr<IServerCallResult>) override {}
    // Emotes are left out: a person's taps carry only the moves.
    void SendUserMessage(const std::string&, std::shared_ptr<IServerCallResult>) override {}
    ServerState GetState() override { return ServerState::Connected; }
    std::string GetBattleId() override { return {}; }
    void Dispose() override {}
    void Reconnect() override {}
};

SeatAutoPlayer::SeatAutoPlayer(Engine& engine, PointerGestures& gestures)
    : _engine(engine), _gestures(gestures), _capture(std::make_unique<MoveCapture>()),
      _bot(std::make_unique<AIBotRandom>(std::nullopt, false))
{
    _bot->BotInit(*_capture, DeckCardList());
}

SeatAutoPlayer::~SeatAutoPlayer()
{
    _bot->BotStartGame(nullptr, CardSide::Player1);
}

bool SeatAutoPlayer::BattleIdle() const
{
    auto* view = dynamic_cast<BoardUI*>(UI::BoardUI());
    const Board* board = view ? view->AttachedBoard() : nullptr;
    return board != nullptr && view->PendingActions().empty() && board->BattleQueue.IsEmpty() &&
           AnimationManager::Current().Count() == 0 && TryPlayCardAction::Current() == nullptr;
}

void SeatAutoPlayer::Update()
{
    if (_gestures.Busy())
        return;
    auto* view = dynamic_cast<BoardUI*>(UI::BoardUI());
    Board* board = view ? view->AttachedBoard() : nullptr;
    if (board != _botBoard) {
        // A new battle, or the same one dealt again after a resynchronisation.
        _botBoard = board;
        _bot->BotStartGame(board, CardSide::Player1);
        _pending = Pending::None;
        _refusedInRow = 0;
    }
    if (!board || board->IsCompleted() || !BattleIdle())
        return;
    Hero& local = *board->Player1Hero();
    if (_pending != Pending::None) {
        ++_pendingFrames;
        bool landed = false;
        switch (_pending) {
        case Pending::Card:
            // The play ended (the drag, the request and its answer): played or given back.
            landed = true;
            _refusedInRow = local.AttachedHand().Cards().size() < _handBefore ? 0 : _refusedInRow + 1;
            break;
        case Pending::EndTurn:
            landed = board->GetTurn().TurnNumber() != _pendingTurn || !board->GetTurn().IsCurrentTurnFor(&local);
            break;
        case Pending::Mulligan:
            landed = local.AttachedHand().IsMulliganCompleted();
            break;
        case Pending::None:
            break;
        }
        if (!landed && _pendingFrames < LANDING_FRAMES)
            return;
        _pending = Pending::None;
        return; // the bot looks at the board in the next frame
    }
    Deliver(*board);
}

void SeatAutoPlayer::Deliver(Board& board)
{
    Hero& local = *board.Player1Hero();
    _capture->taken.reset();
    _bot->BotUpdate();
    if (!_capture->taken)
        return;
    MoveCapture::Move move = *_capture->taken;
    if (move.kind == Pending::Card && _refusedInRow >= 2)
        move = MoveCapture::Move{Pending::EndTurn};
    _pendingFrames = 0;
    _pendingTurn = board.GetTurn().TurnNumber();
    _handBefore = local.AttachedHand().Cards().size();
    if (move.kind == Pending::Card) {
        const GameEntity& place = move.target ? *move.target : static_cast<const GameEntity&>(*local.TableLeft());
        const auto from = ScreenOf(_engine, *move.card);
        const auto to = ScreenOf(_engine, place);
        if (!from || !to) {
            ++_refusedInRow;
            return;
        }
        _gestures.Drag(*from, *to);
        ++_drags;
        _pending = Pending::Card;
        return;
    }
    const char* button = move.kind == Pending::EndTurn ? "EndTurnPanel/EndTurnButton" : "MulliganPanel/Finish";
    SceneObject* object = ScreenTargets::FindActive(_engine, button);
    const auto at = object ? ScreenTargets::PointOf(_engine, *object) : std::nullopt;
    if (!at)
        return; // not shown yet: the bot asks again in a later frame
    _gestures.Tap(*at);
    ++_taps;
    _pending = move.kind;
}

} // namespace qel
