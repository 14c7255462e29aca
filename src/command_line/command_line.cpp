// Lays out the help from the option table, takes the version from the build,
// and carries out the request.
#include "command_line/command_line.hpp"

#include <signal.h>

#include <ostream>

#include "command_line/scripted_run.hpp"
#include "common/exit_status.hpp"
#include "common/formatted_text.hpp"
#include "common/project.hpp"
#include "formats/format_table.hpp"
#include "options/option_reader.hpp"

namespace {

// The width the description's paragraphs are broken at.
constexpr std::size_t kDescriptionWidth = 73;

// Returns "NOME.pat e/o NOME.m" for the formats the dialogue writes (dialogue
// true), "NOME.csv, NOME.npy, NOME.svm" for the others.
std::string fileNamesOf(bool dialogue) {
    std::string names;
    for (const FileFormat& format : fileFormats()) {
        if ((format.letter != '\0') != dialogue) continue;
        if (!names.empty()) names += dialogue ? " e/o " : ", ";
        names += fileNameOf(format.kind, "NOME");
    }
    return names;
}

// Returns what the program writes and how -f names it, from the table of
// formats.
std::string description() {
    const FormatGroup& group = formatGroups().front();
    return wrappedText("Genera train set e test set per reti neurali da poligoni convessi nel quadrato unitario, "
                       "come " + formatList(&FileFormat::helpWords, " o ") + ".",
                       kDescriptionWidth) +
           "\n"
           "Senza argomenti, o con la sola --seed, avvia il dialogo sulla console.\n" +
           wrappedText("Con --polygons fa un passo del dialogo senza domande: scrive nella directory corrente " +
                           fileNamesOf(true) + ", gli stessi file del dialogo, e con -f anche " + fileNamesOf(false) +
                           " con gli stessi pattern.",
                       kDescriptionWidth) +
           wrappedText("-f snns,npy scrive entrambi; " + formatLetters() + " sono le lettere del dialogo",
                       kDescriptionWidth) +
           wrappedText("(" + std::string(1, group.letter) + " = " + std::string(group.name) + " = " +
                           namesOf(group.kinds, ",") + "); il formato di norma e' " +
                           std::string(formatOf(kDefaultFormat).name) + ".",
                       kDescriptionWidth);
}

// Lays out a line of the help's exit statuses: the number from the one
// table, then what it means.
std::string exitLine(ExitStatus status, const char* meaning) {
    return formattedText("  %-4d %s\n", exitCode(status), meaning);
}

}  // namespace

std::string helpText() {
    return "Uso: poligoni [--seed=N]\n"
           "  o: poligoni -p FILE.pol -g NXxNY [-f FORMATO] [--train=NOME]\n"
           "              [--test=NOME --fraction=F] [--seed=N] [-v]\n" +
           description() +
           "\n"
           "Opzioni:\n" +
           optionHelpLines(poligoniOptions(), ValueJoin::Equals) +
           "\n"
           "Stato di uscita:\n" +
           exitLine(ExitStatus::Done, "tutti i file richiesti sono scritti") +
           exitLine(ExitStatus::NotWritten, "un file non si e' potuto creare o scrivere") +
           exitLine(ExitStatus::Usage, "errore nella riga di comando") +
           exitLine(ExitStatus::PolygonFileUnreadable, "il file dei poligoni non esiste o non si puo' leggere") +
           exitLine(ExitStatus::PolygonFileName, "il nome del file dei poligoni non termina in .pol") +
           exitLine(ExitStatus::Aborted, "poligoni non validi, memoria insufficiente o dialogo interrotto") +
           "\n"
           "Il manuale completo: man poligoni\n";
}

std::string versionText() { return versionTextOf("poligoni"); }

ExitStatus runCommandLine(const Request& request, std::ostream& out, std::ostream& err) {
    switch (request.kind) {
    case RequestKind::Help:
        out << helpText();
        return ExitStatus::Done;
    case RequestKind::Version:
        out << versionText();
        return ExitStatus::Done;
    case RequestKind::UsageError:
        err << usageError("poligoni", request.error);
        return ExitStatus::Usage;
    case RequestKind::ScriptedRun: {
        // A reader of the listing that goes away (as `| head -1` does) must
        // not end the run before its files are written: the listing's writes
        // fail instead, and the status says so once the files are done.
        signal(SIGPIPE, SIG_IGN);
        ExitStatus status = runScripted(request.run, out, err);
        if (!out.flush()) {
            err << "poligoni: errore nella scrittura dello standard output\n";
            if (status == ExitStatus::Done) status = ExitStatus::NotWritten;
        }
        return status;
    }
    case RequestKind::Dialogue:
        break;
    }
    return ExitStatus::Usage;
}
