#include "engine/ui/UiSystem.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshBuilder.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine::ui {

namespace {
constexpr const char* kSubmitButton = "Submit";
/// Readying rounds per frame: one to add new glyphs, one more after the atlas was emptied, and
/// one to spare for texts that still changed it then.
constexpr int kPreparePasses = 3;
} // namespace

UiSystem& UiSystem::of(World& world) {
    UiSystem& ui = world.system<UiSystem>();
    if (!ui.mWorld) {
        ui.mWorld = &world;
        world.system<input::InputSystem>().setPointerRouter(&ui);
    }
    return ui;
}

void UiSystem::addCanvas(Canvas& canvas) {
    if (std::find(mCanvases.begin(), mCanvases.end(), &canvas) == mCanvases.end()) mCanvases.push_back(canvas.ref<Canvas>());
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase_if(mCanvases, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::rootCanvases() const {
    std::vector<Canvas*> roots;
    for (const auto& c : mCanvases)
        if (c && c->isActiveAndEnabled() && c->isRoot()) roots.push_back(c.get());
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void UiSystem::layout() { mTree.build(rootCanvases(), screen::width(), screen::height()); }

Object* UiSystem::raycast(const Vec2& p) const {
    const WidgetNode* n = mTree.raycast(p);
    return n ? n->object : nullptr;
}

void UiSystem::setSelected(Object* object) { mSelected = object ? object->ref() : Ref<Object>(); }

void UiSystem::routePointers(World&, input::InputSystem& input) {
    // Only pointers need the widgets placed before the frame runs; without any (a headless run,
    // a frame nobody touches) the render pass places them once.
    if (!input.pointers().empty()) {
        layout();
        mPointers.dispatch(input.pointers(), mTree, [this](Object* hit) {
            // A press selects the Selectable it lands on, and pressing anything else clears it.
            Selectable* s = hit ? hit->getComponentInParent<Selectable>() : nullptr;
            setSelected(s && s->isInteractable() ? &s->object() : nullptr);
        });
    }
    if (Object* sel = mSelected.get(); sel && input.hasAxis(kSubmitButton) && input.buttonDown(kSubmitButton)) {
        std::vector<Ref<Component>> targets;
        for (const auto& c : sel->components())
            if (dynamic_cast<ISubmitHandler*>(c.get())) targets.push_back(c->ref());
        for (auto& r : targets)
            if (Component* c = r.get(); c && c->isActiveAndEnabled()) dynamic_cast<ISubmitHandler*>(c)->OnSubmit();
    }
}

void UiSystem::rebuild() {
    layout();
    auto drawn = [](const WidgetNode& n) { return n.graphic && n.graphic->isActiveAndEnabled() && n.alpha > 0; };
    auto at    = [](const WidgetNode& n) { return GraphicPlacement{n.screenRect, n.pixelScale, n.alpha}; };
    // Texts add their new glyphs to the font atlas first, which may grow it (every texture
    // coordinate in it moves) or, when full, empty it (the glyphs readied before it are gone).
    // Readying again until nothing changes leaves every glyph in place before any is drawn.
    mPreparing.clear();
    for (const WidgetNode& n : mTree.nodes())
        if (drawn(n) && n.graphic->preparesBeforeDrawing()) mPreparing.push_back(&n);
    for (int pass = 0; pass < kPreparePasses; ++pass) {
        bool changed = false;
        for (const WidgetNode* n : mPreparing) changed |= n->graphic->prepare(at(*n));
        if (!changed) break;
    }
    mDrawList.clear();
    MeshBuilder mesh(mDrawList, float(screen::height()));
    for (const WidgetNode& n : mTree.nodes())
        if (drawn(n)) n.graphic->draw(mesh, at(n));
    if (mWorld) mDrawnFrame = mWorld->time().frameCount;
}

const UiDrawList& UiSystem::drawList() {
    if (mWorld && mDrawnFrame != mWorld->time().frameCount) rebuild();
    return mDrawList;
}

// Widgets get their places for the frame here; their triangles are built only when the renderer
// asks for them, so a frame nobody draws (a headless run) builds none.
void UiSystem::render(World&) {
    if (!mWorld || mDrawnFrame != mWorld->time().frameCount) layout();
}

} // namespace engine::ui
