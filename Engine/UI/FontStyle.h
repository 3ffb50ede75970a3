#pragma once

namespace Engine {

enum class FontStyle { Normal, Bold };

} // namespace Engine
