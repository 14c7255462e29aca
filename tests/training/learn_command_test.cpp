// poligoni-learn run as a user runs it, in a fresh directory: the same seed
// gives the same files, bad input is refused in Italian with nothing
// written, and a stopped training leaves the files it would have replaced.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "support/file_text.hpp"
#include "support/scratch_directory.hpp"
#include "training/learn_command.hpp"

namespace {

// The binaries are started from inside a scratch directory, so both paths have to resolve from
// there, not from the place where the tests were started.
const std::string kThreePolygons = std::string(POLIGONI_FIXTURES) + "/three_polygons.pol";
const std::string kSquare = std::string(POLIGONI_FIXTURES) + "/square.pol";

// Makes the pattern files with poligoni itself, so that poligoni-learn reads what its companion
// really writes. The names are given without an ending, which the format supplies: "tr" becomes
// tr.csv with csv and tr.pat with snns. Grid, fraction and seed are fixed, so a failure can be
// repeated.
void writeSets(const std::string& polygons, const std::string& format, const std::string& training,
               const std::string& test) {
    const learn_command::Result made = learn_command::runBinary(
        POLIGONI_BINARY,
        {"-p", polygons, "-g", "12x12", "-f", format, "--train", training, "--test", test, "--fraction", "0.5",
         "--seed", "3"});
    // A failed ASSERT returns from this helper alone. The calling test goes on and then fails on
    // the files it does not find, so the first failure reported is the one to read.
    ASSERT_EQ(made.exitStatus, 0) << made.err;
}

TEST(LearnCommand, SameSeedGivesByteIdenticalNetworkFiles) {
    const ScratchDirectory scratch;
    // The two runs share everything but --net, seed included, so a difference between the .fann
    // files could only come from the data or the training not repeating itself.
    const std::vector<std::string> arguments{"-p", kThreePolygons, "-g", "20x20", "--fraction", "0.5", "--seed", "4",
                                             "--hidden", "8,6", "--epochs", "30"};
    std::vector<std::string> first = arguments;
    first.insert(first.end(), {"--net", "first"});
    std::vector<std::string> second = arguments;
    second.insert(second.end(), {"--net", "second"});
    ASSERT_EQ(learn_command::run(first).exitStatus, 0);
    ASSERT_EQ(learn_command::run(second).exitStatus, 0);
    EXPECT_EQ(file_text::read("first.fann"), file_text::read("second.fann"));
    // Two empty texts would compare equal above, so the comparison proves something only if the
    // file has content.
    EXPECT_FALSE(file_text::read("first.fann").empty());
    // The file names the net after itself; the rest is the same.
    EXPECT_EQ(file_text::read("first.net"),
              file_text::replaced(file_text::read("second.net"), "network name : second", "network name : first"));
}

// With no --net, the net takes its name from the training file: tr.csv gives tr.fann and tr.net.
// The error stream is a file here, so it must stay empty even though the training shows its
// progress on a terminal.
TEST(LearnCommand, NamesTheFilesAfterTheTrainingFileAndSaysWhatItWrote) {
    const ScratchDirectory scratch;
    writeSets(kThreePolygons, "csv", "tr", "te");
    const learn_command::Result result = learn_command::run({"tr.csv", "te.csv", "--epochs", "5", "-v", "-o", "r.svg"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find("addestramento: 5 epoche (raggiunto il limite di epoche), "), std::string::npos);
    // The fixture has three polygons, so outputs 1 to 3 belong to them and output 4 is the one for
    // points in no polygon.
    EXPECT_NE(result.out.find("\nuscita 4 (nessun poligono): train "), std::string::npos) << result.out;
    // The three lines are matched as one text, which also fixes their order: the picture comes
    // before the two net files.
    EXPECT_NE(result.out.find("\nscritto r.svg\nscritto tr.fann\nscritto tr.net\n"), std::string::npos);
    // entries() sorts the names, so the expected list must be in that order too. Comparing the
    // whole directory also catches a temporary file left behind.
    EXPECT_EQ(learn_command::entries(), (std::vector<std::string>{"r.svg", "te.csv", "tr.csv", "tr.fann", "tr.net"}));
    // rfind with position 0 can match only at the very start, so 0 means that the text begins with
    // this prefix. The other tests use the same idiom.
    EXPECT_EQ(file_text::read("r.svg").rfind("<?xml", 0), 0u);
}

// One refused command line. For status 2, err leaves out the closing line that points to --help,
// since the loop of the test adds it; for other statuses, err is the whole of standard error.
struct BadInput {
    std::vector<std::string> arguments;
    int exitStatus;
    std::string err;
};

const std::string kHiddenBounds = "da 0 a 4 strati nascosti, ciascuno da 1 a 256 unita'";
const std::string kHelpLine = "Provare 'poligoni-learn --help' per maggiori informazioni.\n";

// All the cases run in one directory that is filled once. This works because a refused run must
// change nothing, so no case can disturb the next.
TEST(LearnCommand, RefusesBadInputInItalianAndWritesNothing) {
    const ScratchDirectory scratch;
    writeSets(kThreePolygons, "snns", "tr", "te");
    // The square has one polygon against the three of tr.pat, which gives the pair whose patterns
    // do not fit together.
    writeSets(kSquare, "snns", "sq", "sqte");
    file_text::write("vuoto.csv", "x,y,poligono_1,nessuno\n");
    file_text::write("uscita.csv", "x,y,nessuno\n0.5,0.5,1\n");
    // Inputs and outputs that lead to one file, by their names or by links.
    std::filesystem::copy_file("tr.pat", "dati.net");
    // The net of a run on tre.pol is called tre by default, so its tre.net is an output that the
    // link leads back to the polygons being read. The copy keeps that link inside the scratch
    // directory.
    std::filesystem::copy_file(kThreePolygons, "tre.pol");
    std::filesystem::create_symlink("tre.pol", "tre.net");
    // The target does not exist yet, so the clash between the two outputs has to be found through
    // a dangling link. The link n.svg sets the same trap between a picture and a net.
    std::filesystem::create_symlink("giro.fann", "giro.net");
    std::filesystem::create_symlink("tr.pat", "r.png");
    std::filesystem::create_symlink("n.fann", "n.svg");
    // Status 2 stands for arguments that cannot be accepted, clashing paths included. Status 1
    // stands for pattern files that cannot be used and outputs that cannot be written. A missing
    // polygon file ends with a status and message of its own, without the program's name in front.
    const std::vector<BadInput> cases = {
        {{"tr.pat", "--hidden", "0,4"}, 2,
         "poligoni-learn: --hidden '0,4': uno strato nascosto di 0 unita' non si puo' avere: " + kHiddenBounds + "\n"},
        {{"tr.pat", "--hidden", "300"}, 2,
         "poligoni-learn: --hidden '300': uno strato nascosto di 300 unita' non si puo' avere: " + kHiddenBounds +
             "\n"},
        {{"tr.pat", "--hidden", "2,2,2,2,2"}, 2,
         "poligoni-learn: --hidden '2,2,2,2,2': 5 strati nascosti sono troppi: " + kHiddenBounds + "\n"},
        {{"tr.pat", "--hidden", "16,,16"}, 2,
         "poligoni-learn: --hidden '16,,16': gli strati nascosti vanno dati come unita' separate da virgole, per "
         "esempio 16,16 (0: nessuno)\n"},
        {{"tr.pat", "--epochs", "molte"}, 2,
         "poligoni-learn: --epochs 'molte': le epoche devono essere un intero da 1 a 100000\n"},
        {{"tr.pat", "--epochs", "100001"}, 2,
         "poligoni-learn: --epochs '100001': le epoche devono essere un intero da 1 a 100000\n"},
        {{"tr.pat", "--target-error", "0,01"}, 2,
         "poligoni-learn: --target-error '0,01': l'errore obiettivo deve essere un numero in [0,1)\n"},
        {{"tr.pat", "--algorithm", "adam"}, 2,
         "poligoni-learn: --algorithm 'adam': gli algoritmi sono rprop, quickprop, batch, incremental\n"},
        {{"tr.pat", "--net", "reti/"}, 2, "poligoni-learn: --net 'reti/': il nome della rete non puo' finire con /\n"},
        {{"tr.pat", "--net", "."}, 2,
         "poligoni-learn: --net '.': il nome della rete non puo' finire con . o .. come una cartella\n"},
        {{"tr.pat", "--net", "reti/.."}, 2,
         "poligoni-learn: --net 'reti/..': il nome della rete non puo' finire con . o .. come una cartella\n"},
        {{"tr.pat", "-o", "r.gif"}, 2, "poligoni-learn: -o 'r.gif': l'immagine deve finire in .png, .svg o .pdf\n"},
        {{}, 2,
         "poligoni-learn: nessun insieme da imparare: servono TRAIN [TEST] (.pat, .m, .csv, .npy, .svm) o -p "
         "FILE.pol -g NXxNY\n"},
        {{"-g", "10x10"}, 2, "poligoni-learn: -g ha bisogno dei poligoni: manca -p FILE.pol\n"},
        {{"tr.pat", "--fraction", "0.5"}, 2, "poligoni-learn: --fraction vale solo con -g\n"},
        {{"tr.pat", "te.pat", "sq.pat"}, 2, "poligoni-learn: troppi file di pattern: al piu' TRAIN e TEST\n"},
        {{"tr.pat", "sqte.pat"}, 1,
         "poligoni-learn: sqte.pat: i pattern hanno 1 poligono, quelli di tr.pat 3 poligoni\n"},
        {{"vuoto.csv"}, 1, "poligoni-learn: vuoto.csv:2: nessun pattern dopo l'intestazione\n"},
        {{"uscita.csv"}, 1,
         "poligoni-learn: uscita.csv:1: servono almeno 2 unita' di uscita: una per poligono e quella di nessun "
         "poligono\n"},
        {{"-p", "assente.pol", "-g", "10x10"}, 235,
         "\nIl file non esiste e/o errore nella lettura\n\nProgramma abortito!\n"},
        {{"assente.pat"}, 1, "poligoni-learn: assente.pat: impossibile aprire il file: No such file or directory\n"},
        {{"tr.pat", "--net", "manca/rete"}, 1,
         "poligoni-learn: impossibile scrivere manca/rete.fann: No such file or directory\n"},
        {{"tr.pat", "-o", "manca/r.png"}, 1,
         "poligoni-learn: impossibile scrivere manca/r.png: No such file or directory\n"},
        {{"dati.net"}, 2, "poligoni-learn: dati.net e' da leggere e da scrivere\n"},
        {{"tr.pat", "dati.net", "--net", "dati"}, 2, "poligoni-learn: dati.net e' da leggere e da scrivere\n"},
        {{"-p", "tre.pol", "-g", "10x10"}, 2,
         "poligoni-learn: tre.net e tre.pol portano allo stesso file, da leggere e da scrivere\n"},
        {{"tr.pat", "-o", "r.png"}, 2,
         "poligoni-learn: r.png e tr.pat portano allo stesso file, da leggere e da scrivere\n"},
        {{"tr.pat", "--net", "giro"}, 2, "poligoni-learn: giro.fann e giro.net portano allo stesso file\n"},
        {{"tr.pat", "--net", "n", "-o", "n.svg"}, 2, "poligoni-learn: n.fann e n.svg portano allo stesso file\n"},
    };
    // Taken after the setup, so the links and copies made above count as present and anything
    // further is something a refused run wrote.
    const std::vector<std::string> before = learn_command::entries();
    for (const BadInput& c : cases) {
        std::string command;
        for (const std::string& argument : c.arguments) command += " " + argument;
        SCOPED_TRACE("poligoni-learn" + command);
        const learn_command::Result result = learn_command::run(c.arguments);
        EXPECT_EQ(result.exitStatus, c.exitStatus);
        EXPECT_EQ(result.err, c.exitStatus == 2 ? c.err + kHelpLine : c.err);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(learn_command::entries(), before);
    }
}

// The old files hold known texts, so the test can tell a file left alone from one written again
// under the same name.
TEST(LearnCommand, StoppedTrainingLeavesTheOldFiles) {
    const ScratchDirectory scratch;
    for (const char* name : {"net.fann", "net.net", "regions.png"}) file_text::write(name, std::string("old ") + name);
    // The net and the number of epochs are large so that the training is still running when SIGINT
    // comes, 1.5 seconds after the start. A run that finished sooner would replace the files and
    // fail the test.
    const learn_command::Result result = learn_command::run(
        {"-p", kThreePolygons, "-g", "60x60", "--fraction", "0.5", "--hidden", "64,64", "--epochs", "100000", "--net",
         "net", "-o", "regions.png"},
        {SIGINT, std::chrono::milliseconds(1500)});
    // runBinary gives a negative number only for a child killed by a signal. The program must
    // therefore die of SIGINT after its message, as a shell expects; an ordinary exit with status
    // 130 would not pass.
    EXPECT_EQ(result.exitStatus, -SIGINT);
    // The epoch reached depends on the machine's speed, so the message is checked in two pieces,
    // before and after the number.
    EXPECT_EQ(result.err.rfind("poligoni-learn: addestramento interrotto all'epoca ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(": nessun file scritto\n"), std::string::npos);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(learn_command::entries(), (std::vector<std::string>{"net.fann", "net.net", "regions.png"}));
    for (const char* name : {"net.fann", "net.net", "regions.png"}) {
        EXPECT_EQ(file_text::read(name), std::string("old ") + name);
    }
}

}  // namespace

namespace {

TEST(LearnCommand, ShowsTheTrainingOnATerminalAndErasesTheLineAtItsEnd) {
    const ScratchDirectory scratch;
    const std::vector<std::string> arguments{"-p", kThreePolygons, "-g", "60x60", "--fraction", "0.5",
                                             "--epochs", "200"};
    const learn_command::Result result =
        learn_command::runBinary(POLIGONI_LEARN_BINARY, arguments, {}, learn_command::ErrorStream::Terminal);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    // One line or more, each drawn from the start of the line and cleared to
    // its end, then erased: nothing else.
    ASSERT_GE(result.err.size(), 4u);
    // These four bytes are a carriage return and the three-byte sequence that erases to the end of
    // the line. They are cut off before the loop, which would otherwise take them for a progress
    // line with no text.
    EXPECT_EQ(result.err.substr(result.err.size() - 4), "\r\x1b[K");
    const std::string lines = result.err.substr(0, result.err.size() - 4);
    int shown = 0;
    // Each pass takes one drawing of the line: at is where its four control bytes start, and the
    // next carriage return, or the end of the text, closes it. A drawing with 50 characters of
    // text at position 0 ends at 54, where the next begins. Stray output between drawings fails
    // the check on the control bytes.
    for (std::size_t at = 0; at < lines.size(); ++shown) {
        ASSERT_EQ(lines.compare(at, 4, "\r\x1b[K"), 0) << lines.substr(at);
        const std::size_t end = std::min(lines.find('\r', at + 4), lines.size());
        const std::string line = lines.substr(at + 4, end - at - 4);
        at = end;
        EXPECT_EQ(line.rfind("epoca ", 0), 0u) << line;
        EXPECT_NE(line.find("/200  errore 0."), std::string::npos) << line;
        EXPECT_NE(line.find(" % (test "), std::string::npos) << line;
        EXPECT_NE(line.find(" %)  mancano "), std::string::npos) << line;
    }
    // How often the line is redrawn depends on timing, so no exact count can be asked for.
    EXPECT_GE(shown, 1);
    // Elsewhere standard error stays empty.
    EXPECT_EQ(learn_command::run(arguments).err, "");
}

}  // namespace

namespace {

TEST(LearnCommand, ANetFileThatCannotBeWrittenWholeLeavesTheOldOne) {
    const ScratchDirectory scratch;
    file_text::write("net.fann", "old net.fann");
    // The files' size is held below the .fann file's 15 kB, above the old
    // one's: FANN's own writes, which it does not check, are cut short.
    const learn_command::Result result = learn_command::runBinary(
        POLIGONI_LEARN_BINARY, {"-p", kThreePolygons, "-g", "12x12", "--epochs", "3", "--net", "net"}, {},
        learn_command::ErrorStream::File, 8000);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "poligoni-learn: impossibile scrivere net.fann: FANN non ha scritto la rete per intero\n");
    // The training itself succeeded, so its summary is still printed although the run ends with
    // status 1.
    EXPECT_EQ(result.out.rfind("addestramento: 3 epoche", 0), 0u) << result.out;
    // No net.net may appear: without its .fann file it would describe a net that was not saved.
    EXPECT_EQ(learn_command::entries(), std::vector<std::string>{"net.fann"});
    EXPECT_EQ(file_text::read("net.fann"), "old net.fann");
}

TEST(LearnCommand, ANetFileCutInItsLastLineIsRefusedAndLeavesTheOldOne) {
    const ScratchDirectory scratch;
    const std::vector<std::string> arguments{"-p", kThreePolygons, "-g", "12x12", "--epochs", "3", "--net", "net"};
    // A first run without a limit gives the full length of the file. The limits below are counted
    // back from it, which relies on the same arguments giving a file of the same length again.
    ASSERT_EQ(learn_command::run(arguments).exitStatus, 0);
    const std::string whole = file_text::read("net.fann");
    // The limit cuts the text this many bytes before its end: its line end,
    // the blank and parenthesis before it, and into the last weight's
    // exponent and digits, where FANN still reads a weight, the wrong one.
    for (const std::size_t cut : {1u, 2u, 3u, 5u, 6u, 8u, 12u, 20u}) {
        SCOPED_TRACE("cut " + std::to_string(cut) + " bytes short of " + std::to_string(whole.size()));
        // Puts the directory back to an old net.fann and no net.net. The run without a limit wrote
        // both, and a leftover net.net would spoil the list of names checked below.
        file_text::write("net.fann", "old net.fann");
        std::filesystem::remove("net.net");
        // The limit is the full length less the cut: for a file of 15000 bytes, a cut of 3 lets
        // 14997 through. The loss is then so small that a check for a merely readable file could
        // miss it.
        const learn_command::Result result = learn_command::runBinary(
            POLIGONI_LEARN_BINARY, arguments, {}, learn_command::ErrorStream::File, whole.size() - cut);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.err, "poligoni-learn: impossibile scrivere net.fann: FANN non ha scritto la rete per intero\n");
        EXPECT_EQ(learn_command::entries(), std::vector<std::string>{"net.fann"});
        EXPECT_EQ(file_text::read("net.fann"), "old net.fann");
    }
}

// One run whose standard output cannot take the summary: the arguments added to the common ones,
// the whole of standard error, and the sorted names in the directory afterwards.
struct LostSummary {
    std::vector<std::string> arguments;
    std::string err;
    std::vector<std::string> entries;
};

TEST(LearnCommand, ASummaryThatCannotBeWrittenEndsTheRunWithStatusOne) {
    const std::string lost = "poligoni-learn: errore nella scrittura dello standard output\n";
    // In the first two cases the nets are written and stay, yet the status is 1 because the
    // summary was lost. In the last, the failed net is reported before the failed summary.
    const std::vector<LostSummary> cases = {
        {{"--net", "net"}, lost, {"net.fann", "net.net", "pieno.fann"}},
        {{"--net", "net", "-v"}, lost, {"net.fann", "net.net", "pieno.fann"}},
        // Refused before the training, the run has printed nothing.
        {{"--net", "manca/net"},
         "poligoni-learn: impossibile scrivere manca/net.fann: No such file or directory\n",
         {"pieno.fann"}},
        {{"--net", "pieno"},
         "poligoni-learn: impossibile scrivere pieno.fann: No space left on device\n" + lost,
         {"pieno.fann"}},
    };
    for (const LostSummary& c : cases) {
        // A new directory for each case, since the first two leave net files that would show up in
        // the names expected of the next.
        const ScratchDirectory scratch;
        // A net file that cannot be written as well: both failures are told.
        std::filesystem::create_symlink("/dev/full", "pieno.fann");
        std::vector<std::string> arguments{"-p", kThreePolygons, "-g", "12x12", "--epochs", "3"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        std::string command;
        for (const std::string& argument : arguments) command += " " + argument;
        SCOPED_TRACE("poligoni-learn" + command + " > /dev/full");
        const learn_command::Result result = learn_command::runBinary(
            POLIGONI_LEARN_BINARY, arguments, {}, learn_command::ErrorStream::File, 0, "/dev/full");
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(learn_command::entries(), c.entries);
    }
}

TEST(LearnCommand, APictureThatCannotBeWrittenWholeLeavesEveryOldFile) {
    const ScratchDirectory scratch;
    // In sorted order, because the same list is compared with what entries() returns.
    const std::vector<std::string> names{"net.fann", "net.net", "r.png"};
    for (const std::string& name : names) file_text::write(name, "old " + name);
    // The limit holds the nets (15 kB at the most here) but not the picture,
    // which is drawn first: the nets are then left as they were too.
    const learn_command::Result result = learn_command::runBinary(
        POLIGONI_LEARN_BINARY,
        {"-p", kThreePolygons, "-g", "12x12", "--epochs", "3", "--net", "net", "-o", "r.png", "--size", "2000", "-v"},
        {}, learn_command::ErrorStream::File, 60000);
    // A status of 1 also shows that the program outlived the write past the limit: runBinary
    // leaves SIGXFSZ at its default, which would kill it and give a negative status.
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "poligoni-learn: impossibile scrivere r.png: File too large\n");
    // With -v a written file is announced by such a line, so finding none shows that no file was
    // claimed as written before the picture failed.
    EXPECT_EQ(result.out.find("scritto "), std::string::npos) << result.out;
    EXPECT_EQ(learn_command::entries(), names);
    for (const std::string& name : names) EXPECT_EQ(file_text::read(name), "old " + name);
}

}  // namespace

namespace {

TEST(LearnCommand, AnswersHelpAndVersionAtOnce) {
    const ScratchDirectory scratch;
    // The bad number of epochs and the absent tr.pat would each be refused in an ordinary run.
    // Status 0 shows that --help is answered before either is looked at.
    const learn_command::Result help = learn_command::run({"--help", "--epochs", "x", "tr.pat"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("Uso: poligoni-learn [OPZIONI] TRAIN [TEST]\n", 0), 0u) << help.out;
    // The line ends inside these texts tie them to whole lines of the help, so a change in
    // indentation or wrapping is noticed as well as a change of words.
    for (const char* line : {"\n      --hidden N,N         le unita' di ogni strato nascosto (0: nessuno);\n",
                             "\n  -o, --output FILE        disegna le regioni di decisione (.png, .svg o .pdf)\n",
                             "\nStato d'uscita: 0 se la rete e' scritta; 1 se un insieme e' rifiutato o un\n"}) {
        EXPECT_NE(help.out.find(line), std::string::npos) << line << "\n" << help.out;
    }
    const learn_command::Result version = learn_command::run({"-V"});
    EXPECT_EQ(version.exitStatus, 0);
    // POLIGONI_VERSION is joined to its neighbours as a string literal when compiled, so the test
    // follows the version set by the build.
    EXPECT_EQ(version.out.rfind("poligoni-learn " POLIGONI_VERSION "\n", 0), 0u) << version.out;
    EXPECT_EQ(learn_command::entries(), std::vector<std::string>{});
}

}  // namespace
