#pragma once
// How a setting of each type is read from and written to scene JSON. Unknown types fail to
// compile; a module adds a type by specialising SettingCodec<T>.

#include "engine/core/Asset.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;
class Component;
class Template;

/// A setting that names a template to create objects from at run time.
struct TemplateRef {
    // The id is what gets saved; target is looked up from it on read and is not written.
    std::string     id;
    const Template* target = nullptr;
    explicit operator bool() const { return target != nullptr; }
};

Quat eulerToQuat(const Vec3& degrees);
Vec3 quatToEuler(const Quat& q);

// Declared without a body, so a type with no specialisation does not compile. The second parameter
// gives the partial specialisations below a place for their enable_if conditions.
template <typename T, typename = void>
struct SettingCodec;

/// The values a numeric setting accepts, declared next to the setting at registration: each
/// number (each component of a vector) lies in [min, max]. Every float setting is finite and
/// every whole number fits its C++ type whether or not it declares a range.
struct SettingRange {
    double min;
    double max;
};

namespace range {
/// World positions, in metres.
inline constexpr SettingRange kPosition{-1e6, 1e6};
/// Offsets from an object (centres, anchors), in metres.
inline constexpr SettingRange kOffset{-1e5, 1e5};
/// Sizes, radii, heights and distances, in metres.
inline constexpr SettingRange kLength{0, 1e5};
/// Scale factors; a negative one mirrors.
inline constexpr SettingRange kScale{-1e5, 1e5};
/// Euler angles, in degrees.
inline constexpr SettingRange kAngle{-1e5, 1e5};
/// Collision layers.
inline constexpr SettingRange kLayer{0, 31};
} // namespace range

namespace detail {
inline void expect(bool ok, LoadContext& ctx, const char* what) {
    if (!ok) ctx.fail(std::string("expected ") + what);
}
/// The shortest text that reads back as `x`, as a float when `x` is one: 1e15 read into a
/// float is shown as 1e+15, not 9.99999987e+14.
inline std::string numberText(double x) {
    const bool asFloat = !std::isfinite(x) || double(float(x)) == x;
    char       buf[32];
    for (int digits = 6; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, x);
        const double back = std::strtod(buf, nullptr);
        if (asFloat ? float(back) == float(x) : back == x) break;
    }
    return buf;
}
/// A JSON number that a float can hold: NaN, infinities and values beyond the float range
/// (which would turn into infinities) are refused.
inline float readFloat(const nlohmann::json& j, LoadContext& ctx) {
    const double x = j.get<double>();
    if (!std::isfinite(x) || std::fabs(x) > double(std::numeric_limits<float>::max()))
        ctx.fail("value " + numberText(x) + " is not a finite number a float can hold");
    return float(x);
}
template <int N>
void readFloats(const nlohmann::json& j, float* out, LoadContext& ctx) {
    expect(j.is_array() && j.size() == N, ctx, N == 2 ? "an array of 2 numbers" : N == 3 ? "an array of 3 numbers" : "an array of 4 numbers");
    for (int i = 0; i < N; ++i) {
        expect(j[i].is_number(), ctx, "numbers in the array");
        out[i] = readFloat(j[i], ctx);
    }
}
/// A whole number that fits T, read without wrapping ("layer": 4294967297 is not layer 1).
template <typename T>
T readWhole(const nlohmann::json& j, LoadContext& ctx) {
    expect(j.is_number_integer(), ctx, "a whole number");
    using L = std::numeric_limits<T>;
    bool fits;
    if (j.is_number_unsigned()) fits = j.get<uint64_t>() <= uint64_t(L::max());
    else {
        const int64_t n = j.get<int64_t>();
        fits = L::is_signed ? n >= int64_t(L::min()) && n <= int64_t(L::max()) : n >= 0 && uint64_t(n) <= uint64_t(L::max());
    }
    if (!fits)
        ctx.fail("value " + j.dump() + " is out of range: expected a whole number from " + std::to_string(L::min()) + " to " +
                 std::to_string(L::max()));
    return j.is_number_unsigned() ? T(j.get<uint64_t>()) : T(j.get<int64_t>());
}

