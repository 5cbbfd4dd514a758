/*
 * Runs an offline battle against a bot by acting as the battle server for both sides. StartBotGame
 * draws the setup, has the mirror made and calls Start, which submits the player's deck and then
 * initialises the bot; the second deck to arrive starts the game. From then on the bot plays on
 * the mirror's board, and Update gives it a step per frame as long as that board is the one it was
 * given.
 */
#include "battle/offline/BotGame.h"

#include "bots/AIBotRandom.h"
#include "bots/IBotInterface.h"
#include "net/holder/Player.h"
#include "rules/board/Board.h"
#include "rules/cards/AvailableCards.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/DeckCardList.h"
#include "rules/protocol/GameClientBase.h"

#include <algorithm>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <utility>

namespace qel {

std::vector<std::string> BotGame::DEBUG_DECK;

BotGame::BotGame(GameEnvironment env, std::unique_ptr<IBotInterface> bot)
    : GameWithCheckBoard(std::move(env)), _bot(std::move(bot))
{
}

BotGame::~BotGame()
{
    if (_bot)
        _bot->BotStartGame(nullptr, CardSide::Player2);
}

// The caller is not identified, so the order of calls alone decides whose deck it is: first the
// local player's, then the bot's.
void BotGame::ClientReady(const DeckCardList& deck, std::shared_ptr<IServerCallResult>)
{
    if (_started)
        return;
    // A copy is needed because the caller's list may be a temporary, as it is in Start.
    auto copy = std::make_shared<DeckCardList>(deck.CardDescriptions());
    if (!_player1Deck) {
        _player1Deck = std::move(copy);
        return;
    }
    if (_player2Deck)
        return;
    _player2Deck = std::move(copy);
    // Set before StartGame so that a ready call made during the start is ignored.
    _started = true;
    std::random_device device;
    const int seed = _seed ? *_seed : std::uniform_int_distribution<int>(0, MAX_SEED)(device);
    // The flags are set on a clone, leaving the game's own environment unchanged.
    GameEnvironment env = Environment().Clone();
    env.needCardShuffle = !_isTutorial;
    env.needTimerEvents = !_isTutorial;
    StartGame(_player1Deck, _player2Deck, 0, _firstPlayer, seed, std::move(env), 0, START_TIME_LEFT, nullptr);
}

std::string BotGame::GetBattleId()
{
    // Formatted in UTC to whole seconds, so the id does not depend on the device's time zone.
    const std::time_t time = std::chrono::system_clock::to_time_t(CreateTime());
    std::tm utc{};
    gmtime_r(&time, &utc);
    std::ostringstream text;
    text << "ai" << std::put_time(&utc, "%m/%d/%Y %H:%M:%S");
    return text.str();
}

void BotGame::Update()
{
    if (Disposed())
        return;
    GameWithCheckBoard::Update();
    // Checked again because the base's update can fire timers, and the game may have been disposed
    // in the meantime.
    if (Disposed())
        return;
    // The bot never reads a board the mirror has dropped.
    if (GameClientBase* me = Me(); !me || me->GetClientBoard() != _botBoard) {
        // Also reached when the mirror already has a new board that the bot has not been given.
        // After a dropped board both pointers are null on the next frame, so this branch is
        // skipped and the check below keeps the bot idle until OnMirrorStarted.
        _bot->BotStartGame(nullptr, CardSide::Player2);
        _botBoard = nullptr;
        return;
    }
    if (_botBoard)
        _bot->BotUpdate();
}

void BotGame::Dispose()
{
    GameWithCheckBoard::Dispose();
    _bot->BotStartGame(nullptr, CardSide::Player2);
    _botBoard = nullptr;
}

std::shared_ptr<DeckCardList> BotGame::GetBotDeck()
{
    return GetCustomDeck(BOT_DEBUG_DECK);
}

void BotGame::Start(const std::vector<const CardDescription*>& selectedCards, bool isTutorial)
{
    _isTutorial = isTutorial;
    // shared_from_this needs a game already owned by a shared_ptr; otherwise it throws.
    Player::SetBattleServer(shared_from_this());
    GameEnvironment& processEnv = Player::Environment();
    // Both flags are written for either kind of game, so a tutorial's settings do not carry over
    // into a later training game.
    processEnv.needCardShuffle = !isTutorial;
    processEnv.needTimerEvents = !isTutorial;
    // The mirror's board must deal as the check board does. Its timers only count down: the
    // check board decides when a turn or the mulligan runs out and forwards that end like any
    // other, so the mirror never leaves a turn the authority still holds open (a card played in
    // that gap would be accepted here and land in the wrong turn there).
    if (GameClientBase* me = Me())
        me->SetEnvironmentFlags(!isTutorial, false);
    // Must come before BotInit: with the calls swapped, the bot's deck would be stored as the
    // local player's.
    ClientReady(DeckCardList(selectedCards), nullptr);
    // The bot's ready starts the game before BotInit returns; the bot then plays on the
    // mirror's board (OnMirrorStarted).
    _bot->BotInit(*this, *GetBotDeck());
}

void BotGame::OnMirrorStarted(Board& board)
{
    // Recording the board here is what lets Update pass its comparison and step the bot.
    _bot->BotStartGame(&board, CardSide::Player2);
    _botBoard = &board;
    GameWithCheckBoard::OnMirrorStarted(board);
}

std::shared_ptr<DeckCardList> BotGame::GetCustomDeck(const std::vector<std::string>& cards)
{
    std::vector<const CardDescription*> playable = AvailableCards::GetPlayableDescriptions();
    std::vector<const CardDescription*> chosen;
    // A named deck is not cut to MaxCards. Names without a playable card are skipped, and
    // repeating a name does not add its card twice.
    if (!cards.empty()) {
        for (const CardDescription* description : playable)
            if (std::find(cards.begin(), cards.end(), description->CardName()) != cards.end())
                chosen.push_back(description);
        return std::make_shared<DeckCardList>(chosen);
    }
    std::random_device device;
    std::mt19937 random(device());
    std::vector<std::pair<std::uint32_t, const CardDescription*>> keyed;
    keyed.reserve(playable.size());
    for (const CardDescription* description : playable)
        keyed.emplace_back(random(), description);
    // Sorting by random keys shuffles the catalogue: keys A 7, B 3, C 5 give B, C, A. Taking the
    // first MaxCards then yields distinct entries, or the whole catalogue if it is smaller.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size() && i < static_cast<std::size_t>(DeckCardList::MaxCards); ++i)
        chosen.push_back(keyed[i].second);
    return std::make_shared<DeckCardList>(chosen);
}

// The draws share one generator, so their order matters: an empty avatar list skips a draw and
// shifts the values that follow. That check also keeps size() - 1 from wrapping around. A draw of
// exactly 0.5 lets the bot begin.
BotGame::TrainingSetup BotGame::DrawTrainingSetup(std::mt19937& random, std::span<const std::string> avatarIds)
{
    TrainingSetup setup;
    if (!avatarIds.empty())
        setup.opponentAvatar =
            avatarIds[std::uniform_int_distribution<std::size_t>(0, avatarIds.size() - 1)(random)];
    // Above one half the local player begins.
    setup.firstPlayer = std::uniform_real_distribution<double>(0.0, 1.0)(random) > 0.5 ? 0 : 1;
    setup.seed = std::uniform_int_distribution<int>(0, MAX_SEED)(random);
    return setup;
}

std::shared_ptr<BotGame> BotGame::StartBotGame(std::vector<const CardDescription*> selectedCards,
                                               std::optional<AIBotConfig> botConfig, GameEnvironment env,
                                               std::span<const std::string> avatarIds, const MirrorFactory& makeMirror)
{
    // Replaced before the mirror is made, so the mirror and Start receive the same cards.
    if (!DEBUG_DECK.empty())
        selectedCards = GetCustomDeck(DEBUG_DECK)->CardDescriptions();
    auto game = std::make_shared<BotGame>(std::move(env), std::make_unique<AIBotRandom>(std::move(botConfig), false));
    std::random_device device;
    std::mt19937 random(device());
    const TrainingSetup setup = DrawTrainingSetup(random, avatarIds);
    game->SetFirstPlayer(setup.firstPlayer);
    game->SetSeed(setup.seed);
    // The mirror has to be in place before Start, which sets its environment flags and begins the
    // game.
    game->Init(makeMirror(selectedCards, setup));
    game->Start(selectedCards, false);
    return game;
}

}  // namespace qel
