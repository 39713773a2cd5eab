// ASEVIEW_WIDE_VECTORS marks a whole-array loop to be built three times, for AVX-512, for AVX2
// and for the baseline, with the loader choosing the widest build the machine runs.
#pragma once

// The wide builds run two or four times as many values per instruction; the divisions and
// square roots of the lighting, which set its pace, gain the most from AVX-512. The device is
// compiled with -ffp-contract=off, so no build fuses a multiply and an add: every build rounds
// every operation alike and draws the same pixels.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define ASEVIEW_WIDE_VECTORS __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define ASEVIEW_WIDE_VECTORS
#endif