inline void checkRange(double x, SettingRange r, LoadContext& ctx) {
    if (!(x >= r.min && x <= r.max))
        ctx.fail("value " + numberText(x) + " is out of range: expected " + numberText(r.min) + " to " + numberText(r.max));
}
/// Checks every number a setting holds against its declared range.
template <typename T>
void checkRange(const T& v, SettingRange r, LoadContext& ctx) {
    if constexpr (std::is_arithmetic_v<T>) checkRange(double(v), r, ctx);
    else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>)
        for (int i = 0; i < T::length(); ++i) checkRange(double(v[i]), r, ctx);
    else if constexpr (requires { v.has_value(); }) {
        if (v) checkRange(*v, r, ctx);
    } else if constexpr (requires { v.begin(); v.end(); })
        for (const auto& e : v) checkRange(e, r, ctx);
    else static_assert(sizeof(T) == 0, "a range applies to numbers, vectors and lists of them");
}
} // namespace detail

template <>
struct SettingCodec<bool> {
    static void read(const nlohmann::json& j, bool& v, LoadContext& ctx) {
        detail::expect(j.is_boolean(), ctx, "true or false");
        v = j.get<bool>();
    }
    static void write(nlohmann::json& j, bool v) { j = v; }
};

template <typename T>
struct SettingCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void read(const nlohmann::json& j, T& v, LoadContext& ctx) {
        v = detail::readWhole<T>(j, ctx);
    }
    static void write(nlohmann::json& j, T v) { j = v; }
};

template <typename T>
struct SettingCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void read(const nlohmann::json& j, T& v, LoadContext& ctx) {
        if (j.is_string() && (j == "inf" || j == "infinity")) { v = std::numeric_limits<T>::infinity(); return; }
        detail::expect(j.is_number(), ctx, "a number");
        v = T(detail::readFloat(j, ctx));
    }
    static void write(nlohmann::json& j, T v) {
        if (std::isinf(v)) j = "inf";
        else j = v;
    }
};

template <typename T>
struct SettingCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void read(const nlohmann::json& j, T& v, LoadContext& ctx) {
        v = static_cast<T>(detail::readWhole<std::underlying_type_t<T>>(j, ctx));
    }
    static void write(nlohmann::json& j, T v) { j = static_cast<std::underlying_type_t<T>>(v); }
};

template <>
struct SettingCodec<std::string> {
    static void read(const nlohmann::json& j, std::string& v, LoadContext& ctx) {
        detail::expect(j.is_string(), ctx, "a text");
        v = j.get<std::string>();
    }
    static void write(nlohmann::json& j, const std::string& v) { j = v; }
};

template <>
struct SettingCodec<Vec2> {
    static void read(const nlohmann::json& j, Vec2& v, LoadContext& ctx) { detail::readFloats<2>(j, &v.x, ctx); }
    static void write(nlohmann::json& j, const Vec2& v) { j = {v.x, v.y}; }
};
template <>
struct SettingCodec<Vec3> {
    static void read(const nlohmann::json& j, Vec3& v, LoadContext& ctx) { detail::readFloats<3>(j, &v.x, ctx); }
    static void write(nlohmann::json& j, const Vec3& v) { j = {v.x, v.y, v.z}; }
};
/// Colours and 4-vectors: [r, g, b, a]; a colour may also be "#RRGGBB" or "#RRGGBBAA".
template <>
struct SettingCodec<Vec4> {
    static void read(const nlohmann::json& j, Vec4& v, LoadContext& ctx);
    static void write(nlohmann::json& j, const Vec4& v) { j = {v.x, v.y, v.z, v.w}; }
};
/// Rotations as Euler degrees [x, y, z].
template <>
struct SettingCodec<Quat> {
    static void read(const nlohmann::json& j, Quat& v, LoadContext& ctx) {
        Vec3 e;
        detail::readFloats<3>(j, &e.x, ctx);
        detail::checkRange(e, range::kAngle, ctx);
        v = eulerToQuat(e);
    }
    static void write(nlohmann::json& j, const Quat& v) { SettingCodec<Vec3>::write(j, quatToEuler(v)); }
};

