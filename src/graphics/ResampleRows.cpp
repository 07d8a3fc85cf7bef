/*
 * Computes weighted sums of pixels along a row or down a column, in scalar, AVX2 and AVX-512
 * forms. The public functions at the end pick a form from vectorLevel, the processor and, for
 * horizontal passes, whether the axis is padded. A two-way resize runs verticalWide into a 16-bit
 * row and then horizontalWide from that row to bytes; a one-way resize goes straight from bytes to
 * bytes. The vector forms use the same integer sums, rounding and saturation as the scalar ones,
 * so a row may be begun by one and finished by another.
 */
#include "graphics/ResampleRows.h"

#include "graphics/ResampleAxis.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// The dispatchers below test this too; without it they compile down to the scalar loops alone.
#define ZINTARA_HAVE_AVX2_PATH 1
#endif

namespace {

constexpr int kShift = ResampleAxis::kShift;
constexpr int kWideBits = ResampleRows::kWideBits;

// Fixed-point sum to a byte: rounded, then clamped.
template <int Shift> uint8_t toByte(int sum)
{
    // Adding half a unit before the shift rounds to nearest, with halves going up: for Shift 14, a
    // sum of 24576 (1.5) gives 2. The clamp must come before the cast, or a negative sum would
    // wrap to a bright value.
    return uint8_t(std::clamp((sum + (1 << (Shift - 1))) >> Shift, 0, 255));
}

// Fixed-point sum to a wide channel: rounded, kept signed, saturated as the
// vector pack instruction does.
int16_t toWide(int sum)
{
    // Dropping 10 of the 14 fraction bits leaves 4. A channel of 255 at full weight sums to
    // 4177920 and is stored as 4080, which is 255 x 16. The int16_t range then covers channel
    // values from -2048 to just under 2048.
    constexpr int shift = kShift - kWideBits;
    return int16_t(std::clamp((sum + (1 << (shift - 1))) >> shift, -32768, 32767));
}

// Shift is the number of fraction bits in the sum: kShift for byte input, and kShift + kWideBits
// for wide input, whose samples already carry 4 of their own. A wide 4080 at weight 16384, shifted
// by 18, gives 255 again.
template <typename In, int Shift>
void horizontalScalar(const In* source, uint8_t* out, const ResampleAxis& axis)
{
    for (int x = 0; x < axis.size(); ++x) {
        const In* p = source + 4 * axis.start(x);
        const int16_t* w = axis.weights(x);
        int sum[4] = {0, 0, 0, 0};
        for (int k = 0; k < axis.count(x); ++k, p += 4)
            for (int c = 0; c < 4; ++c)
                sum[c] += w[k] * p[c];
        for (int c = 0; c < 4; ++c)
            out[4 * x + c] = toByte<Shift>(sum[c]);
    }
}

// Starts at `from` so that it can finish the channels that a vector loop left over; with 0 it does
// the whole row. The output type picks the rounding: bytes are final, while int16_t values go on
// to the horizontal pass.
template <typename Out>
void verticalScalar(const uint8_t* const* rows, const int16_t* weights, int count, Out* out,
                    int from, int channels)
{
    for (int i = from; i < channels; ++i) {
        int sum = 0;
        for (int k = 0; k < count; ++k)
            sum += weights[k] * rows[k][i];
        if constexpr (sizeof(Out) == 1)
            out[i] = toByte<kShift>(sum);
        else
            out[i] = toWide(sum);
    }
}

#ifdef ZINTARA_HAVE_AVX2_PATH

// Lets single functions use AVX2 without building the whole file for it. They may run only once
// vectorAvailable() has returned true, since other processors would fault on the instructions.
#define AVX2 __attribute__((target("avx2")))

// Taps 0, 1 of the four weights to the low lane, taps 2, 3 to the high one.
AVX2 __m256i weightPairs(const int16_t* w)
{
    // Each 32-bit element holds two adjacent weights, repeated once per channel to line up with
    // the paired pixels. Four weights are read at a time, so the tap count has to be a multiple of
    // 4.
    return _mm256_permutevar8x32_epi32(
        _mm256_castsi128_si256(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(w))),
        _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1));
}

