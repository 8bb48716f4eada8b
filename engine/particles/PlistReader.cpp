/*
 * Turns XML property lists into trees of PlistValue and reads those trees leniently. parse limits
 * the size, lets pugixml build a document, checks its depth without recursion and only then lets
 * the recursive Converter build the values. parse hands its error text to the caller, while
 * readFile and parseFile report failures in the log and the trace. On the reading side a failed
 * lookup gives a shared null value and the conversions take a fallback, so callers can chain
 * lookups without testing each step.
 */
#include "engine/particles/PlistReader.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/base/Quoted.h"
#include "engine/base/Trace.h"
#include "engine/services/FileUtils.h"

namespace engine {

// --- values ---

template <class V>
PlistValue PlistValue::make(Type type, V&& value) {
    // The tag and the stored alternative are set together here. The accessors pick std::get by
    // type_, which throws if the two disagree, so a new kind of value needs a matching pair.
    PlistValue v;
    v.type_ = type;
    v.value_ = std::forward<V>(value);
    return v;
}

// Dictionaries and arrays sit behind a shared_ptr, so copying a value shares the container instead
// of copying the tree.
PlistValue PlistValue::makeDict(Dict d) { return make(Type::Dict, std::make_shared<Dict>(std::move(d))); }
PlistValue PlistValue::makeArray(Array a) { return make(Type::Array, std::make_shared<Array>(std::move(a))); }
PlistValue PlistValue::makeString(std::string s) { return make(Type::String, std::move(s)); }
PlistValue PlistValue::makeInteger(int64_t i) { return make(Type::Integer, i); }
PlistValue PlistValue::makeReal(double d) { return make(Type::Real, d); }
PlistValue PlistValue::makeBool(bool b) { return make(Type::Bool, b); }
PlistValue PlistValue::makeData(std::vector<uint8_t> bytes) { return make(Type::Data, std::move(bytes)); }
PlistValue PlistValue::makeDate(std::string text) { return make(Type::Date, std::move(text)); }

namespace {
// These stand in for absent values. The accessors return references, so the objects must live as
// long as the program, not in a function's frame.
const PlistValue kNull;
const PlistValue::Dict kEmptyDict;
const PlistValue::Array kEmptyArray;
const std::vector<uint8_t> kEmptyBytes;

// Trailing whitespace is allowed but other trailing text is not: "1.5 " gives 1.5 and "1.5x"
// fails. out is written only on success. A number too large for a double is not an error here and
// becomes infinity.
bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) ++end;
    if (!end || *end != '\0' || end == s.c_str()) return false;
    out = d;
    return true;
}
}  // namespace

// Entries are searched in file order, so the first of two equal keys wins. The pointer leads into
// the shared dictionary and is valid only while some value still holds it.
const PlistValue* PlistValue::find(const std::string& key) const {
    if (type_ != Type::Dict) return nullptr;
    for (const auto& [k, v] : *std::get<std::shared_ptr<Dict>>(value_))
        if (k == key) return &v;
    return nullptr;
}

// A missing key, or a value that is not a dictionary, gives kNull, so d["a"]["b"] works even when
// "a" is absent.
const PlistValue& PlistValue::operator[](const std::string& key) const {
    const PlistValue* v = find(key);
    return v ? *v : kNull;
}

const PlistValue& PlistValue::operator[](size_t index) const {
    if (type_ != Type::Array) return kNull;
    const Array& a = *std::get<std::shared_ptr<Array>>(value_);
    return index < a.size() ? a[index] : kNull;
}

size_t PlistValue::size() const {
    if (type_ == Type::Dict) return std::get<std::shared_ptr<Dict>>(value_)->size();
    if (type_ == Type::Array) return std::get<std::shared_ptr<Array>>(value_)->size();
    return 0;
}

const PlistValue::Dict& PlistValue::dict() const {
    return type_ == Type::Dict ? *std::get<std::shared_ptr<Dict>>(value_) : kEmptyDict;
}

const PlistValue::Array& PlistValue::array() const {
    return type_ == Type::Array ? *std::get<std::shared_ptr<Array>>(value_) : kEmptyArray;
}

// Text is converted too, so a number written as a string still counts: "12.5" gives 12.5 and "abc"
// gives the fallback.
double PlistValue::asDouble(double fallback) const {
    switch (type_) {
    case Type::Integer: return double(std::get<int64_t>(value_));
    case Type::Real: return std::get<double>(value_);
    case Type::Bool: return std::get<bool>(value_) ? 1 : 0;
    case Type::String: {
        double d;
        return parseDouble(std::get<std::string>(value_), d) ? d : fallback;
    }
    default: return fallback;
    }
}

