/*
 * Counts frame times into logarithmic buckets and answers quantiles by walking the running total
 * of the counts up to a rank. Both bucket conversions rest on the same smallest time and ratio, so
 * they must change together.
 */
#include "app/autoplay/FrameTimeHistogram.h"

#include <algorithm>
#include <cmath>

namespace app {

void FrameTimeHistogram::Add(double seconds) {
    ++buckets_[BucketOf(seconds)];
    ++count_;
}

double FrameTimeHistogram::Quantile(double fraction) const {
    if (count_ == 0) {
        return 0.0;
    }
    const auto last = static_cast<double>(count_ - 1);
    // The rank counts from zero: of 101 times, a fraction of 0.99 gives rank 99, the hundredth
    // smallest.
    const auto rank = static_cast<std::int64_t>(std::lround(std::clamp(fraction, 0.0, 1.0) * last));
    std::int64_t seen = 0;
    for (std::size_t bucket = 0; bucket < kBuckets; ++bucket) {
        seen += buckets_[bucket];
        if (seen > rank) {
            return MiddleOf(bucket);
        }
    }
    return MiddleOf(kBuckets - 1);
}

std::size_t FrameTimeHistogram::BucketOf(double seconds) {
    if (!(seconds > kSmallest)) {
        return 0;  // also a NaN
    }
    const double index = std::floor(std::log(seconds / kSmallest) / std::log(kRatio));
    return static_cast<std::size_t>(std::min(index, static_cast<double>(kBuckets - 1)));
}

double FrameTimeHistogram::MiddleOf(std::size_t bucket) {
    return kSmallest * std::pow(kRatio, static_cast<double>(bucket) + 0.5);
}

}  // namespace app
