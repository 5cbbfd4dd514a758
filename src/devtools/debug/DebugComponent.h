#pragma once

// The developer tools' host. Present only in builds with DebugFeatures: otherwise its object is
// destroyed as it wakes. With them it is kept across scene loads, adds the debug tools to its
// object, and opens the debug menu when three or more touches are down or the back-quote key is
// typed. Main thread only.
//
// The windows themselves (menu, console, ping window, inspector) need a display and live in the
// developer UI library, which installs a DebugWindows while the client runs; without one (a
// headless host) Show, Hide and the window actions do nothing.

#include "devtools/debug/DebugActions.h"
#include "net/holder/MatchInfoData.h"
#include "net/matchmaking/MatchmakingMessages.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class SceneObject;

// The window side of the developer tools, on the host's object.
class IDebugWindows {
public:
    virtual ~IDebugWindows() = default;
    // Adds a menu window unless one is there.
    virtual void ShowMenu(SceneObject& host) = 0;
    // Destroys every menu window.
    virtual void HideMenus(SceneObject& host) = 0;
    // Opens or closes the ping window.
    virtual void TogglePingStats(SceneObject& host) = 0;
    // Adds an inspector window over the inspector's root (one more when one is open).
    virtual void OpenInspector(SceneObject& host) = 0;
    // Adds the window side's own contributors (the console's actions) to the host, after its
    // own tools.
    virtual void AddTools(SceneObject& host) = 0;
};

class DebugComponent final : public Component {
public:
    struct ShowMessage {};
    struct HideMessage {};

    // Installed by the developer UI for the life of the client; null: no windows.
    static inline IDebugWindows* Windows = nullptr;

    void Show(const ShowMessage&);
    void Hide(const HideMessage&);

    // True while more than two touches are down.
    static bool TouchActivate(std::int32_t touchCount) { return touchCount > 2; }
    // True when this frame's typed text holds the back-quote.
    static bool KeyboardActivate(std::string_view typedThisFrame) { return typedThisFrame.find('`') != typedThisFrame.npos; }

    // The host's own entries: Toggle Ping Stats, Start Local Battle, Delete Firebase User.
    class DefaultDebugActions final : public DebugActions::Component {
    public:
        // The decks the player has, each a list of card kinds, first deck first.
        using DeckList = std::function<std::vector<std::vector<std::string>>()>;
        // Starts a battle with the given match (the flow decides whether it can).
        using BattleStarter = std::function<void(const MatchMakingResult&, const MatchInfoData&)>;

        static inline std::int32_t token_index = 0;
        // Where the decks come from; empty: PlayerDecks.
        static inline DeckList Decks;
        // Installed by the client for its run; empty: the action only warns.
        static inline BattleStarter StartBattle;
        static inline std::function<void()> DeleteUser;

        void GetActions(DebugActions& actions) override;

        void TogglePingStats();
        // No deck (or an empty first deck): a warning and no battle.
        void StartLocalBattle();
        // The player's server decks (IDeckContext) as card kinds; none without the service.
        static std::vector<std::vector<std::string>> PlayerDecks();
        void DeleteFirebaseUser();
    };

protected:
    void OnWake() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    bool _subscribed = false;
};

} // namespace qel
