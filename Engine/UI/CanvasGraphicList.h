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

// One root canvas's tree as the per-frame walk reads it: for each object its canvas groups, its clipping
// mask, its graphics with their mesh effects, and its children. Kept between frames; an object's entry is
// made again only when its structure stamp moved on (a component or a child came or went), so a frame's walk
// makes no component lists, and its placement only when its placement stamp moved on. Active flags, enabled
// flags and other values are read live.
class CanvasGraphicList {
public:
    // Visits each enabled graphic on an active object of root's tree, as CanvasTraversal describes.
    void Visit(const Canvas& root, const std::function<void(const GraphicVisit&)>& visit);

private:
    struct Node {
        Ref<Transform> transform;
        std::uint64_t stamp = 0;
        // The transform's map to its parent's space, as of its placement stamp.
        std::uint64_t placementStamp = 0;
        Affine2D local;
        std::vector<Ref<CanvasGroup>> groups;
        Ref<RectMask2D> mask;
        std::vector<Ref<Graphic>> graphics;
        std::vector<Ref<BaseMeshEffect>> effects;
        std::vector<Node> children;
    };
    // What the objects above pass down.
    struct Inherited {
        Affine2D placement;
        float alpha = 1.0f;
        bool blocks = true;
        bool clipped = false;
        Rect clip;
    };
    struct Walk {
        const Canvas& root;
        const std::function<void(const GraphicVisit&)>& visit;
    };

    static Node Make(const Transform& transform);
    // Takes in the transform's current components and children, keeping the entries of children it had.
    static void Refresh(Node& node, const Transform& transform);
    static void VisitNode(Node& node, const Inherited& above, const Walk& walk);
    static Inherited Enter(Node& node, const Transform& transform, const Inherited& above);

    Node _root;
};

} // namespace Engine
