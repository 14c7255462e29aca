#include "dialogue/main_dialogue.hpp"

#include <climits>
#include <cstdio>
#include <memory>
#include <string>

#include "common/status.hpp"
#include "dialogue/answers.hpp"
#include "dialogue/console.hpp"
#include "dialogue/numbers.hpp"
#include "patterns/edge_lines.hpp"
#include "patterns/polygon_listing.hpp"
#include "patterns/test_set.hpp"
#include "patterns/training_set.hpp"
#include "polygons/coordinate_reader.hpp"
#include "polygons/polygon_set.hpp"

namespace {

constexpr int kExitAborted = -1;
constexpr int kExitBadExtension = -20;
constexpr int kExitUnreadableFile = -21;
constexpr int kNextPass = 1;
constexpr int kEndOfRun = 0;

// What lasts for the whole run.
struct RunState {
    char format = '\0';
    std::string snnsTrainingName;
    std::string matlabTrainingName;
};

// The polygon list of one pass, released when the pass is over.
struct PassPolygons {
    Poligono* head = nullptr;
    int count = 0;
    ~PassPolygons() { LiberaPoligoni(head); }
};

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

int endWith(const char* message, int exitStatus) {
    console::print(message);
    return exitStatus;
}

int aborted() { return endWith("\nProgramma abortito!\n", kExitAborted); }
int outOfMemory() { return endWith("\nProgramma abortito! Memoria insufficiente\n", kExitAborted); }
int unreadablePolygonFile() {
    console::print("\nIl file non esiste e/o errore nella lettura\n");
    return endWith("\nProgramma abortito!\n", kExitUnreadableFile);
}

void printBanner() {
    console::print("Questo programma consente di generare piu' poligoni di\n");
    console::print("'qualsiasi' dimensione al fine di creare dei file per\n");
    console::print("l'addestramento e la fase di testing di reti neurali.\n");
    console::print("Si hanno due possibilita':");
}

void printConsoleInstructions() {
    console::print("\nE' consentito l'inserimento di poligoni convessi e non concavi\n");
    console::print("all'interno di un quadrato tra 0 e 1 (lungo le X e le Y).\n");
    console::print("Durante l'inserimento dei punti e' consentito inserire uno\n");
    console::print("dei seguenti caratteri:\n");
    console::print("1) le cifre da 0 a 9;\n");
    console::print("2) '.': come virgola per i decimali;\n");
    console::print("3) 'p': per terminare l'inserimento di un poligono;\n");
    console::print("4) 'q': per uscire dal programma;\n");
    console::print("\nQualsiasi altro carattere generera' un errore.\n\n");
}

// Reads the polygons of the pass; 0, or the exit status after its message.
int readPolygons(char source, PassPolygons& polygons) {
    int result;
    if (source == 'D' || source == 'd') {
        printConsoleInstructions();
        result = InsDiretto(&polygons.head, &polygons.count, kConsole, nullptr);
    } else {
        console::print("\nInserire il file dei poligoni (deve avere estensione .pol): ");
        std::string name;
        if (!LeggiParola(name)) return aborted();
        std::unique_ptr<std::FILE, CloseFile> file(std::fopen(name.c_str(), "r"));
        if (!file) return unreadablePolygonFile();
        if (verifica_ext(name) != status::kOk) {
            console::print("\nL'estensione del file non e' corretta\n");
            return endWith("\nProgramma abortito!\n", kExitBadExtension);
        }
        result = InsDiretto(&polygons.head, &polygons.count, kPolygonFile, file.get());
    }
    switch (result) {
    case status::kOk:
        return status::kOk;
    case status::kOutOfMemory:
        return outOfMemory();
    case status::kReadError:
        return unreadablePolygonFile();
    default:
        return aborted();
    }
}

// A grid size of at least 2; with a limit, the largest accepted value. 0 at the
// end of input.
int readGridSize(const char* prompt, const char* accepted, int limit) {
    std::string word;
    for (;;) {
        console::print(prompt);
        if (!LeggiParola(word)) return 0;
        const std::optional<int> value = integerPrefix(word);
        if (value && *value >= 2 && *value <= limit) {
            console::printf(accepted, *value);
            return *value;
        }
        console::print("\nErrore ! : Valore inserito non corretto\n");
    }
}

// A fraction in (0, 1]; a negative value at the end of input.
double readFraction() {
    std::string word;
    double fraction = 0;
    int attempts = 0;
    while (!(fraction > 0) || fraction > 1) {
        if (attempts >= 1) console::print("\nE' stato inserito un carattere non valido.\n");
        console::print("\nInserire la percentuale di punti del test set, nell'intervallo (0,1]: ");
        if (!LeggiParola(word)) return -1;
        fraction = decimalPrefix(word);
        ++attempts;
    }
    return fraction;
}

// One pass: kNextPass, kEndOfRun, or the exit status after its message.
int runPass(RunState& run, bool firstPass) {
    console::print("\n");
    console::print("1) Premere 'D' per inserire i poligoni direttamente;\n");
    console::print("2) Premere 'C' per caricarli da file.\n");
    const char source = LeggiRisposta("\nRisposta : ", "DdCcQq");
    if (source == '\0' || source == 'Q' || source == 'q') return aborted();

    PassPolygons polygons;
    if (const int result = readPolygons(source, polygons); result != status::kOk) return result;
    if (Rette(polygons.head) != status::kOk) return outOfMemory();
    VisPol(polygons.head, polygons.count);

    // The sizes multiply as ints everywhere after this, so their product must fit
    // one; an X size that leaves no room for two Y points could never go on.
    const int nx = readGridSize("\nInserire i punti lungo l'asse X (almeno 2): ",
                                "\nSono stati inseriti %d punti lungo l'asse X\n", INT_MAX / 2);
    if (nx == 0) return aborted();
    const int ny = readGridSize("\nInserire i punti lungo l'asse Y (almeno 2): ",
                                "\nSono stati inseriti %d punti lungo l'asse Y\n", INT_MAX / nx);
    if (ny == 0) return aborted();

    if (firstPass) {
        run.format = LeggiRisposta("\nI file serviranno per SNNS, Matlab o per entrambi? (s,m,e): ", "sSmMeE");
        if (run.format == '\0') return aborted();
    }

    char answer = LeggiRisposta("\nSi desidera creare il file per il train set? (s/n) ", "sSnN");
    if (answer == '\0') return aborted();
    if (answer == 's' || answer == 'S') {
        const int result =
            Train(run.format, nx, ny, polygons.head, polygons.count, run.snnsTrainingName, run.matlabTrainingName);
        if (result == status::kInputEnded) return aborted();
        if (result < 0) return outOfMemory();
    }

    answer = LeggiRisposta("\nSi desidera creare il file per il test set? (s/n) ", "sSnN");
    if (answer == '\0') return aborted();
    if (answer == 's' || answer == 'S') {
        const double fraction = readFraction();
        if (fraction < 0) return aborted();
        console::printf("\nIl test set sara' costituito da %d pattern\n", testSetSize(nx, ny, fraction));
        const int result = Test(run.format, nx, ny, fraction, polygons.head, polygons.count, run.snnsTrainingName,
                                run.matlabTrainingName);
        if (result == status::kInputEnded) return aborted();
        if (result < 0) return endWith("\n\nProgramma abortito! Memoria insufficiente\n", kExitAborted);
    }

    answer = LeggiRisposta("\nSi desidera creare altri file? (s/n) ", "sSnN");
    if (answer == '\0') return aborted();
    return answer == 's' || answer == 'S' ? kNextPass : kEndOfRun;
}

}  // namespace

int Dialogo() {
    printBanner();
    RunState run;
    for (bool firstPass = true;; firstPass = false) {
        const int result = runPass(run, firstPass);
        if (result == kEndOfRun) break;
        if (result != kNextPass) return result;
    }
    console::print("\n\nProgramma terminato correttamente\n");
    return 0;
}
