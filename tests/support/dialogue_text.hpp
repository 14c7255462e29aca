#pragma once
// The program's console texts, and small builders that pair what a user types
// with what the program shows in reply, so that a whole expected transcript
// can be assembled from named pieces.

#include <cstdio>
#include <initializer_list>
#include <string>

namespace dialogue_text {

// Start of the run and the source question.
inline const std::string kBanner =
    "Questo programma consente di generare piu' poligoni di\n"
    "'qualsiasi' dimensione al fine di creare dei file per\n"
    "l'addestramento e la fase di testing di reti neurali.\n"
    "Si hanno due possibilita':";
inline const std::string kOptions =
    "\n"
    "1) Premere 'D' per inserire i poligoni direttamente;\n"
    "2) Premere 'C' per caricarli da file.\n";
inline const std::string kSourcePrompt = "\nRisposta : ";
inline const std::string kInvalidLetter = "\nE' stato inserito un carattere non valido.\n";
inline const std::string kConsoleInstructions =
    "\nE' consentito l'inserimento di poligoni convessi e non concavi\n"
    "all'interno di un quadrato tra 0 e 1 (lungo le X e le Y).\n"
    "Durante l'inserimento dei punti e' consentito inserire uno\n"
    "dei seguenti caratteri:\n"
    "1) le cifre da 0 a 9;\n"
    "2) '.': come virgola per i decimali;\n"
    "3) 'p': per terminare l'inserimento di un poligono;\n"
    "4) 'q': per uscire dal programma;\n"
    "\nQualsiasi altro carattere generera' un errore.\n\n";
inline const std::string kPolygonFilePrompt = "\nInserire il file dei poligoni (deve avere estensione .pol): ";

// Ends of the run.
inline const std::string kFileUnreadable = "\nIl file non esiste e/o errore nella lettura\n";
inline const std::string kBadExtension = "\nL'estensione del file non e' corretta\n";
inline const std::string kAborted = "\nProgramma abortito!\n";
inline const std::string kOutOfMemory = "\nProgramma abortito! Memoria insufficiente\n";
inline const std::string kTestOutOfMemory = "\n\nProgramma abortito! Memoria insufficiente\n";
inline const std::string kFinished = "\n\nProgramma terminato correttamente\n";

// Grid, format, sets and the continue question.
inline const std::string kXSizePrompt = "\nInserire i punti lungo l'asse X (almeno 2): ";
inline const std::string kYSizePrompt = "\nInserire i punti lungo l'asse Y (almeno 2): ";
inline const std::string kBadGridSize = "\nErrore ! : Valore inserito non corretto\n";
inline const std::string kFormatPrompt = "\nI file serviranno per SNNS, Matlab o per entrambi? (s,m,e): ";
inline const std::string kTrainingPrompt = "\nSi desidera creare il file per il train set? (s/n) ";
inline const std::string kTestPrompt = "\nSi desidera creare il file per il test set? (s/n) ";
inline const std::string kFractionPrompt = "\nInserire la percentuale di punti del test set, nell'intervallo (0,1]: ";
inline const std::string kContinuePrompt = "\nSi desidera creare altri file? (s/n) ";
inline const std::string kSnnsTrainingNamePrompt =
    "\nInserire il nome del file del train set per SNNS (senza estensione): ";
inline const std::string kMatlabTrainingNamePrompt =
    "\nInserire il nome del file del train set per MATLAB (senza estensione): ";
inline const std::string kSnnsTestNamePrompt = "\nInserire il nome del file del test set per SNNS (senza estensione): ";
inline const std::string kMatlabTestNamePrompt =
    "\nInserire il nome del file del test set per MATLAB (senza estensione): ";
inline const std::string kNameUsedForTraining = "\nNome file gia' usato per il train set. Inserirne un altro: ";

// Polygon input.
inline const std::string kAnotherPolygonPrompt = "\nSi desidera inserire un altro poligono? (s/n) ";
inline const std::string kBadCoordinate = "\nE' stato inserito un carattere non valido\n";
inline const std::string kCoordinateAboveOne = "\nIl valore numerico e' maggiore di uno\n";
inline const std::string kFileBadCoordinate =
    "\nFormato del file non corretto: e' stato inserito un carattere non valido\n";
inline const std::string kFileCoordinateAboveOne =
    "\nFormato del file non corretto: il valore numerico e' maggiore di uno\n";
inline const std::string kTooFewVertices = "\n Errore ! : Numero di vertici del poligono inferiore a 3\n";
inline const std::string kRepeatedVertex = "\n Errore ! : Il vertice e' gia' stato inserito";
inline const std::string kConcave = "\n Errore ! : Il poligono risultante sara' concavo";
inline const std::string kAligned = "\n Errore ! : Ci sono tre vertici allineati";

inline std::string withNumber(const char* format, int value) {
    char text[160];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

inline std::string xSizeAccepted(int n) { return withNumber("\nSono stati inseriti %d punti lungo l'asse X\n", n); }
inline std::string ySizeAccepted(int n) { return withNumber("\nSono stati inseriti %d punti lungo l'asse Y\n", n); }
inline std::string testSetAnnounced(int n) { return withNumber("\nIl test set sara' costituito da %d pattern\n", n); }
inline std::string polygonPrompt(int m) { return withNumber("Inserire i vertici del poligono numero %d ", m); }
inline std::string xPrompt(int k) { return withNumber("X%d : ", k); }
inline std::string yPrompt(int k) { return withNumber("Y%d : ", k); }
inline std::string confirmation(int k) {
    return withNumber("\nInvio per continuare l'inserimento,\nqualsiasi altro tasto per reinserire il punto %d ", k);
}

// The listing that follows polygon input.
inline std::string listingHeader(int polygons) {
    return withNumber("\nIl numero di poligoni inseriti e' %d\n", polygons);
}
inline std::string listingPolygon(int k, int vertices) {
    char text[80];
    std::snprintf(text, sizeof text, "\nIl poligono numero %d ha %d vertici\n", k, vertices);
    return text;
}

// What the user types and what the program shows for it, side by side.
struct Typed {
    std::string input;
    std::string output;
};

inline Typed operator+(Typed left, const Typed& right) {
    left.input += right.input;
    left.output += right.output;
    return left;
}

// A prompt, and the line typed at it.
inline Typed answer(const std::string& prompt, const std::string& line) { return {line + "\n", prompt}; }

// The same letter question asked again after a refused letter, and the line typed at it.
inline Typed retry(const std::string& prompt, const std::string& line) {
    return {line + "\n", kInvalidLetter + prompt};
}

// The banner, the options and the source question answered with `line`.
inline Typed start(const std::string& line) { return {line + "\n", kBanner + kOptions + kSourcePrompt}; }

// A later pass: the options again, without the banner.
inline Typed nextPass(const std::string& line) { return {line + "\n", kOptions + kSourcePrompt}; }

// Both grid sizes, accepted at the first word.
inline Typed gridSizes(int nx, int ny) {
    return {std::to_string(nx) + "\n" + std::to_string(ny) + "\n",
            kXSizePrompt + xSizeAccepted(nx) + kYSizePrompt + ySizeAccepted(ny)};
}

// The answers n, n and n to the training, test and continue questions, and the
// normal end.
inline Typed noFilesAndEnd() {
    return answer(kTrainingPrompt, "n") + answer(kTestPrompt, "n") + answer(kContinuePrompt, "n") +
           Typed{"", kFinished};
}

struct Point {
    const char* x;
    const char* y;
};

// Vertex k typed as X, Y, each on its own line, and confirmed with Enter alone.
inline Typed consoleVertex(int k, Point point) {
    return {std::string(point.x) + "\n" + point.y + "\n\n", "\n" + xPrompt(k) + yPrompt(k) + confirmation(k)};
}

// Polygon m typed at the console, every point confirmed at once, closed by 'p'
// at the X prompt of the vertex after the last.
inline Typed consolePolygon(int m, std::initializer_list<Point> vertices) {
    Typed typed{"", polygonPrompt(m)};
    int k = 0;
    for (const Point& point : vertices) typed = typed + consoleVertex(++k, point);
    return typed + Typed{"p\n", "\n" + xPrompt(k + 1)};
}

// The triangle of the edge-line example and its listing.
inline const std::initializer_list<Point> kTriangle = {{"0.1", "0.1"}, {"0.9", "0.1"}, {"0.5", "0.8"}};
inline const std::string kTriangleLines =
    "X1=0.100000 ; Y1=0.100000 ; Retta1 : (0.000)X+(0.800)Y+(-0.080)=0\n"
    "X2=0.900000 ; Y2=0.100000 ; Retta2 : (-0.700)X+(-0.400)Y+(0.670)=0\n"
    "X3=0.500000 ; Y3=0.800000 ; Retta3 : (0.700)X+(-0.400)Y+(-0.030)=0\n";
inline const std::string kTriangleListing = listingPolygon(1, 3) + kTriangleLines;

// After the source answer d: the instructions, the triangle typed as polygon 1,
// n at the another-polygon question, and the listing.
inline Typed consoleTriangle() {
    return Typed{"", kConsoleInstructions} + consolePolygon(1, kTriangle) + answer(kAnotherPolygonPrompt, "n") +
           Typed{"", "\n" + listingHeader(1) + kTriangleListing};
}

// The square of tests/fixtures/square.pol and its listing.
inline const std::string kSquareLines =
    "X1=0.250000 ; Y1=0.250000 ; Retta1 : (0.000)X+(0.500)Y+(-0.125)=0\n"
    "X2=0.750000 ; Y2=0.250000 ; Retta2 : (1.000)X+(0.000)Y+(-0.750)=0\n"
    "X3=0.750000 ; Y3=0.750000 ; Retta3 : (0.000)X+(-0.500)Y+(0.375)=0\n"
    "X4=0.250000 ; Y4=0.750000 ; Retta4 : (1.000)X+(0.000)Y+(-0.250)=0\n";
inline const std::string kSquareListing = listingPolygon(1, 4) + kSquareLines;

// After the source answer c: the polygon file named, read without a word, and
// the listing of the polygons it holds.
inline Typed polygonFile(const std::string& name, int polygons, const std::string& listing) {
    return Typed{name + "\n", kPolygonFilePrompt + listingHeader(polygons) + listing};
}

// What the program shows with nothing typed.
inline Typed shown(const std::string& text) { return {"", text}; }

// The reports of a pattern file that is not on disk.
inline std::string cannotCreate(const std::string& fileName) {
    return "\nImpossibile creare il file " + fileName + "\n";
}
inline std::string writeFailed(const std::string& fileName, const std::string& reason) {
    return "\nErrore nella scrittura del file " + fileName + ": " + reason + "\n";
}

// The square of tests/fixtures/square.pol, the grid sizes and the format.
inline Typed squarePass(int nx, int ny, const char* format) {
    return start("c") + polygonFile("square.pol", 1, kSquareListing) + gridSizes(nx, ny) +
           answer(kFormatPrompt, format);
}

// A test set of every grid point's count: fraction 1.
inline Typed testSetOfTheWholeGrid(int patterns) {
    return answer(kTestPrompt, "s") + answer(kFractionPrompt, "1") + shown(testSetAnnounced(patterns));
}

// n at the continue question, and the normal end.
inline const Typed kEnd = answer(kContinuePrompt, "n") + shown(kFinished);

}  // namespace dialogue_text
