/*
 * Converts between slider position and price without rounding or keeping state.
 */
#include "shop/stock/price_slider.h"

namespace shop {

float SliderToPrice(float v, float cost, float marketPrice) {
    const float c = cost;
    const float m = marketPrice;
    if (v < 0.5f) return m - (0.5f - v) * 2.0f * (m - c);
    return m + (v - 0.5f) * 2.0f * (2.0f * m);
}

float PriceToSlider(float p, float cost, float marketPrice) {
    const float c = cost;
    const float m = marketPrice;
    if (p <= c) return 0;
    if (m > 0 && m <= p && p <= 3.0f * m) return 0.5f + (p - m) / (2.0f * m) * 0.5f;
    // The condition makes the divisor positive. With c = 2, m = 4 and p = 3 the result is 1 / 2 *
    // 0.5 = 0.25.
    if (c < p && p < m) return (p - c) / (m - c) * 0.5f;
    return 1;
}

}  // namespace shop
