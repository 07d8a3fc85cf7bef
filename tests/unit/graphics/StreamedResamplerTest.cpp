/*
 * Compares the streaming resampler with Resampler::stretch, which takes the whole source bitmap
 * and serves as the reference. A RowFeed supplies the source rows through a callback and records
 * how many were read, whether a request ran past the end, and which buffers were filled. The tests
 * then judge the resulting picture, the feed's record, or both. Failure cases make the feed stop
 * at a chosen row.
 */
#include "graphics/StreamedResampler.h"

#include "TestPictures.h"
#include "graphics/Bitmap32.h"
#include "graphics/Resampler.h"

#include <QSize>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

namespace {

// Hands out a bitmap's rows in order and notes how they were asked for.
struct RowFeed
{
    // The bitmap is held by reference, so it must outlive the feed.
    explicit RowFeed(const Bitmap32& rows) : source(rows) {}
    const Bitmap32& source;
    int next = 0;
    int failAt = -1; // the row whose read fails
    bool throwOnFail = false;
    bool outOfOrder = false;
    // A buffer that is reused enters the set once, so its size tells how many different row
    // buffers the resampler handed in.
    std::set<const uint32_t*> rowSlots;

    // The callback captures this feed by pointer, so the feed must stay alive and in place until
    // the stretch returns.
    StreamedResampler::ReadRows reader()
    {
        return [this](uint32_t* const* rows, int count) {
            // Also set by a request that reaches past the last row. With 9 of 11 rows read, asking
            // for 3 gives 12 and sets the flag, while asking for 2 does not.
            if (count <= 0 || next + count > source.height())
                outOfOrder = true;
            for (int i = 0; i < count && next < source.height(); ++i, ++next) {
                // A failing row does not advance the counter, so it stays equal to failAt. Earlier
                // rows of the same request have already been copied.
                if (next == failAt) {
                    if (throwOnFail)
                        throw std::runtime_error("read");
                    return false;
                }
                rowSlots.insert(rows[i]);
                std::memcpy(rows[i], source.scanLine(next), size_t(source.width()) * 4);
            }
            return true;
        };
    }
};

// The sizes are compared first, so memcmp covers the same number of bytes in both bitmaps.
bool sameBytes(const Bitmap32& a, const Bitmap32& b)
{
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.bits(), b.bits(), a.pixelCount() * 4) == 0;
}

} // namespace

TEST(StreamedResampler, SameBytesAsTheWholeFrameForEveryFilterAndSize)
{
    struct Size
    {
        int sw, sh, tw, th;
    } sizes[] = {
        {1, 1, 1, 1},    {7, 5, 7, 5},     {1, 1, 3, 2},       {1, 9, 1, 4},
        {9, 1, 4, 1},    {13, 11, 5, 4},   {64, 48, 17, 13},   {5, 7, 11, 3},
        {40, 3, 40, 17}, {33, 33, 33, 7},  {33, 21, 8, 21},    {3, 40, 1, 1},
        {2, 2, 1, 1},    {97, 61, 96, 60}, {301, 203, 19, 13}, {150, 100, 61, 47},
    };
    struct Mode
    {
        bool overlap;
        int chunk;
    } modes[] = {{true, 16}, {true, 1}, {false, 3}, {false, 16}};
    for (const Size& s : sizes) {
        // The seed follows from the size, 7x5 giving 7 * 131 + 5 = 922, so a failing case can be
        // repeated with the same pixels.
        const Bitmap32 source = TestPictures::noise(s.sw, s.sh, uint32_t(s.sw * 131 + s.sh));
        // 6 is no filter of ours: it draws as nearest neighbour.
        for (int filter = 0; filter <= 6; ++filter) {
            Bitmap32 expected;
            expected.setSize(s.tw, s.th);
            Resampler::stretch(source, expected, filter);
            for (const Mode& m : modes) {
                SCOPED_TRACE(testing::Message()
                             << s.sw << "x" << s.sh << " -> " << s.tw << "x" << s.th << " filter "
                             << filter << " overlap " << m.overlap << " chunk " << m.chunk);
                RowFeed feed(source);
                Bitmap32 streamed(s.tw, s.th);
                StreamedResampler::Options options;
                options.overlap = m.overlap;
                options.chunkRows = m.chunk;
                ASSERT_TRUE(StreamedResampler::stretch(s.sw, s.sh, feed.reader(), streamed, filter,
                                                       options));
                EXPECT_TRUE(sameBytes(streamed, expected));
                EXPECT_EQ(feed.next, s.sh) << "every row is read, once";
                EXPECT_FALSE(feed.outOfOrder);
            }
        }
    }
}

TEST(StreamedResampler, HoldsOnlyTheRowsStillNeeded)
{
    // A tall picture shrunk by four: Lanczos needs about 25 rows at a time.
    const Bitmap32 source = TestPictures::noise(20, 800, 7);
    RowFeed feed(source);
    Bitmap32 streamed(5, 200);
    ASSERT_TRUE(StreamedResampler::stretch(20, 800, feed.reader(), streamed, 4));
    EXPECT_EQ(feed.next, 800);
    // Holding the whole source would show 800 different buffers. The limit of 80 leaves room above
    // the rows the filter needs.
    EXPECT_LT(feed.rowSlots.size(), 80u);

    // Without a resize the rows go straight into the target.
    RowFeed direct(source);
    Bitmap32 same(20, 800);
    ASSERT_TRUE(StreamedResampler::stretch(20, 800, direct.reader(), same, 4));
    EXPECT_TRUE(sameBytes(same, source));
    EXPECT_EQ(direct.rowSlots.count(same.scanLine(0)), 1u);
}

TEST(StreamedResampler, AFailedReadEndsTheRun)
{
    const Bitmap32 source = TestPictures::noise(30, 50, 3);
    // The source has 50 rows, so the cases fail at the first row, in the middle and at the last
    // one, 49. The 30x50 target covers the path without a resize. A reader that throws must also
    // end in a false result, not in an exception that reaches the caller.
    struct Case
    {
        int failAt;
        bool throws;
        bool overlap;
        QSize target;
    } cases[] = {
        {0, false, true, {10, 10}},  {25, false, true, {10, 10}}, {49, false, true, {10, 10}},
        {49, true, true, {10, 10}},  {0, false, false, {10, 10}}, {49, false, false, {10, 10}},
        {49, false, true, {30, 50}}, {20, false, true, {3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fail at " << c.failAt << " throws " << c.throws
                                        << " overlap " << c.overlap);
        RowFeed feed(source);
        feed.failAt = c.failAt;
        feed.throwOnFail = c.throws;
        Bitmap32 target(c.target.width(), c.target.height());
        StreamedResampler::Options options;
        options.overlap = c.overlap;
        EXPECT_FALSE(StreamedResampler::stretch(30, 50, feed.reader(), target, 4, options));
        EXPECT_EQ(feed.next, c.failAt) << "nothing is read after the failure";
    }
}
