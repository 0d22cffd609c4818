#pragma once
// Plain records to and from JSON. A record lists its members once, right after its definition
// and in the same namespace; the member names are the JSON names, written in that order:
//
//   struct TrainingLog {
//       int64_t aTime       = 0;
//       int     totalSecond = 0;
//       int     trainingType = 0;
//   };
//   BOCAGE_JSON_RECORD(TrainingLog, aTime, totalSecond, trainingType)
//
// Members may be whole numbers, floating-point numbers, bools, std::string, other records and
// std::vector of any of these. Parsing never throws: a malformed text or a member of the wrong
// type gives an error naming the member's path ("target[2].totalSecond"). Members missing from
// the text keep their default value and unknown members are ignored, so older and newer saves
// still read.

#include "engine/core/Content.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::record {

/// JSON whose objects keep their members in insertion order.
using Json = nlohmann::ordered_json;

/// One declared member of a record: its JSON name and where it lives.
template <typename R, typename M>
struct Field {
    const char* name;
    M R::*member;
};

template <typename R, typename M>
constexpr Field<R, M> field(const char* name, M R::*member) {
    return {name, member};
}

/// A parsed value or the reason there is none.
template <typename T>
class Result {
public:
    static Result success(T value) {
        Result r;
        r.mValue = std::move(value);
        return r;
    }
    static Result failure(std::string message) {
        Result r;
        r.mError = std::move(message);
        return r;
    }

    bool     ok() const { return mValue.has_value(); }
    explicit operator bool() const { return ok(); }
    /// The value; only call it when ok().
    T&       value() { return mValue.value(); }
    const T& value() const { return mValue.value(); }
    T&       operator*() { return value(); }
    const T& operator*() const { return value(); }
    T*       operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    /// What went wrong, with the member path; empty when ok().
    const std::string& error() const { return mError; }

private:
    std::optional<T> mValue;
    std::string      mError;
};

/// A type declared with BOCAGE_JSON_RECORD.
template <typename T>
concept Record = requires(const T* p) { bocageJsonFields(p); };

namespace detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
void write(Json& out, const T& value) {
    if constexpr (Record<T>) {
        out = Json::object();
        std::apply([&](const auto&... fields) { (write(out[fields.name], value.*(fields.member)), ...); },
                   bocageJsonFields(static_cast<const T*>(nullptr)));
    } else if constexpr (IsVector<T>::value) {
        out = Json::array();
        for (const typename T::value_type& item : value) write(out.emplace_back(), item);
    } else if constexpr (std::is_same_v<T, float>) {
        // The shortest text that reads back as the same float, so 0.1f is written as 0.1.
        double widened = value;
        if (std::isfinite(value)) {
            char chars[32];
            auto end = std::to_chars(chars, chars + sizeof chars, value).ptr;
            std::from_chars(chars, end, widened);
        }
        out = widened;
    } else {
        static_assert(std::is_arithmetic_v<T> || std::is_same_v<T, std::string>, "unsupported record member type");
        out = value;
    }
}

/// Where reading is in the document and the first error met.
struct Reader {
    std::string path;
    std::string error;

    bool fail(const Json& found, std::string_view expected) {
        std::string shown = found.dump(-1, ' ', false, Json::error_handler_t::replace);
        if (shown.size() > kMaxShown) shown = shown.substr(0, kMaxShown) + "...";
        error = (path.empty() ? std::string("document") : path) + ": expected " + std::string(expected) + ", got " +
                (found.is_null() ? shown : std::string(found.type_name()) + " " + shown);
        return false;
    }

    /// Longest part of an offending value quoted in an error message, in characters.
    static constexpr size_t kMaxShown = 60;
};

