// Lays out the help from the option table, takes the version from the build,
// and carries out the request.
#include "command_line/command_line.hpp"

#include <signal.h>

#include <ostream>

#include "command_line/scripted_run.hpp"
#include "common/exit_status.hpp"
#include "common/formatted_text.hpp"
#include "common/project.hpp"
#include "options/option_reader.hpp"

namespace {

// Lays out a line of the help's exit statuses: the number from the one
// table, then what it means.
std::string exitLine(ExitStatus status, const char* meaning) {
    return formattedText("  %-4d %s\n", exitCode(status), meaning);
}

}  // namespace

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

std::string versionText() { return std::string("poligoni ") + projectVersion() + "\n" + licenceText(); }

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
