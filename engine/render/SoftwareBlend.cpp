#include "engine/render/SoftwareBlend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define PELLOWIN_AVX2_SAMPLER 1
#endif

namespace engine {

namespace {

// Each 8-bit channel of x times k / 255, rounded; two channels at a time.
inline uint32_t Scale(uint32_t x, uint32_t k) {
  uint32_t rb = (x & 0x00ff00ffu) * k + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  uint32_t ag = ((x >> 8) & 0x00ff00ffu) * k + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  return rb | ag;
}

inline uint32_t Mul255(uint32_t a, uint32_t b) {
  uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// A straight-alpha pixel over an opaque frame pixel (the frame stays opaque).
inline void Over(uint32_t s, uint32_t& d) {
  uint32_t a = s >> 24;
  if (a == 255)
    d = s;
  else if (a != 0)
    d = ((Scale(s, a) + Scale(d, 255 - a)) & 0x00ffffffu) | 0xff000000u;
}

// The pixel with its colour and alpha multiplied (straight alpha, so colour and alpha apart).
inline uint32_t Modulate(uint32_t s, const BlendSource& m) {
  return (Mul255(s >> 24, m.a) << 24) | (Mul255((s >> 16) & 0xff, m.r) << 16) |
         (Mul255((s >> 8) & 0xff, m.g) << 8) | Mul255(s & 0xff, m.b);
}

// Frame pixels whose centres lie between d and d + len, clipped to the frame.
void CentresIn(float d, float len, int limit, int& first, int& end) {
  first = std::max(0, int(std::ceil(d - 0.5f)));
  end = std::min(limit, int(std::ceil(d + len - 0.5f)));
}

inline bool Plain(const BlendSource& m) {
  return (m.r & m.g & m.b & m.a) == 255;
}

#if defined(__SSE2__)
// x * y / 255, rounded, in each 16-bit lane.
inline __m128i Mul255(__m128i x, __m128i y) {
  __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two source pixels over two frame pixels, a channel to a 16-bit lane.
inline __m128i Over2(__m128i s, __m128i d, __m128i mod, bool plain) {
  if (!plain) s = Mul255(s, mod);
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
  return _mm_add_epi16(Mul255(s, a), Mul255(d, _mm_sub_epi16(_mm_set1_epi16(255), a)));
}
#endif

// n source pixels over to[0..n): pixel k is from[k], or from[-k] when reversed (a mirrored copy).
void OverRun(uint32_t* to, const uint32_t* from, bool reversed, int n, const BlendSource& m) {
  bool plain = Plain(m);
  int k = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i mod = _mm_set_epi16(short(m.a), short(m.r), short(m.g), short(m.b), short(m.a),
                                    short(m.r), short(m.g), short(m.b));
  const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
  for (; k + 4 <= n; k += 4) {
    __m128i s;
    if (!reversed) {
      s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k));
    } else {
      s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from - k - 3));
      s = _mm_shuffle_epi32(s, _MM_SHUFFLE(0, 1, 2, 3));
    }
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + k));
    __m128i lo = Over2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mod, plain);
    __m128i hi = Over2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mod, plain);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k),
                     _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
  }
#endif
  for (; k < n; ++k) {
    uint32_t p = reversed ? from[-k] : from[k];
    Over(plain ? p : Modulate(p, m), to[k]);
  }
}

// n opaque source pixels faded by alpha a (colours untouched) over to[0..n), as OverRun but
// with one weight for the whole run: a fading cover or panel.
void FadeRun(uint32_t* to, const uint32_t* from, bool reversed, int n, uint32_t a) {
  int k = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i wa = _mm_set1_epi16(short(a)), wd = _mm_set1_epi16(short(255 - a));
  const __m128i half = _mm_set1_epi16(128);
  const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
  auto mix = [&](__m128i s, __m128i d) {
    __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, wa), _mm_mullo_epi16(d, wd)), half);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  for (; k + 4 <= n; k += 4) {
    __m128i s;
    if (!reversed) {
      s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k));
    } else {
      s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from - k - 3));
      s = _mm_shuffle_epi32(s, _MM_SHUFFLE(0, 1, 2, 3));
    }
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + k));
    __m128i lo = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    __m128i hi = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k),
                     _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
  }
#endif
  for (; k < n; ++k) {
    uint32_t p = reversed ? from[-k] : from[k];
    to[k] = ((Scale(p, a) + Scale(to[k], 255 - a)) & 0x00ffffffu) | 0xff000000u;
  }
}

