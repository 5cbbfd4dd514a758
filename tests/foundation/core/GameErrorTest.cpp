/*
 * Checks an error handle that may be null, where null means that nothing is wrong. The cases
 * follow an error through its code, its user message, its log text and its rebuilding from a bare
 * code by way of a table that is shared by the whole program. RegisterErrors fills that table, and
 * BuildError reads it to pick the concrete class. The last case wraps errors in an exception and
 * reads them back.
 */
#include "foundation/core/EngineLog.h"
#include "foundation/core/GameError.h"
#include "foundation/core/GameErrors.h"
#include "foundation/core/GameException.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qel {
namespace {

// Default construction, nullptr and an empty shared_ptr all give the null error. It answers Code
// and ToUserMessage with empty text, so callers may ask without testing for null first.
TEST(GameError, NullMeansAllowed) {
    GameError none;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none.IsNull());
    EXPECT_EQ(none.Code(), "");
    EXPECT_EQ(none.ToUserMessage(), "");
    EXPECT_TRUE(GameError(nullptr).IsNull());
    EXPECT_TRUE(GameError(std::shared_ptr<GameErrorBase>()).IsNull());
}

// An empty code is not the null error: it makes a real one, whose code falls back to the class
// name without its namespace.
TEST(GameError, EmptyCodeBecomesTheClassName) {
    EXPECT_EQ(GameError("").Code(), "GameError");
    EXPECT_EQ(GameError(std::string()).Code(), "GameError");
    EXPECT_EQ(GameError::Make<DisconnectError>().Code(), "DisconnectError");
    EXPECT_EQ(GameError::Make<ConnectionClosedError>().Code(), "ConnectionClosedError");
    EXPECT_EQ(GameError::Make<UpdateRequiredError>().Code(), "UpdateRequiredError");
    EXPECT_EQ(GameError::Make<UserCanceledError>().Code(), "UserCanceledError");
}

TEST(GameError, UserMessageFallsBackToTheCode) {
    EXPECT_EQ(GameError("ERR::Nobody").ToUserMessage(), "Error (ERR::Nobody)");
    EXPECT_EQ(WrongTurnError::INSTANCE().ToUserMessage(), "Error (PlayError::WrongTurnError)");
    // The update error has no fallback text.
    EXPECT_EQ(GameError::Make<UpdateRequiredError>().ToUserMessage(), "");
}

TEST(GameError, ToStringIsOneLineWithoutCauseAndAddsTheCauseAfterABreak) {
    const GameError plain = WrongPositionError::INSTANCE();
    // The type name is written with its namespace here, unlike the class name used as a fallback
    // code.
    EXPECT_EQ(plain.ToString(), "(qel::WrongPositionError Code=PlayError::WrongPositionError)");
    const GameError caused("X", std::make_exception_ptr(std::runtime_error("socket closed")));
    // The cause is given by its own type and message, on a second line.
    EXPECT_EQ(caused.ToString(), "(qel::GameError Code=X)\nstd::runtime_error: socket closed");
}

TEST(GameError, DefaultErrorIsRecognisedByIdentity) {
    EXPECT_EQ(GameError::DEFAULT_ERROR.Code(), "DEFAULT_ERROR");
    EXPECT_FALSE(GameError::DEFAULT_ERROR.Exception());
    // Copying the handle keeps the identity, while the two errors built below share only the code
    // text. Testing the code is therefore not enough to recognise the default error.
    GameError copy = GameError::DEFAULT_ERROR;
    EXPECT_TRUE(copy.IsDefaultError());
    EXPECT_FALSE(GameError("DEFAULT_ERROR").IsDefaultError());
    EXPECT_FALSE(GameError::BuildError("DEFAULT_ERROR").IsDefaultError());
}

// One row per registered code: the text to rebuild from, a test for the expected concrete class
// and the expected fatal flag.
struct KindCase {
    const char* code;
    bool (*isKind)(const GameError&);
    bool fatal;
};

// Turns the member template into a plain function, so that each row can hold a pointer to the
// check for its own class.
template <class T>
bool IsKind(const GameError& e) {
    return e.Is<T>();
}

