#pragma once
// The widget toolkit's part of the frame. Right after input is gathered it lays out the
// canvases and routes the pointers to the widgets (and "Submit" to the selected one); after
// LateUpdate it lays out again. The frame's draw list is built when it is first asked for.
//
// For the renderer: in its render hook, draw
//     world.system<engine::ui::UiSystem>().drawList()
// over the 3D view. The list is in screen pixels (origin top-left), built at most once per frame.
// Triangles come in both windings, so draw them without face culling, with alpha blending.

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/WidgetTree.h"

#include <vector>

namespace engine::ui {

class Canvas;

class UiSystem : public Subsystem, public input::PointerRouter {
public:
    /// The world's widget system, connected to the world's input; what widgets use.
    static UiSystem& of(World& world);

    void render(World& world) override;
    void routePointers(World& world, input::InputSystem& input) override;

    /// This frame's widgets as triangles for the renderer (see above).
    const UiDrawList& drawList();
    /// Lays out and draws again now, for changes made since (tests, tools).
    void rebuild();
    /// Lays out every canvas for the current screen size.
    void layout();
    const WidgetTree& tree() const { return mTree; }

    /// The topmost widget taking hits under a screen point (pixels, origin bottom-left), or null.
    Object* raycast(const Vec2& screenPoint) const;
    /// The selected widget (last pressed Selectable, or set here), or null.
    Object* selected() const { return mSelected.get(); }
    void    setSelected(Object* object);
    /// The object that received pointer `pointerId`'s down while it stays down, or null.
    Object* pressed(int pointerId) const { return mPointers.pressed(pointerId); }

    // Canvases register themselves while enabled.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

private:
    std::vector<Canvas*> rootCanvases() const;

    World*                   mWorld = nullptr;
    std::vector<Ref<Canvas>> mCanvases;   ///< In the order they were enabled.
    WidgetTree               mTree;
    PointerDispatcher        mPointers;
    UiDrawList               mDrawList;
    std::vector<const WidgetNode*> mPreparing; ///< This frame's graphics that prepare, kept for its buffer.
    uint64_t                 mDrawnFrame = UINT64_MAX;
    Ref<Object>              mSelected;
};

} // namespace engine::ui
