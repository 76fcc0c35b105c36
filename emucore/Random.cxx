/*
 * Steps a linear congruential sequence held in each generator; from seed 0 the first value is
 * 374441.
 */
#include "Random.hxx"

#include <ctime>

uInt32 RandomGenerator::ourSeed = 0;
bool RandomGenerator::ourSeeded = false;

RandomGenerator::RandomGenerator() {
  if (!ourSeeded) setSeed(static_cast<uInt32>(std::time(nullptr)));
  myValue = ourSeed;
}

void RandomGenerator::setSeed(uInt32 seed) {
  ourSeed = seed;
  ourSeeded = true;
}

uInt32 RandomGenerator::next() {
  // A stored result is at most 1771874, and 1771874 * 2416 + 374441 = 4281222025 still fits 32
  // bits, so only the first step from a large seed can wrap.
  myValue = (myValue * 2416u + 374441u) % 1771875u;
  return myValue;
}
