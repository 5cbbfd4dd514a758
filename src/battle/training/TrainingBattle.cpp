/*
 * Builds and runs one local battle. Start draws the decks, points the shared environment at the
 * battle's own clock and executor provider, creates the authority with its mirror and registers a
 * frame callback. Each Update moves the clock, runs the timers, steps the authority and then the
 * optional local bot. The destructor takes back what Start installed process-wide, so a new
 * registration in one needs its counterpart in the other.
 */
#include "battle/training/TrainingBattle.h"

#include "battle/board/UIBoardStateManager.h"
#include "battle/mirror/GameClientUI.h"
#include "battle/offline/BotGame.h"
#include "battle/view/IBoardUI.h"
#include "bots/AIBotRandom.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/Log.h"
#include "net/holder/Player.h"
#include "rules/board/Board.h"
#include "rules/cards/AvailableCards.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/DeckCardList.h"
#include "rules/simulation/LocalBattle.h"
#include "ui/facade/UIGameInfo.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace qel {
namespace {

constexpr int kDeckSize = 10;

// Ten different playable cards drawn by `random`.
std::vector<const CardDescription*> DrawDeck(std::mt19937& random)
{
    std::vector<const CardDescription*> playable = AvailableCards::GetPlayableDescriptions();
    std::shuffle(playable.begin(), playable.end(), random);
    // With fewer than ten playable cards the deck is simply shorter; growing the vector here would
    // add null cards.
    playable.resize(std::min<std::size_t>(playable.size(), kDeckSize));
    return playable;
}

} // namespace

// Members are destroyed in reverse order, so host, declared first, outlives the game and the local
// bot. Keep it first: the authority's environment is cloned while it points at host's clock
// service.
struct TrainingBattle::Parts {
    // The battle's clock (moved by the engine's scaled time), its timer service and the
    // executor provider the boards share.
    BattleHost host;
    Engine* engine = nullptr;
    double lastTime = 0;
    std::shared_ptr<BotGame> game;
    std::unique_ptr<AIBotRandom> localBot;
    Board* localBotBoard = nullptr;
    ClockService* savedClock = nullptr; // the process environment's before the battle
    IAbilityExecutorProvider* savedProvider = nullptr;
};

std::unique_ptr<TrainingBattle> TrainingBattle::Start(Engine& engine, Options options)
{
    std::random_device device;
    const std::int64_t seed = options.seed.value_or(
        std::uniform_int_distribution<std::int64_t>(0, BotGame::MAX_SEED)(device));
    // The decks and the first player are drawn from this one generator, in the order local deck,
    // bot deck, first player. Adding or moving a draw changes the battle that a given seed
    // produces.
    std::mt19937 random(static_cast<std::uint32_t>(seed));
    std::vector<const CardDescription*> myCards = DrawDeck(random);
    // The random deck was drawn even if it is replaced here, which keeps the bot's deck and the
    // first player the same for a seed with or without localDeck. Ids the catalogue doesn't know
    // are skipped, so the deck can end up shorter than the list.
    if (!options.localDeck.empty()) {
        myCards.clear();
        for (const std::string& id : options.localDeck)
            if (const CardDescription* card = AvailableCards::GetCard(id))
                myCards.push_back(card);
    }
    std::vector<std::string> botCards;
    for (const CardDescription* card : DrawDeck(random))
        botCards.push_back(card->CardName());
    const int firstPlayer = std::uniform_real_distribution<double>(0, 1)(random) > 0.5 ? 0 : 1;

    // A client started straight into a battle has no game configuration yet (the boot makes it
    // otherwise): the shared templates and sounds the battle's effects use.
    if (!UIGameInfo::current)
        if (SceneObject* info = engine.Instantiate("prefabs/UI/UIGameInfo"))
            engine.Scenes().KeepOnLoad(*info);

    auto parts = std::make_unique<Parts>();
    parts->engine = &engine;
    parts->lastTime = engine.Time().Time();
    // The mirror's board runs its timers on the battle's clock too, so both boards end the
    // same turns.
    GameEnvironment& processEnv = Player::Environment();
    // The old services are saved for the destructor. The new ones must be set before
    // processEnv.Clone() below, so that the authority's environment is taken from one already on
    // the battle's clock.
    parts->savedClock = processEnv.clockService;
    parts->savedProvider = processEnv.abilityExecutorProvider;
    processEnv.clockService = &parts->host.clockService;
    processEnv.abilityExecutorProvider = &parts->host.provider;
    // A signed-in player keeps their id and name; a client started straight into a battle has
    // neither.
    if (Player::MyData().Id().empty())
        Player::MyData().SetId("player");
    if (Player::MyData().Name().empty())
        Player::MyData().SetName("You");
    Player::EnemyData().SetId("ai");
    Player::EnemyData().SetName("AI");

    BattleCustomization mine = options.look.value_or(BattleCustomization{});
    if (mine.name.empty())
        mine.name = GameClientUI::NameOnly(Player::MyData().Name());
    BattleCustomization theirs;
    theirs.name = "AI";
    auto game = std::make_shared<BotGame>(processEnv.Clone(), std::make_unique<AIBotRandom>(options.botConfig, false));
    game->BOT_DEBUG_DECK = botCards;
    game->SetSeed(static_cast<int>(seed));
    game->SetFirstPlayer(firstPlayer);
    auto client = std::make_unique<GameClientUI>(engine, myCards, mine, theirs, nullptr, nullptr);
    // Init takes ownership of the client, so this raw pointer is kept for later use and is valid
    // only as long as the authority is.
    GameClientUI* mirror = client.get();
    game->Init(std::move(client));
    parts->game = game;

    // The constructor is private, so make_unique can't be used. The move empties `parts`; from
    // here on the parts are reached through the battle.
    auto battle = std::unique_ptr<TrainingBattle>(new TrainingBattle(std::move(parts)));
    battle->_client = mirror;
    battle->_seed = seed;
    Parts& p = *battle->_parts;
    // The mirror dropped its board on an inconsistency: the authority sends the battle again.
    std::weak_ptr<BotGame> weakGame = game;
    UIBoardStateManager::Resync = [weakGame, mirror] {
        if (auto g = weakGame.lock()) {
            UIBoardStateManager::LetGoOfShownBoard();
            mirror->DropData();
            g->Reconnect();
        }
    };
    // Started only after Resync is installed, so an inconsistency during the first start can
    // already be answered.
    game->Start(myCards, false);
    if (options.botPlaysLocalSeat) {
        p.localBot = std::make_unique<AIBotRandom>(std::nullopt, false);
        p.localBot->BotInit(*game, DeckCardList(myCards));
    }
    TrainingBattle* self = battle.get();
    // The callback holds a raw pointer. That works because the battle can't be copied or moved and
    // the destructor removes the callback.
    battle->_update = VantorMainThreadDispatcher::Instance().CallOnUpdate([self] { self->Update(); });
    Log::Info("TrainingBattle: seed " + std::to_string(seed));
    return battle;
}

