#pragma once

// The loading states of the boot, in the order the loader runs them (UpdateApplication, the
// fifth, is in UpdateApplication.h). Each completes its result before its routine ends.
// Main thread only.

#include "app/boot/GameLoader.h"

namespace qel {

// The platform's sign-in services start ("Connecting...").
class PlatformInit final : public GameLoader::LoadingState {
public:
    PlatformInit() : LoadingState("PlatformInit") {}

protected:
    Routine Perform() override;
};

// Reuses the saved sign-in record, when there is one; always succeeds.
class AuthenticateWithSavedAuth final : public GameLoader::LoadingState {
public:
    explicit AuthenticateWithSavedAuth(GameLoader& loader) : LoadingState("AuthenticateWithSavedAuth"), _loader(loader) {}

protected:
    Routine Perform() override;

private:
    GameLoader& _loader; // owns this state
};

// The gate call; with its reply the backend client starts (unless an update is required).
class GateInit final : public GameLoader::LoadingState {
public:
    explicit GateInit(GameLoader& loader) : LoadingState("GateInit"), _loader(loader) {}

    // Starts the client's backend session at the gate's addresses (ClientBackend: "setSession",
    // the first "game_init", the matchmaking controller, the per-frame pump, the current sign-in
    // bound) and registers the support addresses (SupportConfig) in GameContext.
    static void StartBackend(const GateServer::GateResponse& reply, const std::string& sessionId);

protected:
    Routine Perform() override;

private:
    GameLoader& _loader;
};

// A new sign-in when none is current ("Authenticating...").
class Authenticating final : public GameLoader::LoadingState {
public:
    explicit Authenticating(GameLoader& loader) : LoadingState("Authenticating"), _loader(loader) {}

protected:
    Routine Perform() override;

private:
    GameLoader& _loader;
};

// "ver.json" from the data server the gate named: data_url + data_ver + "/" + platform + "/".
class LoadGameDataConfig final : public GameLoader::LoadingState {
public:
    explicit LoadGameDataConfig(GameLoader& loader) : LoadingState("LoadGameDataConfig"), _loader(loader) {}

    // data_ver + "/" + platform + "/" resolved as a relative reference against data_url; none
    // when data_url is not an absolute address or data_ver or platform is not one plain folder
    // name (letters, digits, '.', '-', '_'; not "." or "..").
    static std::optional<std::string> DataBaseUri(const std::string& dataUrl, const std::string& dataVer,
                                                  const std::string& platform);

protected:
    Routine Perform() override;

private:
    GameLoader& _loader;
};

class LoadMissingBundles final : public GameLoader::LoadingState {
public:
    LoadMissingBundles() : LoadingState("LoadMissingBundles") {}

protected:
    Routine Perform() override;
};

class LoadGameData final : public GameLoader::LoadingState {
public:
    LoadGameData() : LoadingState("LoadGameData") {}

protected:
    Routine Perform() override;
};

// The A/B group configuration (when the registry holds the game-init controller).
class ABTestInit final : public GameLoader::LoadingState {
public:
    ABTestInit() : LoadingState("ABTestInit") {}

protected:
    Routine Perform() override;
};

// Waits for the shared client configuration object, at most `timeout` seconds of the engine's
// scaled frame time: a data server whose bundles never bring it would otherwise hold the boot
// on the loading screen for good. After the limit the state fails with ERROR_CODE.
class WaitAllReady final : public GameLoader::LoadingState {
public:
    static constexpr const char* ERROR_CODE = "ERR::ClientNotReady";
    static constexpr float DefaultTimeout = 20.0f;

    explicit WaitAllReady(Engine& engine, float timeout = DefaultTimeout)
        : LoadingState("WaitAllReady"), _engine(engine), _timeout(timeout)
    {
    }

protected:
    Routine Perform() override;

private:
    Engine& _engine; // the loader's
    float _timeout;
};

} // namespace qel