// Whether a source is only faded (its colours kept).
inline bool OnlyFaded(const BlendSource& m) {
  return (m.r & m.g & m.b) == 255 && m.a != 255;
}

}  // namespace

void BlendCopy(const FrameView& frame, BlendSource src, int dx, int dy) {
  const Bitmap& b = *src.bitmap;
  if (src.a == 0) return;
  // Clip the source to the bitmap, then the destination to the frame, moving both together.
  auto clip = [](int& s, int& d, int& len, int sLimit, int dLimit) {
    if (s < 0) {
      d -= s;
      len += s;
      s = 0;
    }
    if (d < 0) {
      s -= d;
      len += d;
      d = 0;
    }
    len = std::min({len, sLimit - s, dLimit - d});
  };
  clip(src.x, dx, src.w, b.width, frame.width);
  clip(src.y, dy, src.h, b.height, frame.height);
  if (src.w <= 0 || src.h <= 0) return;
  bool plain = Plain(src);
  int x0 = src.x, x1 = src.x + src.w, width = b.width;
  for (int row = 0; row < src.h; ++row) {
    int sy = src.mirrorY ? b.height - 1 - (src.y + row) : src.y + row;
    const uint32_t* from = &b.pixels[size_t(sy) * size_t(width)];
    // to[x] is the frame pixel for column x of the source as mirrored.
    uint32_t* to = frame.pixels + size_t(dy + row) * size_t(frame.pitch) + (dx - x0);
    for (const PixelRun* run = src.rows->begin(sy); run != src.rows->end(sy); ++run) {
      // The run in mirrored columns.
      int r0 = src.mirrorX ? width - run->x - run->length : run->x;
      int a = std::max(r0, x0), e = std::min(r0 + run->length, x1);
      if (a >= e) continue;
      if (plain && run->opaque && !src.mirrorX) {
        std::memcpy(to + a, from + a, size_t(e - a) * 4);
      } else if (plain && run->opaque) {
        const uint32_t* back = from + (width - 1);  // back[-x] is mirrored column x
        std::reverse_copy(back - (e - 1), back - a + 1, to + a);
      } else if (run->opaque && OnlyFaded(src)) {
        FadeRun(to + a, src.mirrorX ? from + (width - 1 - a) : from + a, src.mirrorX, e - a, src.a);
      } else {
        OverRun(to + a, src.mirrorX ? from + (width - 1 - a) : from + a, src.mirrorX, e - a, src);
      }
    }
  }
}

void BlendScaled(const FrameView& frame, const BlendSource& src, float dx, float dy, float dw,
                 float dh) {
  const Bitmap& b = *src.bitmap;
  if (src.a == 0 || !(dw > 0) || !(dh > 0)) return;
  if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > b.width ||
      src.y + src.h > b.height)
    return;
  int i0, i1, j0, j1;
  CentresIn(dx, dw, frame.width, i0, i1);
  CentresIn(dy, dh, frame.height, j0, j1);
  if (i0 >= i1 || j0 >= j1) return;
  // The bitmap column under each frame column; kept between calls.
  thread_local std::vector<int> columns;
  columns.resize(size_t(i1 - i0));
  float kx = float(src.w) / dw, ky = float(src.h) / dh;
  for (int i = i0; i < i1; ++i) {
    int x = src.x + std::clamp(int((float(i) + 0.5f - dx) * kx), 0, src.w - 1);
    columns[size_t(i - i0)] = src.mirrorX ? b.width - 1 - x : x;
  }
  thread_local std::vector<uint32_t> line;  // the bitmap pixels under one frame row
  line.resize(columns.size());
  const bool plain = Plain(src);
  const int n = i1 - i0;
  const int* column = columns.data();
  for (int j = j0; j < j1; ++j) {
    int y = src.y + std::clamp(int((float(j) + 0.5f - dy) * ky), 0, src.h - 1);
    int sy = src.mirrorY ? b.height - 1 - y : y;
    const PixelRun *first = src.rows->begin(sy), *last = src.rows->end(sy);
    if (first == last) continue;  // a clear row
    const uint32_t* from = &b.pixels[size_t(sy) * size_t(b.width)];
    uint32_t* to = frame.pixels + size_t(j) * size_t(frame.pitch) + i0;
    // The frame columns [a, e) all fall in one run: opaque ones are copied, the rest blended.
    auto span = [&](int a, int e, bool opaque) {
      if (a >= e) return;
      if (plain && opaque) {
        for (int k = a; k < e; ++k)
          to[k] = from[column[k]];
        return;
      }
      for (int k = a; k < e; ++k)
        line[size_t(k)] = from[column[k]];
      if (opaque && OnlyFaded(src))
        FadeRun(to + a, line.data() + a, false, e - a, src.a);
      else
        OverRun(to + a, line.data() + a, false, e - a, src);
    };
    // Bitmap columns rise along the frame row, or fall when mirrored; runs are walked alike.
    int k = 0;
    if (!src.mirrorX) {
      for (const PixelRun* r = first; r != last && k < n; ++r) {
        while (k < n && column[k] < r->x)
          ++k;
        int start = k;
        while (k < n && column[k] < r->x + r->length)
          ++k;
        span(start, k, r->opaque);
      }
    } else {
      for (const PixelRun* r = last; r != first && k < n;) {
        --r;
        while (k < n && column[k] >= r->x + r->length)
          ++k;
        int start = k;
        while (k < n && column[k] >= r->x)
          ++k;
        span(start, k, r->opaque);
      }
    }
  }
}

