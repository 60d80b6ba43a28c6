#pragma once
// The price panel's slider arithmetic, in 32-bit floats exactly as the panel computes it, so that the two
// directions can be tested without a panel.
//
// The slider runs 0..1 and is split in two halves around the market price m; c is the product's cost:
//   left  half  v in [0, 0.5):  price = m - (0.5 - v) * 2 * (m - c)     c at v = 0, m at v = 0.5
//   right half  v in [0.5, 1]:  price = m + (v - 0.5) * 2 * (2 * m)     m at v = 0.5, 3m at v = 1
// With a market price below the cost the left half runs downwards from c to m.
//
// The way back puts a price where it lies on the slider, first rule that holds:
//   p <= c            0
//   m <= p <= 3m      0.5 + (p - m) / (2m) * 0.5
//   c < p < m         (p - c) / (m - c) * 0.5
//   otherwise         1        (p above 3m, and every p > c when m <= 0)
// A price outside [c, 3m] therefore comes back as the nearest end once the slider has moved there. A
// market price of 0 or less would divide by zero in the second rule, so it is never taken then.

namespace shop {

// The unrounded price at slider value `v`.
[[nodiscard]] float SliderToPrice(float v, float cost, float marketPrice);
// The slider value for price `p`, in [0, 1].
[[nodiscard]] float PriceToSlider(float p, float cost, float marketPrice);

}  // namespace shop
