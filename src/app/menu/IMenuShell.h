#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>

namespace qel {

class SceneObject;

// The main menu's screen modes (their names are written by telemetry).
enum class MenuMode : std::int32_t {
    None = 0,
    Main = 1,
    Collection = 2,
    Shop = 3,
    RatingRewards = 4,
    Leaderboard = 5,
    SeasonQuests = 6,
    SupportHistory = 7,
    SupportForm = 8,
    Mail = 9,
    DeckEditor = 10,
    Customization = 11,
    PrepareForBattle = 12,
    RewardCalendar = 13,
    PlayerProfile = 14,
    Reward = 15,
    Campaign = 16,
};
BOOST_DESCRIBE_ENUM(MenuMode, None, Main, Collection, Shop, RatingRewards, Leaderboard, SeasonQuests, SupportHistory,
                    SupportForm, Mail, DeckEditor, Customization, PrepareForBattle, RewardCalendar, PlayerProfile,
                    Reward, Campaign)

// The main menu's shell as the screens it hosts see it: the screen mode and whether it is sliding
// between screens, switching the mode and a way back to the screen shown now. The shell makes
// itself current while it lives (null: no menu). Main thread only.
class IMenuShell {
public:
    // One that is still current when it goes leaves none current, never a dangling one.
    virtual ~IMenuShell();

    static IMenuShell* Current();
    static void SetCurrent(IMenuShell* shell);

    // None before the shell shows a screen.
    virtual MenuMode Mode() const = 0;
    virtual bool InTransition() const = 0;
    virtual void SetMode(MenuMode mode) = 0;
    // A mode with a screen of the caller's own (the deck editor, the battle preparation).
    virtual void SetMode(MenuMode mode, SceneObject* screen) = 0;
    // An action that restores the mode and screen current now (not when it runs).
    virtual std::function<void()> GetGoBackToCurrentScreenAction() = 0;
    // The object shown for the current mode; null when none.
    virtual SceneObject* Screen() const = 0;

    // SetMode of the current shell through the player-action gate ("SetMode"); nothing without
    // a shell.
    static void SetScreenMode(MenuMode mode);
};

} // namespace qel