namespace {

// A turned part's pixels for sampling in 16.16 fixed point, in its columns and rows as stored
// (a mirrored part is walked backwards). A frame pixel whose centre falls at (u, v) is on the
// part when u is in [lowU, highU) and v in [lowV, highV). It is sampled at (u, v) clamped to
// [0, maxU] x [0, maxV], so the part's edge pixels reach out to its edge, from the pixel (x, y)
// at or up left of it (x at most lastX, y at most lastY) and the neighbours right and down.
struct FixedPart {
  const uint32_t* stored = nullptr;
  ptrdiff_t stride = 0, right = 1, down = 0;  // the neighbours' offsets (0 for a part one wide)
  int32_t lowU = 0, highU = 0, lowV = 0, highV = 0, maxU = 0, maxV = 0, lastX = 0, lastY = 0;
};

// Eight frame pixels along a row sampled at once: which are on the part, their mixed colours
// where all four neighbours are opaque, and otherwise the sums the one-pixel mix hands on.
struct EightSamples {
  uint32_t covered = 0;  // the pixels on the part and not clear, a bit each
  uint32_t opaque = 0;   // of those, the ones whose four neighbours are all opaque
  uint32_t colour[8];
  // Unless every covered pixel is opaque and only their colours are wanted: alpha out of
  // 256 * 255, and the colours premultiplied by it.
  uint32_t a[8], r[8], g[8], b[8];
};

using SampleEightFn = void (*)(const FixedPart& part, int32_t fu, int32_t fv, int32_t stepU,
                               int32_t stepV, bool onlyColours, EightSamples& out);

#if defined(PELLOWIN_AVX2_SAMPLER)
// Four pixels with their right neighbours, at row[offset[0..4)].
__attribute__((target("avx2"))) inline __m256i Pairs(const uint32_t* row, const int32_t* offset) {
  uint64_t q[4];
  for (int n = 0; n < 4; ++n)
    std::memcpy(&q[n], row + offset[n], 8);
  return _mm256_setr_epi64x(int64_t(q[0]), int64_t(q[1]), int64_t(q[2]), int64_t(q[3]));
}

// Samples eight pixels with the one-pixel path's integer arithmetic, so a frame is the same
// whichever path drew it. Needs a part at least two pixels wide and high.
__attribute__((target("avx2"))) void SampleEightAvx2(const FixedPart& part, int32_t fu,
                                                     int32_t fv, int32_t stepU, int32_t stepV,
                                                     bool onlyColours, EightSamples& out) {
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i u =
      _mm256_add_epi32(_mm256_set1_epi32(fu), _mm256_mullo_epi32(lane, _mm256_set1_epi32(stepU)));
  const __m256i v =
      _mm256_add_epi32(_mm256_set1_epi32(fv), _mm256_mullo_epi32(lane, _mm256_set1_epi32(stepV)));
  const __m256i on = _mm256_and_si256(
      _mm256_and_si256(_mm256_cmpgt_epi32(u, _mm256_set1_epi32(part.lowU - 1)),
                       _mm256_cmpgt_epi32(_mm256_set1_epi32(part.highU), u)),
      _mm256_and_si256(_mm256_cmpgt_epi32(v, _mm256_set1_epi32(part.lowV - 1)),
                       _mm256_cmpgt_epi32(_mm256_set1_epi32(part.highV), v)));
  const uint32_t onPart = uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(on)));
  out.covered = out.opaque = 0;
  if (onPart == 0) return;
  const __m256i zero = _mm256_setzero_si256();
  const __m256i cu = _mm256_min_epi32(_mm256_max_epi32(u, zero), _mm256_set1_epi32(part.maxU)),
                cv = _mm256_min_epi32(_mm256_max_epi32(v, zero), _mm256_set1_epi32(part.maxV));
  const __m256i x = _mm256_min_epi32(_mm256_srai_epi32(cu, 16), _mm256_set1_epi32(part.lastX)),
                y = _mm256_min_epi32(_mm256_srai_epi32(cv, 16), _mm256_set1_epi32(part.lastY));
  const __m256i fx = _mm256_srli_epi32(_mm256_sub_epi32(cu, _mm256_slli_epi32(x, 16)), 8),
                fy = _mm256_srli_epi32(_mm256_sub_epi32(cv, _mm256_slli_epi32(y, 16)), 8);
  const __m256i at =
      _mm256_add_epi32(_mm256_mullo_epi32(y, _mm256_set1_epi32(int32_t(part.stride))), x);
  // A pixel and its right neighbour are one 64-bit load (plain loads are quicker than gathers on
  // some processors), then the pairs are parted into the pixels and their right neighbours.
  alignas(32) int32_t offset[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(offset), at);
  const uint32_t* below = part.stored + part.stride;
  const __m256i parting = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
  const __m256i ta = _mm256_permutevar8x32_epi32(Pairs(part.stored, offset), parting),
                tb = _mm256_permutevar8x32_epi32(Pairs(part.stored, offset + 4), parting),
                ba = _mm256_permutevar8x32_epi32(Pairs(below, offset), parting),
                bb = _mm256_permutevar8x32_epi32(Pairs(below, offset + 4), parting);
  const __m256i p0 = _mm256_permute2x128_si256(ta, tb, 0x20),
                p1 = _mm256_permute2x128_si256(ta, tb, 0x31),
                p2 = _mm256_permute2x128_si256(ba, bb, 0x20),
                p3 = _mm256_permute2x128_si256(ba, bb, 0x31);
  const __m256i any = _mm256_and_si256(
      on, _mm256_srli_epi32(_mm256_or_si256(_mm256_or_si256(p0, p1), _mm256_or_si256(p2, p3)),
                            24));
  out.covered = onPart & ~uint32_t(_mm256_movemask_ps(
                             _mm256_castsi256_ps(_mm256_cmpeq_epi32(any, zero))));
  if (out.covered == 0) return;
  const __m256i byte = _mm256_set1_epi32(0xff);
  const __m256i w11 = _mm256_srli_epi32(
      _mm256_add_epi32(_mm256_mullo_epi32(fx, fy), _mm256_set1_epi32(128)), 8);
  const __m256i w0 = _mm256_add_epi32(
      _mm256_sub_epi32(_mm256_sub_epi32(_mm256_set1_epi32(256), fx), fy), w11);
  const __m256i w1 = _mm256_sub_epi32(fx, w11), w2 = _mm256_sub_epi32(fy, w11);
  const __m256i rbMask = _mm256_set1_epi32(0x00ff00ff), gMask = _mm256_set1_epi32(0x0000ff00);
