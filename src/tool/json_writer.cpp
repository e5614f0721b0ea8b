/*
 * Builds JSON text piece by piece, leaving commas, line breaks and indentation to the writer. Each
 * open object or array has a flag in hasItems_ telling whether it already holds something, and
 * afterKey_ marks a key that awaits its value. Callers must pair each begin with its end and
 * follow each key with one value, since nothing here checks the nesting.
 */
#include "tool/json_writer.h"

namespace qv::tool {
namespace {

constexpr char32_t replacement = 0xFFFD;

// The length of the UTF-8 sequence at `at`, or 0 when it is not one.
size_t utf8SequenceLength(std::string_view text, size_t at) {
    // Plain char may be signed, which would spoil the shifts and comparisons below.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    size_t length = lead < 0x80         ? 1
                    : (lead >> 5) == 6  ? 2
                    : (lead >> 4) == 14 ? 3
                    : (lead >> 3) == 30 ? 4
                                        : 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    // Overlong forms and surrogates are not UTF-8.
    if (length == 2 && lead < 0xC2) return 0;
    // E0 followed by less than A0 would encode a value below U+0800, and ED followed by A0 or more
    // a surrogate.
    if (length == 3 && lead == 0xE0 && byte(at + 1) < 0xA0) return 0;
    if (length == 3 && lead == 0xED && byte(at + 1) >= 0xA0) return 0;
    if (length == 4 && (lead > 0xF4 || (lead == 0xF0 && byte(at + 1) < 0x90) ||
                        (lead == 0xF4 && byte(at + 1) >= 0x90)))
        return 0;
    return length;
}

// Writes the three-byte form, so it fits U+0800 to U+FFFF only; U+FFFD becomes EF BF BD.
void appendUtf8(std::string& out, char32_t c) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
}

}  // namespace

std::string jsonString(std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t length = utf8SequenceLength(text, i);
        if (length == 0) {
            appendUtf8(out, replacement);
            // Moving on by one byte lets a valid character right after a bad byte survive; a
            // cut-off E2 82 at the end gives two replacements.
            ++i;
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out + "\"";
}

// A value after a key stays on the key's line, because key() has already written the comma and
// indentation. The outermost value has no level open and gets neither.
void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (hasItems_.empty()) return;
    if (hasItems_.back()) out_ += ',';
    hasItems_.back() = true;
    out_ += '\n';
    out_.append(2 * hasItems_.size(), ' ');
}

void JsonWriter::open(char bracket) {
    beforeValue();
    out_ += bracket;
    hasItems_.push_back(false);
}

void JsonWriter::close(char bracket) {
    // The level is popped first, so the bracket lines up with the line that opened it; an empty
    // level closes at once, as {} or [].
    bool items = hasItems_.back();
    hasItems_.pop_back();
    if (items) {
        out_ += '\n';
        out_.append(2 * hasItems_.size(), ' ');
    }
    out_ += bracket;
}

void JsonWriter::beginObject() {
    open('{');
}
void JsonWriter::endObject() {
    close('}');
}
void JsonWriter::beginArray() {
    open('[');
}
void JsonWriter::endArray() {
    close(']');
}

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    out_ += jsonString(name);
    out_ += ": ";
    afterKey_ = true;
    return *this;
}

void JsonWriter::value(std::string_view text) {
    beforeValue();
    out_ += jsonString(text);
}

void JsonWriter::value(int64_t number) {
    beforeValue();
    out_ += std::to_string(number);
}

void JsonWriter::value(bool flag) {
    beforeValue();
    out_ += flag ? "true" : "false";
}

void JsonWriter::null() {
    beforeValue();
    out_ += "null";
}

}  // namespace qv::tool
