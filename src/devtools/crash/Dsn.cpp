/*
 * Parse takes the address apart, checks each part in turn and throws at the first that fails, so a
 * Dsn that exists has a public key, a project id and a store address that parses.
 */
#include "devtools/crash/Dsn.h"

#include <boost/url/parse.hpp>
#include <boost/url/url_view.hpp>

namespace qel {

Dsn Dsn::Parse(std::string_view text)
{
    if (text.empty())
        throw Error("invalid argument - DSN cannot be empty");
    auto parsed = boost::urls::parse_absolute_uri(boost::core::string_view(text.data(), text.size()));
    if (!parsed)
        throw Error("Invalid DSN: not an http or https address.");
    const boost::urls::url_view& uri = *parsed;
    const auto scheme = uri.scheme_id();
    if ((scheme != boost::urls::scheme::http && scheme != boost::urls::scheme::https) || uri.encoded_host().empty())
        throw Error("Invalid DSN: not an http or https address.");
    if (!uri.has_userinfo())
        throw Error("Invalid DSN: No public key provided.");

    Dsn dsn;
    dsn._publicKey = uri.user();
    if (dsn._publicKey.empty())
        throw Error("Invalid DSN: No public key provided.");
    // A colon with nothing after it gives an empty secret, while no colon leaves the optional
    // unset.
    if (uri.has_password())
        dsn._secretKey = std::string(uri.password());

    // The last segment is the project id: "/a/b/42" gives prefix "/a/b" and id "42", and "/42/" is
    // refused for its empty id.
    const std::string_view path = uri.encoded_path();
    const auto slash = path.rfind('/');
    const std::string_view prefix = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    dsn._projectId = slash == std::string_view::npos ? std::string(path) : std::string(path.substr(slash + 1));
    if (dsn._projectId.empty())
        throw Error("Invalid DSN: A Project Id is required.");

    // Assembled from scheme, host and port rather than copied from the input, which keeps the keys
    // out of the request address.
    std::string call(uri.scheme());
    call += "://";
    call += std::string_view(uri.encoded_host_and_port());
    call += prefix;
    call += "/api/";
    call += dsn._projectId;
    call += "/store/";
    // What was read must make a well-formed address again (a port that is no number does not).
    const auto again = boost::urls::parse_absolute_uri(call);
    if (!again || again->has_userinfo() || again->encoded_host().empty())
        throw Error("Invalid DSN: not an http or https address.");
    dsn._callUri = std::move(call);
    return dsn;
}

} // namespace qel
