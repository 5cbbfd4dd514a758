/*
 * Runs BoardComparison on two boards or two decks and passes its findings on. Each comparison
 * collects messages in a local list; Reported then hands them to Assert one by one, copies them to
 * the caller's list if there is one, and returns the failure count unchanged.
 */
#include "rules/board/DebugCmpBoards.h"

#include "rules/board/BoardComparison.h"

namespace qel {
namespace {

// Each failed check goes through the reporting hook.
int Reported(int failures, const std::vector<std::string>& found, std::vector<std::string>* differences) {
    for (const std::string& message : found) DebugCmpBoards::Assert(false, message);
    // Appending keeps earlier messages, so one list can gather several comparisons.
    if (differences != nullptr) differences->insert(differences->end(), found.begin(), found.end());
    return failures;
}

}  // namespace

int DebugCmpBoards::CmpBoards(const Board& b1, const Board& b2, std::vector<std::string>* differences) {
    std::vector<std::string> found;
    const int failures = BoardComparison::Compare(b1, b2, {BoardComparison::Depth::Debug, false}, &found);
    return Reported(failures, found, differences);
}

int DebugCmpBoards::CmpDecks(const DeckCardList& d1, const DeckCardList& d2, std::vector<std::string>* differences) {
    std::vector<std::string> found;
    const int failures = BoardComparison::CompareDecks(d1, d2, &found);
    return Reported(failures, found, differences);
}

void DebugCmpBoards::Assert(bool, const std::string&) {}

}  // namespace qel
