#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Engine {

// Down- and cross-casts of engine objects for the per-frame queries (component lookups, handle casts). Whether
// a dynamic type converts to To is worked out once, by dynamic_cast, and remembered per thread in a small table
// keyed by the type's identity; after that a cast is a table look-up (plus a static_cast where one is valid).
template <typename To>
class TypeMatch {
public:
    template <typename From>
    static To* Cast(From* from)
    {
        if constexpr (std::is_convertible_v<From*, To*>) {
            return from;
        } else {
            if (from == nullptr || !Converts(typeid(*from), [from] { return dynamic_cast<To*>(from) != nullptr; })) {
                return nullptr;
            }
            if constexpr (requires { static_cast<To*>(std::declval<From*>()); }) {
                return static_cast<To*>(from);
            } else {
                // A cross-cast (to an interface) has no static form; only matching types get here.
                return dynamic_cast<To*>(from);
            }
        }
    }

private:
    struct Entry {
        const std::type_info* type;
        bool converts;
    };

    static constexpr int SlotBits = 6;

    // Direct-mapped: a type that lands on a taken slot takes it over, so the table never needs a lock or a limit.
    template <typename Probe>
    static bool Converts(const std::type_info& type, Probe probe)
    {
        Entry& entry = _table[Slot(type)];
        if (entry.type != &type) {
            entry = {&type, probe()};
        }
        return entry.converts;
    }

    static std::size_t Slot(const std::type_info& type)
    {
        const auto address = reinterpret_cast<std::uintptr_t>(&type);
        return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >> (64 - SlotBits));
    }

    static inline thread_local Entry _table[std::size_t{1} << SlotBits];
};

} // namespace Engine
