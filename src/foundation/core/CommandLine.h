#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// The option parser of the command-line tools. Each option is declared once with its target,
// its allowed values and its help line; Parse fills the targets and explains a bad argument in
// one sentence (the option, the value, what is allowed). Options take "--name value" or
// "--name=value"; "--help" and "-h" ask for the help text. Targets keep their values as the
// defaults, and the help text shows them.
class CommandLine {
public:
    enum class Outcome { Run, Help, Error };

    // `synopsis`: the usage line after the program name; `description`: lines shown under it.
    CommandLine(std::string program, std::string synopsis, std::string description);

    // A whole number from `min` to `max`.
    void AddInt(std::string name, std::string valueName, std::string help, std::int64_t& target, std::int64_t min,
                std::int64_t max);
    // A finite number from `min` to `max`, in `unit` (shown in the help).
    void AddNumber(std::string name, std::string valueName, std::string unit, std::string help, double& target,
                   double min, double max);
    // Any non-empty text.
    void AddText(std::string name, std::string valueName, std::string help, std::string& target);
    // One of `allowed`.
    void AddChoice(std::string name, std::string help, std::string& target, std::vector<std::string> allowed);
    // Present or not; takes no value.
    void AddFlag(std::string name, std::string help, bool& target);
    // A text for the help's default column when the target's value does not say it.
    void SetDefaultText(std::string_view name, std::string text);

    // Help: `message` is the help text. Error: `message` is one line naming the fault.
    Outcome Parse(int argc, const char* const* argv, std::string& message);
    // Whether the option was given on the command line (after Parse).
    bool Given(std::string_view name) const;
    std::string HelpText() const;
    const std::string& Program() const { return _program; }

private:
    enum class Kind { Int, Number, Text, Choice, Flag };
    struct Option {
        std::string name;
        std::string valueName;
        std::string unit;
        std::string help;
        Kind kind = Kind::Flag;
        void* target = nullptr;
        std::int64_t intMin = 0;
        std::int64_t intMax = 0;
        double numberMin = 0;
        double numberMax = 0;
        std::vector<std::string> allowed;
        std::string defaultText;
        bool given = false;
    };

    Option& Add(std::string name, std::string valueName, std::string unit, std::string help, Kind kind, void* target);
    Option* Find(std::string_view name);
    std::string Assign(Option& option, std::string_view value);
    std::string Allowed(const Option& option) const;
    std::string DefaultOf(const Option& option) const;

    std::string _program;
    std::string _synopsis;
    std::string _description;
    std::vector<Option> _options;
};

} // namespace qel
