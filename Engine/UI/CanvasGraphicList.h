#pragma once

#include "Engine/Objects/Ref.h"
#include "Engine/Render/Affine2D.h"
#include "Engine/UI/GraphicVisit.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

class BaseMeshEffect;
class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;
class Transform;

// One root canvas's tree flattened in draw order (depth first, siblings in order), each object with the
// components the per-frame walk reads: its canvas groups, its clipping mask, its graphics and their mesh
// effects. Kept between frames and made again when any tree changes shape, so a frame's walk reads no
// component lists. Active flags, enabled flags and values are read live.
class CanvasGraphicList {
public:
    // Visits each enabled graphic on an active object of root's tree, as CanvasTraversal describes.
    void Visit(const Canvas& root, const std::function<void(const GraphicVisit&)>& visit);

private:
    struct Range {
        int first = 0;
        int count = 0;
    };
    struct Node {
        Ref<Transform> transform;
        // Index of the parent node, -1 for the canvas itself; one past the last node below this one.
        int parent = -1;
        int end = 0;
        Range groups;
        Ref<RectMask2D> mask;
        Range graphics;
        Range effects;
    };
    // What the objects above a node pass down to it.
    struct Inherited {
        Affine2D placement;
        float alpha = 1.0f;
        bool blocks = true;
        bool clipped = false;
        Rect clip;
    };

    void Rebuild(const Transform& root);
    void Add(const Transform& transform, int parent);
    Inherited Enter(const Node& node, const Transform& transform, const Inherited& above) const;

    std::uint64_t _revision = 0;
    std::vector<Node> _nodes;
    std::vector<Ref<CanvasGroup>> _groups;
    std::vector<Ref<Graphic>> _graphics;
    std::vector<Ref<BaseMeshEffect>> _effects;
    std::vector<Inherited> _inherited;
};

} // namespace Engine
