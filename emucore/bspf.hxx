#ifndef BSPF_HXX
#define BSPF_HXX

#include <cstdint>

// The core's fixed-width integers.
using uInt8 = std::uint8_t;
using uInt16 = std::uint16_t;
using uInt32 = std::uint32_t;
using Int8 = std::int8_t;
using Int16 = std::int16_t;
using Int32 = std::int32_t;
using uInt64 = std::uint64_t;

#endif