TrainingBattle::TrainingBattle(std::unique_ptr<Parts> parts) : _parts(std::move(parts)) {}

TrainingBattle::~TrainingBattle()
{
    // Removed first, so no later frame can call Update on a battle that is being taken apart.
    VantorMainThreadDispatcher::SafeRemoveFromUpdate(_update);
    UIBoardStateManager::Resync = nullptr;
    if (_parts->localBot)
        _parts->localBot->BotStartGame(nullptr, CardSide::Player1);
    // Only a view showing this battle's board is detached; one that has moved on to another board
    // is left alone. This has to run before the authority is released, because _client belongs to
    // it.
    if (UI::IBoardUI* view = UI::BoardUI(); view && view->AttachedBoard() != nullptr &&
                                              view->AttachedBoard() == _client->GetClientBoard())
        view->AttachBoard(nullptr);
    _parts->game->Dispose();
    // A battle server installed by someone else in the meantime stays. The comparison needs
    // _parts->game, so it comes before the reset.
    if (Player::BattleServer() == _parts->game)
        Player::SetBattleServer(nullptr);
    _parts->game.reset();
    // The environment still points into host, which is freed with _parts after this body; without
    // the restore those pointers would dangle.
    Player::Environment().clockService = _parts->savedClock;
    Player::Environment().abilityExecutorProvider = _parts->savedProvider;
}

void TrainingBattle::Update()
{
    Parts& p = *_parts;
    const double now = p.engine->Time().Time();
    // The clock counts 10,000,000 ticks a second, so a frame of 0.02 s moves it by about 200,000.
    // The cast drops any fraction of a tick.
    p.host.clock.Advance(static_cast<std::int64_t>((now - p.lastTime) * 10'000'000.0));
    p.lastTime = now;
    p.host.RunTimers();
    p.game->Update();
    if (p.localBot) {
        // The local bot plays on the mirror's board, which a restart may replace.
        Board* board = _client->GetClientBoard();
        // Comparing with the last board seen starts the bot on the first board and again after
        // each replacement, but not on every frame.
        if (board != p.localBotBoard) {
            p.localBotBoard = board;
            p.localBot->BotStartGame(board, CardSide::Player1);
        }
        p.localBot->BotUpdate();
    }
}

bool TrainingBattle::AuthorityCompleted()
{
    const Board* board = _parts->game->CheckBoard();
    // No board to check counts as not completed.
    return board != nullptr && board->IsCompleted();
}

std::optional<int> TrainingBattle::CompareBoards(std::string* differences)
{
    UI::IBoardUI* view = UI::BoardUI();
    std::vector<std::string> found;
    // Without a view there are no pending actions to wait for, so that condition counts as met.
    const std::optional<int> count = _parts->game->DoDebugChecks(view == nullptr || view->PendingActions().empty(), &found);
    if (differences) {
        differences->clear();
        // The text is limited to eight entries while the returned count is not: with 12
        // differences found, 8 are listed. The text is cleared even if the check couldn't run.
        for (std::size_t i = 0; i < found.size() && i < 8; ++i)
            *differences += (i ? "; " : "") + found[i];
    }
    return count;
}

int TrainingBattle::MirrorStarts() const
{
    return _parts->game->MirrorStarts();
}

} // namespace qel
