#pragma once

#include "battle/offline/GameWithCheckBoard.h"
#include "bots/AIBotConfig.h"

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace qel {

class CardDescription;
class DeckCardList;
class IBotInterface;

// An offline battle against a bot: the check-board authority, the bot player (side Player2,
// playing from the mirror's board and sending its moves here like any player) and the start of
// the game. Base of the campaign and tutorial games, which change only the bot's deck
// (GetBotDeck) and the looks.
//
// Threads: the main thread only, as its base. Update (once a frame, see GameWithCheckBoard)
// lets the bot take one step after the check board's timer firings.
//
// Life: made with std::make_shared (Start installs it as Player::BattleServer); lives until the
// flow finishes the battle, which calls Dispose and clears Player::BattleServer.
class BotGame : public GameWithCheckBoard, public std::enable_shared_from_this<BotGame> {
public:
    static constexpr int START_TIME_LEFT = 60;
    static constexpr int MAX_SEED = 999999;

    // When not empty: replaces the player's cards in a training game (card names).
    static std::vector<std::string> DEBUG_DECK;
    // The names of the bot's cards for GetBotDeck; empty: ten random playable cards.
    std::vector<std::string> BOT_DEBUG_DECK;

    // `bot` is owned from now on; `env` as GameWithCheckBoard's.
    BotGame(GameEnvironment env, std::unique_ptr<IBotInterface> bot);
    ~BotGame() override;

    // The first call stores the local player's deck, the second the bot's and starts the game;
    // any further call is ignored.
    void ClientReady(const DeckCardList& deck, std::shared_ptr<IServerCallResult> result) override;
    // "ai" followed by the creation time.
    std::string GetBattleId() override;
    // The check board's timers, then one step of the bot. A mirror that dropped its board (a
    // resync in progress) leaves the bot idle until the next start.
    void Update() override;
    // The base's, and the bot leaves the mirror's board.
    void Dispose() override;
    // The bot's deck: GetCustomDeck(BOT_DEBUG_DECK).
    virtual std::shared_ptr<DeckCardList> GetBotDeck();

    // Installs this game as Player::BattleServer and starts it: the environment's shuffle and
    // timers are off for a tutorial (the mirror's too), the player's deck from selectedCards,
    // the bot's ready, the bot on the mirror's board. Needs Init (the mirror) first.
    void Start(const std::vector<const CardDescription*>& selectedCards, bool isTutorial);

    // Playable catalogue cards whose card name is in `cards`, in catalogue order; with an empty
    // list, ten of them in random order.
    static std::shared_ptr<DeckCardList> GetCustomDeck(const std::vector<std::string>& cards);

    // 0: the local player begins, 1: the bot.
    int FirstPlayer() const { return _firstPlayer; }
    void SetFirstPlayer(int firstPlayer) { _firstPlayer = firstPlayer; }
    // The seed of the next start; a random one from 0 to MAX_SEED unless set.
    void SetSeed(int seed) { _seed = seed; }
    const std::shared_ptr<DeckCardList>& MyDeck() const { return _player1Deck; }
    const std::shared_ptr<DeckCardList>& BotDeck() const { return _player2Deck; }
    IBotInterface& Bot() { return *_bot; }
    bool IsTutorial() const { return _isTutorial; }

    // The opponent's look and the draw of a training game.
    struct TrainingSetup {
        std::string opponentName = "AI";
        std::string opponentAvatar;  // a random one of the given avatar ids; empty without any
        int firstPlayer = 0;         // drawn 50/50
        int seed = 0;                // 0 .. MAX_SEED
    };
    static TrainingSetup DrawTrainingSetup(std::mt19937& random, std::span<const std::string> avatarIds);

    // Makes the mirror of a training game for the local player's cards and the opponent's look
    // (in the client, a GameClientUI for local games with no start or end callbacks).
    using MirrorFactory =
        std::function<std::unique_ptr<GameClientBase>(const std::vector<const CardDescription*>& selectedCards,
                                                      const TrainingSetup& setup)>;
    // A training game against the AI: DEBUG_DECK applied, an AIBotRandom(botConfig, no waiting),
    // the set-up drawn, the mirror made by `makeMirror` (owned by the game), then Start.
    static std::shared_ptr<BotGame> StartBotGame(std::vector<const CardDescription*> selectedCards,
                                                 std::optional<AIBotConfig> botConfig, GameEnvironment env,
                                                 std::span<const std::string> avatarIds, const MirrorFactory& makeMirror);

protected:
    void OnMirrorStarted(Board& board) override;

private:
    std::shared_ptr<DeckCardList> _player1Deck;
    std::shared_ptr<DeckCardList> _player2Deck;
    std::unique_ptr<IBotInterface> _bot;
    int _firstPlayer = 0;
    std::optional<int> _seed;
    Board* _botBoard = nullptr;  // the mirror's board the bot plays on (the mirror's); null: none
    bool _isTutorial = false;
    bool _started = false;
};

}  // namespace qel