#define PELLOWIN_WEIGH(p, w, mask) _mm256_mullo_epi32(_mm256_and_si256(p, mask), w)
  const __m256i rb = _mm256_add_epi32(
      _mm256_add_epi32(PELLOWIN_WEIGH(p0, w0, rbMask), PELLOWIN_WEIGH(p1, w1, rbMask)),
      _mm256_add_epi32(PELLOWIN_WEIGH(p2, w2, rbMask), PELLOWIN_WEIGH(p3, w11, rbMask)));
  const __m256i g = _mm256_add_epi32(
      _mm256_add_epi32(PELLOWIN_WEIGH(p0, w0, gMask), PELLOWIN_WEIGH(p1, w1, gMask)),
      _mm256_add_epi32(PELLOWIN_WEIGH(p2, w2, gMask), PELLOWIN_WEIGH(p3, w11, gMask)));
#undef PELLOWIN_WEIGH
  const __m256i colour = _mm256_or_si256(
      _mm256_or_si256(_mm256_set1_epi32(int32_t(0xff000000u)),
                      _mm256_and_si256(_mm256_srli_epi32(
                                           _mm256_add_epi32(rb, _mm256_set1_epi32(0x00800080)), 8),
                                       rbMask)),
      _mm256_and_si256(_mm256_srli_epi32(_mm256_add_epi32(g, _mm256_set1_epi32(0x00008000)), 8),
                       gMask));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out.colour), colour);
  const __m256i all = _mm256_srli_epi32(
      _mm256_and_si256(_mm256_and_si256(p0, p1), _mm256_and_si256(p2, p3)), 24);
  out.opaque = out.covered &
               uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(all, byte))));
  if (onlyColours && out.opaque == out.covered) return;  // no pixel needs the sums
  // Each neighbour weighted by its alpha too, as the one-pixel mix does.
  __m256i A = zero, R = zero, G = zero, B = zero;
  const __m256i ps[4] = {p0, p1, p2, p3}, ws[4] = {w0, w1, w2, w11};
  for (int k = 0; k < 4; ++k) {
    const __m256i wa = _mm256_mullo_epi32(ws[k], _mm256_srli_epi32(ps[k], 24));
    A = _mm256_add_epi32(A, wa);
    R = _mm256_add_epi32(
        R, _mm256_mullo_epi32(wa, _mm256_and_si256(_mm256_srli_epi32(ps[k], 16), byte)));
    G = _mm256_add_epi32(
        G, _mm256_mullo_epi32(wa, _mm256_and_si256(_mm256_srli_epi32(ps[k], 8), byte)));
    B = _mm256_add_epi32(B, _mm256_mullo_epi32(wa, _mm256_and_si256(ps[k], byte)));
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out.a), A);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out.r), R);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out.g), G);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out.b), B);
}
#endif

