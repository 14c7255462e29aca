#pragma once
// The JSON interface between the page and the server: one call per request,
// a body in and a status with its JSON answer out, never an exception. The
// interface is documented, as stable, in doc/poligoni-web-api.md.

#include <string>

#include "web/preview_drawing.hpp"

namespace web {

class FileWrites;

struct Answer {
    int status = 200;
    std::string body;                            // JSON, or the PNG of a preview
    std::string contentType = "application/json";
};

class Api {
public:
    // writes: where POST /api/files runs its write; null answers that call
    // with the verdict alone, writing nothing (for the fuzz target).
    explicit Api(FileWrites* writes) : writes_(writes) {}

    // method and path as requested, the body as sent (at most 1 MiB).
    Answer handle(const std::string& method, const std::string& path, const std::string& body) const;

private:
    FileWrites* writes_;
    // A preview's ticket is taken as it is asked for: answering is not a
    // change of the interface's state, so handle() stays const.
    mutable PreviewTickets previews_;
};

// The JSON answer {"message": message} with status.
Answer messageAnswer(int status, const std::string& message);

}  // namespace web
