#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qel {

// A crash-report collector's address: scheme://<public key>[:<secret key>]@host[:port]
// [/path]/<project id>. Parsing checks it once; the events then go to the store address
// scheme://host[:port]<path>/api/<project id>/store/. The keys are secrets of the build's
// settings: no error text and no log line carries them.
class Dsn {
public:
    // Why an address was refused; the text never contains the address.
    class Error final : public std::invalid_argument {
    public:
        using std::invalid_argument::invalid_argument;
    };

    // Throws Error: "invalid argument - DSN cannot be empty", "Invalid DSN: No public key
    // provided.", "Invalid DSN: A Project Id is required.", and, for an address that is no
    // absolute http or https address with a host, "Invalid DSN: not an http or https address.".
    static Dsn Parse(std::string_view text);

    const std::string& CallUri() const { return _callUri; }
    const std::string& PublicKey() const { return _publicKey; }
    const std::optional<std::string>& SecretKey() const { return _secretKey; }
    const std::string& ProjectId() const { return _projectId; }

private:
    Dsn() = default;

    std::string _callUri;
    std::string _publicKey;
    std::optional<std::string> _secretKey;
    std::string _projectId;
};

} // namespace qel
