#ifndef RANDOM_HXX
#define RANDOM_HXX

#include "bspf.hxx"

// Power-on contents of the RIOT's and the cartridges' RAM. Every generator starts from one
// process-wide seed (the wall-clock time unless set before), so all produce the same sequence.
class RandomGenerator {
public:
  RandomGenerator();
  RandomGenerator(const RandomGenerator&) = delete;
  RandomGenerator& operator=(const RandomGenerator&) = delete;

  // Fixes the process-wide seed for the generators made from now on: tests, fuzz targets and the
  // headless runner call it before the first console is built, so power-on state is reproducible.
  static void setSeed(uInt32 seed);

  uInt32 next();

private:
  static uInt32 ourSeed;
  static bool ourSeeded;

  uInt32 myValue;
};

#endif
