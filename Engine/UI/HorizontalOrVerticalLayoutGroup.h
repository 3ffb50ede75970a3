#pragma once

#include "Engine/UI/LayoutGroup.h"

namespace Engine {

// Lines its children up along one axis. A controlled size comes from the child's LayoutElement (preferred,
// grown by its flexible share of spare room); an uncontrolled one is the child's own. Force-expand gives
// every child a flexible share of at least 1 along that axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    // Set in the scene.
    float spacing = 0.0f;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : _mainAxis(mainAxis) {}
    void FitContent(RectTransform& own, const std::vector<RectTransform*>& children) override;
    void Arrange(const Rect& area, const std::vector<RectTransform*>& children) override;

private:
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool ForceExpands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    float PaddingStart(int axis) const { return axis == 0 ? padding.left : padding.top; }
    float PaddingTotal(int axis) const { return axis == 0 ? padding.Horizontal() : padding.Vertical(); }
    float AlignmentFraction(int axis) const;
    float ChildSize(const RectTransform& child, int axis) const;
    float ChildFlexible(const RectTransform& child, int axis) const;
    float CrossSize(const RectTransform& child, float available) const;
    // Padding plus the children's sizes (and spacing) along the main axis, or the largest child across it.
    float PreferredExtent(const std::vector<RectTransform*>& children, int axis) const;

    int _mainAxis;
};

} // namespace Engine
