// poligoni-plot from outside: the picture it writes and under which name,
// the inputs it refuses with their message and status, the command lines it
// refuses, and that a refused or failed run leaves no picture behind.
#include "plot/plot_command.hpp"
#include "support/file_text.hpp"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "formats/format_table.hpp"
#include "support/pattern_files.hpp"
#include "support/scratch_directory.hpp"

namespace fs = std::filesystem;

namespace {

// Runs the real binary through plot_command and checks its exit status, its two streams and the
// names it leaves in the directory. SetUp writes the input files and then records the directory's
// names in before_, and added() lists what has appeared since. A test that makes further files
// must record before_ again, or they count as output. Refusals are tables run by expectRefusals,
// while the later tests cause failures with a file-size limit, signals and seams, and check that
// an older picture keeps its content.
const PolygonCorners kLowSquare{{0.1, 0.1}, {0.6, 0.1}, {0.6, 0.6}, {0.1, 0.6}};
// Overlaps kLowSquare between 0.4 and 0.6 on both axes. SetUp spells out the corners of both
// squares again in two.pol, so a change here belongs there too if the patterns and the polygon
// file are to describe the same shapes.
const PolygonCorners kHighSquare{{0.4, 0.4}, {0.9, 0.4}, {0.9, 0.9}, {0.4, 0.9}};
// The second line of each command-line refusal, added by the usage lambda in
// RefusesBadCommandLines.
const std::string kUsageHint = "Provare 'poligoni-plot --help' per maggiori informazioni.\n";

struct Refused {
    const char* name;
    std::vector<std::string> arguments;
    int exitStatus;
    // Compared whole, final newline included, so a second message or a stray warning fails the
    // case.
    std::string message;  // on the error stream
};

// Sets of two squares from the writers, one of one square, polygon files,
// and files that are not pattern files.
class PlotCommand : public testing::Test {
protected:
    // directory_ is constructed with the fixture, so it exists before this body writes its files
    // under relative names.
    void SetUp() override {
        TestPolygons two({kLowSquare, kHighSquare});
        two.withLines();
        // 11 by 11 points give the 121 patterns whose announced count is altered for count.pat
        // below.
        pattern_files::writeGrid("grid", two, 11, 11);
        pattern_files::writeTestPoints("points", two, pattern_files::drawnPoints(50, 5));
        TestPolygons one({kLowSquare});
        one.withLines();
        pattern_files::writeGrid("one", one, 3, 3);
        // A point in a hundred polygons, whose svmlight labels fill some 290
        // bytes of the file's first line before its first feature.
        TestPolygons hundred(std::vector<PolygonCorners>(100, kLowSquare));
        hundred.withLines();
        // Only (0.3, 0.5) lies in the square, and so in all hundred copies of it; (0.3, 0.9) is
        // above the top edge at 0.6 and in none.
        pattern_files::writeTestPoints("hundred", hundred, {{0.3, 0.9}, {0.3, 0.5}}, {FileKind::Svmlight});
        file_text::write("two.pol", "0.1 0.1 0.6 0.1 0.6 0.6 0.1 0.6 p 0.4 0.4 0.9 0.4 0.9 0.9 0.4 0.9\n");
        file_text::write("one.pol", "0.1 0.1 0.6 0.1 0.6 0.6 0.1 0.6\n");
        // Serves twice: as a sound polygon file whose extension alone is wrong, and as the
        // reference copy that shows at the end of RefusesBadCommandLines that two.pol was not
        // written over.
        file_text::write("two.txt", file_text::read("two.pol"));
        // The fifth corner (0.3, 0.2) lies inside the square of the first four and pushes its left
        // side inwards, which makes the outline concave.
        file_text::write("concave.pol", "0.1 0.1 0.6 0.1 0.6 0.6 0.1 0.6 0.3 0.2\n");
        file_text::write("empty.pat", "");
        const std::string grid = file_text::read("grid.pat");
        // Only the header changes: it announces 122 patterns while 121 follow, so the reader meets
        // the end of the file while it still expects one more.
        file_text::write("count.pat", file_text::replaced(grid, "patterns : 121", "patterns : 122"));
        const std::string script = file_text::read("grid.m");
        // The searched text is 10 characters long, so the cut falls right after "P2" and the
        // closing "];" is lost.
        file_text::write("cut.m", script.substr(0, script.find("PA1=[P1,P2") + 10));
        // The length is given because the bytes include zeros: built from the literal alone, the
        // string would end at the first of them, after 8 bytes instead of 20.
        file_text::write("binary.pat", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\3\x20", 20));
        // A directory can be opened for reading and fails only at the first read, which is a
        // different error from that of a missing file.
        fs::create_directory("folder.pat");
        // Must stay last, since whatever is written after it shows up in added().
        before_ = plot_command::entries();
    }

    // The names that the run added to the directory.
    std::set<std::string> added() const {
        std::set<std::string> names;
        for (const std::string& name : plot_command::entries()) {
            // Only new names are found. A file that was overwritten or deleted goes unnoticed
            // here, which is why the tests with an older picture also read its content.
            if (before_.count(name) == 0) names.insert(name);
        }
        return names;
    }

    // Each run refused with its status and message, and nothing left.
    void expectRefusals(const std::vector<Refused>& cases) const {
        for (const Refused& c : cases) {
            // The expectations do not stop the loop, so the name tells which case a failure
            // belongs to.
            SCOPED_TRACE(c.name);
            const plot_command::Result result = plot_command::run(c.arguments);
            EXPECT_EQ(result.exitStatus, c.exitStatus);
            EXPECT_EQ(result.err, c.message);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(added(), std::set<std::string>{}) << "a picture or its temporary file was left";
        }
    }

    // GoogleTest builds a new fixture object for each test, so no test sees files left by another.
    const ScratchDirectory directory_;
    std::set<std::string> before_;
};

struct Written {
    const char* name;
    std::vector<std::string> arguments;
    std::string picture;
    // Compared with just as many bytes of the picture, such as 4 for "%PDF" and 5 for "<?xml".
    std::string start;  // the first bytes of a file of its format
};

TEST_F(PlotCommand, WritesThePictureUnderItsName) {
    fs::create_directory("sub");
    fs::copy_file("grid.pat", "sub/grid.pat");
    fs::copy_file("grid.pat", "-dash.pat");
    // The byte E0 followed by "n" is not valid UTF-8. The "n" is no hexadecimal digit, so the
    // escape ends before it.
    fs::copy_file("grid.pat", "lat\xe0n1.pat");
    fs::copy_file(fs::path(POLIGONI_FIXTURES) / "three_polygons.pol", "three_polygons.pol");
    // Taken again so that the copies made above count as inputs.
    before_ = plot_command::entries();
    const std::string png = "\x89PNG\r\n\x1a\n";
    // Without -o the picture takes the name of the first pattern file, or of the polygon file when
    // there is no pattern file, with .png as its extension: sub/grid.pat gives sub/grid.png. With
    // -o, the extension chooses the format whatever its case, as both.SVG shows.
    const Written cases[] = {
        {"FromTheFirstFile", {"grid.pat", "points.pat"}, "grid.png", png},
        {"FromAScript", {"grid.m"}, "grid.png", png},
        {"SvmlightOfAPointInAHundredPolygons", {"hundred.svm"}, "hundred.png", png},
        {"BesideTheFile", {"sub/grid.pat"}, "sub/grid.png", png},
        {"FromThePolygonFile", {"-p", "two.pol"}, "two.png", png},
        {"TheReadmePolygons", {"--polygons", "three_polygons.pol"}, "three_polygons.png", png},
        {"NamedSvg", {"grid.pat", "points.m", "-p", "two.pol", "-o", "both.SVG"}, "both.SVG", "<?xml"},
        {"NamedPdfWithEquals", {"--output=both.pdf", "--size=300", "--polygons=two.pol", "grid.m"}, "both.pdf", "%PDF"},
        {"AfterDoubleDash", {"--", "-dash.pat"}, "-dash.png", png},
        {"OptionsBeforeDoubleDash", {"-p", "two.pol", "--size", "300", "--", "-dash.pat"}, "-dash.png", png},
        {"ValueJoinedToAShortOption", {"-ptwo.pol"}, "two.png", png},
        {"OutputJoinedToItsLetter", {"-ojoined.svg", "grid.pat"}, "joined.svg", "<?xml"},
        {"AbbreviatedLongOptions", {"--out", "short.pdf", "--si=300", "--pol", "two.pol", "grid.pat"}, "short.pdf",
         "%PDF"},
        {"FilesAmongTheOptions", {"-o", "among.svg", "grid.pat", "--size", "300", "points.pat"}, "among.svg", "<?xml"},
        {"NameNotUtf8", {"lat\xe0n1.pat", "-o", "lat\xe0n1.svg"}, "lat\xe0n1.svg", "<?xml"},
    };
    for (const Written& c : cases) {
        SCOPED_TRACE(c.name);
        const plot_command::Result result = plot_command::run(c.arguments);
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
        if (c.picture.find('/') == std::string::npos) {
            EXPECT_EQ(added(), std::set<std::string>{c.picture});
        } else {
            // entries() does not descend into directories, so a picture in sub is found by
            // counting: the copied grid.pat and the picture make 2, and a temporary file left
            // there would make 3.
            EXPECT_EQ(added(), std::set<std::string>{});
            EXPECT_EQ(std::distance(fs::directory_iterator("sub"), fs::directory_iterator()), 2);
        }
        EXPECT_EQ(file_text::read(c.picture).substr(0, c.start.size()), c.start);
        // Several cases write grid.png, two.png or -dash.png. Removing the picture lets added()
        // hold exactly one name in each case and proves that each run wrote its own.
        fs::remove(c.picture);
    }
}

TEST_F(PlotCommand, RefusesFilesThatAreNotPatternFiles) {
    // The part shared by two cases, which put the program's and the file's name before it. The
    // doubled backslash stands for the four characters \x93 as printed in the message, not for the
    // byte.
    const std::string notPatterns =
        ":1: non e' un file di pattern: la prima riga non e' quella di un file SNNS "
        "(\"SNNS pattern definition file V1.4\"), MATLAB (\"% Matlab pattern definition file V5.2\"), CSV "
        "(\"x,y,poligono_1,...,nessuno\"), NumPy (\"\\x93NUMPY...\") o svmlight (\"1,2 1:X 2:Y\")\n";
    // The command lines are sound and a pattern file is at fault, hence status 1 throughout.
    // BadSecondFile shows that files after the first are checked too, and SetsOfOtherPolygons that
    // their polygon counts must agree: one.pat has 1, grid.pat has 2.
    expectRefusals({
        {"Empty", {"empty.pat"}, 1, "poligoni-plot: empty.pat:1: il file e' vuoto\n"},
        {"WrongCount", {"count.pat"}, 1,
         "poligoni-plot: count.pat:130: il file finisce dopo 121 dei 122 pattern annunciati\n"},
        {"ScriptCutShort", {"cut.m"}, 1, "poligoni-plot: cut.m:15: il file finisce qui, atteso \"];\"\n"},
        {"Binary", {"binary.pat"}, 1, "poligoni-plot: binary.pat" + notPatterns},
        {"PolygonFileAsPatterns", {"two.pol", "-o", "two.png"}, 1, "poligoni-plot: two.pol" + notPatterns},
        {"Missing", {"missing.pat"}, 1,
         "poligoni-plot: missing.pat: impossibile aprire il file: No such file or directory\n"},
        {"Directory", {"folder.pat", "-o", "folder.png"}, 1,
         "poligoni-plot: folder.pat:1: errore di lettura: Is a directory\n"},
        {"BadSecondFile", {"grid.pat", "empty.pat"}, 1, "poligoni-plot: empty.pat:1: il file e' vuoto\n"},
        {"SetsOfOtherPolygons", {"grid.pat", "one.pat"}, 1,
         "poligoni-plot: one.pat: i pattern hanno 1 poligono, quelli di grid.pat 2 poligoni\n"},
    });
}

// The polygon file is read by the program's own reader: its messages and
// its statuses.
TEST_F(PlotCommand, RefusesPolygonFilesAsTheProgramDoes) {
    // OtherCount alone has status 1 and the "poligoni-plot: " prefix: one.pol is a valid polygon
    // file, and only its count of 1 disagrees with the 2 polygons of grid.pat.
    expectRefusals({
        {"Missing", {"grid.pat", "-p", "missing.pol"}, 235,
         "\nIl file non esiste e/o errore nella lettura\n\nProgramma abortito!\n"},
        {"NotPol", {"grid.pat", "-p", "two.txt"}, 236,
         "\nL'estensione del file non e' corretta\n\nProgramma abortito!\n"},
        {"Concave", {"grid.pat", "-p", "concave.pol"}, 255,
         "\n Errore ! : Il poligono risultante sara' concavo\nProgramma abortito!\n"},
        {"OtherCount", {"grid.pat", "-p", "one.pol"}, 1,
         "poligoni-plot: one.pol: 1 poligono, ma i pattern di grid.pat hanno 2 poligoni\n"},
    });
}

TEST_F(PlotCommand, RefusesBadCommandLines) {
    // Holds patterns under a picture's name, so that the name derived from this input, a.png, is
    // the input itself.
    file_text::write("a.png", file_text::read("grid.pat"));
    // The two symbolic links and the hard link give the polygon files a second name with a
    // picture's extension. Comparing names would miss them; the program has to recognise that both
    // names lead to one file. two.png is also the name that -p two.pol yields without -o.
    fs::create_symlink("two.pol", "polygons.svg");
    fs::create_symlink("two.pol", "two.png");
    fs::create_hard_link("one.pol", "one.pdf");
    before_ = plot_command::entries();
    const auto usage = [](const std::string& problem) { return "poligoni-plot: " + problem + "\n" + kUsageHint; };
    // Usage errors have status 2. The sizes 199 and 10001 lie just outside the accepted 200 to
    // 10000. In "-xh" the unknown letter is refused before the help after it is reached, and an
    // abbreviation such as --pol is reported under its full name.
    expectRefusals({
        {"Nothing", {}, 2,
         usage("nessun file da disegnare: servono file di pattern (.pat, .m, .csv, .npy, .svm) o -p FILE.pol")},
        {"UnknownOption", {"-x", "grid.pat"}, 2, usage("opzione non riconosciuta: '-x'")},
        {"UnknownLongOption", {"--colour=red", "grid.pat"}, 2, usage("opzione non riconosciuta: '--colour'")},
        {"UnknownLetterBeforeTheHelp", {"-xh", "grid.pat"}, 2, usage("opzione non riconosciuta: '-x'")},
        {"ValueGivenToAFlag", {"grid.pat", "--help=all"}, 2, usage("l'opzione '--help' non accetta un valore")},
        {"EmptyLongName", {"grid.pat", "--=x"}, 2, usage("opzione non riconosciuta: '--'")},
        {"OutputWithoutName", {"grid.pat", "-o"}, 2, usage("l'opzione '-o' richiede un valore")},
        {"AbbreviationWithoutValue", {"grid.pat", "--pol"}, 2, usage("l'opzione '--polygons' richiede un valore")},
        {"EmptyPolygonFile", {"grid.pat", "--polygons="}, 2,
         usage("--polygons: il nome del file non puo' essere vuoto")},
        {"OutputTwice", {"grid.pat", "-o", "a.png", "-o", "b.png"}, 2,
         usage("l'opzione '--output' e' data piu' di una volta")},
        {"PolygonsTwice", {"grid.pat", "-p", "two.pol", "-p", "one.pol"}, 2,
         usage("l'opzione '--polygons' e' data piu' di una volta")},
        {"SizeTooSmall", {"grid.pat", "--size", "199"}, 2,
         usage("--size '199': il lato deve essere un intero da 200 a 10000")},
        {"SizeTooLarge", {"grid.pat", "--size=10001"}, 2,
         usage("--size '10001': il lato deve essere un intero da 200 a 10000")},
        {"SizeNotANumber", {"grid.pat", "--size", "800px"}, 2,
         usage("--size '800px': il lato deve essere un intero da 200 a 10000")},
        {"OtherFormat", {"grid.pat", "-o", "pic.jpg"}, 2,
         usage("-o 'pic.jpg': l'immagine deve finire in .png, .svg o .pdf")},
        {"OutputOfTheExtensionAlone", {"grid.pat", "--output=.svg"}, 2,
         usage("--output '.svg': l'immagine deve finire in .png, .svg o .pdf")},
        {"PictureNamedAfterAnEmptyName", {""}, 2, usage("l'immagine deve finire in .png, .svg o .pdf: .png")},
        {"OutputIsAnInput", {"a.png"}, 2, usage("l'immagine a.png e' anche un file da disegnare")},
        {"OutputIsAnInputByAnotherName", {"a.png", "-o", "./a.png"}, 2,
         usage("l'immagine ./a.png e' anche un file da disegnare")},
        {"OutputIsThePolygonFileThroughALink", {"grid.pat", "-p", "two.pol", "-o", "polygons.svg"}, 2,
         usage("l'immagine polygons.svg e' anche un file da disegnare")},
        {"OutputIsThePolygonFileByAHardLink", {"-p", "one.pol", "-o", "one.pdf"}, 2,
         usage("l'immagine one.pdf e' anche un file da disegnare")},
        {"PictureNamedAfterThePolygonFileLeadsToIt", {"-p", "two.pol"}, 2,
         usage("l'immagine two.png e' anche un file da disegnare")},
    });
    EXPECT_TRUE(file_text::read("two.pol") == file_text::read("two.txt")) << "the polygon file was written over";
}

TEST_F(PlotCommand, Version) {
    // The second command line also names a pattern file, and the empty added() below shows that
    // asking for the version draws nothing.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--version"}, {"grid.pat", "-V"}}) {
        const plot_command::Result result = plot_command::run(arguments);
        EXPECT_EQ(result.exitStatus, 0);
        // Only the first line is compared. The two literals are joined at compile time, so
        // POLIGONI_VERSION must be defined as a quoted string.
        EXPECT_EQ(result.out.substr(0, result.out.find('\n')), "poligoni-plot " POLIGONI_VERSION);
        EXPECT_NE(result.out.find("GPL"), std::string::npos);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(added(), std::set<std::string>{});
    }
}

TEST_F(PlotCommand, Help) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--help"}, {"grid.pat", "-h"}}) {
        const plot_command::Result result = plot_command::run(arguments);
        EXPECT_EQ(result.exitStatus, 0);
        // 37 is the length of the expected line with its newline; a change of wording needs a new
        // count.
        EXPECT_EQ(result.out.substr(0, 37), "Uso: poligoni-plot [OPZIONI] FILE...\n");
        EXPECT_NE(result.out.find("--size N"), std::string::npos);
        // The exit statuses close the help, in the words and lines users and
        // scripts have read from it all along.
        const std::string statuses = "\n\nStato d'uscita: 0 se l'immagine e' scritta; 1 se un file di pattern e'\n"
                                     "rifiutato o l'immagine non si puo' scrivere; 2 per un errore nella riga di\n"
                                     "comando; per un file dei poligoni rifiutato, lo stato di poligoni (235, 236\n"
                                     "o 255).\n";
        // The text begins with two newlines, so it must be a paragraph of its own as well as the
        // last one.
        EXPECT_TRUE(result.out.ends_with(statuses)) << result.out;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(added(), std::set<std::string>{});
        // Every format the table holds, as the description names it, its
        // words perhaps broken across lines.
        std::string flat = result.out;
        // Each newline becomes one space, so words broken across lines match again. A continuation
        // line that starts with spaces would still not match, as the spaces would add up.
        for (char& c : flat) c = c == '\n' ? ' ' : c;
        // Reads the program's own table, so a format added there without its words in the help
        // fails here.
        for (const FileFormat& format : fileFormats()) {
            EXPECT_NE(flat.find(std::string(format.plotHelpWords)), std::string::npos) << format.name;
        }
    }
}

