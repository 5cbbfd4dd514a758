/*
 * Gives a battle participant its unset state, its copying and its display name.
 */
#include "rules/board/PlayerData.h"

namespace qel {

PlayerData::PlayerData() : _rating(-1), _gamesCount(-1) {}

std::string PlayerData::ExtractNameWithoutServerData(const std::string& fullNick) {
    // The search runs from the end, so only the last part is cut: "a#b#12" gives "a#b".
    const auto pos = fullNick.rfind('#');
    return pos == std::string::npos ? fullNick : fullNick.substr(0, pos);
}

std::string PlayerData::GetNameOnly() const { return ExtractNameWithoutServerData(_name); }

void PlayerData::CopyFrom(const PlayerData& from) {
    _id = from._id;
    _name = from._name;
    _rating = from._rating;
    _gamesCount = from._gamesCount;
    _deck = from._deck;
}

// Assigning a fresh object brings back the -1 markers and gives up this object's share of the
// deck.
void PlayerData::Clear() { *this = PlayerData(); }

std::string PlayerData::ToString() const { return "(PlayerData Id=" + _id + " Name=" + _name + ")"; }

}  // namespace qel