// The eight-pixel sampler this processor runs, or null to sample a pixel at a time.
SampleEightFn EightSampler() {
#if defined(PELLOWIN_AVX2_SAMPLER)
  static const SampleEightFn chosen = __builtin_cpu_supports("avx2") ? SampleEightAvx2 : nullptr;
  return chosen;
#else
  return nullptr;
#endif
}

// The frame pixels a rectangle of dw x dh centred on (cx, cy) and turned by angle degrees can
// touch, unclipped.
void TurnedReach(float cx, float cy, float dw, float dh, double angle, int& i0, int& i1, int& j0,
                 int& j1) {
  const float rad = float(angle * M_PI / 180.0), c = std::cos(rad), s = std::sin(rad);
  float ex = (std::fabs(dw * c) + std::fabs(dh * s)) / 2 + 1,
        ey = (std::fabs(dw * s) + std::fabs(dh * c)) / 2 + 1;
  i0 = int(std::floor(cx - ex));
  i1 = int(std::ceil(cx + ex));
  j0 = int(std::floor(cy - ey));
  j1 = int(std::ceil(cy + ey));
}

// Visits the pixels of a width x height grid whose centres fall on the part of src stretched over
// dw x dh, centred on (cx, cy) and turned clockwise by angle degrees, sampling the part
// bilinearly; the part's colour and alpha modulation is left to the caller. Where all four
// neighbours are opaque and mixOpaque holds, opaque(pixel, argb) gets the mixed colour;
// otherwise put(pixel, a, r, g, b) gets the sample's sums: a its alpha out of 256 * 255, each
// colour premultiplied by it (out of 256 * 255 * 255).
template <class Opaque, class Put>
void SampleTurned(uint32_t* grid, int pitch, int width, int height, const BlendSource& src,
                  float cx, float cy, float dw, float dh, double angle, bool mixOpaque,
                  Opaque opaque, Put put) {
  const Bitmap& b = *src.bitmap;
  const float rad = float(angle * M_PI / 180.0), c = std::cos(rad), s = std::sin(rad);
  int i0, i1, j0, j1;
  TurnedReach(cx, cy, dw, dh, angle, i0, i1, j0, j1);
  i0 = std::max(i0, 0);
  i1 = std::min(i1, width);
  j0 = std::max(j0, 0);
  j1 = std::min(j1, height);
  if (i0 >= i1 || j0 >= j1) return;
  const int W = src.w, H = src.h;
  const float kx = float(W) / dw, ky = float(H) / dh;
  // Going one frame column right moves (du, dv) in the part's pixels (centres at whole numbers).
  const float du = c * kx, dv = -s * ky;
  // The frame columns where a + i * d lies strictly between lo and hi.
  auto span = [](float a, float d, float lo, float hi, int& first, int& end) {
    if (std::fabs(d) < 1e-6f) {  // the same all along the row (an upright or quarter turn)
      if (!(a >= lo && a < hi)) end = first;
      return;
    }
    float p = (lo - a) / d, q = (hi - a) / d;
    if (p > q) std::swap(p, q);
    // Clamped to the row before turning into whole columns.
    p = std::clamp(p, float(first) - 1, float(end) + 1);
    q = std::clamp(q, float(first) - 1, float(end) + 1);
    first = std::max(first, int(std::floor(p)));
    end = std::min(end, int(std::ceil(q)) + 1);
  };
  // The part as stored: a mirrored part's column x is stored column W - 1 - x.
  FixedPart part;
  const int storedX = src.mirrorX ? b.width - src.x - W : src.x,
            storedY = src.mirrorY ? b.height - src.y - H : src.y;
  part.stored = &b.pixels[size_t(storedY) * size_t(b.width) + size_t(storedX)];
  part.stride = b.width;
  part.right = W > 1 ? 1 : 0;
  part.down = H > 1 ? part.stride : 0;
  constexpr int32_t kHalf = 1 << 15;
  part.lowU = part.lowV = -kHalf;
  part.highU = (int32_t(W) << 16) - kHalf;
  part.highV = (int32_t(H) << 16) - kHalf;
  part.maxU = int32_t(W - 1) << 16;
  part.maxV = int32_t(H - 1) << 16;
  part.lastX = std::max(0, W - 2);
  part.lastY = std::max(0, H - 2);
  constexpr float kFixed = 65536.0f;
  const int32_t stepU = int32_t(std::lround((src.mirrorX ? -du : du) * kFixed)),
                stepV = int32_t(std::lround((src.mirrorY ? -dv : dv) * kFixed));
  // One pixel at (fu, fv): its four neighbours weighted out of 256 by where it falls between
  // them (the weights sum to 256 exactly, so an opaque inside stays opaque), and by their alpha
  // where not all are opaque.
  auto one = [&](uint32_t& d, int32_t fu, int32_t fv) {
    if (fu < part.lowU || fu >= part.highU || fv < part.lowV || fv >= part.highV) return;
    const int32_t cu = std::clamp(fu, 0, part.maxU), cv = std::clamp(fv, 0, part.maxV);
    const int32_t x = std::min(cu >> 16, part.lastX), y = std::min(cv >> 16, part.lastY);
    const uint32_t fx = uint32_t(cu - (x << 16)) >> 8, fy = uint32_t(cv - (y << 16)) >> 8;
    const uint32_t* at = part.stored + ptrdiff_t(y) * part.stride + x;
    const uint32_t p[4] = {at[0], at[part.right], at[part.down], at[part.down + part.right]};
    if (((p[0] | p[1] | p[2] | p[3]) >> 24) == 0) return;  // a clear margin
    uint32_t w11 = (fx * fy + 128) >> 8;
    const uint32_t w[4] = {256 - fx - fy + w11, fx - w11, fy - w11, w11};
    if (mixOpaque && ((p[0] & p[1] & p[2] & p[3]) >> 24) == 255) {
      uint32_t rb = 0, g = 0;
      for (int k = 0; k < 4; ++k) {
        rb += w[k] * (p[k] & 0x00ff00ffu);
        g += w[k] * (p[k] & 0x0000ff00u);
      }
      opaque(d, 0xff000000u | (((rb + 0x00800080u) >> 8) & 0x00ff00ffu) |
                    (((g + 0x00008000u) >> 8) & 0x0000ff00u));
      return;
    }
    uint32_t A = 0, R = 0, G = 0, B = 0;
    for (int k = 0; k < 4; ++k) {
      uint32_t a = p[k] >> 24;
      if (!a) continue;
      uint32_t wa = w[k] * a;  // at most 256 * 255
      A += wa;
      R += wa * ((p[k] >> 16) & 0xff);
      G += wa * ((p[k] >> 8) & 0xff);
      B += wa * (p[k] & 0xff);
    }
    if (A != 0) put(d, A, R, G, B);
  };
  const SampleEightFn eight = W > 1 && H > 1 ? EightSampler() : nullptr;
  EightSamples samples;
  for (int j = j0; j < j1; ++j) {
    uint32_t* row = grid + size_t(j) * size_t(pitch);
    float py = float(j) + 0.5f - cy;
    float u0 = ((0.5f - cx) * c + py * s + dw / 2) * kx - 0.5f;
    float v0 = (-(0.5f - cx) * s + py * c + dh / 2) * ky - 0.5f;
    int first = i0, end = i1;
    span(u0, du, -0.5f, float(W) - 0.5f, first, end);
    span(v0, dv, -0.5f, float(H) - 0.5f, first, end);
    if (first >= end) continue;
    const float uFirst = u0 + float(first) * du, vFirst = v0 + float(first) * dv;
    int32_t fu = int32_t(std::lround((src.mirrorX ? float(W - 1) - uFirst : uFirst) * kFixed)),
            fv = int32_t(std::lround((src.mirrorY ? float(H - 1) - vFirst : vFirst) * kFixed));
    if (!eight) {
      for (int i = first; i < end; ++i, fu += stepU, fv += stepV)
        one(row[i], fu, fv);
      continue;
    }
    // Eight at a time; past the row's end the pixels are sampled but not written.
    for (int i = first; i < end; i += 8, fu += 8 * stepU, fv += 8 * stepV) {
      eight(part, fu, fv, stepU, stepV, mixOpaque, samples);
      const uint32_t lanes = samples.covered & ((1u << std::min(8, end - i)) - 1);
      if (mixOpaque && samples.opaque == 0xff && lanes == 0xff) {
        for (int k = 0; k < 8; ++k)
          opaque(row[i + k], samples.colour[k]);
        continue;
      }
      for (int k = 0; lanes >> k; ++k) {
        if (!(lanes >> k & 1)) continue;
        if (mixOpaque && (samples.opaque >> k & 1))
          opaque(row[i + k], samples.colour[k]);
        else if (samples.a[k] != 0)
          put(row[i + k], samples.a[k], samples.r[k], samples.g[k], samples.b[k]);
      }
    }
  }
}