template <typename T>
bool read(const Json& in, T& out, Reader& reader) {
    if constexpr (Record<T>) {
        if (!in.is_object()) return reader.fail(in, "an object");
        return std::apply(
            [&](const auto&... fields) {
                auto readField = [&](const auto& f) {
                    auto it = in.find(f.name);
                    if (it == in.end()) return true;
                    size_t parentLength = reader.path.size();
                    reader.path += (reader.path.empty() ? "" : ".") + std::string(f.name);
                    bool ok = read(*it, out.*(f.member), reader);
                    if (ok) reader.path.resize(parentLength);
                    return ok;
                };
                return (readField(fields) && ...);
            },
            bocageJsonFields(static_cast<const T*>(nullptr)));
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array()) return reader.fail(in, "an array");
        T items;
        items.reserve(in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            size_t parentLength = reader.path.size();
            reader.path += "[" + std::to_string(i) + "]";
            typename T::value_type item{};
            if (!read(in[i], item, reader)) return false;
            reader.path.resize(parentLength);
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) return reader.fail(in, "true or false");
        out = in.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        bool fits = in.is_number_unsigned() ? std::in_range<T>(in.get<uint64_t>())
                  : in.is_number_integer()  ? std::in_range<T>(in.get<int64_t>())
                                            : false;
        if (!fits)
            return reader.fail(in, in.is_number_integer() ? "a whole number in range of the member" : "a whole number");
        out = in.is_number_unsigned() ? T(in.get<uint64_t>()) : T(in.get<int64_t>());
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!in.is_number()) return reader.fail(in, "a number");
        double value = in.get<double>();
        if (std::abs(value) > double(std::numeric_limits<T>::max())) return reader.fail(in, "a number in range of the member");
        out = T(value);
        return true;
    } else {
        static_assert(std::is_same_v<T, std::string>, "unsupported record member type");
        if (!in.is_string()) return reader.fail(in, "a string");
        out = in.get<std::string>();
        return true;
    }
}

} // namespace detail

/// The record as a JSON object, members in declaration order.
template <Record T>
Json toJson(const T& value) {
    Json out;
    detail::write(out, value);
    return out;
}

/// The record as compact JSON text (no spaces). Invalid UTF-8 in strings is replaced, never thrown.
template <Record T>
std::string serialize(const T& value) {
    return toJson(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

/// Reads a record from parsed JSON.
template <Record T>
Result<T> fromJson(const Json& in) {
    T              value{};
    detail::Reader reader;
    if (!detail::read(in, value, reader)) return Result<T>::failure(std::move(reader.error));
    return Result<T>::success(std::move(value));
}

/// Reads a record from JSON text.
template <Record T>
Result<T> parse(std::string_view text) {
    // Refused before parsing: reading a deeper value would recurse once per level.
    if (std::string problem = jsonDepthProblem(text); !problem.empty()) return Result<T>::failure("malformed JSON: " + problem);
    Json in;
    try {
        in = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        return Result<T>::failure(std::string("malformed JSON: ") + e.what());
    }
    return fromJson<T>(in);
}

} // namespace engine::record

// BOCAGE_JSON_RECORD applies BOCAGE_JSON_FIELD to each member name; the expansion helpers
// rescan the arguments enough times for at least 64 members.
#define BOCAGE_JSON_EXPAND(...) BOCAGE_JSON_EXPAND4(BOCAGE_JSON_EXPAND4(BOCAGE_JSON_EXPAND4(BOCAGE_JSON_EXPAND4(__VA_ARGS__))))
#define BOCAGE_JSON_EXPAND4(...) BOCAGE_JSON_EXPAND3(BOCAGE_JSON_EXPAND3(BOCAGE_JSON_EXPAND3(BOCAGE_JSON_EXPAND3(__VA_ARGS__))))
#define BOCAGE_JSON_EXPAND3(...) BOCAGE_JSON_EXPAND2(BOCAGE_JSON_EXPAND2(BOCAGE_JSON_EXPAND2(BOCAGE_JSON_EXPAND2(__VA_ARGS__))))
#define BOCAGE_JSON_EXPAND2(...) __VA_ARGS__
#define BOCAGE_JSON_PARENS ()
#define BOCAGE_JSON_FIELDS(...) __VA_OPT__(BOCAGE_JSON_EXPAND(BOCAGE_JSON_FIELDS_NEXT(__VA_ARGS__)))
#define BOCAGE_JSON_FIELDS_NEXT(name, ...) \
    ::engine::record::field(#name, &BocageRecord::name) __VA_OPT__(, BOCAGE_JSON_FIELDS_AGAIN BOCAGE_JSON_PARENS(__VA_ARGS__))
#define BOCAGE_JSON_FIELDS_AGAIN() BOCAGE_JSON_FIELDS_NEXT

/// After a record's definition, in its namespace: declares its JSON members in order.
#define BOCAGE_JSON_RECORD(Type, ...)                                           \
    [[maybe_unused]] inline auto bocageJsonFields(const Type*) {                \
        using BocageRecord = Type;                                              \
        return std::make_tuple(BOCAGE_JSON_FIELDS(__VA_ARGS__));                \
    }