int64_t PlistValue::asInteger(int64_t fallback) const {
    // Integers are returned directly because a double cannot hold every whole number above 2^53.
    if (type_ == Type::Integer) return std::get<int64_t>(value_);
    double d = asDouble(double(fallback));
    // The bounds lie just inside the int64_t range of about 9.223e18, since casting a double
    // beyond it is undefined. The cast below drops the fraction, so 2.9 gives 2 and -2.9 gives -2.
    if (!(d > -9.2e18 && d < 9.2e18)) return fallback;  // also rejects NaN
    return int64_t(d);
}

int PlistValue::asInt(int fallback) const {
    int64_t v = asInteger(fallback);
    // A value that does not fit gives the fallback and is not clamped: 3000000000 does not become
    // INT32_MAX.
    if (v > INT32_MAX || v < INT32_MIN) return fallback;
    return int(v);
}

bool PlistValue::asBool(bool fallback) const {
    if (type_ == Type::Bool) return std::get<bool>(value_);
    if (type_ == Type::String) {
        const std::string& s = std::get<std::string>(value_);
        if (s == "true" || s == "YES" || s == "yes") return true;
        if (s == "false" || s == "NO" || s == "no") return false;
    }
    // Strings that are none of the words above are tried as numbers: "1" is true, "0" is false,
    // and "maybe" comes back as the fallback by way of 1 or 0.
    if (isNumber() || type_ == Type::String) return asDouble(fallback ? 1 : 0) != 0;
    return fallback;
}

std::string PlistValue::asString(const std::string& fallback) const {
    switch (type_) {
    case Type::String:
    case Type::Date: return std::get<std::string>(value_);
    case Type::Integer: return std::to_string(std::get<int64_t>(value_));
    case Type::Real: {
        char buf[64];
        // %g keeps six significant digits, so 1234567.0 reads as 1.23457e+06; use asDouble where
        // the exact value matters.
        std::snprintf(buf, sizeof buf, "%g", std::get<double>(value_));
        return buf;
    }
    case Type::Bool: return std::get<bool>(value_) ? "true" : "false";
    default: return fallback;
    }
}

const std::vector<uint8_t>& PlistValue::data() const {
    return type_ == Type::Data ? std::get<std::vector<uint8_t>>(value_) : kEmptyBytes;
}

// --- base64 ---

std::optional<std::vector<uint8_t>> decodeBase64(const char* text, size_t size) {
    // Each character adds six bits to acc, and a byte is taken from the top whenever eight or more
    // are waiting. In "TWFu", T and W are 19 and 22 and make 12 bits; the upper eight are 77, the
    // letter M, and four bits wait for F. Bits left over at the end are dropped, and neither the
    // length nor the amount of padding is checked.
    std::vector<uint8_t> out;
    out.reserve(size / 4 * 3 + 3);
    uint32_t acc = 0;
    int bits = 0;
    bool padding = false;
    for (size_t i = 0; i < size; ++i) {
        char c = text[i];
        int v;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '+' || c == '-') v = 62;
        else if (c == '/' || c == '_') v = 63;
        else if (c == '=') { padding = true; continue; }
        else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        else return std::nullopt;
        if (padding) return std::nullopt;  // data after padding
        // acc is never cleared. At most 12 of its bits are still needed, so older ones may run off
        // the top, and the mask below hides the rest.
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t((acc >> bits) & 0xff));
        }
    }
    return out;
}

// --- reader ---

namespace {

struct Converter {
    std::string error;

    bool fail(const std::string& why) {
        // The first reason is kept, as it is the one closest to the fault.
        if (error.empty()) error = why;
        return false;
    }

