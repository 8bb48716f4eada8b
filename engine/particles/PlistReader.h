#pragma once
// A reader for Apple XML property lists (the particle designers' files, the string table).
// The document becomes a tree of values: dictionaries (keys in file order), arrays, strings,
// integers, reals, booleans, data (base64 decoded) and dates (kept as text).
// Input is bounded: nesting deeper than kMaxDepth or a file over kMaxBytes is rejected.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class PlistValue {
public:
    enum class Type { Null, Dict, Array, String, Integer, Real, Bool, Data, Date };
    using Dict = std::vector<std::pair<std::string, PlistValue>>;
    using Array = std::vector<PlistValue>;

    PlistValue() = default;
    static PlistValue makeDict(Dict d);
    static PlistValue makeArray(Array a);
    static PlistValue makeString(std::string s);
    static PlistValue makeInteger(int64_t v);
    static PlistValue makeReal(double v);
    static PlistValue makeBool(bool v);
    static PlistValue makeData(std::vector<uint8_t> bytes);
    static PlistValue makeDate(std::string text);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }

    // The dictionary entry, or null when absent or not a dictionary.
    const PlistValue* find(const std::string& key) const;
    // The entry or a shared null value.
    const PlistValue& operator[](const std::string& key) const;
    const PlistValue& operator[](size_t index) const;
    size_t size() const;  // entries of a dictionary or array

    const Dict& dict() const;
    const Array& array() const;
    // Numbers from integers, reals, booleans and numeric strings; `fallback` otherwise.
    double asDouble(double fallback = 0) const;
    float asFloat(float fallback = 0) const { return float(asDouble(fallback)); }
    int64_t asInteger(int64_t fallback = 0) const;
    int asInt(int fallback = 0) const;
    bool asBool(bool fallback = false) const;
    // Text of strings, dates and numbers; `fallback` otherwise.
    std::string asString(const std::string& fallback = std::string()) const;
    // Bytes of data (base64 decoded); the text of a string otherwise.
    const std::vector<uint8_t>& data() const;

private:
    template <class V>
    static PlistValue make(Type type, V&& value);

    Type type_ = Type::Null;
    std::variant<std::monostate, std::shared_ptr<Dict>, std::shared_ptr<Array>, std::string, int64_t,
                 double, bool, std::vector<uint8_t>>
        value_;
};

class PlistReader {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxBytes = 32u << 20;

    // The root value, or nothing (with a reason in `error`) when the text is not a valid plist.
    static std::optional<PlistValue> parse(const char* text, size_t size, std::string* error = nullptr);
    // Reads a file through the file utilities. Nothing, and one log line naming the file, when it
    // is missing or malformed.
    static std::optional<PlistValue> readFile(const std::string& file);
    // The bytes read from `file`; nothing, and one log line naming the file, when malformed.
    static std::optional<PlistValue> parseFile(const std::string& file, const std::vector<uint8_t>& bytes);
};

// Base64 with or without padding and with whitespace anywhere; nothing on a stray character.
std::optional<std::vector<uint8_t>> decodeBase64(const char* text, size_t size);

}  // namespace engine
