#pragma once
// Names the status codes that the readers and checks return in place of a
// value; every one is negative, so that a coordinate and a code are told
// apart by sign.

namespace status {

inline constexpr int kOk = 0;
inline constexpr int kGivenUp = -1;          // 'q', a polygon file error, or a refused extension
inline constexpr int kPolygonClosed = -2;    // 'p'
inline constexpr int kBadCharacter = -3;     // a coordinate holds a character other than digits and one point
inline constexpr int kAboveOne = -4;         // a coordinate above 1.0000000001
inline constexpr int kRepeatedVertex = -10;
inline constexpr int kConcave = -11;
inline constexpr int kAligned = -12;
inline constexpr int kNoMoreTokens = -100;   // the polygon file holds no further token
inline constexpr int kReadError = -101;      // the polygon file could not be read
inline constexpr int kInputEnded = -200;     // standard input ended while a read waited
inline constexpr int kOutOfMemory = -1000;

// common/exit_status.hpp names the statuses a program ends with.

}  // namespace status