    bool convert(const pugi::xml_node& node, int depth, PlistValue& out) {
        // Tested before anything else, so the recursion stops at a fixed depth. out is assigned
        // only once the whole element has been converted.
        if (depth > PlistReader::kMaxDepth) return fail("nesting too deep");
        const char* name = node.name();
        if (!std::strcmp(name, "dict")) {
            PlistValue::Dict dict;
            pugi::xml_node child = node.first_child();
            for (; child; child = child.next_sibling()) {
                // Stray text between the elements is skipped; only elements count as keys and
                // values.
                if (child.type() != pugi::node_element) continue;
                if (std::strcmp(child.name(), "key") != 0) return fail("dict entry without a key");
                std::string key = child.child_value();
                pugi::xml_node valueNode = child.next_sibling();
                while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
                if (!valueNode) return fail("key " + quoteWord(key) + " without a value");
                PlistValue value;
                if (!convert(valueNode, depth + 1, value)) return false;
                // Duplicate keys are all stored, and find then returns the first.
                dict.emplace_back(std::move(key), std::move(value));
                // Moves past the value just read. Without this the loop would take the value for
                // the next key and fail.
                child = valueNode;
            }
            out = PlistValue::makeDict(std::move(dict));
            return true;
        }
        if (!std::strcmp(name, "array")) {
            PlistValue::Array array;
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                if (child.type() != pugi::node_element) continue;
                PlistValue value;
                if (!convert(child, depth + 1, value)) return false;
                array.push_back(std::move(value));
            }
            out = PlistValue::makeArray(std::move(array));
            return true;
        }
        if (!std::strcmp(name, "string")) {
            out = PlistValue::makeString(node.child_value());
            return true;
        }
        if (!std::strcmp(name, "integer")) {
            std::string text = node.child_value();
            // strtoll sets errno only on error, so an older ERANGE must be cleared first or a good
            // number would look out of range.
            errno = 0;
            char* end = nullptr;
            long long v = std::strtoll(text.c_str(), &end, 10);
            // Text that is not a plain 64-bit whole number gets a second chance as a real: "1.5"
            // becomes the real 1.5, while "12abc" fails.
            if (text.empty() || *end != '\0' || errno == ERANGE) {
                double d;
                if (!parseDouble(text, d)) return fail("bad integer " + quoteWord(text));
                out = PlistValue::makeReal(d);
                return true;
            }
            out = PlistValue::makeInteger(v);
            return true;
        }
        if (!std::strcmp(name, "real")) {
            std::string text = node.child_value();
            double d;
            if (!parseDouble(text, d)) return fail("bad real " + quoteWord(text));
            out = PlistValue::makeReal(d);
            return true;
        }
        if (!std::strcmp(name, "true") || !std::strcmp(name, "false")) {
            out = PlistValue::makeBool(name[0] == 't');
            return true;
        }
        if (!std::strcmp(name, "data")) {
            const char* text = node.child_value();
            auto bytes = decodeBase64(text, std::strlen(text));
            if (!bytes) return fail("bad base64 data");
            out = PlistValue::makeData(std::move(*bytes));
            return true;
        }
        if (!std::strcmp(name, "date")) {
            // The date stays as text; its form is not checked.
            out = PlistValue::makeDate(node.child_value());
            return true;
        }
        return fail(std::string("unknown element <") + name + ">");
    }
};

// Deepest element nesting, found without recursion so that a hostile file cannot exhaust the stack.
bool withinDepth(const pugi::xml_node& root, int limit) {
    // The walk goes down to a first child where there is one, and otherwise climbs until an
    // ancestor has a next sibling. depth follows each step, and coming back to root ends the walk.
    int depth = 0;
    pugi::xml_node node = root.first_child();
    while (node) {
        if (node.first_child()) {
            node = node.first_child();
            if (++depth > limit) return false;
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
            if (node == root) return true;
        }
        if (node) node = node.next_sibling();
    }
    return true;
}

}  // namespace

std::optional<PlistValue> PlistReader::parse(const char* text, size_t size, std::string* error) {
    auto failWith = [&](const std::string& why) -> std::optional<PlistValue> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Checked first, so that an oversized input never reaches the XML parser.
    if (size > kMaxBytes) return failWith("file too large");
    pugi::xml_document doc;
    pugi::xml_parse_result result =
        doc.load_buffer(text, size, pugi::parse_default & ~pugi::parse_wnorm_attribute, pugi::encoding_auto);
    if (!result) return failWith(std::string("XML error: ") + result.description());
    // An element at depth d in convert is at d + 1 here because of the plist wrapper, and its text
    // is at d + 2. The margin of 4 leaves room for both, so convert applies the exact limit.
    if (!withinDepth(doc, kMaxDepth + 4)) return failWith("nesting too deep");
    pugi::xml_node root = doc.child("plist");
    pugi::xml_node top;
    if (root) {
        // The first element under plist is the value; any later ones are ignored.
        for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element) {
                top = c;
                break;
            }
    } else {
        top = doc.document_element();  // a bare value without the <plist> wrapper
    }
    if (!top) return failWith("no value in the document");
    Converter converter;
    PlistValue value;
    if (!converter.convert(top, 0, value)) return failWith(converter.error);
    return value;
}

std::optional<PlistValue> PlistReader::readFile(const std::string& file) {
    auto data = FileUtils::instance().getFileData(file);
    if (!data) {
        log("plist %s: file not found", file.c_str());
        trace::missing(file);
        return std::nullopt;
    }
    // Callers that already hold the bytes, such as readParticleFile, call parseFile themselves and
    // avoid a second read.
    return parseFile(file, *data);
}

std::optional<PlistValue> PlistReader::parseFile(const std::string& file, const std::vector<uint8_t>& bytes) {
    std::string error;
    auto value = parse(reinterpret_cast<const char*>(bytes.data()), bytes.size(), &error);
    if (!value) {
        // The only report of a parse failure, so callers need not log it again.
        log("plist %s: %s", file.c_str(), error.c_str());
        trace::missing(file);
    }
    return value;
}

}  // namespace engine
