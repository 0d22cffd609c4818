/*
 * Holds the setting codecs that need more than a plain conversion: colours, layer masks, and
 * references to objects and templates, where object paths are resolved later through the
 * LoadContext.
 */
#include "engine/core/SettingCodec.h"

#include "engine/core/Content.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

Quat eulerToQuat(const Vec3& degrees) { return math::euler(degrees); }
Vec3 quatToEuler(const Quat& q) { return math::toEuler(q); }

void SettingCodec<Vec4>::read(const nlohmann::json& j, Vec4& v, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            try {
                unsigned long bits = std::stoul(s.substr(1), nullptr, 16);
                // Six digits get an opaque alpha appended: #FF8000 becomes FF8000FF, which reads
                // as (1, 0.502, 0, 1).
                if (s.size() == 7) bits = (bits << 8) | 0xFF;
                v = Vec4(float((bits >> 24) & 0xFF), float((bits >> 16) & 0xFF), float((bits >> 8) & 0xFF), float(bits & 0xFF)) / 255.0f;
                return;
            } catch (const std::exception&) {
            }
        }
        ctx.fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    detail::readFloats<4>(j, &v.x, ctx);
}

void SettingCodec<LayerMask>::read(const nlohmann::json& j, LayerMask& v, LoadContext& ctx) {
    if (j.is_number_integer()) {
        v.bits = detail::readWhole<uint32_t>(j, ctx);
        return;
    }
    detail::expect(j.is_array(), ctx, "a layer mask (a number, or a list of layers 0..31)");
    v.bits = 0;
    for (const auto& l : j) {
        detail::expect(l.is_number_integer(), ctx, "layers 0..31 in the list");
        const int layer = detail::readWhole<int>(l, ctx);
        // Checked before the shift, which is undefined for 32 or more. The list [0, 3] gives 1 + 8
        // = 9, the same mask as the plain number 9.
        detail::checkRange(layer, range::kLayer, ctx);
        v.bits |= 1u << layer;
    }
}

void SettingCodec<Ref<Object>>::read(const nlohmann::json& j, Ref<Object>& v, LoadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    detail::expect(j.is_string(), ctx, "an object path or null");
    // The named object may not be built yet, so the reference is filled in later through this
    // pointer. The setting must stay at the same address until then.
    Ref<Object>* target = &v;
    ctx.deferObject(j.get<std::string>(), [target](Object* o) { *target = o->ref(); });
}

void SettingCodec<Ref<Object>>::write(nlohmann::json& j, const Ref<Object>& v) {
    if (Object* o = v.get()) j = objectPathOf(o);
    else j = nullptr;
}

void SettingCodec<TemplateRef>::read(const nlohmann::json& j, TemplateRef& v, LoadContext& ctx) {
    if (j.is_null()) {
        v = {};
        return;
    }
    detail::expect(j.is_string(), ctx, "a template id or null");
    v.id     = j.get<std::string>();
    // A non-owning pointer for use at run time; write uses only the id.
    v.target = &ctx.templateById(v.id);
}

Ref<Object> refOf(Object* o) { return o ? o->ref() : Ref<Object>(); }

} // namespace engine