bool PartInside(const BlendSource& src) {
  const Bitmap& b = *src.bitmap;
  return src.x >= 0 && src.y >= 0 && src.w > 0 && src.h > 0 && src.x + src.w <= b.width &&
         src.y + src.h <= b.height;
}

}  // namespace

void BlendTransformed(const FrameView& frame, const BlendSource& src, float cx, float cy, float dw,
                      float dh, double angle) {
  if (src.a == 0 || !(dw > 0) || !(dh > 0) || !PartInside(src)) return;
  const uint32_t modA = src.a, modR = Mul255(src.r, src.a), modG = Mul255(src.g, src.a),
                 modB = Mul255(src.b, src.a);
  SampleTurned(
      frame.pixels, frame.pitch, frame.width, frame.height, src, cx, cy, dw, dh, angle, Plain(src),
      // All four opaque: the colours mixed, and the pixel replaced.
      [](uint32_t& d, uint32_t argb) { d = argb; },
      // Premultiplied: the tint and fade, then over the frame pixel.
      [&](uint32_t& d, uint32_t A, uint32_t R, uint32_t G, uint32_t B) {
        constexpr uint32_t kWhole = 256 * 255;
        uint32_t a = (A + 128) >> 8, r = (R + kWhole / 2) / kWhole, g = (G + kWhole / 2) / kWhole,
                 b = (B + kWhole / 2) / kWhole;
        uint32_t oa = Mul255(a, modA);
        if (oa == 0) return;
        uint32_t orr = Mul255(r, modR), og = Mul255(g, modG), ob = Mul255(b, modB);
        uint32_t keep = 255 - oa;
        d = 0xff000000u | std::min(255u, orr + Mul255((d >> 16) & 0xff, keep)) << 16 |
            std::min(255u, og + Mul255((d >> 8) & 0xff, keep)) << 8 |
            std::min(255u, ob + Mul255(d & 0xff, keep));
      });
}