AVX2 void storeByte4(__m256i acc, int shift, uint8_t* out)
{
    // Both lanes hold partial sums of the same four channels, so adding them completes the totals.
    __m128i sum = _mm_add_epi32(_mm256_castsi256_si128(acc), _mm256_extracti128_si256(acc, 1));
    sum = _mm_add_epi32(sum, _mm_set1_epi32(1 << (shift - 1)));
    sum = _mm_sra_epi32(sum, _mm_cvtsi32_si128(shift));
    // The signed pack to 16 bits and the unsigned pack to 8 both saturate, which together equal
    // the clamp in toByte. Only the lowest four bytes are used.
    sum = _mm_packus_epi16(_mm_packs_epi32(sum, sum), sum);
    const int value = _mm_cvtsi128_si32(sum);
    std::copy_n(reinterpret_cast<const uint8_t*>(&value), 4, out);
}

// Four taps per step: the channels of pixels 0, 1 are paired in the low
// lane and of pixels 2, 3 in the high one, so one multiply-add sums two
// taps of every channel.
AVX2 void horizontalAvx2(const uint8_t* source, uint8_t* out, const ResampleAxis& axis)
{
    // An index of -1 writes a zero byte, which widens each channel to 16 bits. The low lane
    // becomes B0 B1 G0 G1 R0 R1 A0 A1, in step with the weight pairs.
    const __m256i spread =
        _mm256_setr_epi8(0, -1, 4, -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1, 8, -1, 12, -1, 9,
                         -1, 13, -1, 10, -1, 14, -1, 11, -1, 15, -1);
    for (int x = 0; x < axis.size(); ++x) {
        const uint8_t* p = source + 4 * axis.start(x);
        const int16_t* w = axis.weights(x);
        __m256i acc = _mm256_setzero_si256();
        // Each step loads 16 bytes, four whole pixels, even where some weights are padding. This
        // stays inside the row only because the padded window as a whole lies inside it.
        for (int k = 0; k < axis.count(x); k += 4, p += 16) {
            const __m256i px = _mm256_shuffle_epi8(
                _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
                spread);
            acc = _mm256_add_epi32(acc, _mm256_madd_epi16(px, weightPairs(w + k)));
        }
        storeByte4(acc, kShift, out + 4 * x);
    }
}

// Follows horizontalAvx2, but 16-bit input needs no widening: four pixels fill the register, and
// `pair` only brings equal channels of neighbouring pixels together. The extra fraction bits of
// the input are removed by the larger final shift.
AVX2 void horizontalWideAvx2(const int16_t* source, uint8_t* out, const ResampleAxis& axis)
{
    const __m256i pair = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15, 0,
                                          1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
    for (int x = 0; x < axis.size(); ++x) {
        const int16_t* p = source + 4 * axis.start(x);
        const int16_t* w = axis.weights(x);
        __m256i acc = _mm256_setzero_si256();
        for (int k = 0; k < axis.count(x); k += 4, p += 16) {
            const __m256i px =
                _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), pair);
            acc = _mm256_add_epi32(acc, _mm256_madd_epi16(px, weightPairs(w + k)));
        }
        storeByte4(acc, kShift + kWideBits, out + 4 * x);
    }
}

