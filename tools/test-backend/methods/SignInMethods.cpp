// "auth.authenticate": a local id or a Firebase token signs in; the same identity keeps its user.

#include "TestBackend.h"
#include "methods/Families.h"

namespace testbackend {

namespace {

// Registers one handler under both the named method and "*" on "/auth.php", and turns the identity
// in the form into a session held by the backend's accounts.
class SignInMethods final : public MethodFamily {
public:
    explicit SignInMethods(Backend& backend) : _backend(backend) {}

    void Register(MethodTable& table) override
    {
        auto auth = [this](const Call& call) { return Authenticate(call); };
        table.Add("/auth.php", "auth.authenticate", auth);
        table.Add("/auth.php", "*", auth);
    }

private:
    Reply Authenticate(const Call& call)
    {
        const std::string type = Value(call.fields, "type");
        // Any type but "LOCALID", an empty one included, is read as a Firebase token.
        const std::string identity = type == "LOCALID" ? Value(call.fields, "local_id") : Value(call.fields, "firebase_token");
        // Refused before SignIn, so an empty identity never reaches the accounts. The method name
        // is written out because a call routed by "*" may carry another.
        if (identity.empty())
            return Backend::Failure(1002, "", "auth.authenticate");
        const Accounts::Session session = _backend.Identities().SignIn(type, identity);
        return _backend.Success({{"user_id", session.userId}, {"token", session.token}, {"support_sig", NewToken()}},
                                call, "auth.authenticate");
    }

    Backend& _backend;
};

} // namespace

std::unique_ptr<MethodFamily> MakeSignInMethods(Backend& backend)
{
    return std::make_unique<SignInMethods>(backend);
}

} // namespace testbackend
