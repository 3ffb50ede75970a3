#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Base/Rect.h"
#include "Engine/UI/RectOffset.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextAnchor.h"

#include <tuple>
#include <vector>

namespace Engine {

// Arranges the children of its rectangle. Children that are inactive, pending destruction or marked
// ignoreLayout by a LayoutElement take no place. Arrangement is lazy: a group is marked when its own rectangle,
// a child's placement or its list of children changes, and every marked group arranges (outer ones first)
// before the next rectangle value is read. A setting changed at run time takes effect from the next frame,
// when every group is marked again, or at once after SetLayoutDirty.
class LayoutGroup : public Component {
public:
    using RequiredComponents = std::tuple<RectTransform>;

    // Set in the scene.
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void SetLayoutDirty();

    // Arranges every marked group; cheap when none is.
    static void ArrangePending()
    {
        if (_anyMarked && !_arrangingPending) {
            ArrangeMarked();
        }
    }
    // Marks every enabled group, so settings changed since the last frame take effect.
    static void MarkAllDirty();

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Sizes the own rectangle to the children where a ContentSizeFitter asks for it; nothing by default.
    virtual void FitContent(RectTransform& own, const std::vector<RectTransform*>& children) { (void)own, (void)children; }
    // area is the own rectangle; children are the ones that take part, in sibling order.
    virtual void Arrange(const Rect& area, const std::vector<RectTransform*>& children) = 0;

    // Places a child with its upper-left corner at `corner`, measured from the area's upper-left corner
    // (x right, y down), anchored to that corner.
    static void Place(RectTransform& child, Vector2 corner, Vector2 size);
    // The child's minimum, preferred and flexible size along an axis (0 = x, 1 = y) from its LayoutElement;
    // 0 where it states none.
    static float MinSize(const RectTransform& child, int axis);
    static float PreferredSize(const RectTransform& child, int axis);
    static float FlexibleSize(const RectTransform& child, int axis);

private:
    friend class RectTransform;

    // Arranges this group now when it is marked.
    void EnsureArranged();
    std::vector<RectTransform*> ParticipatingChildren() const;
    int Depth() const;
    static void ArrangeMarked();

    bool _dirty = false;
    bool _arranging = false;
    bool _listed = false;

    // Some enabled group is marked.
    static inline bool _anyMarked = false;
    static inline bool _arrangingPending = false;
};

} // namespace Engine
