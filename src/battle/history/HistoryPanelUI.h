#pragma once

#include "engine/core/Ref.h"
#include "engine/prefabs/AssetPath.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "rules/protocol/RestoreLog.h"

#include <vector>

namespace qel {

class Card;
class CardDescription;
class SceneObject;
struct BoardOnActionCompleteEvent;

// The battle's course beside the board: a header "Round {0}" when a round begins and a tile per
// card played, the local player's on one side of the column, the opponent's on the other. The
// entries stack downwards under `container`; the list shows the last `visibleRows` rows and
// glides to its end in `scrollTime` seconds when an entry is added while it is scrolled up.
// Entries are objects of the scene owned by it; `history` keeps them, oldest first, until
// Clear or the scene's end. Main thread only.
class HistoryPanelUI final : public Component {
public:
    void Clear();
    void AddRound(int round);
    void AddPlayerCard(const CardDescription& description);
    void AddOpponentCard(const CardDescription& description);
    SceneObject* AddElement(const AssetPath& entryTemplate);

    const std::vector<Ref<SceneObject>>& History() const { return history; }
    // 0 at the end of the list, 1 at its start.
    float VerticalNormalizedPosition() const { return _position; }
    void SetVerticalNormalizedPosition(float position);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnStart() override;

private:
    void AddCard(const AssetPath& entryTemplate, const CardDescription& description);
    Routine ScrollToEnd();
    void Layout();

    AssetPath elementRound;
    AssetPath elementPlayerCard;
    AssetPath elementOpponentCard;
    Ref<SceneObject> container;
    float scrollTime = 0.5f;
    float rowHeight = 0.9f;
    int visibleRows = 9;
    std::vector<Ref<SceneObject>> history;
    float _position = 0.0f;
    RoutineHandle _scroll;
};

// Feeds the panel on its object from the board view's bus: a start from a move log rebuilds
// the list from the replay's play history, a start of an odd turn opens a round, a card's play
// (not a summoned card's) adds its tile. Main thread only.
class HistoryPanelUIController final : public Component {
public:
    void OnActionComplete(const BoardOnActionCompleteEvent& message);
    void ApplyHistory(const RestoreLog::PlayHistory* playHistory);
    void LogStartTurn(int turnNumber);
    void LogCard(const Card& card);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Ref<HistoryPanelUI> _panel;
    bool _subscribed = false;
};

} // namespace qel
