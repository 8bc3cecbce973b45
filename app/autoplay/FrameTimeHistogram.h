#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace app {

/// Frame times counted in fixed buckets, so a run of any length holds the same few kilobytes
/// (a list of every frame's time grows by megabytes over a long autoplay). Buckets widen
/// geometrically from a microsecond to a hundred seconds, each a quarter of a percent wide, so a
/// percentile read back is within that of the time measured.
class FrameTimeHistogram {
  public:
    void Add(double seconds);
    std::int64_t Count() const { return count_; }
    /// The fraction-th smallest time in seconds (0 when empty): the rank is rounded to the
    /// nearest frame, and the answer is the middle of that frame's bucket.
    double Quantile(double fraction) const;

  private:
    static constexpr double kSmallest = 1e-6;
    static constexpr double kRatio = 1.005;
    static constexpr std::size_t kBuckets = 3700;  // kRatio^3700 is about 1e8

    static std::size_t BucketOf(double seconds);
    static double MiddleOf(std::size_t bucket);

    std::vector<std::int64_t> buckets_ = std::vector<std::int64_t>(kBuckets, 0);
    std::int64_t count_ = 0;
};

}  // namespace app
