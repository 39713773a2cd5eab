// The summary as text for people (labelled lines, a table of objects) and as JSON for scripts.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "fit/ReportText.h"
#include "tools/lib/SceneSummary.h"

namespace {

using Json = nlohmann::ordered_json;  // keys in the order written, as a person reads them

// Only the text table stops at 50 rows; the remaining objects become one "... and N more" line.
constexpr size_t MaxTableRows = 50;  // the JSON lists every object
constexpr size_t MaxNameWidth = 32;

std::string Point(const float (&point)[3]) {
    std::string text = "(";
    for (int axis = 0; axis < 3; ++axis) {
        if (axis > 0) text.append(", ");
        text.append(Decimal(point[axis]));
    }
    return text.append(")");
}

std::string BoundsText(const std::optional<Bounds>& bounds) {
    if (!bounds) return "none";
    return Point(bounds->min) + " to " + Point(bounds->max);
}

// Subtracts in double so that extreme corners, such as max 3e38 and min -3e38, give a finite size
// instead of overflowing a float.
std::string SizeText(const Bounds& bounds) {
    return Decimal(double(bounds.max[0]) - bounds.min[0]) + " x " +
           Decimal(double(bounds.max[1]) - bounds.min[1]) + " x " +
           Decimal(double(bounds.max[2]) - bounds.min[2]);
}

// Tabs as blanks, other control bytes as '?', so a name cannot move the terminal's cursor.
std::string Printable(std::string text) {
    // The unsigned cast keeps bytes 0x80 and up, such as Latin-1 letters, which would be negative
    // as a signed char. A tab is turned into a blank first, so it survives the control test.
    for (char& c : text) {
        if (c == '\t') c = ' ';
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return text;
}

// A float as the shortest decimal that reads back to it ("21.1492", not the double's
// "21.149200439453125"), and never -0.
double JsonNumber(float value) {
    char text[32];
    // to_chars on a float writes the shortest text that reads back to the same float. Adding 0.0f
    // turns -0 into +0. strtod then gives the double nearest that text, which prints as the short
    // form.
    const auto result = std::to_chars(text, text + sizeof text, value + 0.0f);
    return std::strtod(std::string(text, result.ptr).c_str(), nullptr);
}

// Long names keep their end, where texture paths and numbered copies differ.
std::string Cut(const std::string& text, size_t width) {
    // Needs a width above 3; callers pass 32. A 40-byte name becomes "..." plus its last 29 bytes,
    // 32 in all.
    return text.size() <= width ? text : "..." + text.substr(text.size() - (width - 3));
}

std::string Padded(const std::string& text, size_t width, bool right) {
    // Text already wider than width is returned unpadded and uncut.
    const std::string space(width > text.size() ? width - text.size() : 0, ' ');
    return right ? space + text : text + space;
}

std::string Line(const char* label, const std::string& value) {
    // Labels fill 11 columns, which is why the view notes below are indented by eleven blanks to
    // line up with the values.
    return Padded(label, 11, false) + value + "\n";
}

std::string AnimationText(const SceneSummary& s) {
    // Totals the keys over every object, including those past the table's row limit. The text then
    // has a keys part, a sampled-tracks part or both joined by "; ". The frame range is shown only
    // when there are keys.
    uint64_t keys = 0;
    for (const ObjectSummary& object : s.objects)
        keys += object.keys;
    if (keys == 0 && s.sampledTracks == 0) return "none";
    std::string text;
    if (keys > 0) {
        text = "keys on " + std::to_string(s.animatedObjects) + " of " +
               Counted(s.objects.size(), "object") + " (" + Counted(keys, "key") + "), frames " +
               std::to_string(s.firstFrame) + " to " + std::to_string(s.lastFrame);
    }
    if (s.sampledTracks > 0) {
        if (!text.empty()) text += "; ";
        text += Counted(s.sampledTracks, "sampled track") + " (not kept by a fit)";
    }
    return text;
}

std::string ObjectTable(const std::vector<ObjectSummary>& objects) {
    size_t nameWidth = 4;
    size_t materialWidth = 8;
    // Widths are measured over the shown rows only. Each is capped at 32, which matches what Cut
    // leaves, and is never narrower than its header: 4 for "name", 8 for "material".
    for (size_t i = 0; i < objects.size() && i < MaxTableRows; ++i) {
        nameWidth = std::max(nameWidth, std::min(objects[i].name.size(), MaxNameWidth));
        materialWidth = std::max(materialWidth, std::min(objects[i].material.size(), MaxNameWidth));
    }
    std::string table = "  " + Padded("name", nameWidth, false) + "  " + Padded("faces", 7, true) +
                        "  " + Padded("vertices", 8, true) + "  " +
                        Padded("material", materialWidth, false) + "  bounds\n";
    for (size_t i = 0; i < objects.size() && i < MaxTableRows; ++i) {
        const ObjectSummary& o = objects[i];
        table += "  " + Padded(Printable(Cut(o.name, MaxNameWidth)), nameWidth, false) + "  " +
                 Padded(std::to_string(o.faces), 7, true) + "  " +
                 Padded(std::to_string(o.vertices), 8, true) + "  " +
                 Padded(Printable(Cut(o.material.empty() ? "-" : o.material, MaxNameWidth)),
                        materialWidth, false) +
                 "  " + BoundsText(o.bounds) + "\n";
    }
    if (objects.size() > MaxTableRows) {
        table += "  ... and " + Counted(objects.size() - MaxTableRows, "more object") + "\n";
    }
    return table;
}

// The file's bytes are Latin-1; JSON texts are UTF-8.
std::string Utf8(const std::string& latin1) {
    std::string text;
    for (const char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            text += static_cast<char>(0xc0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3f));
        }
    }
    return text;
}

