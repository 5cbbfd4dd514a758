/*
 * Fills the process-wide GameContext for a test with real storage, a real key store and a real
 * bus, and with fakes for the platform services. Code under test finds them through the context,
 * while the test reaches the same objects through the public members. NewRun() replaces the
 * context and its services but keeps the temp folder, so what is on disk carries over and what was
 * in memory does not.
 */
#pragma once

#include "foundation/async/VantorMainThreadDispatcher.h"
#include "foundation/core/GameContext.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "foundation/messaging/InGameMessagingCenter.h"
#include "foundation/storage/FilesystemStorage.h"
#include "foundation/storage/ILocalStorage.h"
#include "foundation/support/TestTempDir.h"
#include "platform/fakes/FakeFirebaseAuthService.h"
#include "platform/fakes/FakePlayGamesService.h"
#include "platform/fakes/FakePushMessaging.h"
#include "platform/keystore/FileKeyStore.h"
#include "platform/keystore/ISecureKeyStore.h"

#include <memory>

namespace qel::test {

// A registry for sign-in tests: records and keys in real files of a temp folder, a real bus,
// and fake platform services. NewRun() starts a fresh registry over the same folders, as the
// next launch of the client would find them.
class SignInRegistry {
public:
    SignInRegistry() { NewRun(); }
    // This body runs before the members are destroyed, so the context lets go of the services
    // while `temp` still exists.
    ~SignInRegistry() { GameContext::SetInstance(nullptr); }
    SignInRegistry(const SignInRegistry&) = delete;
    SignInRegistry& operator=(const SignInRegistry&) = delete;

    // A pointer copied from a member before this call still refers to the earlier run's object,
    // which the new context does not know.
    void NewRun()
    {
        firebase = std::make_shared<FakeFirebaseAuthService>();
        games = std::make_shared<FakePlayGamesService>();
        push = std::make_shared<FakePushMessaging>();
        bus = std::make_shared<InGameMessagingCenter>();
        files = std::make_shared<FilesystemStorage>(RecordsFolder(), "");
        // The new context has to be in place before the Add calls, which would otherwise fill the
        // one being replaced.
        GameContext::SetInstance(std::make_unique<GameContext>());
        GameContext& context = GameContext::Instance();
        context.Add<ILocalStorage>(files);
        context.Add<ISecureKeyStore>(std::make_shared<FileKeyStore>(KeysFolder()));
        context.Add<IMessagingCenter>(bus);
        context.Add<IFirebaseAuthService>(firebase);
        context.Add<IPlayGamesService>(games);
        context.Add<IPushMessaging>(push);
    }

    std::filesystem::path RecordsFolder() const { return temp.Path() / "records"; }
    std::filesystem::path KeysFolder() const { return temp.Path() / "keys"; }
    std::filesystem::path RecordFile(const char* key) const { return files->PathOf(key); }

    TempDir temp;
    VantorMainThreadDispatcher dispatcher;
    std::shared_ptr<FakeFirebaseAuthService> firebase;
    std::shared_ptr<FakePlayGamesService> games;
    std::shared_ptr<FakePushMessaging> push;
    std::shared_ptr<InGameMessagingCenter> bus;
    std::shared_ptr<FilesystemStorage> files;
};

} // namespace qel::test
