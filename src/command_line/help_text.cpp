// The help laid out from the option table in two columns, and the version
// from the build's project version.
#include "command_line/help_text.hpp"

#include <algorithm>

#include "command_line/option_table.hpp"
#include "common/project.hpp"

namespace {

// "-p, --polygons=FILE.pol", or "    --train=NOME" for a long name alone.
std::string spellingsOf(const OptionSpec& option) {
    // Appended piece by piece: GCC 12 takes "literal" + std::string for an
    // overlapping copy at -O3 (a false -Wrestrict).
    std::string text;
    // The four spaces take the place of "-p, ", so every long name begins in the same column
    // whether or not the option has a letter.
    if (option.shortName != '\0') {
        text += '-';
        text += option.shortName;
        text += ", ";
    } else {
        text += "    ";
    }
    text += "--";
    text += option.longName;
    // A flag has no value name and ends at its long name, as in "-v, --verbose".
    if (!option.valueName.empty()) {
        text += '=';
        text += option.valueName;
    }
    return text;
}

// Lays out the table in two passes: the first finds the widest spelling, the second pads each one
// to it. The widest row is "-p, --polygons=FILE.pol" with 23 characters, so "-v, --verbose", with
// 13, gets 12 spaces and every description starts after 27 characters.
std::string optionLines() {
    std::size_t width = 0;
    for (const OptionSpec& option : optionTable()) width = std::max(width, spellingsOf(option).size());
    std::string lines;
    for (const OptionSpec& option : optionTable()) {
        const std::string spellings = spellingsOf(option);
        // The width comes from the same rows, so the unsigned subtraction cannot wrap and at least
        // two spaces part the columns. The description must be one line: a newline inside it would
        // restart at the left margin.
        lines += "  " + spellings + std::string(width + 2 - spellings.size(), ' ') + std::string(option.help) + "\n";
    }
    return lines;
}

}  // namespace

// Only the option lines follow the table. The usage, the format notes and the exit statuses are
// fixed text, to be changed by hand along with the options they mention.
std::string helpText() {
    return "Uso: poligoni [--seed=N]\n"
           "  o: poligoni -p FILE.pol -g NXxNY [-f FORMATO] [--train=NOME]\n"
           "              [--test=NOME --fraction=F] [--seed=N] [-v]\n"
           "Genera train set e test set per reti neurali da poligoni convessi nel\n"
           "quadrato unitario, come file SNNS (.pat), script MATLAB (.m), CSV (.csv),\n"
           "array NumPy (.npy) o svmlight (.svm).\n"
           "\n"
           "Senza argomenti, o con la sola --seed, avvia il dialogo sulla console.\n"
           "Con --polygons fa un passo del dialogo senza domande: scrive nella\n"
           "directory corrente NOME.pat e/o NOME.m, gli stessi file del dialogo, e\n"
           "con -f anche NOME.csv, NOME.npy, NOME.svm con gli stessi pattern.\n"
           "-f snns,npy scrive entrambi; s, m, e sono le lettere del dialogo\n"
           "(e = both = snns,matlab); il formato di norma e' snns.\n"
           "\n"
           "Opzioni:\n" +
           optionLines() +
           "\n"
           "Stato di uscita:\n"
           "  0    tutti i file richiesti sono scritti\n"
           "  1    un file non si e' potuto creare o scrivere\n"
           "  2    errore nella riga di comando\n"
           "  235  il file dei poligoni non esiste o non si puo' leggere\n"
           "  236  il nome del file dei poligoni non termina in .pol\n"
           "  255  poligoni non validi, memoria insufficiente o dialogo interrotto\n"
           "\n"
           "Il manuale completo: man poligoni\n";
}

// Starting from a std::string makes each + a concatenation, which two bare literals would not
// allow. No newline is added after the licence text.
std::string versionText() { return std::string("poligoni ") + projectVersion() + "\n" + licenceText(); }

std::string helpHint() { return "Provare 'poligoni --help' per maggiori informazioni.\n"; }
