#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace qel {

class GameError;

// The immutable body of one error: its code, its optional cause and its behaviour. Error kinds
// derive from it (directly, or through GameErrorRegistered / PlayCardError in GameErrors.h) and
// travel inside a GameError value. Bodies are shared between copies and threads.
class GameErrorBase {
public:
    // An empty code is replaced by the kind's own class name when the body is wrapped in a
    // GameError ("DisconnectError").
    explicit GameErrorBase(std::string code = {}, std::exception_ptr exception = nullptr);
    virtual ~GameErrorBase();

    const std::string& Code() const { return _code; }
    const std::exception_ptr& Exception() const { return _exception; }

    // The localized text stored under Code, else "Error (" + Code + ")".
    virtual std::string ToUserMessage() const;
    // "(<qualified class> Code=<code>)", then "\n" and the cause's text when there is one.
    virtual std::string ToString() const;

    // Namespace-qualified class name of the kind ("qel::WrongTurnError"; "qel::GameError" for a
    // plain error).
    std::string ClassName() const;

private:
    friend class GameError;
    std::string _code;
    std::exception_ptr _exception;
};

// An error value; a null (default) GameError means success or "allowed". Cheap to copy.
// Compare errors by Code() or kind (Is<T>), not by identity; only DEFAULT_ERROR is meant to be
// recognised by identity (IsSame).
class GameError {
public:
    using Factory = std::function<GameError()>;

    GameError() = default;
    GameError(std::nullptr_t) {}
    // A plain error with `code` ("GameError" when empty) and an optional cause.
    explicit GameError(std::string code, std::exception_ptr exception = nullptr);
    // Wraps a body; a null body gives a null error.
    explicit GameError(std::shared_ptr<GameErrorBase> body);

    template <class T, class... A>
    static GameError Make(A&&... args) {
        return GameError(std::shared_ptr<GameErrorBase>(std::make_shared<T>(std::forward<A>(args)...)));
    }

    explicit operator bool() const { return _body != nullptr; }
    bool IsNull() const { return _body == nullptr; }

    // Empty for a null error.
    const std::string& Code() const;
    std::exception_ptr Exception() const;
    // Empty for a null error.
    std::string ToUserMessage() const;
    std::string ToString() const;

    template <class T>
    const T* As() const {
        return dynamic_cast<const T*>(_body.get());
    }
    template <class T>
    bool Is() const {
        return As<T>() != nullptr;
    }
    // True for play errors whose IsFatal is set (see IPlayCardError).
    bool IsFatal() const;

    // Whether both name the very same body (copies of one error).
    bool IsSame(const GameError& other) const { return _body == other._body; }
    bool IsDefaultError() const { return IsSame(DEFAULT_ERROR); }

    const std::shared_ptr<const GameErrorBase>& Body() const { return _body; }

    // The silent refusal: code "DEFAULT_ERROR", no exception; never rebuilt from a code.
    static const GameError DEFAULT_ERROR;

    // Records code -> kind unless the code is recorded already (first registration wins,
    // a later one is ignored silently). `className` is what Code2Type reports.
    static void Register(std::string code, std::string className, Factory factory);
    template <class T>
    static void Register(std::string code);

    // A new instance of the kind recorded for `code`, else a plain error with that code.
    static GameError BuildError(std::string_view code);

    // Registers the eight built-in kinds in their fixed order, logging each to the engine log.
    static void RegisterErrors();

    // Copy of the recorded map: code -> qualified class name.
    static std::map<std::string, std::string, std::less<>> Code2Type();

private:
    std::shared_ptr<const GameErrorBase> _body;
};

template <class T>
void GameError::Register(std::string code) {
    Register(std::move(code), T().ClassName(), [] { return GameError::Make<T>(); });
}

} // namespace qel
