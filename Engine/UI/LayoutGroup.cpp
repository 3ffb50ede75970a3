/*
 * Keeps a list of the enabled groups and one shared flag saying that some of them are marked.
 * SetLayoutDirty raises the marks, and ArrangeMarked works them off from the outermost group
 * inward, over a limited number of rounds. For one group, EnsureArranged collects the children
 * that take part, lets the subclass fit the group's own rectangle, then hands the resulting area
 * to Arrange. Enabling and disabling keep both the list and the rectangle's _childLayout link up
 * to date.
 */
#include "Engine/UI/LayoutGroup.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/LayoutElement.h"

#include <algorithm>

namespace Engine {

namespace {

// A disabled LayoutElement counts as none, so its ignoreLayout has no effect either.
const LayoutElement* ActiveElement(const RectTransform& child)
{
    Ref<LayoutElement> element = child.GetComponent<LayoutElement>();
    return element && element->Enabled() ? element.Get() : nullptr;
}

std::vector<Ref<LayoutGroup>>& EnabledGroups()
{
    static std::vector<Ref<LayoutGroup>> groups;
    return groups;
}

// Sets a flag for the length of a scope, also when the scope is left by an exception.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : _flag(flag) { _flag = true; }
    ~FlagScope() { _flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& _flag;
};

} // namespace

void LayoutGroup::OnEnable()
{
    if (Ref<RectTransform> own = RefCast<RectTransform>(GetTransform())) {
        own->_childLayout = Ref<LayoutGroup>(this);
    }
    // Listing comes before the mark: SetLayoutDirty raises the shared flag only for a listed
    // group, so in the other order nothing would start the first arrangement.
    EnabledGroups().emplace_back(this);
    _listed = true;
    SetLayoutDirty();
}

void LayoutGroup::OnDisable()
{
    if (Ref<RectTransform> own = RefCast<RectTransform>(GetTransform())) {
        // Another group enabled later on the same object may have taken over the link, which must
        // then stay.
        if (own->_childLayout == this) {
            own->_childLayout.Reset();
        }
    }
    std::erase_if(EnabledGroups(), [this](const Ref<LayoutGroup>& group) { return !group || group == this; });
    _listed = false;
    _dirty = false;
}

void LayoutGroup::SetLayoutDirty()
{
    _dirty = true;
    _anyMarked = _anyMarked || _listed;
}

void LayoutGroup::MarkAllDirty()
{
    for (const Ref<LayoutGroup>& group : EnabledGroups()) {
        if (group) {
            group->SetLayoutDirty();
        }
    }
}

// Arranging may mark groups again (a group that fits its rectangle to its content marks the group that places
// it); a few rounds settle nested groups, and groups that keep undoing each other stop there.
void LayoutGroup::ArrangeMarked()
{
    constexpr int Rounds = 4;
    // Arranging reads rectangles, and those getters call ArrangePending; this flag makes them
    // return at once instead of starting a nested pass.
    FlagScope pending(_arrangingPending);
    for (int round = 0; round < Rounds && _anyMarked; ++round) {
        // Cleared before the work, so that a mark made while arranging leads to another round.
        _anyMarked = false;
        std::vector<Ref<LayoutGroup>> marked;
        for (const Ref<LayoutGroup>& group : EnabledGroups()) {
            if (group && group->_dirty) {
                marked.push_back(group);
            }
        }
        // An inner group needs the size its outer group gives it, so parents go first; groups of
        // equal depth keep their order in the list.
        std::stable_sort(marked.begin(), marked.end(),
                         [](const Ref<LayoutGroup>& a, const Ref<LayoutGroup>& b) { return a->Depth() < b->Depth(); });
        for (const Ref<LayoutGroup>& group : marked) {
            if (group) {
                group->EnsureArranged();
            }
        }
    }
    // Marks left after the last round are dropped; otherwise groups that keep undoing each other
    // would arrange again at the next read.
    for (const Ref<LayoutGroup>& group : EnabledGroups()) {
        if (group) {
            group->_dirty = false;
        }
    }
    _anyMarked = false;
}

void LayoutGroup::EnsureArranged()
{
    // FitContent and Arrange may read the own rectangle, and GetRect calls back into this method;
    // _arranging ends that recursion.
    if (_arranging || !_dirty) {
        return;
    }
    Ref<RectTransform> own = RefCast<RectTransform>(GetTransform());
    if (!own) {
        return;
    }
    {
        FlagScope arranging(_arranging);
        const std::vector<RectTransform*> children = ParticipatingChildren();
        // Fitting may resize the own rectangle, so it has to come before GetRect supplies the
        // area.
        FitContent(*own, children);
        Arrange(own->GetRect(), children);
    }
    // Placing the children marked this group again; that is its own work, already done.
    _dirty = false;
}

int LayoutGroup::Depth() const
{
    int depth = 0;
    for (Ref<Transform> level = GetTransform()->Parent(); level; level = level->Parent()) {
        ++depth;
    }
    return depth;
}

std::vector<RectTransform*> LayoutGroup::ParticipatingChildren() const
{
    std::vector<RectTransform*> children;
    const Ref<Transform>& own = GetTransform();
    for (int i = 0; i < own->ChildCount(); ++i) {
        auto* child = TypeMatch<RectTransform>::Cast(own->GetChild(i).Get());
        if (!child || child->IsPendingDestroy() || child->GetGameObject()->IsPendingDestroy() ||
            !child->GetGameObject()->ActiveSelf()) {
            continue;
        }
        const LayoutElement* element = ActiveElement(*child);
        if (element && element->ignoreLayout) {
            continue;
        }
        children.push_back(child);
    }
    return children;
}

// Turns a y-down corner into a y-up pivot position. Corner (10, 20), size (100, 40) and pivot
// (0.5, 0.5) give x = 10 + 50 = 60 and y = -(20 + 20) = -40.
void LayoutGroup::Place(RectTransform& child, Vector2 corner, Vector2 size)
{
    const Vector2 pivot = child._pivot;
    const Vector2 anchoredPosition(corner.x + size.x * pivot.x, -(corner.y + size.y * (1.0f - pivot.y)));
    child.PlaceByLayout({0.0f, 1.0f}, size, anchoredPosition);
}

float LayoutGroup::MinSize(const RectTransform& child, int axis)
{
    const LayoutElement* element = ActiveElement(child);
    const float value = element ? (axis == 0 ? element->minWidth : element->minHeight) : -1.0f;
    return std::max(0.0f, value);
}

float LayoutGroup::PreferredSize(const RectTransform& child, int axis)
{
    const LayoutElement* element = ActiveElement(child);
    const float value = element ? (axis == 0 ? element->preferredWidth : element->preferredHeight) : -1.0f;
    // The minimum wins over a smaller or unset preference: minimum 50 with preferred 30 or -1
    // gives 50.
    return std::max(MinSize(child, axis), value);
}

float LayoutGroup::FlexibleSize(const RectTransform& child, int axis)
{
    const LayoutElement* element = ActiveElement(child);
    const float value = element ? (axis == 0 ? element->flexibleWidth : element->flexibleHeight) : -1.0f;
    return std::max(0.0f, value);
}

} // namespace Engine