template <>
struct SettingCodec<LayerMask> {
    static void read(const nlohmann::json& j, LayerMask& v, LoadContext& ctx);
    // The list form is not kept: a mask read from [0, 3] is written as 9.
    static void write(nlohmann::json& j, const LayerMask& v) { j = v.bits; }
};

template <typename T>
struct SettingCodec<std::vector<T>> {
    static void read(const nlohmann::json& j, std::vector<T>& v, LoadContext& ctx) {
        detail::expect(j.is_array(), ctx, "an array");
        v.clear();
        // Sized before any element is read, since reference codecs keep the address of their
        // element; growing the vector one by one would move elements and leave those addresses
        // dangling.
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) SettingCodec<T>::read(j[i], v[i], ctx);
    }
    static void write(nlohmann::json& j, const std::vector<T>& v) {
        // Starts as an array, so that an empty vector is written as [] and not as null, which
        // read() would refuse.
        j = nlohmann::json::array();
        for (const auto& e : v) {
            nlohmann::json x;
            SettingCodec<T>::write(x, e);
            j.push_back(std::move(x));
        }
    }
};

/// A reference to an object by path, or null.
template <>
struct SettingCodec<Ref<Object>> {
    static void read(const nlohmann::json& j, Ref<Object>& v, LoadContext& ctx);
    static void write(nlohmann::json& j, const Ref<Object>& v);
};

// Gives the path that the reference codecs write and that read() later hands to the context for
// lookup.
std::string objectPathOf(const Object* o);
// A null object gives an empty reference.
Ref<Object> refOf(Object* o);

/// A reference to a component (the first of the field's type on the object at the path), or null.
template <typename C>
struct SettingCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void read(const nlohmann::json& j, Ref<C>& v, LoadContext& ctx) {
        if (j.is_null()) { v.reset(); return; }
        detail::expect(j.is_string(), ctx, "an object path or null");
        Ref<C>* target = &v;
        // The cast in the callback is unchecked: it relies on the context passing a component of
        // the StaticType() requested here.
        ctx.deferComponent(j.get<std::string>(), C::StaticType(), [target](Component* c) {
            *target = static_cast<C*>(c)->template ref<C>();
        });
    }
    static void write(nlohmann::json& j, const Ref<C>& v) {
        // Stores the path of the owning object only; the component type is not written, as the
        // field's own type supplies it on read.
        if (C* c = v.get()) j = objectPathOf(&c->object());
        else j = nullptr;
    }
};

template <>
struct SettingCodec<TemplateRef> {
    static void read(const nlohmann::json& j, TemplateRef& v, LoadContext& ctx);
    // An empty id is written as null, which read() turns back into an empty reference.
    static void write(nlohmann::json& j, const TemplateRef& v) { j = v.id.empty() ? nlohmann::json() : nlohmann::json(v.id); }
};

template <typename T>
struct SettingCodec<AssetRef<T>> {
    static void read(const nlohmann::json& j, AssetRef<T>& v, LoadContext& ctx) {
        // Null and empty text both mean no asset, which matters because write() stores an unset
        // reference as its empty id.
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) { v = {}; return; }
        detail::expect(j.is_string(), ctx, "an asset id");
        std::string error;
        v.id    = j.get<std::string>();
        // The asset is fetched during the read, so a missing one fails the load here, with the
        // cache's message, and not at first use.
        v.asset = AssetCache<T>::get(v.id, error);
        if (!v.asset) ctx.fail("asset '" + v.id + "': " + error);
    }
    static void write(nlohmann::json& j, const AssetRef<T>& v) { j = v.id; }
};

} // namespace engine