// Two rows per step, interleaved byte by byte so that one multiply-add sums
// both rows' share of each channel; 32 channels across at a time, starting
// at `from`. Returns where it stopped; acc[0..3] hold channels 0-3, 4-7, 8-11, 12-15
// of each lane.
template <typename Store>
AVX2 int verticalAvx2(const uint8_t* const* rows, const int16_t* weights, int count, int from,
                      int channels, int roundBit, Store store)
{
    const __m256i zero = _mm256_setzero_si256();
    // Starting each sum at half a unit does the rounding in advance, so the store callback only
    // has to shift and pack.
    const __m256i half = _mm256_set1_epi32(roundBit);
    int i = from;
    for (; i + 32 <= channels; i += 32) {
        __m256i acc[4] = {half, half, half, half};
        for (int k = 0; k < count; k += 2) {
            // An odd last row is paired with zeros and weight 0, so nothing is read past the end
            // of rows or weights. This is why a vertical axis needs no padding.
            const bool two = k + 1 < count;
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[k] + i));
            const __m256i b =
                two ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[k + 1] + i)) : zero;
            const int w1 = two ? weights[k + 1] : 0;
            // Row k's weight goes in the low half and row k + 1's in the high half. The uint16_t
            // casts keep a negative weight from spreading its sign bits over its neighbour: -1 and
            // 2 combine to 0x0002FFFF.
            const __m256i wk =
                _mm256_set1_epi32(int(uint16_t(weights[k])) | int(uint32_t(uint16_t(w1)) << 16));
            // Interleaving the two rows and then adding zero bytes gives 16-bit pairs a, b for
            // each channel, as the multiply-add expects. Unpacking works within each lane, so
            // acc[0] ends up with channels 0-3 and 16-19.
            const __m256i lo = _mm256_unpacklo_epi8(a, b);
            const __m256i hi = _mm256_unpackhi_epi8(a, b);
            acc[0] =
                _mm256_add_epi32(acc[0], _mm256_madd_epi16(_mm256_unpacklo_epi8(lo, zero), wk));
            acc[1] =
                _mm256_add_epi32(acc[1], _mm256_madd_epi16(_mm256_unpackhi_epi8(lo, zero), wk));
            acc[2] =
                _mm256_add_epi32(acc[2], _mm256_madd_epi16(_mm256_unpacklo_epi8(hi, zero), wk));
            acc[3] =
                _mm256_add_epi32(acc[3], _mm256_madd_epi16(_mm256_unpackhi_epi8(hi, zero), wk));
        }
        store(acc, i);
    }
    return i;
}

AVX2 int verticalBytesAvx2(const uint8_t* const* rows, const int16_t* weights, int count,
                           uint8_t* out, int from, int channels)
{
    return verticalAvx2(
        rows, weights, count, from, channels, 1 << (kShift - 1),
        [out](const __m256i* acc, int i) AVX2 {
            // Packing works lane by lane just as the unpacking did, so two packs restore the
            // original channel order and no permute is needed. Their saturation does the clamping
            // to 0-255.
            const __m256i p01 = _mm256_packs_epi32(_mm256_srai_epi32(acc[0], kShift),
                                                   _mm256_srai_epi32(acc[1], kShift));
            const __m256i p23 = _mm256_packs_epi32(_mm256_srai_epi32(acc[2], kShift),
                                                   _mm256_srai_epi32(acc[3], kShift));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(p01, p23));
        });
}

AVX2 int verticalWideAvx2(const uint8_t* const* rows, const int16_t* weights, int count,
                          int16_t* out, int from, int channels)
{
    // The same shift and rounding as toWide, and the signed pack saturates as its clamp does.
    constexpr int shift = kShift - kWideBits;
    return verticalAvx2(rows, weights, count, from, channels, 1 << (shift - 1),
                        [out](const __m256i* acc, int i) AVX2 {
                            const __m256i p01 = _mm256_packs_epi32(
                                _mm256_srai_epi32(acc[0], shift), _mm256_srai_epi32(acc[1], shift));
                            const __m256i p23 = _mm256_packs_epi32(
                                _mm256_srai_epi32(acc[2], shift), _mm256_srai_epi32(acc[3], shift));
                            // Lanes hold channels 0-15 and 16-31: put them back in order.
                            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                                                _mm256_permute2x128_si256(p01, p23, 0x20));
                            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 16),
                                                _mm256_permute2x128_si256(p01, p23, 0x31));
                        });
}

// The 16-bit shuffles and multiply-adds on 512-bit registers need avx512bw on top of avx512f, so
// wideVectorAvailable() has to confirm both before such a function is called.
#define AVX512 __attribute__((target("avx512f,avx512bw")))

// GCC 12's 512-bit intrinsics start from an undefined vector and warn
// about it wherever they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif

// horizontalWideAvx2 at eight taps a step, a pair of pixels in each lane;
// the last four taps, when the count is not a multiple of eight, take the
// 256-bit step.
AVX512 void horizontalWideAvx512(const int16_t* source, uint8_t* out, const ResampleAxis& axis)
{
    const __m512i pair =
        _mm512_broadcast_i32x4(_mm_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15));
    const __m256i pair256 = _mm512_castsi512_si256(pair);
    // Copies weight pair j across the whole of lane j, where pixels 2j and 2j + 1 sit after the
    // shuffle.
    const __m512i spread = _mm512_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3);
    for (int x = 0; x < axis.size(); ++x) {
        const int16_t* p = source + 4 * axis.start(x);
        const int16_t* w = axis.weights(x);
        const int count = axis.count(x);
        __m512i acc = _mm512_setzero_si512();
        int k = 0;
        for (; k + 8 <= count; k += 8, p += 32) {
            const __m512i px = _mm512_shuffle_epi8(_mm512_loadu_si512(p), pair);
            const __m512i wk = _mm512_permutexvar_epi32(
                spread,
                _mm512_castsi128_si512(_mm_loadu_si128(reinterpret_cast<const __m128i*>(w + k))));
            acc = _mm512_add_epi32(acc, _mm512_madd_epi16(px, wk));
        }
        // Every lane sums the same four channels, so the upper half can be folded onto the lower;
        // storeByte4 then adds the last two lanes.
        __m256i acc256 =
            _mm256_add_epi32(_mm512_castsi512_si256(acc), _mm512_extracti64x4_epi64(acc, 1));
        // Counts are multiples of 4, so what remains here is exactly four taps. A count of 12
        // takes one step of eight and then this one.
        if (k < count) {
            const __m256i px = _mm256_shuffle_epi8(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), pair256);
            acc256 = _mm256_add_epi32(acc256, _mm256_madd_epi16(px, weightPairs(w + k)));
        }
        storeByte4(acc256, kShift + kWideBits, out + 4 * x);
    }
}

// The two-row step of verticalAvx2 at twice the width.
template <typename Store>
AVX512 int verticalAvx512(const uint8_t* const* rows, const int16_t* weights, int count, int from,
                          int channels, int roundBit, Store store)
{
    const __m512i zero = _mm512_setzero_si512();
    const __m512i half = _mm512_set1_epi32(roundBit);
    int i = from;
    // Only whole blocks of 64 channels are done; the returned index tells the caller where the
    // narrower loops must take over.
    for (; i + 64 <= channels; i += 64) {
        __m512i acc[4] = {half, half, half, half};
        for (int k = 0; k < count; k += 2) {
            const bool two = k + 1 < count;
            const __m512i a = _mm512_loadu_si512(rows[k] + i);
            const __m512i b = two ? _mm512_loadu_si512(rows[k + 1] + i) : zero;
            const int w1 = two ? weights[k + 1] : 0;
            const __m512i wk =
                _mm512_set1_epi32(int(uint16_t(weights[k])) | int(uint32_t(uint16_t(w1)) << 16));
            const __m512i lo = _mm512_unpacklo_epi8(a, b);
            const __m512i hi = _mm512_unpackhi_epi8(a, b);
            acc[0] =
                _mm512_add_epi32(acc[0], _mm512_madd_epi16(_mm512_unpacklo_epi8(lo, zero), wk));
            acc[1] =
                _mm512_add_epi32(acc[1], _mm512_madd_epi16(_mm512_unpackhi_epi8(lo, zero), wk));
            acc[2] =
                _mm512_add_epi32(acc[2], _mm512_madd_epi16(_mm512_unpacklo_epi8(hi, zero), wk));
            acc[3] =
                _mm512_add_epi32(acc[3], _mm512_madd_epi16(_mm512_unpackhi_epi8(hi, zero), wk));
        }
        store(acc, i);
    }
    return i;
}

AVX512 int verticalBytesAvx512(const uint8_t* const* rows, const int16_t* weights, int count,
                               uint8_t* out, int from, int channels)
{
    return verticalAvx512(rows, weights, count, from, channels, 1 << (kShift - 1),
                          [out](const __m512i* acc, int i) AVX512 {
                              // As in verticalBytesAvx2, the per-lane packs reverse the per-lane
                              // unpacks, so the order is already right.
                              const __m512i p01 =
                                  _mm512_packs_epi32(_mm512_srai_epi32(acc[0], kShift),
                                                     _mm512_srai_epi32(acc[1], kShift));
                              const __m512i p23 =
                                  _mm512_packs_epi32(_mm512_srai_epi32(acc[2], kShift),
                                                     _mm512_srai_epi32(acc[3], kShift));
                              _mm512_storeu_si512(out + i, _mm512_packus_epi16(p01, p23));
                          });
}