Json BoundsJson(const std::optional<Bounds>& bounds) {
    // Missing bounds are written as JSON null, not as an empty object.
    if (!bounds) return nullptr;
    const auto point = [](const float(&p)[3]) {
        return Json::array({JsonNumber(p[0]), JsonNumber(p[1]), JsonNumber(p[2])});
    };
    return {{"min", point(bounds->min)}, {"max", point(bounds->max)}};
}

}  // namespace

std::string FormatSummaryText(const SceneSummary& s) {
    // Texts from the file pass through Printable so their bytes cannot act as terminal control
    // codes. The overall bounds line adds the box's size along each axis.
    std::string text = Line("exporter", Printable(s.exporterLine));
    if (!s.comment.empty()) text += Line("comment", Printable(s.comment));
    std::string materials = std::to_string(s.materials.size());
    for (size_t i = 0; i < s.materials.size(); ++i) {
        materials.append(i == 0 ? ": " : "; ");
        materials.append(Printable(s.materials[i]));
    }
    text += Line("materials", materials);
    text += Line("objects", std::to_string(s.objects.size()));
    if (!s.objects.empty()) text += ObjectTable(s.objects);
    text +=
        Line("bounds", s.bounds ? BoundsText(s.bounds) + "; size " + SizeText(*s.bounds) : "none");
    text += Line("animation", AnimationText(s));
    text +=
        Line("strict", s.strictVerdict + " (check exits " + std::to_string(s.strictStatus) + ")");
    text += Line("aseview", s.view);
    for (const std::string& note : s.viewNotes)
        text += "           " + Printable(note) + "\n";
    return text;
}

std::string FormatSummaryJson(const SceneSummary& s) {
    Json objects = Json::array();
    for (const ObjectSummary& o : s.objects) {
        objects.push_back(
            {{"name", Utf8(o.name)},
             {"faces", o.faces},
             {"vertices", o.vertices},
             {"material", o.material.empty() ? Json(nullptr) : Json(Utf8(o.material))},
             {"bounds", BoundsJson(o.bounds)},
             {"keys", o.keys}});
    }
    Json materials = Json::array();
    for (const std::string& material : s.materials)
        materials.push_back(Utf8(material));
    Json notes = Json::array();
    for (const std::string& note : s.viewNotes)
        notes.push_back(Utf8(note));
    // Stays null without bounds; otherwise it holds max minus min on each axis, rounded like the
    // other numbers.
    Json size = nullptr;
    if (s.bounds) {
        size = Json::array();
        for (int axis = 0; axis < 3; ++axis)
            size.push_back(JsonNumber(s.bounds->max[axis] - s.bounds->min[axis]));
    }
    const Json summary = {
        {"exporter", Utf8(s.exporterLine)},
        {"comment", Utf8(s.comment)},
        {"materials", materials},
        {"objects", objects},
        {"bounds", BoundsJson(s.bounds)},
        {"size", size},
        {"animation",
         {{"animatedObjects", s.animatedObjects},
          {"sampledTracks", s.sampledTracks},
          {"firstFrame", s.firstFrame},
          {"lastFrame", s.lastFrame}}},
        {"strict", {{"status", s.strictStatus}, {"verdict", Utf8(s.strictVerdict)}}},
        {"aseview", {{"action", s.view}, {"notes", notes}}},
    };
    // Indents by two spaces. Texts from the file go through Utf8 first, because nlohmann's dump
    // rejects invalid UTF-8 by default.
    return summary.dump(2) + "\n";
}
