// Runs the dialogue's passes: the source question, the polygons, the grid,
// the format, the two sets and the continue question.
#include "dialogue/main_dialogue.hpp"

#include <optional>
#include <string>

#include "common/exit_status.hpp"
#include "console/console.hpp"
#include "console/number_words.hpp"
#include "console/run_end.hpp"
#include "dialogue/console_polygons.hpp"
#include "dialogue/set_questions.hpp"
#include "polygons/polygon_input.hpp"
#include "sets/pattern_sets.hpp"

namespace {

// Tells how a pass ends: the user asks for another or declines one, or the
// run stops there, its last words printed, and ends with status.
struct PassEnd {
    enum class Kind { AnotherPass, LastPass, Stopped };
    Kind kind;
    ExitStatus status = ExitStatus::Done;
};

// Holds what lasts for the whole run.
struct RunState {
    std::optional<unsigned> seed;  // none: the clock at each draw
    // '\0' until the first pass has asked for it; later passes reuse the answer.
    char format = '\0';
    // Both names are handed to Train and to Test, and outlive the pass, so a later pass finds them
    // as the earlier ones left them.
    std::string snnsTrainingName;
    std::string matlabTrainingName;
};

// Prints the run's last words and stops the pass with their status.
PassEnd stopWith(Console& console, const RunEnd& end) {
    console.print(end.text);
    return {PassEnd::Kind::Stopped, end.status};
}

PassEnd aborted(Console& console) { return stopWith(console, {std::string(abortedText()), ExitStatus::Aborted}); }

// Ends the pass that a set's questions did not finish; after the test set's,
// beforeMemory puts a blank line before the memory's words.
PassEnd stopAfterSet(Console& console, SetFilesEnd end, std::string_view beforeMemory) {
    if (end == SetFilesEnd::OutOfMemory) {
        return stopWith(console, {std::string(beforeMemory) + outOfMemoryText(), ExitStatus::Aborted});
    }
    return aborted(console);
}

void printBanner(Console& console) {
    console.print("Questo programma consente di generare piu' poligoni di\n");
    console.print("'qualsiasi' dimensione al fine di creare dei file per\n");
    console.print("l'addestramento e la fase di testing di reti neurali.\n");
    console.print("Si hanno due possibilita':");
}

void printConsoleInstructions(Console& console) {
    console.print("\nE' consentito l'inserimento di poligoni convessi e non concavi\n");
    console.print("all'interno di un quadrato tra 0 e 1 (lungo le X e le Y).\n");
    console.print("Durante l'inserimento dei punti e' consentito inserire uno\n");
    console.print("dei seguenti caratteri:\n");
    console.print("1) le cifre da 0 a 9;\n");
    console.print("2) '.': come virgola per i decimali;\n");
    console.print("3) 'p': per terminare l'inserimento di un poligono;\n");
    console.print("4) 'q': per uscire dal programma;\n");
    console.print("\nQualsiasi altro carattere generera' un errore.\n\n");
}

// Reads the polygons of the pass with their lines. Returns nothing when they
// are read, else the end of the run, already printed.
std::optional<PassEnd> readPassPolygons(Console& console, char source, PolygonList& polygons) {
    if (source == 'D' || source == 'd') {
        printConsoleInstructions(console);
        ConsolePolygonSource typed(console);
        const PolygonInput input = readPolygons(typed, polygons);
        if (input == PolygonInput::Complete) return std::nullopt;
        return stopWith(console, runEndOf(input));
    }
    console.print("\nInserire il file dei poligoni (deve avere estensione .pol): ");
    std::string name;
    if (!LeggiParola(console, name)) return aborted(console);
    PolygonFileRead read = readPolygonFile(name);
    console.print(read.text);
    if (read.input != PolygonInput::Complete) return stopWith(console, runEndOf(read.input));
    polygons = std::move(read.polygons);
    return std::nullopt;
}

// Asks for a grid size until one from the smallest up to limit is given;
// returns 0 at the end of input.
int readGridSize(Console& console, const char* prompt, const char* accepted, int limit) {
    std::string word;
    for (;;) {
        console.print(prompt);
        // 0 can stand for the end of input only while kSmallestGridSize is above 0, since no
        // accepted size may equal it.
        if (!LeggiParola(console, word)) return 0;
        // Only the start of the word counts: "12abc" is taken as 12. "abc" gives 0 and a number
        // too large for an int gives no value; both are refused below and the question is asked
        // again.
        const std::optional<int> value = integerPrefix(word);
        if (value && *value >= kSmallestGridSize && *value <= limit) {
            console.printf(accepted, *value);
            return *value;
        }
        console.print("\nErrore ! : Valore inserito non corretto\n");
    }
}

// Asks for the test fraction until one in (0, 1] is given; returns a
// negative value at the end of input.
double readFraction(Console& console) {
    std::string word;
    double fraction = 0;
    int attempts = 0;
    // The starting 0 lies outside (0, 1], so the question is asked at least once. "abc" reads as 0
    // and "1.5" is above 1, so both bring it back; "0.25x" is accepted as 0.25.
    while (!(fraction > 0) || fraction > 1) {
        if (attempts >= 1) console.print("\nE' stato inserito un carattere non valido.\n");
        console.print("\nInserire la percentuale di punti del test set, nell'intervallo (0,1]: ");
        if (!LeggiParola(console, word)) return -1;
        fraction = decimalPrefix(word);
        ++attempts;
    }
    return fraction;
}

// Runs one pass, from the source question to the continue question.
PassEnd runPass(Console& console, RunState& run, bool firstPass) {
    console.print("\n");
    console.print("1) Premere 'D' per inserire i poligoni direttamente;\n");
    console.print("2) Premere 'C' per caricarli da file.\n");
    const char source = LeggiRisposta(console, "\nRisposta : ", "DdCcQq");
    if (source == '\0' || source == 'Q' || source == 'q') return aborted(console);

    PolygonList polygons;
    if (const std::optional<PassEnd> stopped = readPassPolygons(console, source, polygons)) return *stopped;
    console.print(VisPol(polygons.head(), polygons.count()));

    const int nx = readGridSize(console, "\nInserire i punti lungo l'asse X (almeno 2): ",
                                "\nSono stati inseriti %d punti lungo l'asse X\n", largestGridX());
    if (nx == 0) return aborted(console);
    const int ny = readGridSize(console, "\nInserire i punti lungo l'asse Y (almeno 2): ",
                                "\nSono stati inseriti %d punti lungo l'asse Y\n", largestGridY(nx));
    if (ny == 0) return aborted(console);

    if (firstPass) {
        run.format = LeggiRisposta(console, "\nI file serviranno per SNNS, Matlab o per entrambi? (s,m,e): ", "sSmMeE");
        if (run.format == '\0') return aborted(console);
    }

    char answer = LeggiRisposta(console, "\nSi desidera creare il file per il train set? (s/n) ", "sSnN");
    if (answer == '\0') return aborted(console);
    if (answer == 's' || answer == 'S') {
        const SetFilesEnd end =
            Train(console, run.format, nx, ny, polygons.view(), run.snnsTrainingName, run.matlabTrainingName);
        if (end != SetFilesEnd::Written) return stopAfterSet(console, end, "");
    }

    answer = LeggiRisposta(console, "\nSi desidera creare il file per il test set? (s/n) ", "sSnN");
    if (answer == '\0') return aborted(console);
    if (answer == 's' || answer == 'S') {
        const double fraction = readFraction(console);
        if (fraction < 0) return aborted(console);
        console.printf("\nIl test set sara' costituito da %d pattern\n", testSetSize(nx, ny, fraction));
        const SetFilesEnd end = Test(console, run.format, nx, ny, fraction, polygons.view(),
                                     run.snnsTrainingName, run.matlabTrainingName, run.seed);
        if (end != SetFilesEnd::Written) return stopAfterSet(console, end, "\n");
    }

    answer = LeggiRisposta(console, "\nSi desidera creare altri file? (s/n) ", "sSnN");
    if (answer == '\0') return aborted(console);
    return {answer == 's' || answer == 'S' ? PassEnd::Kind::AnotherPass : PassEnd::Kind::LastPass};
}

}  // namespace

ExitStatus Dialogo(Console& console, std::optional<unsigned> seed) {
    printBanner(console);
    RunState run;
    run.seed = seed;
    for (bool firstPass = true;; firstPass = false) {
        const PassEnd end = runPass(console, run, firstPass);
        if (end.kind == PassEnd::Kind::LastPass) break;
        if (end.kind == PassEnd::Kind::Stopped) return end.status;
    }
    console.print("\n\nProgramma terminato correttamente\n");
    return ExitStatus::Done;
}
