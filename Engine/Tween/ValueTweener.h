#pragma once

#include "Engine/Tween/Tweener.h"

#include <functional>
#include <utility>

namespace Engine {

// Drives one value through a getter and a setter. The curve turns the start value (read when the
// tween starts) and the eased progress into the value to show.
template <typename T>
class ValueTweener final : public Tweener {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Curve = std::function<T(const T& start, float eased)>;

    ValueTweener(Getter getter, Setter setter, Curve curve, float duration, Ease ease)
        : Tweener(duration, ease), _getter(std::move(getter)), _setter(std::move(setter)), _curve(std::move(curve))
    {
    }

protected:
    void OnStart() override { _start = _getter(); }
    void ApplyRange(float, float to, bool) override { _setter(_curve(_start, EasedProgress(to))); }

private:
    Getter _getter;
    Setter _setter;
    Curve _curve;
    T _start{};
};

} // namespace Engine
