#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Base/Rect.h"
#include "Engine/UI/RectOffset.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextAnchor.h"

#include <cstdint>
#include <tuple>
#include <vector>

namespace Engine {

// Arranges the children of its rectangle. Children that are inactive, pending destruction or marked
// ignoreLayout by a LayoutElement take no place. Arrangement is lazy: it runs when a child's placement is
// read (a hit test, a position query, drawing) after anything changed; a setting changed at run time takes
// effect from the next frame, or at once after SetLayoutDirty.
class LayoutGroup : public Component {
public:
    using RequiredComponents = std::tuple<RectTransform>;

    // Set in the scene.
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void EnsureArranged();
    void SetLayoutDirty() { _arrangedRevision = 0; }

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
    std::vector<RectTransform*> ParticipatingChildren() const;

    std::uint64_t _arrangedRevision = 0;
    bool _arranging = false;
};

} // namespace Engine