TEST(GameError, BuildErrorRebuildsEveryRegisteredKind) {
    std::vector<std::string> engineLines;
    // Subscribed before RegisterErrors so that the registration lines are caught. The handler
    // holds a reference to engineLines and has to be unsubscribed before that vector goes away.
    const auto token = EngineLog::LogMessageReceivedThreaded().Subscribe(
        [&](std::string_view message, std::string_view, EngineLog::LogType) { engineLines.emplace_back(message); });
    GameError::RegisterErrors();
    EngineLog::LogMessageReceivedThreaded().Unsubscribe(token);
    // The lines are compared as a list, so the order of registration is fixed as well as the
    // names.
    EXPECT_EQ(engineLines, (std::vector<std::string>{
                               "Registering error: MaxCardsError", "Registering error: CardNotAvailableError",
                               "Registering error: NotEnoughManaError", "Registering error: NoTargetsError",
                               "Registering error: WrongTurnError", "Registering error: EntityNotFoundError",
                               "Registering error: WrongPositionError", "Registering error: IncorrectTargetError"}));

    // Only EntityNotFoundError and WrongPositionError are fatal; a rebuilt error must bring that
    // flag back from its code alone.
    const KindCase cases[] = {
        {"SetupError::MaxCardsError", &IsKind<MaxCardsError>, false},
        {"SetupError::CardNotAvailableError", &IsKind<CardNotAvailableError>, false},
        {"PlayError::NotEnoughManaError", &IsKind<NotEnoughManaError>, false},
        {"PlayError::NoTargetsError", &IsKind<NoTargetsError>, false},
        {"PlayError::WrongTurnError", &IsKind<WrongTurnError>, false},
        {"PlayError::EntityNotFoundError", &IsKind<EntityNotFoundError>, true},
        {"PlayError::WrongPositionError", &IsKind<WrongPositionError>, true},
        {"PlayError::IncorrectTargetError", &IsKind<IncorrectTargetError>, false},
    };
    for (const auto& c : cases) {
        const GameError built = GameError::BuildError(c.code);
        EXPECT_TRUE(c.isKind(built)) << c.code;
        EXPECT_EQ(built.Code(), c.code);
        EXPECT_EQ(built.IsFatal(), c.fatal) << c.code;
    }
    // Exactly the eight codes of the table above are registered; a newly registered error needs a
    // row there and a new count here.
    EXPECT_EQ(GameError::Code2Type().size(), 8u);
    EXPECT_EQ(GameError::Code2Type().at("PlayError::WrongTurnError"), "qel::WrongTurnError");

    // A rebuilt error is a new instance: compare codes or kinds, never identity.
    EXPECT_FALSE(GameError::BuildError(WrongTurnError::ID).IsSame(WrongTurnError::INSTANCE()));
    // INSTANCE hands out the same error each time, so identity holds between two of its results.
    EXPECT_TRUE(WrongTurnError::INSTANCE().IsSame(WrongTurnError::INSTANCE()));
}

// A code without a registered class is no failure: the result is a plain, non-fatal error that
// keeps the code, so the text still reaches the user message.
TEST(GameError, UnknownCodeBuildsAPlainError) {
    const GameError built = GameError::BuildError("ERR::SomethingElse");
    EXPECT_EQ(built.Code(), "ERR::SomethingElse");
    EXPECT_FALSE(built.Is<IPlayCardError>());
    EXPECT_FALSE(built.IsFatal());
    EXPECT_EQ(built.ToUserMessage(), "Error (ERR::SomethingElse)");
}

// Claims a code that belongs to MaxCardsError, to provoke a conflict in the table.
class OtherMaxCards final : public GameErrorBase {
public:
    OtherMaxCards() : GameErrorBase("SetupError::MaxCardsError") {}
};

TEST(GameError, FirstRegistrationWinsAndRepeatingIsHarmless) {
    // Registering first puts MaxCardsError in the table before its rival, whichever tests ran
    // earlier.
    GameError::RegisterErrors();
    GameError::Register<OtherMaxCards>("SetupError::MaxCardsError");
    GameError::RegisterErrors();
    // Both the class that gets built and the recorded type name must still be those of the first
    // registration.
    EXPECT_TRUE(GameError::BuildError("SetupError::MaxCardsError").Is<MaxCardsError>());
    EXPECT_EQ(GameError::Code2Type().at("SetupError::MaxCardsError"), "qel::MaxCardsError");
}

TEST(GameException, CarriesTheErrorAndItsUserMessage) {
    const GameException fromError(NotEnoughManaError::INSTANCE());
    // Built from an error, the exception text is the user message; built from a code, as below, it
    // is the bare code.
    EXPECT_STREQ(fromError.what(), "Error (PlayError::NotEnoughManaError)");
    EXPECT_TRUE(fromError.Error().Is<NotEnoughManaError>());

    const auto cause = std::make_exception_ptr(std::runtime_error("io"));
    const GameException fromCode("ERR::TransportError", cause);
    EXPECT_STREQ(fromCode.what(), "ERR::TransportError");
    EXPECT_EQ(fromCode.Error().Code(), "ERR::TransportError");
    // Two exception_ptr values are equal only if they refer to the same exception object, so this
    // shows that the cause itself is handed on.
    EXPECT_EQ(fromCode.Error().Exception(), cause);
    EXPECT_EQ(fromCode.InnerException(), cause);
}

} // namespace
} // namespace qel