// A picture of the same name stays as it was until a new one is complete.
TEST_F(PlotCommand, KeepsAnOlderPictureUntilTheNewOneIsWhole) {
    file_text::write("pic.png", "older");
    // With pic.png among the known names, an empty added() after the successful run means that the
    // picture replaced it and no temporary file stayed beside it.
    before_ = plot_command::entries();
    EXPECT_EQ(plot_command::run({"empty.pat", "-o", "pic.png"}).exitStatus, 1);
    EXPECT_EQ(file_text::read("pic.png"), "older");
    EXPECT_EQ(added(), std::set<std::string>{});
    EXPECT_EQ(plot_command::run({"grid.pat", "-o", "pic.png"}).exitStatus, 0);
    // Skips the first byte of the PNG signature, which is not a letter.
    EXPECT_EQ(file_text::read("pic.png").substr(1, 3), "PNG");
    EXPECT_EQ(added(), std::set<std::string>{});
}

// The picture replaces a file as poligoni replaces a pattern file: through
// the user's symbolic links, which stay links, a device in place, any name
// the system takes.
TEST_F(PlotCommand, WritesWhereTheNameLeads) {
    file_text::write("target.png", "older");
    fs::create_symlink("target.png", "link.png");
    // new.png does not exist yet; the run has to create it at the link's target.
    fs::create_symlink("new.png", "dangling.png");
    fs::create_symlink("/dev/null", "device.png");
    struct Target {
        const char* name;
        std::string output;   // given to -o
        // Empty for the device, which keeps nothing that could be read back.
        std::string written;  // the file that holds the picture after the run
        std::set<std::string> addedFiles;  // by this run
    };
    // 246 letters and ".png" make 250 bytes, close to the 255 that common Linux file systems allow
    // for a name. A temporary name formed by adding more than 5 bytes to it would be refused.
    const std::string longName = std::string(246, 'n') + ".png";
    const Target cases[] = {
        {"ThroughALink", "link.png", "target.png", {}},
        {"ThroughALinkToNoFile", "dangling.png", "new.png", {"new.png"}},
        {"ADeviceInPlace", "device.png", "", {}},
        {"ANameOf250Bytes", longName, longName, {longName}},
    };
    for (const Target& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken for each case, because the pictures of earlier cases stay in the directory.
        before_ = plot_command::entries();
        const plot_command::Result result = plot_command::run({"grid.pat", "-o", c.output});
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(added(), c.addedFiles);
        if (!c.written.empty()) {
            EXPECT_EQ(file_text::read(c.written).substr(1, 3), "PNG");
        }
    }
    // is_symlink looks at the name itself without following it. A picture renamed onto the link
    // would have turned it into a plain file and fail here.
    for (const char* link : {"link.png", "dangling.png", "device.png"}) EXPECT_TRUE(fs::is_symlink(link)) << link;
}

