#include "battle/training/TrainingBattle.h"

#include "battle/mirror/GameClientUI.h"
#include "battle/view/IBoardUI.h"
#include "bots/AIBotRandom.h"
#include "foundation/async/IServerCallResult.h"
#include "foundation/core/Log.h"
#include "net/holder/Player.h"
#include "rules/board/Board.h"
#include "rules/board/BoardComparison.h"
#include "rules/board/Hero.h"
#include "rules/cards/AvailableCards.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/DeckCardList.h"
#include "rules/protocol/IBattleServerInterface.h"
#include "rules/simulation/LocalBattle.h"

#include <random>
#include <string>
#include <vector>

namespace qel {
namespace {

constexpr int kIdleFramesBeforeTimeout = 600; // 10 s of frames without a move: the turn times out

// One seat's line to the in-process authority.
class SeatLine final : public IBattleServerInterface {
public:
    SeatLine(LocalAuthority& authority, int seat) : _authority(authority), _seat(seat) {}

    void ClientReady(const DeckCardList&, std::shared_ptr<IServerCallResult>) override {}
    void PlayCard(const Card& card, const GameEntity* target, std::shared_ptr<IServerCallResult> result) override
    {
        Answer(result, _authority.PlayCard(card.NetworkId(), target ? target->NetworkId() : std::string()));
    }
    void EndTurn(int turnNumber, std::shared_ptr<IServerCallResult> result) override
    {
        Answer(result, _authority.EndTurn(_seat, turnNumber));
    }
    void Mulligan(const Hero&, const Card* card, std::shared_ptr<IServerCallResult> result) override
    {
        Answer(result, _authority.Mulligan(_seat, card ? card->NetworkId() : std::string()));
    }
    void Surrender(std::shared_ptr<IServerCallResult>) override {}
    void SendUserMessage(const std::string&, std::shared_ptr<IServerCallResult>) override {}
    ServerState GetState() override { return ServerState::Connected; }
    std::string GetBattleId() override { return "ai"; }
    void Dispose() override {}
    void Reconnect() override { Log::Warning("TrainingBattle: an offline battle cannot reconnect"); }

private:
    static void Answer(const std::shared_ptr<IServerCallResult>& result, const GameError& error)
    {
        if (result)
            result->OnServerCall(error ? std::any(error) : std::any());
    }
    LocalAuthority& _authority;
    int _seat;
};

std::vector<std::string> PlayableIds()
{
    std::vector<std::string> ids;
    for (const CardDescription* card : AvailableCards::GetPlayableDescriptions())
        ids.push_back(card->uniqueKind);
    return ids;
}

std::vector<const CardDescription*> Descriptions(const std::vector<std::string>& ids)
{
    std::vector<const CardDescription*> cards;
    for (const std::string& id : ids)
        if (const CardDescription* card = AvailableCards::GetCard(id))
            cards.push_back(card);
    return cards;
}

} // namespace

struct TrainingBattle::Parts {
    BattleHost host;
    std::unique_ptr<LocalAuthority> authority;
    std::shared_ptr<SeatLine> localLine;
    std::unique_ptr<SeatLine> botLine;
    std::unique_ptr<GameClientUI> client;
    std::unique_ptr<AIBotRandom> bot;
    std::unique_ptr<AIBotRandom> localBot;
    ClockService* savedClock = nullptr; // the environment's before the battle
    IAbilityExecutorProvider* savedProvider = nullptr;
    Board* botBoard = nullptr; // the mirror board the bots were last started on
    std::size_t logSeen = 0;
    int idleFrames = 0;
};

std::unique_ptr<TrainingBattle> TrainingBattle::Start(Engine& engine, Options options)
{
    std::random_device device;
    std::mt19937 random(device());
    const std::int64_t seed = options.seed.value_or(std::uniform_int_distribution<std::int64_t>(0, 999999)(random));
    // Decks and first player follow from the seed, so one seed is one battle.
    std::mt19937 battleRandom(static_cast<std::uint32_t>(seed));
    const std::vector<std::string> pool = PlayableIds();
    std::vector<std::string> deck0 = RandomDeck(battleRandom, pool);
    std::vector<std::string> deck1 = RandomDeck(battleRandom, pool);
    if (!options.localDeck.empty())
        deck0 = std::move(options.localDeck);
    const int firstPlayer = std::uniform_real_distribution<double>(0, 1)(battleRandom) > 0.5 ? 0 : 1;

    auto parts = std::make_unique<Parts>();
    parts->authority = std::make_unique<LocalAuthority>(parts->host, deck0, deck1, static_cast<int>(seed), firstPlayer);
    // The mirror's board runs its turn timers on the authority's clock, so both end the same
    // turns when a turn times out.
    parts->savedClock = Player::Environment().clockService;
    parts->savedProvider = Player::Environment().abilityExecutorProvider;
    Player::Environment().clockService = &parts->host.clockService;
    Player::Environment().abilityExecutorProvider = &parts->host.provider;
    Player::MyData().SetId(parts->authority->PlayerId(0));
    Player::EnemyData().SetId(parts->authority->PlayerId(1));
    Player::EnemyData().SetName("AI");
    BattleCustomization mine;
    mine.name = Player::MyData().Name().empty() ? "You" : GameClientUI::NameOnly(Player::MyData().Name());
    BattleCustomization theirs;
    theirs.name = "AI";
    parts->client = std::make_unique<GameClientUI>(engine, Descriptions(deck0), mine, theirs, nullptr, nullptr);
    parts->localLine = std::make_shared<SeatLine>(*parts->authority, 0);
    parts->botLine = std::make_unique<SeatLine>(*parts->authority, 1);
    Player::SetBattleServer(parts->localLine);

    auto battle = std::unique_ptr<TrainingBattle>(new TrainingBattle(std::move(parts)));
    battle->_seed = seed;
    Parts& p = *battle->_parts;
    p.authority->Attach(*p.client);
    p.authority->StartMirror(*p.client, 0);

    DeckCardList deck;
    p.bot = std::make_unique<AIBotRandom>(std::nullopt, false);
    p.bot->BotInit(*p.botLine, deck);
    if (options.botPlaysLocalSeat) {
        p.localBot = std::make_unique<AIBotRandom>(std::nullopt, false);
        p.localBot->BotInit(*Player::BattleServer(), deck);
    }
    TrainingBattle* self = battle.get();
    battle->_update = VantorMainThreadDispatcher::Instance().CallOnUpdate([self] { self->Update(); });
    Log::Info("TrainingBattle: seed " + std::to_string(seed));
    return battle;
}

TrainingBattle::TrainingBattle(std::unique_ptr<Parts> parts) : _parts(std::move(parts)), _client(_parts->client.get()) {}

TrainingBattle::~TrainingBattle()
{
    VantorMainThreadDispatcher::SafeRemoveFromUpdate(_update);
    if (_parts->bot)
        _parts->bot->BotStartGame(nullptr, CardSide::Player2);
    if (_parts->localBot)
        _parts->localBot->BotStartGame(nullptr, CardSide::Player1);
    if (UI::IBoardUI* view = UI::BoardUI(); view && view->AttachedBoard() == _client->GetClientBoard())
        view->AttachBoard(nullptr);
    if (Player::BattleServer() == _parts->localLine)
        Player::SetBattleServer(nullptr);
    _parts->client.reset();
    Player::Environment().clockService = _parts->savedClock;
    Player::Environment().abilityExecutorProvider = _parts->savedProvider;
}

void TrainingBattle::Update()
{
    Parts& p = *_parts;
    // The bots play on the mirror's board, which a restart may replace.
    Board* board = _client->GetClientBoard();
    if (board != p.botBoard) {
        p.botBoard = board;
        p.bot->BotStartGame(board, CardSide::Player2);
        if (p.localBot)
            p.localBot->BotStartGame(board, CardSide::Player1);
    }
    p.bot->BotUpdate();
    if (p.localBot)
        p.localBot->BotUpdate();
    // A seat that does nothing more lets its turn time run out, as the battle server's clock
    // would.
    const std::size_t logSize = p.authority->Log().Entries().size();
    const bool idle = logSize == p.logSeen && !_client->HasPendingActions() &&
                      (board == nullptr || board->BattleQueue.IsEmpty());
    p.idleFrames = idle ? p.idleFrames + 1 : 0;
    p.logSeen = logSize;
    if (p.idleFrames > kIdleFramesBeforeTimeout && !p.authority->GetBoard().IsCompleted()) {
        p.authority->RunOutTimer();
        p.idleFrames = 0;
    }
}

Board& TrainingBattle::CheckBoard()
{
    return _parts->authority->GetBoard();
}

bool TrainingBattle::AuthorityCompleted()
{
    return _parts->authority->GetBoard().IsCompleted();
}

int TrainingBattle::CompareBoards(std::string* firstDifference)
{
    Board* board = _client->GetClientBoard();
    if (board == nullptr)
        return 1;
    std::vector<std::string> differences;
    const int count = BoardComparison::Compare(*board, _parts->authority->GetBoard(), {}, &differences);
    if (firstDifference && !differences.empty()) {
        *firstDifference = differences.front();
        for (std::size_t i = 1; i < differences.size() && i < 8; ++i)
            *firstDifference += "; " + differences[i];
    }
    return count;
}

} // namespace qel
