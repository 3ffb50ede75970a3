#pragma once

#include "Engine/Objects/Ref.h"
#include "Engine/UI/Text.h"

#include <string>
#include <vector>

namespace Kelvaro::UI {

// Scene references are optional: a step whose reference is unset is skipped. These read an element
// of a reference array (none when the index is outside it or the element is unset) and write a
// label only when it is set.
class SceneRefs {
public:
    template <typename T>
    static Engine::Ref<T> At(const std::vector<Engine::Ref<T>>& refs, int index)
    {
        if (index < 0 || index >= static_cast<int>(refs.size())) {
            return {};
        }
        return refs[static_cast<std::size_t>(index)];
    }

    static void SetText(const Engine::Ref<Engine::Text>& label, const std::string& text)
    {
        if (label) {
            label->text = text;
        }
    }
};

} // namespace Kelvaro::UI