// A write that fails in the middle (the file-size limit) leaves the older
// picture as it was and no file of the new one.
TEST_F(PlotCommand, FailedWriteKeepsTheOlderPicture) {
    for (const char* name : {"old.png", "old.svg", "old.pdf"}) file_text::write(name, "older");
    before_ = plot_command::entries();
    for (const char* name : {"old.png", "old.svg", "old.pdf"}) {
        SCOPED_TRACE(name);
        // {0, 4096} sets no memory limit and a file size of 4096 bytes. The picture has to be
        // larger than that for the write to fail, so an input that draws less could make this test
        // fail. The limit also covers the files that take the child's streams, whose messages are
        // far shorter.
        const plot_command::Result result =
            plot_command::run({"grid.pat", "points.pat", "-p", "two.pol", "-o", name}, {0, 4096});
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.err, std::string("poligoni-plot: impossibile scrivere ") + name + ": File too large\n");
        EXPECT_EQ(file_text::read(name), "older");
        EXPECT_EQ(added(), std::set<std::string>{});
    }
}

// SIGINT, SIGTERM or SIGHUP in the middle of the write ends the run as that
// signal does, with the older picture as it was and nothing of the new one,
// whether it was written unnamed or under a temporary name.
TEST_F(PlotCommand, SignalDuringTheWriteLeavesTheOlderPicture) {
    for (const char* name : {"old.png", "old.svg"}) file_text::write(name, "older");
    before_ = plot_command::entries();
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        for (const bool named : {false, true}) {
            // The two ways of writing alternate with the format: the SVG goes through
            // --named-temporary, the PNG runs without a seam.
            const char* name = named ? "old.svg" : "old.png";
            SCOPED_TRACE(std::to_string(signal) + " " + name);
            const std::vector<std::string> seams =
                named ? std::vector<std::string>{"--named-temporary"} : std::vector<std::string>{};
            const plot_command::Result result =
                plot_command::runSignalledMidWrite(seams, {"grid.pat", "points.pat", "-o", name}, signal);
            // A negative status means death by the signal itself. A program that caught SIGINT and
            // left with an ordinary exit status would give a value from 0 to 255 and fail.
            EXPECT_EQ(result.exitStatus, -signal) << result.err;
            EXPECT_EQ(file_text::read(name), "older");
            EXPECT_EQ(added(), std::set<std::string>{});
        }
    }
}

