// The role a themed control plays: a main control takes the theme's main colours, a secondary
// one its secondary colours.
#pragma once

namespace mischief {

enum class ContentType { Main = 0, Secondary = 1 };

}  // namespace mischief
