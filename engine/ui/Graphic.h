#pragma once
// Base of widgets that draw (Image, Text): a colour, whether pointers hit it, and the tint a
// button or slider puts on it to show its state.

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/ui/MeshBuilder.h"

namespace engine::ui {

class RectTransform;

/// Where a graphic draws this frame.
struct GraphicPlacement {
    UiRect screenRect;          ///< Pixels, origin bottom-left.
    Vec2   pixelScale{1.0f};    ///< Screen pixels per canvas unit.
    float  alpha = 1;           ///< Product of the CanvasGroups above.
};

class Graphic : public Component {
    BOCAGE_COMPONENT(Graphic)
public:
    Color color{1.0f};          ///< Linear RGBA.
    bool  raycastTarget = true; ///< Pointers stop at it; false lets them pass to what is behind.

    /// Colour multiplied in by a Selectable's state; white when nothing tints it.
    void         setTint(const Color& tint) { mTint = tint; }
    const Color& tint() const { return mTint; }
    /// color * tint * alpha, packed for the draw list.
    uint32_t     finalColor(const Color& base, float alpha) const;

    /// Readies this frame's drawing before any graphic draws, for graphics that say they
    /// need it: whatever it adds to a shared texture (a text's new glyphs) lands here, so no
    /// texture changes size while triangles take coordinates from it. True when it did new
    /// work, which may undo what others readied.
    virtual bool prepare(const GraphicPlacement&) { return false; }
    bool         preparesBeforeDrawing() const { return mPrepares; }
    /// Appends this frame's triangles.
    virtual void draw(MeshBuilder& mesh, const GraphicPlacement& placement) = 0;

protected:
    bool mPrepares = false; ///< Set by graphics whose prepare() does something.

private:
    Color mTint{1.0f};
};

} // namespace engine::ui
