#pragma once
// The interface of the page's training: start one on the polygons drawn and
// the sets chosen, follow it epoch by epoch with a picture of its decision
// regions, stop it, and take the trained net as FANN and SNNS files.
//
//   POST /api/training          start; 409 while one runs, 400 outside the bounds
//   GET  /api/training?from=K   the state and the rows of the epochs after K
//   POST /api/training/stop     stop the one that runs after its epoch
//   GET  /api/training/regions?size=S   PNG of the latest net's regions
//   GET  /api/training/network?file=fann|net   the trained net, as an attachment

#include <string>

#include "web/api.hpp"
#include "web/training_session.hpp"

namespace web {

struct TrainingRequest {
    std::string method;
    std::string path;  // without the query
    std::string body;
    std::string from;  // the query's values, empty when not given
    std::string size;
    std::string file;
};

struct TrainingAnswer {
    Answer answer;
    std::string attachment;  // the name a download is saved under; empty for the rest
};

// The name the trained net's files are saved under, before ".fann" or ".net".
inline constexpr const char* kNetworkName = "rete";

inline constexpr const char* kBusyMessage = "un addestramento e' gia' in corso: fermarlo prima di avviarne un altro";

// Side of the regions picture without size, and its bounds.
inline constexpr int kRegionsSide = 400;
inline constexpr int kSmallestRegionsSide = 100;
inline constexpr int kLargestRegionsSide = 1200;

// Answers one request of the training's interface, never by an exception;
// 404 for a path under /api/training/ that it does not know.
TrainingAnswer trainingCall(TrainingSession& session, const TrainingRequest& request);

}  // namespace web
