#pragma once
// Reading JSON into plain records and flat maps, for game code that must not depend on a JSON library.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The most levels of arrays and objects a JSON text the game reads may nest. The files and lines it reads
// need two or three; a deeper text is refused before it is parsed, since reading and copying it recurses
// once per level.
constexpr int kMaxJsonDepth = 64;
// True when `text` nests arrays and objects no deeper than `maxDepth` (brackets inside strings do not count).
bool jsonDepthWithin(std::string_view text, int maxDepth = kMaxJsonDepth);
// The error text for a JSON text that nests too deep.
std::string jsonTooDeepError();

// One object of a JSON array of objects: its members that are texts or integers. A member that is null or
// absent reads as 0 / "".
class JsonRecord {
  public:
    std::string getString(std::string_view name) const;
    int getInt(std::string_view name) const;
    bool has(std::string_view name) const;

  private:
    friend bool readJsonRecords(std::string_view, std::vector<JsonRecord>&, std::string&);
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, long long, std::less<>> integers_;
};

// Reads a JSON array of flat objects. Members are matched by name later; a text member holding an integer
// reads as that integer, an integer member read as text gives its decimal text. False, with `error` set and
// `out` empty, when the text is not valid JSON, not an array, an element is not an object, or a member is
// neither text, integer nor null, or it nests deeper than kMaxJsonDepth.
bool readJsonRecords(std::string_view text, std::vector<JsonRecord>& out, std::string& error);

// Reads a flat JSON object of key to text. Numbers and booleans are taken as their JSON text; nested values
// are skipped, each with an entry in `skipped`. False, with `error` set, when the text is not an object or
// nests deeper than kMaxJsonDepth.
bool readJsonTextMap(std::string_view text, std::map<std::string, std::string>& out, std::string& error,
                     std::vector<std::string>* skipped = nullptr);

}  // namespace engine
