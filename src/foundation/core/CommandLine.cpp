/*
 * Turns argv into typed values, driven by a table of options. The Add calls fill `_options` with a
 * name, a kind and an untyped pointer to the caller's variable; Parse looks up each option by name
 * and hands its value to Assign, which checks it and writes through that pointer. Allowed words
 * the accepted values for both the errors and the help. Register the options before calling Parse
 * or HelpText, and keep the targets alive for as long as either may run.
 */
#include "foundation/core/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace qel {

namespace {

std::string FormatNumber(double value)
{
    char text[32];
    // "%g" keeps six significant digits and drops trailing zeros: 0.5 stays "0.5", while 1234567
    // reads "1.23457e+06".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

} // namespace

CommandLine::CommandLine(std::string program, std::string synopsis, std::string description)
    : _program(std::move(program)), _synopsis(std::move(synopsis)), _description(std::move(description))
{
}

// The returned reference points into `_options` and is good only until the next Add, so callers
// finish with it at once. `kind` must match the real type behind `target`, since the later casts
// rely on it alone.
CommandLine::Option& CommandLine::Add(std::string name, std::string valueName, std::string unit, std::string help,
                                      Kind kind, void* target)
{
    Option& option = _options.emplace_back();
    option.name = std::move(name);
    option.valueName = std::move(valueName);
    option.unit = std::move(unit);
    option.help = std::move(help);
    option.kind = kind;
    option.target = target;
    return option;
}

// Both bounds are inclusive. They are tested on values from the command line, not on the default
// already in `target`.
void CommandLine::AddInt(std::string name, std::string valueName, std::string help, std::int64_t& target,
                         std::int64_t min, std::int64_t max)
{
    Option& option = Add(std::move(name), std::move(valueName), {}, std::move(help), Kind::Int, &target);
    option.intMin = min;
    option.intMax = max;
}

void CommandLine::AddNumber(std::string name, std::string valueName, std::string unit, std::string help,
                            double& target, double min, double max)
{
    Option& option = Add(std::move(name), std::move(valueName), std::move(unit), std::move(help), Kind::Number, &target);
    option.numberMin = min;
    option.numberMax = max;
}

void CommandLine::AddText(std::string name, std::string valueName, std::string help, std::string& target)
{
    Add(std::move(name), std::move(valueName), {}, std::move(help), Kind::Text, &target);
}

void CommandLine::AddChoice(std::string name, std::string help, std::string& target, std::vector<std::string> allowed)
{
    std::string valueName;
    // Builds the value name before `allowed` is moved into the option: "fast" and "slow" give
    // "fast|slow".
    for (const std::string& value : allowed)
        valueName += (valueName.empty() ? "" : "|") + value;
    Add(std::move(name), std::move(valueName), {}, std::move(help), Kind::Choice, &target).allowed = std::move(allowed);
}

void CommandLine::AddFlag(std::string name, std::string help, bool& target)
{
    Add(std::move(name), {}, {}, std::move(help), Kind::Flag, &target);
}

void CommandLine::SetDefaultText(std::string_view name, std::string text)
{
    // The option must already be added; an unknown name is ignored.
    if (Option* option = Find(name))
        option->defaultText = std::move(text);
}

CommandLine::Option* CommandLine::Find(std::string_view name)
{
    // Names are compared whole, leading dashes included, because Parse passes them that way. If a
    // name was added twice, the first one is found.
    for (Option& option : _options)
        if (option.name == name)
            return &option;
    return nullptr;
}

bool CommandLine::Given(std::string_view name) const
{
    return std::any_of(_options.begin(), _options.end(),
                       [&](const Option& option) { return option.name == name && option.given; });
}

std::string CommandLine::Allowed(const Option& option) const
{
    switch (option.kind) {
    case Kind::Int:
        return "a whole number from " + std::to_string(option.intMin) + " to " + std::to_string(option.intMax);
    case Kind::Number:
        return "a number from " + FormatNumber(option.numberMin) + " to " + FormatNumber(option.numberMax) +
               (option.unit.empty() ? "" : " (" + option.unit + ")");
    case Kind::Choice: {
        std::string names;
        for (std::size_t i = 0; i < option.allowed.size(); ++i)
            names += (i == 0 ? "" : i + 1 == option.allowed.size() ? " or " : ", ") + option.allowed[i];
        return "one of " + names;
    }
    case Kind::Text:
        return "a non-empty text";
    case Kind::Flag:
        return "no value";
    }
    return {};
}

// Empty when the value was taken; otherwise the sentence that says why not.
std::string CommandLine::Assign(Option& option, std::string_view value)
{
    const std::string what = option.name + " " + Quoted(value);
    switch (option.kind) {
    case Kind::Int: {
        std::int64_t number = 0;
        // from_chars accepts a minus sign but no leading blank or plus sign, and `end` tells where
        // it stopped.
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (error == std::errc::result_out_of_range)
            return what + " is out of range: expected " + Allowed(option);
        // Text left over is refused: "12abc" parses as 12 but stops at the "a". An empty value
        // fails here too, through `error`.
        if (error != std::errc() || end != value.data() + value.size())
            return what + " is not a whole number: expected " + Allowed(option);
        if (number < option.intMin || number > option.intMax)
            return what + " is out of range: expected " + Allowed(option);
        *static_cast<std::int64_t*>(option.target) = number;
        return {};
    }
    case Kind::Number: {
        double number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (error == std::errc::result_out_of_range)
            return what + " is out of range: expected " + Allowed(option);
        if (error != std::errc() || end != value.data() + value.size())
            return what + " is not a number: expected " + Allowed(option);
        // from_chars also reads "inf" and "nan". NaN compares false with both bounds, so the range
        // test below would let it through.
        if (!std::isfinite(number))
            return what + " is not a finite number: expected " + Allowed(option);
        if (number < option.numberMin || number > option.numberMax)
            return what + " is out of range: expected " + Allowed(option);
        *static_cast<double*>(option.target) = number;
        return {};
    }
    case Kind::Choice:
        // The match is exact, including case.
        if (std::find(option.allowed.begin(), option.allowed.end(), value) == option.allowed.end())
            return what + " is not allowed: expected " + Allowed(option);
        *static_cast<std::string*>(option.target) = std::string(value);
        return {};
    case Kind::Text:
        // Reached with an empty value by "--name=" or by an empty argument of its own.
        if (value.empty())
            return option.name + " needs " + Allowed(option);
        *static_cast<std::string*>(option.target) = std::string(value);
        return {};
    // Parse handles flags itself before it calls Assign.
    case Kind::Flag:
        return option.name + " takes no value";
    }
    return {};
}

CommandLine::Outcome CommandLine::Parse(int argc, const char* const* argv, std::string& message)
{
    message.clear();
    // Starts at 1 because argv[0] is the program. Arguments take effect in order, so targets set
    // before an error or a help request keep their new values.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            message = HelpText();
            return Outcome::Help;
        }
        if (!arg.starts_with("--")) {
            message = "unexpected argument " + Quoted(arg) + " (options start with --)";
            return Outcome::Error;
        }
        // Optional, so that "--name=" (an empty value) differs from "--name" (the value follows).
        // The split is at the first "=", so "--a=b=c" gives "--a" the value "b=c".
        std::optional<std::string_view> inlineValue;
        if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
            inlineValue = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
        }
        Option* option = Find(arg);
        if (!option) {
            message = "unknown option " + Quoted(arg);
            return Outcome::Error;
        }
        if (option->given) {
            message = option->name + " is given twice";
            return Outcome::Error;
        }
        // Set before the value is checked, so after an error Given can be true for the option that
        // failed. Nothing clears it, which means a second Parse would refuse the same option as
        // repeated.
        option->given = true;
        if (option->kind == Kind::Flag) {
            if (inlineValue) {
                message = option->name + " takes no value";
                return Outcome::Error;
            }
            *static_cast<bool*>(option->target) = true;
            continue;
        }
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < argc) {
            // Takes the next argument whatever it looks like, which lets "--offset -5" work; it
            // also means "--help" in this place is read as a value. Advancing `i` keeps the loop
            // from seeing it again.
            value = argv[++i];
        } else {
            message = option->name + " needs a value: " + Allowed(*option);
            return Outcome::Error;
        }
        message = Assign(*option, value);
        if (!message.empty())
            return Outcome::Error;
    }
    return Outcome::Run;
}

