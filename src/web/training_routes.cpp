// The training's requests read, judged and answered: the options read by
// poligoni-learn's own command line, with its messages, the sets made as it
// makes them, and the session asked for the rest.
#include "web/training_routes.hpp"

#include <charconv>
#include <limits>
#include <new>

#include <nlohmann/json.hpp>

#include "common/allocation.hpp"
#include "learn/learn_options.hpp"
#include "polygons/polygon_input.hpp"
#include "sets/pattern_sets.hpp"
#include "training/engine_sets.hpp"
#include "web/api_requests.hpp"
#include "web/engine_calls.hpp"
#include "web/polygon_words.hpp"
#include "web/vertex_verdicts.hpp"

namespace web {
namespace {

using nlohmann::json;

Answer jsonAnswer(int status, const json& value) {
    return {status, value.dump(-1, ' ', false, json::error_handler_t::replace), "application/json"};
}

TrainingAnswer refused(int status, const std::string& message) { return {messageAnswer(status, message), {}}; }

// A query's whole integer: decimal digits, perhaps after a minus.
std::optional<long long> integerOf(std::string_view word) {
    long long number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (word.empty() || error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return number;
}

// A value as poligoni-learn's command line would be given it: a word as it
// is, a number as its shortest text.
std::optional<std::string> wordOf(const json& value) {
    if (value.is_string()) {
        if (value.get_ref<const std::string&>().size() > kMaxWordLength) return std::nullopt;
        return value.get<std::string>();
    }
    if (value.is_number_integer()) return value.dump();  // every digit, of any size
    if (value.is_number()) return coordinateWord(value.get<double>());
    return std::nullopt;
}

// The training's options in poligoni-learn's words, after passWords (the
// pass's -p, -g, --fraction and --seed): "hidden" as a list of unit counts
// or their words between commas (an empty list or "0": no hidden layer),
// "algorithm", "epochs" and "target_error". Each left out keeps its default.
Read<std::vector<std::string>> learnArguments(const json& body, const std::vector<std::string>& passWords) {
    std::vector<std::string> arguments{"poligoni-learn"};
    // The pass's options that take a value are followed by it; -v stands alone.
    for (std::size_t k = 0; k < passWords.size(); ++k) {
        const std::string& word = passWords[k];
        if (word == "-v" || k + 1 == passWords.size()) continue;
        if (word == "-p" || word == "-g" || word == "--fraction" || word == "--seed") {
            arguments.insert(arguments.end(), {word, passWords[k + 1]});
        }
        ++k;
    }
    if (const auto hidden = body.find("hidden"); hidden != body.end() && !hidden->is_null()) {
        std::string units;
        if (hidden->is_array()) {
            for (const json& unit : *hidden) {
                const std::optional<std::string> word = unit.is_number_integer() ? wordOf(unit) : std::nullopt;
                if (!word) return {{}, "richiesta non valida: 'hidden' deve essere una lista di interi o un testo"};
                units += (units.empty() ? "" : ",") + *word;
            }
            if (hidden->empty()) units = "0";
        } else if (const std::optional<std::string> word = hidden->is_string() ? wordOf(*hidden) : std::nullopt) {
            units = *word;
        } else {
            return {{}, "richiesta non valida: 'hidden' deve essere una lista di interi o un testo"};
        }
        arguments.insert(arguments.end(), {"--hidden", units});
    }
    for (const auto& [field, option] : {std::pair{"algorithm", "--algorithm"}, std::pair{"epochs", "--epochs"},
                                        std::pair{"target_error", "--target-error"}}) {
        const auto value = body.find(field);
        if (value == body.end() || value->is_null()) continue;
        const std::optional<std::string> word = wordOf(*value);
        if (!word) return {{}, std::string("richiesta non valida: '") + field + "' deve essere un numero o un testo"};
        arguments.insert(arguments.end(), {option, *word});
    }
    return {std::move(arguments), {}};
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \n") - first + 1);
}

// The job of a start's body: the grid, the test set's fraction and seed
// checked as poligoni checks a pass writing both sets, the training's
// options as poligoni-learn checks them, then the polygons read and the
// sets made from them as poligoni-learn makes them.
TrainingAnswer jobOf(const json& body, TrainingJob& job) {
    const Read<std::vector<PolygonWords>> polygons = polygonsOf(body, "polygons");
    if (!polygons.error.empty()) return refused(400, polygons.error);
    json pass = {{"train", kNetworkName}, {"test", nullptr}};
    for (const char* field : {"grid", "fraction", "seed"}) {
        if (body.contains(field)) pass[field] = body[field];
    }
    const bool withTest = body.contains("test") && body["test"].is_boolean() && body["test"].get<bool>();
    if (withTest) pass["test"] = std::string(kNetworkName) + "-test";
    Read<std::vector<std::string>> passWords = passArguments(pass, "poligoni.pol");
    if (!passWords.error.empty()) return refused(400, passWords.error);
    const PassValues values = passValuesOf(passWords.value);
    if (!values.error.empty()) return refused(400, values.error);
    if (!values.seed) {
        // Without a seed the test set's is the clock's, and so are the weights'.
        passWords.value.insert(passWords.value.end(), {"--seed", std::to_string(seedOrClock(values.seed))});
    }
    const Read<std::vector<std::string>> words = learnArguments(body, passWords.value);
    if (!words.error.empty()) return refused(400, words.error);
    std::vector<const char*> argv;
    for (const std::string& word : words.value) argv.push_back(word.c_str());
    LearnCommand command = readLearnCommand(static_cast<int>(argv.size()), argv.data());
    if (command.kind != LearnCommand::Kind::Run) {
        return refused(400, command.problem.empty() ? "richiesta non valida" : command.problem);
    }
    job.settings = std::move(command.options.settings);
    if (!polygons.value.empty()) {
        PolygonFileRead read = readPolygonWords(wordsOf(polygons.value));
        if (read.input != PolygonInput::Complete) return refused(400, failureWords(read));
        job.polygons = std::move(read.polygons);
    }
    // The sets made here hold their sample only: the notice is the start's.
    const int outputs = job.polygons.count() + 1;
    job.notice = sampleNotice("il train set", values.nx * values.ny, outputs);
    if (values.fraction) {
        const TestSet drawn = makeTestSet(values.nx, values.ny, *values.fraction, job.settings.seed);
        job.notice += sampleNotice("il test set", drawn.size, outputs);
        job.test.emplace();
        if (!makeDrawnSet(job.polygons, drawn, *job.test)) return refused(500, std::string(kOutOfMemoryMessage));
    }
    if (!makeGridSet(job.polygons, values.nx, values.ny, job.training)) return refused(500, std::string(kOutOfMemoryMessage));
    const TrainingSets sets{&job.training, job.test ? &*job.test : nullptr};
    if (std::string problem = setsProblem(sets); !problem.empty()) return refused(400, problem);
    return {};
}

json rowsJson(const std::vector<EpochRow>& rows) {
    json list = json::array();
    for (const EpochRow& row : rows) {
        list.push_back({row.epoch, row.trainingError, row.testError, row.trainingAccuracy, row.testAccuracy,
                        row.seconds});
    }
    return list;
}

TrainingAnswer startCall(TrainingSession& session, const std::string& body) {
    const Read<json> parsed = parseBody(body);
    if (!parsed.error.empty()) return refused(400, parsed.error);
    // A quick answer while one runs, before any set is made.
    if (session.status(std::numeric_limits<int>::max()).running) return refused(409, kBusyMessage);
    TrainingJob job;
    if (TrainingAnswer refusal = jobOf(parsed.value, job); refusal.answer.status != 200) return refusal;
    json answer = {{"started", true},
                   {"epochs", job.settings.epochs},
                   {"training_patterns", job.training.size},
                   {"test_patterns", job.test ? job.test->size : 0},
                   {"outputs", job.training.outputUnits}};
    // A notice's lines, without the last one's end, as the messages are sent.
    if (!job.notice.empty()) answer["notice"] = trimmed(job.notice);
    if (!session.start(std::move(job))) return refused(409, kBusyMessage);
    return {jsonAnswer(200, answer), {}};
}

TrainingAnswer statusCall(const TrainingSession& session, const std::string& from) {
    const std::optional<long long> first = from.empty() ? 0LL : integerOf(from);
    if (!first || *first < 0) return refused(400, "richiesta non valida: 'from' deve essere un intero da 0");
    const TrainingStatus status = session.status(static_cast<int>(std::min<long long>(*first, kMostEpochs)));
    json answer = {{"started", status.started},         {"running", status.running},
                   {"epoch_limit", status.epochLimit},  {"epochs_done", status.epochsDone},
                   {"picture", status.picture},         {"network_ready", status.networkReady},
                   {"rows", rowsJson(status.epochs)}};
    if (!status.end.empty()) answer["end"] = status.end;
    if (!status.message.empty()) answer["message"] = status.message;
    if (!status.notice.empty()) answer["notice"] = trimmed(status.notice);
    return {jsonAnswer(200, answer), {}};
}

TrainingAnswer regionsCall(const TrainingSession& session, const std::string& size) {
    int side = kRegionsSide;
    if (!size.empty()) {
        const std::optional<long long> asked = integerOf(size);
        if (!asked || *asked < kSmallestRegionsSide || *asked > kLargestRegionsSide) {
            return refused(400, "richiesta non valida: 'size' deve essere un intero da " +
                                    std::to_string(kSmallestRegionsSide) + " a " + std::to_string(kLargestRegionsSide));
        }
        side = static_cast<int>(*asked);
    }
    std::string png = session.regionsPng(side);
    if (png.empty()) {
        return session.status(kMostEpochs).picture == 0 ? refused(404, "nessuna rete da disegnare")
                                                        : refused(500, std::string(kOutOfMemoryMessage));
    }
    return {{200, std::move(png), "image/png"}, {}};
}

TrainingAnswer networkCall(const TrainingSession& session, const std::string& file) {
    if (file != "fann" && file != "net") return refused(400, "richiesta non valida: 'file' deve essere fann o net");
    std::string text = file == "fann" ? session.fannText() : session.snnsText(kNetworkName);
    if (text.empty()) return refused(404, "nessuna rete addestrata da scaricare");
    return {{200, std::move(text), "application/octet-stream"}, std::string(kNetworkName) + "." + file};
}

}  // namespace

TrainingAnswer trainingCall(TrainingSession& session, const TrainingRequest& request) {
    try {
        const bool post = request.method == "POST";
        if (post && request.path == "/api/training") return startCall(session, request.body);
        if (post && request.path == "/api/training/stop") return {jsonAnswer(200, {{"stopped", session.stop()}}), {}};
        if (!post && request.path == "/api/training") return statusCall(session, request.from);
        if (!post && request.path == "/api/training/regions") return regionsCall(session, request.size);
        if (!post && request.path == "/api/training/network") return networkCall(session, request.file);
        return refused(404, "nessuna risorsa " + request.method + " " + request.path);
    } catch (const std::bad_alloc&) {
        return refused(500, std::string(kOutOfMemoryMessage));
    } catch (const std::exception&) {
        return refused(400, "richiesta non valida");
    }
}

}  // namespace web
