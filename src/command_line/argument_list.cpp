// Cutting the arguments into options: long names, clusters of short ones, and
// the values each takes from its own argument or the next.
#include "command_line/argument_list.hpp"

namespace {

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string unknownOption(std::string_view spelling) { return "opzione non riconosciuta: " + quoted(spelling); }

std::string missingValue(std::string_view spelling) { return "l'opzione " + quoted(spelling) + " richiede un valore"; }

bool endsTheList(const OptionSpec& option) {
    return option.name == OptionName::Help || option.name == OptionName::Version;
}

// Walks the arguments once, with next_ always at the first one not yet taken, so a value read by
// takeNext is never seen again as an option. Faults are kept in list_.error rather than thrown,
// and the options added before one stay in the list.
class Splitter {
public:
    explicit Splitter(std::span<const std::string_view> arguments) : arguments_(arguments) {}

    ArgumentList split() {
        // A fault or an ending option stops the loop at once, so "--help --bogus" gives no error
        // while "--bogus --help" does.
        while (next_ < arguments_.size() && list_.error.empty() && !ended_) {
            const std::string_view argument = arguments_[next_++];
            if (argument == "--") {
                // Only the first argument after "--" is named in the message; a "--" that comes
                // last is accepted.
                if (next_ < arguments_.size()) fail("argomento non previsto: " + quoted(arguments_[next_]));
                break;
            }
            if (argument.starts_with("--")) {
                readLong(argument.substr(2));
            } else if (argument.size() > 1 && argument[0] == '-') {
                // A lone "-" fails the size test above and is refused as an unexpected argument.
                readCluster(argument.substr(1));
            } else {
                fail("argomento non previsto: " + quoted(argument));
            }
        }
        // Moves the member out, so split can be called only once on an object.
        return std::move(list_);
    }

private:
    void fail(std::string message) { list_.error = std::move(message); }

    void add(const OptionSpec& option, std::string spelling, std::string value) {
        list_.options.push_back({&option, std::move(spelling), std::move(value)});
        ended_ = endsTheList(option);
    }

    // The value from the next argument; false, with the fault, when there is none.
    bool takeNext(std::string_view spelling, std::string& value) {
        if (next_ >= arguments_.size()) {
            fail(missingValue(spelling));
            return false;
        }
        value = arguments_[next_++];
        return true;
    }

    void readLong(std::string_view text) {
        // Only the first '=' divides name from value: "--train=a=b" gives the value "a=b". Without
        // one, equals is npos and substr takes the whole text as the name.
        const std::size_t equals = text.find('=');
        const std::string spelling = "--" + std::string(text.substr(0, equals));
        const OptionSpec* option = findLongOption(text.substr(0, equals));
        if (option == nullptr) return fail(unknownOption(spelling));
        std::string value;
        if (option->valueName.empty()) {
            if (equals != std::string_view::npos) return fail("l'opzione " + quoted(spelling) + " non accetta un valore");
        } else if (equals != std::string_view::npos) {
            // "--train=" gives an empty value here and leaves the next argument alone, unlike an
            // empty rest in a cluster.
            value = text.substr(equals + 1);
        } else if (!takeNext(spelling, value)) {
            return;
        }
        add(*option, spelling, std::move(value));
    }

    // "-vg201x100": flags up to the first option that takes a value, which
    // takes the rest of the argument, or the next one when nothing is left.
    void readCluster(std::string_view letters) {
        // Testing ended_ here too drops the letters after an ending flag, which the loop in split
        // can't see.
        for (std::size_t at = 0; at < letters.size() && !ended_; ++at) {
            const std::string spelling = std::string("-") + letters[at];
            const OptionSpec* option = findShortOption(letters[at]);
            if (option == nullptr) return fail(unknownOption(spelling));
            if (option->valueName.empty()) {
                add(*option, spelling, {});
                continue;
            }
            // For the last letter at + 1 equals the size, which substr allows, giving an empty
            // string.
            std::string value(letters.substr(at + 1));
            if (value.empty() && !takeNext(spelling, value)) return;
            return add(*option, spelling, std::move(value));
        }
    }

    std::span<const std::string_view> arguments_;
    std::size_t next_ = 0;
    bool ended_ = false;
    ArgumentList list_;
};

}  // namespace

ArgumentList splitArguments(std::span<const std::string_view> arguments) { return Splitter(arguments).split(); }
