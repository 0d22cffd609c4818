#pragma once
// The laser sight's spot: a small quad ("LaserFlare") under the laser source, tinted with the
// laser colour, placed where the beam meets something and turned to face the source. Its
// brightness is the colour's alpha.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine::render {
struct Mesh;
}

namespace soldier {

class WieldableLaserPointer : public engine::Component {
    BOCAGE_COMPONENT(WieldableLaserPointer)
public:
    static constexpr float kMinFlareSize = 0.001f, kMaxFlareSize = 1.0f;

    engine::Color                              m_LaserColour{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Ref<engine::Object>                m_LaserSource; ///< Where the beam leaves; this object when unset.
    float                                      m_FlareSize   = 0.2f;  ///< Side of the spot, metres; kept within 0.001..1.
    float                                      m_FlareOffset = 0.05f; ///< The spot stands this far off the surface, toward the source.
    engine::AssetRef<engine::render::Material> m_FlareMaterial;
    float                                      m_Brightness  = 1.0f;  ///< 0..1.

    void Start() override;

    /// The beam ends at `endPoint` on a surface (`hited`): the spot shows there facing the
    /// source; without a hit it hides.
    void SetHitEf(const engine::Vec3& endPoint, bool hited);
    /// Where the spot is while it shows; zero and false while it is hidden.
    bool CheckDoesHit(engine::Vec3& point) const;

    float         brightness() const { return m_Brightness; }
    /// Clamped to 0..1; becomes the laser colour's alpha.
    void          setBrightness(float value);
    engine::Color laserColor() const { return m_LaserColour; }
    /// The spot takes the colour at once; its alpha is the brightness.
    void          setLaserColor(const engine::Color& colour);

    /// The spot object; null before start.
    engine::Object* flare() const { return mFlare.get(); }

private:
    engine::Transform& source();
    void               buildFlare();
    void               paintFlare();

    engine::Ref<engine::Object>           mFlare;
    std::shared_ptr<engine::render::Mesh> mFlareMesh;
};

} // namespace soldier
