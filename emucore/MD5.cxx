/*
 * Computes an MD5 digest in one call, with no state kept between calls. Whole 64-byte blocks go
 * straight from the caller's buffer through transform, which folds each into four chained 32-bit
 * words. The leftover bytes are padded in a local buffer and folded in last, and the words are
 * then printed as hexadecimal. Blocks must go in message order, since each starts from the state
 * the previous one left.
 */
#include "MD5.hxx"

#include <cstring>

namespace {

// floor(abs(sin(i + 1)) * 2^32), one per step.
const uInt32 kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Left-rotation amounts: four per round, repeated over the round's 16 steps.
const uInt32 kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Needs n from 1 to 31, as a shift by 32 would be undefined; kShift holds 4 to 23.
uInt32 rotateLeft(uInt32 x, uInt32 n) {
  return (x << n) | (x >> (32 - n));
}

// Assembling the word byte by byte makes the digest independent of host byte order and buffer
// alignment.
uInt32 readLittleEndian(const uInt8* p) {
  return uInt32(p[0]) | uInt32(p[1]) << 8 | uInt32(p[2]) << 16 | uInt32(p[3]) << 24;
}

void transform(uInt32 state[4], const uInt8 block[64]) {
  uInt32 x[16];
  for (int i = 0; i < 16; ++i)
    x[i] = readLittleEndian(block + 4 * i);

  uInt32 a = state[0], b = state[1], c = state[2], d = state[3];
  for (uInt32 step = 0; step < 64; ++step) {
    const uInt32 round = step / 16;
    uInt32 f, word;
    switch (round) {
    case 0:
      f = (b & c) | (~b & d);
      word = step;
      break;
    case 1:
      f = (b & d) | (c & ~d);
      word = 5 * step + 1;
      break;
    case 2:
      f = b ^ c ^ d;
      word = 3 * step + 5;
      break;
    default:
      f = c ^ (b | ~d);
      word = 7 * step;
      break;
    }
    // The modulo picks this round's message word: step 17 gives 5 * 17 + 1 = 86, so x[6]. Sums
    // wrap at 32 bits, as the algorithm requires.
    const uInt32 sum = a + f + kSine[step] + x[word % 16];
    a = d;
    d = c;
    c = b;
    b += rotateLeft(sum, kShift[round][step % 4]);
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

} // namespace

std::string MD5(const uInt8* buffer, uInt32 length) {
  uInt32 state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

  uInt32 offset = 0;
  for (; length - offset >= 64; offset += 64)
    transform(state, buffer + offset);

  // The tail, a 0x80 byte, zeros up to 56 mod 64, then the bit length (64-bit little-endian).
  uInt8 tail[128] = {};
  const uInt32 rest = length - offset;
  if (rest > 0) std::memcpy(tail, buffer + offset, rest);
  tail[rest] = 0x80;
  // The 0x80 byte and the 8 length bytes need 9 free places: a rest of 55 just fits one block,
  // while 56 needs two.
  const uInt32 tailSize = rest < 56 ? 64 : 128;
  const unsigned long long bits = static_cast<unsigned long long>(length) * 8;
  for (int i = 0; i < 8; ++i)
    tail[tailSize - 8 + i] = uInt8(bits >> (8 * i));
  for (uInt32 block = 0; block < tailSize; block += 64)
    transform(state, tail + block);

  static const char kDigits[] = "0123456789abcdef";
  std::string result(32, '0');
  for (int i = 0; i < 16; ++i) {
    // Takes each state word's low byte first: i = 5 is bits 8 to 15 of state[1].
    const uInt8 byte = uInt8(state[i / 4] >> (8 * (i % 4)));
    result[2 * i] = kDigits[byte >> 4];
    result[2 * i + 1] = kDigits[byte & 0x0f];
  }
  return result;
}
