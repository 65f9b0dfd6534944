#pragma once
// The game's random generator: the minimal-standard generator (multiplier 48271,
// modulus 2^31 - 1); a unit draw combines two successive states.

void SeedRnd(int seed);
int RndSeed();
// Uniform in [0, 1).
double RndUnit();
// low + unit * (high - low) over the ordered pair.
double Rnd(double a = 1.0, double b = 0.0);
// low + truncate(unit * (high - low + 1)); both ends included.
int Rand(int a, int b);
