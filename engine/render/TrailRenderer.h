#pragma once
// A fading strip behind a moving object (tracer rounds, shell trails).

#include "engine/core/ComponentType.h"
#include "engine/render/Material.h"

#include <vector>

namespace engine::render {

class TrailRenderer : public Component {
    BOCAGE_COMPONENT(TrailRenderer)
public:
    float              time              = 5.0f; ///< Seconds a point of the trail lasts.
    float              startWidth        = 1.0f; ///< World units at the object.
    float              endWidth          = 0.0f; ///< World units at the oldest point.
    Color              startColor{1.0f};
    Color              endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float              minVertexDistance = 0.1f; ///< World units the object moves before a new point.
    bool               emitting          = true; ///< False: no new points; the trail fades away.
    AssetRef<Material> material;

    struct Point {
        Vec3   position;
        double born; ///< Scaled game time in seconds.
    };

    /// The kept points, oldest first; the object's position is the trail's live head.
    const std::vector<Point>& points() const { return mPoints; }
    void clear() { mPoints.clear(); }
    /// Adds the object's position when it moved far enough and drops points older than `time`.
    void record(double now);

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Point> mPoints;
};

} // namespace engine::render
