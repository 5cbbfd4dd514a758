/*
 * Implements error values and the table that turns a code back into its error kind. A GameError is
 * a handle on a shared body, and its accessors answer for a null handle without touching one.
 * RegisterErrors fills the table through each kind's RegisterThis; until then BuildError gives
 * plain errors for those codes. One mutex guards the table.
 */
#include "foundation/core/GameError.h"

#include "foundation/core/EngineLog.h"
#include "foundation/core/ExceptionText.h"
#include "foundation/core/GameErrors.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/localization/LocalizationUtility.h"

#include <boost/core/demangle.hpp>

#include <mutex>
#include <typeinfo>

namespace qel {

namespace {

struct Registration {
    std::string className;
    GameError::Factory factory;
};

struct Registry {
    std::mutex mutex;
    std::map<std::string, Registration, std::less<>> byCode;
};

Registry& Errors() {
    static Registry registry;
    return registry;
}

const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

// Keeps what follows the last "::": "qel::WrongTurnError" gives "WrongTurnError", and a name
// without a qualifier comes back whole.
std::string ShortName(const std::string& qualified) {
    auto pos = qualified.rfind("::");
    return pos == std::string::npos ? qualified : qualified.substr(pos + 2);
}

template <class T>
void RegisterOne() {
    EngineLog::Log("Registering error: " + ShortName(boost::core::demangle(typeid(T).name())));
    T::RegisterThis();
}

} // namespace

GameErrorBase::GameErrorBase(std::string code, std::exception_ptr exception)
    : _code(std::move(code)), _exception(std::move(exception)) {}

GameErrorBase::~GameErrorBase() = default;

std::string GameErrorBase::ToUserMessage() const {
    // An empty text counts as no translation, so code "DisconnectError" then reads "Error
    // (DisconnectError)".
    std::string text = LocalizationService::Instance().GetValue(_code);
    if (!text.empty())
        return text;
    return "Error (" + _code + ")";
}

std::string GameErrorBase::ToString() const {
    std::string out = "(" + ClassName() + " Code=" + _code + ")";
    if (_exception) {
        out += "\n";
        out += ExceptionText(_exception);
    }
    return out;
}

std::string GameErrorBase::ClassName() const {
    // A plain error is what the rest of the system knows as a GameError.
    if (typeid(*this) == typeid(GameErrorBase))
        return "qel::GameError";
    return boost::core::demangle(typeid(*this).name());
}

// Another error built with the same code gets its own body, so IsDefaultError is false for it.
const GameError GameError::DEFAULT_ERROR{std::string("DEFAULT_ERROR")};

GameError::GameError(std::string code, std::exception_ptr exception)
    : GameError(std::make_shared<GameErrorBase>(std::move(code), std::move(exception))) {}

GameError::GameError(std::shared_ptr<GameErrorBase> body) {
    if (!body)
        return;
    // The name can't be filled in by the GameErrorBase constructor, because there typeid still
    // sees the base and not the derived kind. It is set before the body is stored as const.
    if (body->_code.empty())
        body->_code = ShortName(body->ClassName());
    _body = std::move(body);
}

const std::string& GameError::Code() const { return _body ? _body->Code() : EmptyText(); }

std::exception_ptr GameError::Exception() const { return _body ? _body->Exception() : nullptr; }

std::string GameError::ToUserMessage() const { return _body ? _body->ToUserMessage() : std::string(); }

std::string GameError::ToString() const { return _body ? _body->ToString() : std::string("(null GameError)"); }

bool GameError::IsFatal() const {
    // IPlayCardError is unrelated to GameErrorBase, so this is a cross-cast on the complete
    // object. A null error or any other kind gives null and counts as not fatal.
    const auto* play = As<IPlayCardError>();
    return play != nullptr && play->IsFatal();
}

void GameError::Register(std::string code, std::string className, Factory factory) {
    auto& registry = Errors();
    std::lock_guard lock(registry.mutex);
    // try_emplace leaves an existing entry alone, so running RegisterErrors twice only repeats its
    // log lines.
    registry.byCode.try_emplace(std::move(code), Registration{std::move(className), std::move(factory)});
}

GameError GameError::BuildError(std::string_view code) {
    // The factory is copied under the lock but called after it is released: the mutex is not
    // recursive, so a factory that used the table itself would otherwise deadlock.
    Factory factory;
    {
        auto& registry = Errors();
        std::lock_guard lock(registry.mutex);
        auto it = registry.byCode.find(code);
        if (it != registry.byCode.end())
            factory = it->second.factory;
    }
    if (factory)
        return factory();
    return GameError(std::string(code));
}

void GameError::RegisterErrors() {
    RegisterOne<MaxCardsError>();
    RegisterOne<CardNotAvailableError>();
    RegisterOne<NotEnoughManaError>();
    RegisterOne<NoTargetsError>();
    RegisterOne<WrongTurnError>();
    RegisterOne<EntityNotFoundError>();
    RegisterOne<WrongPositionError>();
    RegisterOne<IncorrectTargetError>();
}

std::map<std::string, std::string, std::less<>> GameError::Code2Type() {
    auto& registry = Errors();
    std::lock_guard lock(registry.mutex);
    std::map<std::string, std::string, std::less<>> out;
    for (const auto& [code, reg] : registry.byCode)
        out.emplace(code, reg.className);
    return out;
}

std::string UpdateRequiredError::ToUserMessage() const { return LocalizationUtility::LocalizeKey("ERR::ClientUpdateRequired"); }

} // namespace qel