AVX512 int verticalWideAvx512(const uint8_t* const* rows, const int16_t* weights, int count,
                              int16_t* out, int from, int channels)
{
    constexpr int shift = kShift - kWideBits;
    return verticalAvx512(
        rows, weights, count, from, channels, 1 << (shift - 1),
        [out](const __m512i* acc, int i) AVX512 {
            const __m512i p01 = _mm512_packs_epi32(_mm512_srai_epi32(acc[0], shift),
                                                   _mm512_srai_epi32(acc[1], shift));
            const __m512i p23 = _mm512_packs_epi32(_mm512_srai_epi32(acc[2], shift),
                                                   _mm512_srai_epi32(acc[3], shift));
            // Each 128-bit lane holds 8 channels of p01 and the next 8 of p23.
            const __m512i first = _mm512_setr_epi64(0, 1, 8, 9, 2, 3, 10, 11);
            // Indices 0-7 pick from p01 and 8-15 from p23, so `first` gathers channels 0-31 and
            // `second` channels 32-63.
            const __m512i second = _mm512_setr_epi64(4, 5, 12, 13, 6, 7, 14, 15);
            _mm512_storeu_si512(out + i, _mm512_permutex2var_epi64(p01, first, p23));
            _mm512_storeu_si512(out + i + 32, _mm512_permutex2var_epi64(p01, second, p23));
        });
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#endif

} // namespace

namespace {

bool wideVectorAvailable()
{
#ifdef ZINTARA_HAVE_AVX2_PATH
    // Kept in a static so that the processor is queried once and not for every row.
    static const bool available =
        __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return available;
#else
    return false;
#endif
}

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
                              int vectorLevel)
{
#ifdef ZINTARA_HAVE_AVX2_PATH
    // An unpadded axis has to use the scalar loop, because four-tap loads could run past the row.
    // padded() starts out true and turns false only when padding does not fit, so the axis must
    // also have been built with padTo a multiple of 4. Level 2 uses this 256-bit loop as well.
    if (vectorLevel >= 1 && axis.padded() && vectorAvailable())
        return horizontalAvx2(source, out, axis);
#endif
    (void)vectorLevel;
    horizontalScalar<uint8_t, kShift>(source, out, axis);
}

void ResampleRows::horizontalWide(const int16_t* source, uint8_t* out, const ResampleAxis& axis,
                                  int vectorLevel)
{
#ifdef ZINTARA_HAVE_AVX2_PATH
    // Tries the widest form first; each test that fails falls through to the next narrower one,
    // down to the scalar loop.
    if (vectorLevel >= 2 && axis.padded() && wideVectorAvailable())
        return horizontalWideAvx512(source, out, axis);
    if (vectorLevel >= 1 && axis.padded() && vectorAvailable())
        return horizontalWideAvx2(source, out, axis);
#endif
    (void)vectorLevel;
    horizontalScalar<int16_t, kShift + kWideBits>(source, out, axis);
}

void ResampleRows::vertical(const uint8_t* const* rows, const int16_t* weights, int count,
                            uint8_t* out, int channels, int vectorLevel)
{
    // The three loops continue one another through `done`. For 440 channels, the 512-bit loop
    // stops at 384, the 256-bit loop at 416, and the scalar loop does the last 24. Where a form is
    // unavailable, the next starts from the unchanged index.
    int done = 0;
#ifdef ZINTARA_HAVE_AVX2_PATH
    if (vectorLevel >= 2 && wideVectorAvailable())
        done = verticalBytesAvx512(rows, weights, count, out, 0, channels);
    if (vectorLevel >= 1 && vectorAvailable())
        done = verticalBytesAvx2(rows, weights, count, out, done, channels);
#endif
    (void)vectorLevel;
    verticalScalar(rows, weights, count, out, done, channels);
}

void ResampleRows::verticalWide(const uint8_t* const* rows, const int16_t* weights, int count,
                                int16_t* out, int channels, int vectorLevel)
{
    // The same hand-over as in vertical, with wide output.
    int done = 0;
#ifdef ZINTARA_HAVE_AVX2_PATH
    if (vectorLevel >= 2 && wideVectorAvailable())
        done = verticalWideAvx512(rows, weights, count, out, 0, channels);
    if (vectorLevel >= 1 && vectorAvailable())
        done = verticalWideAvx2(rows, weights, count, out, done, channels);
#endif
    (void)vectorLevel;
    verticalScalar(rows, weights, count, out, done, channels);
}