TEST_F(PlotCommand, PictureThatCannotBeWritten) {
    plot_command::Result result = plot_command::run({"grid.pat", "-o", "nowhere/pic.png"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "poligoni-plot: impossibile scrivere nowhere/pic.png: No such file or directory\n");
    // Each format cut off by the file-size limit in the middle of its bytes.
    for (const char* name : {"pic.png", "pic.svg", "pic.pdf"}) {
        // Here no older picture exists, so a partly written file would appear in added() under the
        // picture's own name.
        SCOPED_TRACE(name);
        result = plot_command::run({"grid.pat", "points.pat", "-p", "two.pol", "-o", name}, {0, 4096});
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.err, std::string("poligoni-plot: impossibile scrivere ") + name + ": File too large\n");
        EXPECT_EQ(added(), std::set<std::string>{});
    }
    // An SVG or PDF whose drawing process cannot start, or dies of a signal,
    // leaves the older picture; so does one that dies where SIGCHLD came
    // ignored, and its end could have been lost.
    const struct {
        const char* seam;
        bool childEndsIgnored;
        const char* reason;
    } drawingFaults[] = {
        {"--no-child-process", false, "impossibile avviare il disegno: Resource temporarily unavailable"},
        {"--child-crashes", false, "memoria insufficiente"},
        {"--child-crashes", true, "memoria insufficiente"},
    };
    for (const auto& fault : drawingFaults) {
        for (const char* name : {"pic.svg", "pic.pdf"}) {
            SCOPED_TRACE(std::string(fault.seam) + (fault.childEndsIgnored ? " SIGCHLD ignored " : " ") + name);
            file_text::write(name, "older");
            plot_command::Limits limits;
            // While SIGCHLD is ignored the system discards the status of an ended child, and
            // waiting for it fails with ECHILD. The drawing must still be reported as failed, with
            // the same reason as in the case before.
            limits.childEndsIgnored = fault.childEndsIgnored;
            result = plot_command::runWithSeams({fault.seam}, {"grid.pat", "points.pat", "-o", name}, limits);
            EXPECT_EQ(result.exitStatus, 1);
            EXPECT_EQ(result.err, std::string("poligoni-plot: impossibile scrivere ") + name + ": " + fault.reason + "\n");
            EXPECT_EQ(file_text::read(name), "older");
            // The older picture was written after before_ was recorded, so it has to go before
            // added() can show whether the run left anything else.
            std::remove(name);
            EXPECT_EQ(added(), std::set<std::string>{});
        }
    }
}

}  // namespace
