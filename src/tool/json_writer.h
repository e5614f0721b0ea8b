#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::tool {

// Writes one JSON document into a string, indented two spaces a level. Keys and string
// values are UTF-8; control characters, quotes and backslashes are escaped, and bytes that
// are not UTF-8 become U+FFFD, so that the document always parses.
class JsonWriter {
  public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The next value's name, inside an object.
    JsonWriter& key(std::string_view name);
    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(int64_t number);
    void value(int number) { value(static_cast<int64_t>(number)); }
    void value(size_t number) { value(static_cast<int64_t>(number)); }
    void value(bool flag);
    void null();

    // The document, with a line break at its end.
    std::string text() const { return out_ + "\n"; }

  private:
    void beforeValue();
    void open(char bracket);
    void close(char bracket);

    std::string out_;
    std::vector<bool> hasItems_;  // one a level open
    bool afterKey_ = false;
};

// A text as a JSON string literal, quotes included.
std::string jsonString(std::string_view text);

}  // namespace qv::tool
