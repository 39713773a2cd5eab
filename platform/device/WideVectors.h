// ASEVIEW_WIDE_VECTORS marks a whole-array loop to be built twice, once for AVX2 and once for
// the baseline, with the loader choosing the AVX2 build on machines that have it.
#pragma once

// The AVX2 build runs twice as many values per instruction. It leaves out FMA, and the device
// is compiled with -ffp-contract=off, so both builds round every operation alike and draw the
// same pixels.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define ASEVIEW_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define ASEVIEW_WIDE_VECTORS
#endif