Bitmap ScaledCopy(const BlendSource& src, float dx, float dy, float dw, float dh, int& x, int& y) {
  Bitmap out;
  if (!(dw > 0) || !(dh > 0) || !PartInside(src)) return out;
  const Bitmap& b = *src.bitmap;
  // The frame pixels whose centres lie inside, as BlendScaled finds them but unclipped.
  x = int(std::ceil(dx - 0.5f));
  y = int(std::ceil(dy - 0.5f));
  const int w = int(std::ceil(dx + dw - 0.5f)) - x, h = int(std::ceil(dy + dh - 0.5f)) - y;
  if (w <= 0 || h <= 0) return out;
  out = Bitmap(w, h);
  const float kx = float(src.w) / dw, ky = float(src.h) / dh;
  thread_local std::vector<int> columns;
  columns.resize(size_t(w));
  for (int i = 0; i < w; ++i) {
    int cx = src.x + std::clamp(int((float(x + i) + 0.5f - dx) * kx), 0, src.w - 1);
    columns[size_t(i)] = src.mirrorX ? b.width - 1 - cx : cx;
  }
  for (int j = 0; j < h; ++j) {
    int cy = src.y + std::clamp(int((float(y + j) + 0.5f - dy) * ky), 0, src.h - 1);
    const uint32_t* from =
        &b.pixels[size_t(src.mirrorY ? b.height - 1 - cy : cy) * size_t(b.width)];
    uint32_t* to = &out.pixels[size_t(j) * size_t(w)];
    for (int i = 0; i < w; ++i)
      to[i] = from[columns[size_t(i)]];
  }
  out.Analyse();
  return out;
}

