#pragma once

#include <memory>
#include <string>

namespace qel {

class DeckCardList;

// One participant of a battle as every host sees it (never sent as such). The deck is shared
// by reference: copies of the data and the hero built from it hold the same deck object.
class PlayerData {
public:
    PlayerData();

    const std::string& Id() const { return _id; }
    void SetId(std::string value) { _id = std::move(value); }
    const std::string& Name() const { return _name; }
    void SetName(std::string value) { _name = std::move(value); }
    int Rating() const { return _rating; }
    void SetRating(int value) { _rating = value; }
    int GamesCount() const { return _gamesCount; }
    void SetGamesCount(int value) { _gamesCount = value; }
    const std::shared_ptr<DeckCardList>& Deck() const { return _deck; }
    void SetDeck(std::shared_ptr<DeckCardList> value) { _deck = std::move(value); }

    // The nickname without the server data the backend appends after the last "#".
    static std::string ExtractNameWithoutServerData(const std::string& fullNick);
    std::string GetNameOnly() const;

    void CopyFrom(const PlayerData& from);
    void Clear();
    std::string ToString() const;

private:
    std::string _id;  // empty = no id yet
    std::string _name;
    int _rating;      // -1 = no value
    int _gamesCount;  // -1 = no value
    std::shared_ptr<DeckCardList> _deck;
};

}  // namespace qel