std::string CommandLine::DefaultOf(const Option& option) const
{
    // A text from SetDefaultText wins over the target's value, which is otherwise read at the time
    // of this call.
    if (!option.defaultText.empty())
        return option.defaultText;
    switch (option.kind) {
    case Kind::Int:
        return std::to_string(*static_cast<const std::int64_t*>(option.target));
    case Kind::Number:
        return FormatNumber(*static_cast<const double*>(option.target)) +
               (option.unit.empty() ? "" : " " + option.unit);
    case Kind::Text:
    case Kind::Choice:
        return *static_cast<const std::string*>(option.target);
    case Kind::Flag:
        return {};
    }
    return {};
}

std::string CommandLine::HelpText() const
{
    std::string text = "usage: " + _program + " " + _synopsis + "\n";
    if (!_description.empty())
        text += "\n" + _description + "\n";
    text += "\noptions:\n";
    // The left column is built first, because its widest entry must be known before any line can
    // be padded.
    std::vector<std::string> heads;
    std::size_t width = 0;
    for (const Option& option : _options) {
        heads.push_back("  " + option.name + (option.valueName.empty() ? "" : " " + option.valueName));
        width = std::max(width, heads.back().size());
    }
    // Goes in last, so that heads[i] still belongs to _options[i] and back() is the help line.
    heads.push_back("  -h, --help");
    width = std::max(width, heads.back().size());
    for (std::size_t i = 0; i < _options.size(); ++i) {
        const Option& option = _options[i];
        // `width` is the maximum, so the subtraction cannot wrap. With width 12, a head of 8
        // characters gets 6 blanks and its help starts at column 14, counted from 0.
        std::string line = heads[i] + std::string(width + 2 - heads[i].size(), ' ') + option.help;
        if (option.kind != Kind::Flag && option.kind != Kind::Text)
            line += "; " + Allowed(option);
        const std::string defaultText = DefaultOf(option);
        // Flags and empty texts have no default to show, so the bracket is left out.
        if (!defaultText.empty())
            line += " [default: " + defaultText + "]";
        text += line + "\n";
    }
    text += heads.back() + std::string(width + 2 - heads.back().size(), ' ') + "this text\n";
    return text;
}

} // namespace qel