Bitmap TurnedCopy(const BlendSource& src, float cx, float cy, float dw, float dh, double angle,
                  int& x, int& y) {
  Bitmap out;
  if (!(dw > 0) || !(dh > 0) || !PartInside(src)) return out;
  int i0, i1, j0, j1;
  TurnedReach(cx, cy, dw, dh, angle, i0, i1, j0, j1);
  x = i0;
  y = j0;
  out = Bitmap(i1 - i0, j1 - j0);
  SampleTurned(
      out.pixels.data(), out.width, out.width, out.height, src, cx - float(i0), cy - float(j0), dw,
      dh, angle, true, [](uint32_t& d, uint32_t argb) { d = argb; },
      // Back to straight alpha, as bitmaps hold their pixels.
      [](uint32_t& d, uint32_t A, uint32_t R, uint32_t G, uint32_t B) {
        uint32_t a = (A + 128) >> 8;
        if (a == 0) return;
        // The colour is the sums over the alpha's: one reciprocal for the three.
        const float over = 1.0f / float(A);
        auto straight = [over](uint32_t v) {
          return std::min(255u, uint32_t(float(v) * over + 0.5f));
        };
        d = a << 24 | straight(R) << 16 | straight(G) << 8 | straight(B);
      });
  out.Analyse();
  return out;
}

void BlendFill(const FrameView& frame, float x0, float y0, float x1, float y1, uint32_t colour) {
  uint32_t a = colour >> 24;
  if (a == 0 || !(x1 > x0) || !(y1 > y0)) return;
  int i0, i1, j0, j1;
  CentresIn(x0, x1 - x0, frame.width, i0, i1);
  CentresIn(y0, y1 - y0, frame.height, j0, j1);
  uint32_t own = Scale(colour, a) & 0x00ffffffu, keep = 255 - a;
#if defined(__SSE2__)
  // Four pixels at a time, each channel widened to 16 bits; alpha stays 255 (kept 0, added 255).
  const __m128i zero = _mm_setzero_si128();
  const __m128i keepLanes = _mm_set_epi16(0, short(keep), short(keep), short(keep), 0, short(keep),
                                          short(keep), short(keep));
  const __m128i ownLanes =
      _mm_set_epi16(255, short(own >> 16 & 0xff), short(own >> 8 & 0xff), short(own & 0xff), 255,
                    short(own >> 16 & 0xff), short(own >> 8 & 0xff), short(own & 0xff));
  const __m128i half = _mm_set1_epi16(128);
  auto blend = [&](__m128i d) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(d, keepLanes), half);
    t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    return _mm_add_epi16(t, ownLanes);
  };
#endif
  for (int j = j0; j < j1; ++j) {
    uint32_t* row = frame.pixels + size_t(j) * size_t(frame.pitch);
    if (a == 255) {
      std::fill(row + i0, row + i1, colour);
      continue;
    }
    int i = i0;
#if defined(__SSE2__)
    for (; i + 4 <= i1; i += 4) {
      __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
      __m128i lo = blend(_mm_unpacklo_epi8(d, zero)), hi = blend(_mm_unpackhi_epi8(d, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < i1; ++i)
      row[i] = ((own + Scale(row[i], keep)) & 0x00ffffffu) | 0xff000000u;
  }
}

}  // namespace engine
