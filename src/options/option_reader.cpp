// Drives getopt_long from the table, in the mode that returns operands in
// their place, with its own messages off and every fault worded here.
#include "options/option_reader.hpp"

#include <getopt.h>

#include <algorithm>

#include "common/exit_status.hpp"
#include "common/formatted_text.hpp"

namespace {

// getopt_long's code for the table's option k, given by its long name; a
// short name comes back as its own letter, below this.
constexpr int kLongCode = 256;
// The code of an operand in the mode that returns them in their place.
constexpr int kOperandCode = 1;

std::string quoted(std::string_view text) {
    std::string result = "'";
    result += text;
    result += '\'';
    return result;
}

std::string unknownOption(std::string_view spelling) { return "opzione non riconosciuta: " + quoted(spelling); }

std::string unexpectedArgument(std::string_view argument) { return "argomento non previsto: " + quoted(argument); }

std::string longSpelling(const OptionSpec& option) { return "--" + std::string(option.longName); }

std::string shortSpelling(char letter) { return std::string("-") + letter; }

// "'--train' o '--test'", "'--a', '--b' o '--c'".
std::string alternatives(const std::vector<const OptionSpec*>& options) {
    std::string text;
    for (std::size_t k = 0; k < options.size(); ++k) {
        if (k > 0) text += k + 1 == options.size() ? " o " : ", ";
        text += quoted(longSpelling(*options[k]));
    }
    return text;
}

// Words a long name that getopt_long refused without naming an option: no
// option has it, or several begin with it and none is it.
std::string unmatchedLongName(std::span<const OptionSpec> table, std::string_view argument) {
    const std::string_view name = argument.substr(2, argument.find('=') - 2);
    const std::string spelling = "--" + std::string(name);
    std::vector<const OptionSpec*> candidates;
    for (const OptionSpec& option : table) {
        if (!name.empty() && option.longName.starts_with(name)) candidates.push_back(&option);
    }
    if (candidates.size() < 2) return unknownOption(spelling);
    return "l'opzione " + quoted(spelling) + " e' ambigua: puo' essere " + alternatives(candidates);
}

// Holds the arguments as getopt_long wants them: NUL-terminated and writable,
// after a program name of its own.
class ArgumentVector {
public:
    explicit ArgumentVector(std::span<const std::string_view> arguments) : owned_(arguments.begin(), arguments.end()) {
        pointers_.push_back(programName_.data());
        for (std::string& argument : owned_) pointers_.push_back(argument.data());
        pointers_.push_back(nullptr);
    }
    int count() const { return static_cast<int>(pointers_.size()) - 1; }
    char** data() { return pointers_.data(); }
    const char* operator[](int index) const { return pointers_[static_cast<std::size_t>(index)]; }

private:
    std::string programName_ = "program";  // getopt_long names none: its messages are off
    std::vector<std::string> owned_;
    std::vector<char*> pointers_;
};

class Reader {
public:
    Reader(std::span<const OptionSpec> table, std::span<const std::string_view> arguments, Operands operands)
        : table_(table), argv_(arguments), operands_(operands), seen_(table.size(), false) {
        // '-': operands in their place, as code 1; ':': a missing value as ':'.
        shortNames_ = "-:";
        for (const OptionSpec& option : table_) {
            names_.emplace_back(option.longName);
            if (option.shortName == '\0') continue;
            shortNames_ += option.shortName;
            if (!option.valueName.empty()) shortNames_ += ':';
        }
        for (std::size_t k = 0; k < table_.size(); ++k) {
            longOptions_.push_back({names_[k].c_str(), table_[k].valueName.empty() ? no_argument : required_argument,
                                    nullptr, kLongCode + static_cast<int>(k)});
        }
        longOptions_.push_back({nullptr, 0, nullptr, 0});
    }

    ArgumentList read() {
        // optind 0 starts getopt afresh, whatever an earlier reading left.
        optind = 0;
        opterr = 0;
        for (;;) {
            const int code =
                getopt_long(argv_.count(), argv_.data(), shortNames_.c_str(), longOptions_.data(), nullptr);
            if (code == -1) break;
            if (code == kOperandCode) {
                if (!takeOperand(optarg)) return std::move(list_);
            } else if (code == ':' || code == '?') {
                list_.error = faultOf(code);
                return std::move(list_);
            } else if (add(code)) {
                return std::move(list_);
            }
        }
        // Takes what "--" left as operands.
        for (int k = optind; k < argv_.count(); ++k) {
            if (!takeOperand(argv_[k])) break;
        }
        return std::move(list_);
    }

private:
    // Takes an operand. Returns false, with the fault, when operands are
    // refused.
    bool takeOperand(const char* argument) {
        if (operands_ == Operands::Refused) {
            list_.error = unexpectedArgument(argument);
            return false;
        }
        list_.operands.emplace_back(argument);
        return true;
    }

