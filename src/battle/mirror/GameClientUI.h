#pragma once

#include "battle/view/BattleCustomization.h"
#include "rules/protocol/GameClientBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qel {

class CardDescription;
class DeckCardList;
class Engine;
struct DeckCusomizationData;
struct MatchInfoData;
struct PlayerInfoData;

// The client's mirror of a battle for the board view: a GameClientBase that the battle's
// authority drives, holding the local deck and both players' looks. The first start loads the
// battle scene "StandardMatchVertical" (once, behind the camera's fade) and attaches the board
// when its view has started; a restart keeps the board when the move log matches, else the
// view is detached and the rebuilt board attached. Each frame at most one confirmed move moves
// from the mirror's queue to the view's pending list. Start data, logs and player messages
// that cannot be read are dropped with a warning.
//
// The authority calls it on the main thread (online, after the battle connection posted the
// message to the dispatcher). The engine outlives the mirror; the mirror outlives the view's
// use of its board (the starter ends the view first). Main thread only, but Started (the base's:
// the view was attached once) may be read from the battle connection's thread.
class GameClientUI final : public GameClientBase {
public:
    using Callback = std::function<void()>;
    static constexpr const char* BATTLE_SCENE = "StandardMatchVertical";

    // An online match: the deck and both looks from the match description.
    GameClientUI(Engine& engine, const MatchInfoData& matchInfo, Callback onStart, Callback onEnd);
    // A local game (offline authority, campaign, tutorial).
    GameClientUI(Engine& engine, const std::vector<const CardDescription*>& deck,
                 BattleCustomization player1Customization, BattleCustomization player2Customization,
                 Callback onStart, Callback onEnd);
    ~GameClientUI() override;

    static BattleCustomization BuildCustomization(bool useDeck, const PlayerInfoData& player,
                                                  const DeckCusomizationData& deckCustomization);
    static std::string NameOnly(const std::string& nickname);
    const DeckCardList& Deck() const { return *_deck; }
    const BattleCustomization& Customization(int side) const
    {
        return side == 0 ? _player1Customization : _player2Customization;
    }

    void GameStart(int index, int firstPlayerIndex, std::shared_ptr<DeckCardList> deck,
                   std::shared_ptr<DeckCardList> otherDeck, std::int64_t seed, int turnNum, int timeLeft,
                   const RestoreLog* restoreLog) override;
    void GameEnd(const std::string& winnerId, const std::string& reason) override;
    void MatchReady(const std::string& token) override;
    void UserMessage(const std::string& heroId, const std::string& message) override;

    // Binds the mirror's board to the current board view and applies both looks; the first
    // time also runs the start callback and registers the per-frame hand-off.
    void AttachClientBoard();

protected:
    void HandleNeedNewBoard() override;

private:
    void FadeAndLoadScene();
    void OnUpdate();

    Engine& _engine;
    Callback _onStart;
    Callback _onEnd;
    BattleCustomization _player1Customization;
    BattleCustomization _player2Customization;
    std::unique_ptr<DeckCardList> _deck;
    bool _sceneRequested = false;
    // Calls queued for the view (CallOnBoardUIReady, the per-frame hand-off) hold this weakly:
    // nothing runs into a mirror that is gone.
    std::shared_ptr<GameClientUI*> _alive;
};

} // namespace qel
