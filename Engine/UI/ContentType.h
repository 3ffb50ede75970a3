#pragma once

namespace Engine {

// Which characters an input field accepts.
enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, EmailAddress, Pin };

} // namespace Engine
