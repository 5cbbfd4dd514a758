#pragma once

// The backend's methods by name: each family of methods (gate, sign-in, match reports, player,
// messages, ...) is one `MethodFamily` in methods/ that adds its handlers, and its own control
// requests for tests, to the table. The backend asks the table for every request it serves.
// Everything runs on the backend's one io thread.

#include <boost/json/object.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testbackend {

struct Reply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
};

using Fields = std::vector<std::pair<std::string, std::string>>;

// Form decoding: "+" is a blank, "%XY" a byte; a broken escape is kept as it stands.
std::string FormDecode(std::string_view text);
// The first field of that name, or null.
const std::string* Find(const Fields& fields, std::string_view name);
// The first field of that name, or the empty text.
std::string Value(const Fields& fields, std::string_view name);

// One call as a method handler sees it.
struct Call {
    const std::string& path;   // "/entry.php", "/auth.php", "/gate", or a control path
    const std::string& method; // the field "method"
    const Fields& fields;      // the query's pairs followed by the form body's
    // The user the call's "token" belongs to, when it names a session this backend issued.
    std::optional<std::string> user;
};

using Handler = std::function<Reply(const Call&)>;

class MethodTable {
public:
    // A method served at `path` (one handler per path and name; a later one replaces it).
    void Add(const std::string& path, const std::string& method, Handler handler);
    // A control request of the tests, served at `path` ("/_test/...").
    void AddControl(const std::string& path, Handler handler);

    const Handler* Method(const std::string& path, const std::string& method) const;
    const Handler* Control(const std::string& path) const;
    // Every method served, as "path method", sorted (for the README and the tests).
    std::vector<std::string> Names() const;

private:
    std::map<std::pair<std::string, std::string>, Handler> _methods;
    std::map<std::string, Handler> _controls;
};

// A family of methods with the state it keeps. `Reset` forgets what tests planted
// ("/_test/reset").
class MethodFamily {
public:
    virtual ~MethodFamily() = default;
    virtual void Register(MethodTable& table) = 0;
    virtual void Reset() {}
};

} // namespace testbackend
