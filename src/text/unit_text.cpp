// The tables of the test points' texts, made at compile time.
#include "text/unit_text.hpp"

namespace unit_text_detail {
const DigitTriples kTriples;
const UnitTextParts kUnitTextParts;
}  // namespace unit_text_detail
