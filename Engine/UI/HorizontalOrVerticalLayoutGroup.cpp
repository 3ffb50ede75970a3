/*
 * Lays children out in a line, with axis 0 as x, axis 1 as y and the cross axis as 1 minus the
 * main one. FitContent can resize the group's own rectangle to its content, while Arrange divides
 * a given area among the children. Both take sizes from ChildSize, so the fitted extent and the
 * arranged line agree.
 */
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"

#include "Engine/UI/ContentSizeFitter.h"

#include <algorithm>

namespace Engine {

namespace {

float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

} // namespace

float HorizontalOrVerticalLayoutGroup::AlignmentFraction(int axis) const
{
    return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
}

float HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform& child, int axis) const
{
    return Controls(axis) ? PreferredSize(child, axis) : AxisOf(child.GetRect().Size(), axis);
}

float HorizontalOrVerticalLayoutGroup::ChildFlexible(const RectTransform& child, int axis) const
{
    const float flexible = Controls(axis) ? FlexibleSize(child, axis) : 0.0f;
    // Force-expand sets a floor, not a bonus: a flexible size of 0 becomes 1, while 3 stays 3.
    return ForceExpands(axis) ? std::max(flexible, 1.0f) : flexible;
}

float HorizontalOrVerticalLayoutGroup::CrossSize(const RectTransform& child, float available) const
{
    const int cross = 1 - _mainAxis;
    if (!Controls(cross)) {
        return AxisOf(child.GetRect().Size(), cross);
    }
    // A flexible child fills the available room but doesn't go below its minimum; an inflexible
    // one keeps its preferred size even when that is larger than the room.
    return ChildFlexible(child, cross) > 0.0f ? std::max(available, MinSize(child, cross)) : PreferredSize(child, cross);
}

float HorizontalOrVerticalLayoutGroup::PreferredExtent(const std::vector<RectTransform*>& children, int axis) const
{
    float extent = 0.0f;
    for (const RectTransform* child : children) {
        const float size = ChildSize(*child, axis);
        extent = axis == _mainAxis ? extent + size : std::max(extent, size);
    }
    // The empty check matters because size() - 1 is unsigned and would wrap to a huge number.
    if (axis == _mainAxis && !children.empty()) {
        extent += spacing * static_cast<float>(children.size() - 1);
    }
    return extent + PaddingTotal(axis);
}

void HorizontalOrVerticalLayoutGroup::FitContent(RectTransform& own, const std::vector<RectTransform*>& children)
{
    Ref<ContentSizeFitter> fitter = GetComponent<ContentSizeFitter>();
    if (!fitter || !fitter->Enabled()) {
        return;
    }
    if (fitter->horizontalFit == ContentSizeFitter::FitMode::PreferredSize) {
        own.SetSizeWithCurrentAnchors(0, PreferredExtent(children, 0));
    }
    if (fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize) {
        own.SetSizeWithCurrentAnchors(1, PreferredExtent(children, 1));
    }
}

void HorizontalOrVerticalLayoutGroup::Arrange(const Rect& area, const std::vector<RectTransform*>& children)
{
    if (children.empty()) {
        return;
    }
    const int main = _mainAxis;
    const int cross = 1 - main;
    const float available = AxisOf(area.Size(), main) - PaddingTotal(main);
    const float crossAvailable = AxisOf(area.Size(), cross) - PaddingTotal(cross);

    std::vector<float> sizes;
    std::vector<float> slots;
    float total = spacing * static_cast<float>(children.size() - 1);
    float flexibleTotal = 0.0f;
    for (const RectTransform* child : children) {
        sizes.push_back(ChildSize(*child, main));
        total += sizes.back();
        flexibleTotal += ChildFlexible(*child, main);
    }
    // A slot is the room reserved along the line, a size is what the child itself gets. They
    // differ when an uncontrolled child is given spare room.
    slots = sizes;
    float spare = available - total;
    // With 300 available, spacing 10 and children of 100 and 50, spare is 140; flexible sizes 1
    // and 3 split it into 35 and 105. When spare is negative nothing shrinks, and the line runs
    // past the end.
    if (spare > 0.0f && flexibleTotal > 0.0f) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            const float share = spare * ChildFlexible(*children[i], main) / flexibleTotal;
            slots[i] += share;
            if (Controls(main)) {
                sizes[i] += share;
            }
        }
        // The slots now fill the line, so there is nothing left to align as a group.
        spare = 0.0f;
    }

    // An overfull line starts at the padding whatever the alignment, so it overflows only at the
    // far end.
    float position = PaddingStart(main) + std::max(0.0f, spare) * AlignmentFraction(main);
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        Vector2 size;
        AxisOf(size, main) = sizes[i];
        AxisOf(size, cross) = CrossSize(child, crossAvailable);
        Vector2 corner;
        // A child smaller than its slot is aligned within it; for a controlled child the
        // difference is zero.
        AxisOf(corner, main) = position + (slots[i] - sizes[i]) * AlignmentFraction(main);
        AxisOf(corner, cross) = PaddingStart(cross) + (crossAvailable - AxisOf(size, cross)) * AlignmentFraction(cross);
        Place(child, corner, size);
        position += slots[i] + spacing;
    }
}

} // namespace Engine