    // Adds the option getopt_long returned; returns true when it ends the
    // reading.
    bool add(int code) {
        std::size_t index = 0;
        std::string spelling;
        if (code >= kLongCode) {
            index = static_cast<std::size_t>(code - kLongCode);
            spelling = longSpelling(table_[index]);
        } else {
            while (table_[index].shortName != code) ++index;
            spelling = shortSpelling(static_cast<char>(code));
        }
        const OptionSpec& option = table_[index];
        list_.options.push_back({&option, std::move(spelling), optarg != nullptr ? optarg : "", seen_[index]});
        seen_[index] = true;
        return option.endsReading;
    }

    // getopt_long's fault: ':' a value missing, '?' anything else; optopt
    // names the option, 0 for a long name it could not match.
    std::string faultOf(int code) const {
        const bool isLong = optopt >= kLongCode;
        const std::string spelling = isLong  ? longSpelling(table_[static_cast<std::size_t>(optopt - kLongCode)])
                                     : optopt != 0 ? shortSpelling(static_cast<char>(optopt))
                                                   : std::string();
        if (code == ':') return "l'opzione " + quoted(spelling) + " richiede un valore";
        if (isLong) return "l'opzione " + quoted(spelling) + " non accetta un valore";
        if (optopt != 0) return unknownOption(spelling);
        // Words the long name just passed over.
        return unmatchedLongName(table_, argv_[optind - 1]);
    }

    std::span<const OptionSpec> table_;
    ArgumentVector argv_;
    Operands operands_;
    std::vector<bool> seen_;
    std::vector<std::string> names_;
    std::string shortNames_;
    std::vector<option> longOptions_;
    ArgumentList list_;
};

// "-p, --polygons=FILE.pol", or "    --train=NOME" for a long name alone.
std::string spellingsOf(const OptionSpec& option, ValueJoin join) {
    // Appended piece by piece: GCC 12 takes "literal" + std::string for an
    // overlapping copy at -O3 (a false -Wrestrict).
    std::string text;
    if (option.shortName != '\0') {
        text += '-';
        text += option.shortName;
        text += ", ";
    } else {
        text += "    ";
    }
    text += "--";
    text += option.longName;
    if (!option.valueName.empty()) {
        text += join == ValueJoin::Equals ? '=' : ' ';
        text += option.valueName;
    }
    return text;
}

}  // namespace

ArgumentList readArguments(std::span<const OptionSpec> table, std::span<const std::string_view> arguments,
                           Operands operands) {
    return Reader(table, arguments, operands).read();
}

std::string refusedValue(const GivenOption& given, std::string_view why) {
    return given.spelling + " " + quoted(given.value) + ": " + std::string(why);
}

std::string emptyFileName(const GivenOption& given) {
    return given.spelling + ": il nome del file non puo' essere vuoto";
}

std::string repeatedOption(const GivenOption& given) {
    return "l'opzione " + quoted(longSpelling(*given.option)) + " e' data piu' di una volta";
}

std::string usageError(std::string_view program, std::string_view message) {
    std::string text(program);
    text += ": ";
    text += message;
    text += "\nProvare '";
    text += program;
    text += " --help' per maggiori informazioni.\n";
    return text;
}

std::string optionHelpLines(std::span<const OptionSpec> table, ValueJoin join) {
    std::size_t width = 0;
    for (const OptionSpec& option : table) width = std::max(width, spellingsOf(option, join).size());
    std::string lines;
    for (const OptionSpec& option : table) {
        const std::string spellings = spellingsOf(option, join);
        lines += "  " + spellings + std::string(width + 2 - spellings.size(), ' ');
        std::string_view help = option.help;
        for (std::size_t end = help.find('\n'); end != std::string_view::npos; end = help.find('\n')) {
            lines += help.substr(0, end);
            lines += '\n';
            lines.append(width + 4, ' ');
            help.remove_prefix(end + 1);
        }
        lines += help;
        lines += '\n';
    }
    return lines;
}

std::string exitStatusHelp(std::string_view written, std::string_view notWritten) {
    constexpr std::size_t kParagraphWidth = 76;
    const std::string writtenText(written), notWrittenText(notWritten);
    return wrappedText(formattedText("Stato d'uscita: %d se %s; %d se %s; %d per un errore nella riga di comando; per "
                                     "un file dei poligoni rifiutato, lo stato di poligoni (%d, %d o %d).",
                                     exitCode(ExitStatus::Done), writtenText.c_str(),
                                     exitCode(ExitStatus::NotWritten), notWrittenText.c_str(),
                                     exitCode(ExitStatus::Usage), exitCode(ExitStatus::PolygonFileUnreadable),
                                     exitCode(ExitStatus::PolygonFileName), exitCode(ExitStatus::Aborted)),
                       kParagraphWidth);
}
