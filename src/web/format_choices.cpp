// The page's format choices walked from the rows of the table of formats and
// written into the page's list once, the first time the page is served.
#include "web/format_choices.hpp"

#include "formats/format_table.hpp"

namespace web {

namespace {

// The text with the characters HTML gives a meaning escaped.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The last row, in the table's order, of the kinds.
FileKind lastOf(FileKinds kinds) {
    FileKind last = fileFormats().front().kind;
    for (const FileFormat& format : fileFormats()) {
        if (kinds.has(format.kind)) last = format.kind;
    }
    return last;
}

// The choices that name one format or one group.
std::vector<FormatChoice> singleChoices() {
    std::vector<FormatChoice> choices;
    for (const FileFormat& format : fileFormats()) {
        choices.push_back({std::string(format.name),
                           std::string(format.title) + " (" + std::string(format.extension) + ")"});
        for (const FormatGroup& group : formatGroups()) {
            if (lastOf(group.kinds) == format.kind) choices.push_back({std::string(group.name), std::string(group.title)});
        }
    }
    return choices;
}

// The page with its list's options where the mark stands.
std::string pageWithChoices(std::string_view page) {
    std::string options;
    for (const FormatChoice& choice : formatChoices()) {
        options += "<option value=\"" + escaped(choice.value) + "\">" + escaped(choice.label) + "</option>";
    }
    const std::size_t at = page.find(kFormatChoicesMark);
    return std::string(page.substr(0, at)) + options + std::string(page.substr(at + kFormatChoicesMark.size()));
}

}  // namespace

std::vector<FormatChoice> formatChoices() {
    std::vector<FormatChoice> choices = singleChoices();
    FileKinds all;
    for (const FileFormat& format : fileFormats()) all.add(format.kind);
    choices.push_back({namesOf(all, ","), "tutti i formati"});
    return choices;
}

std::string formatChoiceNames() {
    std::string names;
    for (const FormatChoice& choice : singleChoices()) names += (names.empty() ? "" : ", ") + choice.value;
    return names;
}

Asset servedAssetAt(std::string_view path) {
    const Asset asset = assetAt(path);
    if (path != "/") return asset;
    static const std::string page = pageWithChoices(asset.content);
    return {page, asset.contentType};
}

}  // namespace web
