#include "graphics/ResampleRows.h"

#include "graphics/ResampleAxis.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZINTARA_HAVE_AVX2_PATH 1
#endif

namespace {

constexpr int kShift = ResampleAxis::kShift;
constexpr int kHalf = 1 << (kShift - 1);

uint8_t toByte(int sum)
{
    return uint8_t(std::clamp((sum + kHalf) >> kShift, 0, 255));
}

void horizontalScalar(const uint8_t* source, uint8_t* out, const ResampleAxis& axis)
{
    for (int x = 0; x < axis.size(); ++x) {
        const uint8_t* p = source + 4 * axis.start(x);
        const int16_t* w = axis.weights(x);
        int b = 0, g = 0, r = 0, a = 0;
        for (int k = 0; k < axis.count(x); ++k, p += 4) {
            b += w[k] * p[0];
            g += w[k] * p[1];
            r += w[k] * p[2];
            a += w[k] * p[3];
        }
        out[4 * x] = toByte(b);
        out[4 * x + 1] = toByte(g);
        out[4 * x + 2] = toByte(r);
        out[4 * x + 3] = toByte(a);
    }
}

void verticalScalar(const uint8_t* const* rows, const int16_t* weights, int count, uint8_t* out,
                    int from, int bytes)
{
    for (int i = from; i < bytes; ++i) {
        int sum = 0;
        for (int k = 0; k < count; ++k)
            sum += weights[k] * rows[k][i];
        out[i] = toByte(sum);
    }
}

#ifdef ZINTARA_HAVE_AVX2_PATH

// Four taps per step: the four source pixels are spread over both 128-bit
// lanes as 16-bit pairs (taps 0 and 1 in the low lane, 2 and 3 in the high)
// so that one multiply-add sums two taps of every channel.
__attribute__((target("avx2"))) void horizontalAvx2(const uint8_t* source, uint8_t* out,
                                                    const ResampleAxis& axis)
{
    const __m256i spread =
        _mm256_setr_epi8(0, -1, 4, -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1, 8, -1, 12, -1, 9,
                         -1, 13, -1, 10, -1, 14, -1, 11, -1, 15, -1);
    const __m256i pairs = _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1);
    const __m128i half = _mm_set1_epi32(kHalf);
    for (int x = 0; x < axis.size(); ++x) {
        const uint8_t* p = source + 4 * axis.start(x);
        const int16_t* w = axis.weights(x);
        const int count = axis.count(x);
        __m256i acc = _mm256_setzero_si256();
        for (int k = 0; k < count; k += 4, p += 16) {
            const __m256i px = _mm256_shuffle_epi8(
                _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
                spread);
            const __m256i wk = _mm256_permutevar8x32_epi32(
                _mm256_castsi128_si256(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(w + k))),
                pairs);
            acc = _mm256_add_epi32(acc, _mm256_madd_epi16(px, wk));
        }
        __m128i sum = _mm_add_epi32(_mm256_castsi256_si128(acc), _mm256_extracti128_si256(acc, 1));
        sum = _mm_srai_epi32(_mm_add_epi32(sum, half), kShift);
        sum = _mm_packus_epi16(_mm_packs_epi32(sum, sum), sum);
        const int value = _mm_cvtsi128_si32(sum);
        std::copy_n(reinterpret_cast<const uint8_t*>(&value), 4, out + 4 * x);
    }
}

// Two rows per step, interleaved byte by byte so that one multiply-add sums
// both rows' contributions to each byte; 32 bytes across at a time.
__attribute__((target("avx2"))) int verticalAvx2(const uint8_t* const* rows, const int16_t* weights,
                                                 int count, uint8_t* out, int bytes)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i half = _mm256_set1_epi32(kHalf);
    int i = 0;
    for (; i + 32 <= bytes; i += 32) {
        __m256i acc0 = half, acc1 = half, acc2 = half, acc3 = half;
        for (int k = 0; k < count; k += 2) {
            const bool pair = k + 1 < count;
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[k] + i));
            const __m256i b =
                pair ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[k + 1] + i)) : zero;
            const int w1 = pair ? weights[k + 1] : 0;
            const __m256i wk =
                _mm256_set1_epi32(int(uint16_t(weights[k])) | int(uint32_t(uint16_t(w1)) << 16));
            const __m256i lo = _mm256_unpacklo_epi8(a, b);
            const __m256i hi = _mm256_unpackhi_epi8(a, b);
            acc0 = _mm256_add_epi32(acc0, _mm256_madd_epi16(_mm256_unpacklo_epi8(lo, zero), wk));
            acc1 = _mm256_add_epi32(acc1, _mm256_madd_epi16(_mm256_unpackhi_epi8(lo, zero), wk));
            acc2 = _mm256_add_epi32(acc2, _mm256_madd_epi16(_mm256_unpacklo_epi8(hi, zero), wk));
            acc3 = _mm256_add_epi32(acc3, _mm256_madd_epi16(_mm256_unpackhi_epi8(hi, zero), wk));
        }
        const __m256i p01 =
            _mm256_packs_epi32(_mm256_srai_epi32(acc0, kShift), _mm256_srai_epi32(acc1, kShift));
        const __m256i p23 =
            _mm256_packs_epi32(_mm256_srai_epi32(acc2, kShift), _mm256_srai_epi32(acc3, kShift));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(p01, p23));
    }
    return i;
}

#endif

} // namespace

bool ResampleRows::vectorAvailable()
{
#ifdef ZINTARA_HAVE_AVX2_PATH
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
#else
    return false;
#endif
}

void ResampleRows::horizontal(const uint8_t* source, uint8_t* out, const ResampleAxis& axis,
                              bool useVector)
{
#ifdef ZINTARA_HAVE_AVX2_PATH
    if (useVector && axis.padded() && vectorAvailable())
        return horizontalAvx2(source, out, axis);
#endif
    (void)useVector;
    horizontalScalar(source, out, axis);
}

void ResampleRows::vertical(const uint8_t* const* rows, const int16_t* weights, int count,
                            uint8_t* out, int bytes, bool useVector)
{
    int done = 0;
#ifdef ZINTARA_HAVE_AVX2_PATH
    if (useVector && vectorAvailable())
        done = verticalAvx2(rows, weights, count, out, bytes);
#endif
    (void)useVector;
    verticalScalar(rows, weights, count, out, done, bytes);
}
