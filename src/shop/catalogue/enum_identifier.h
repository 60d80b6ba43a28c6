#pragma once
// Identifier text of the shop's enumerations, in both directions.
//
// The identifiers are data, not labels: the shelf and card-collection
// snapshots store ObjectType, CardType and CardQualityType values as their
// identifier text and read them back, and resource paths are formed from
// ObjectType identifiers. So the conversion is exact in both directions:
//
//   IdentifierOf(ObjectType::Milk)          == "Milk"
//   FromIdentifier<ObjectType>("Milk")      == ObjectType::Milk
//   FromIdentifier<ObjectType>("milk")      == nothing (no case folding)
//   FromIdentifier<ObjectType>("15")        == nothing (numbers are not identifiers)
//   FromIdentifier<ObjectType>("Milk ")     == nothing (no trimming)
//
// Texts are UTF-8 and compared byte for byte, Chinese identifiers included.
// A damaged save text therefore never turns into an arbitrary or out-of-range
// value: it turns into nothing, and the caller decides what to skip.
//
// An enumeration joins in by declaring, next to itself,
//   std::span<const std::string_view> EnumNames(E);
// whose entry k is the identifier of value k (values run from 0 without gaps).
// The engine's field reflection reads the same table.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace shop {

template <class E>
concept IdentifiedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNames(e) } -> std::convertible_to<std::span<const std::string_view>>;
};

// Number of values of E.
template <IdentifiedEnum E>
[[nodiscard]] constexpr std::size_t EnumCount() {
    return EnumNames(E{}).size();
}

// The identifier of `value`; empty for a value outside the table (which only
// a cast from a bad number can produce).
template <IdentifiedEnum E>
[[nodiscard]] std::string_view IdentifierOf(E value) {
    const auto names = EnumNames(E{});
    const auto index = static_cast<std::size_t>(static_cast<std::underlying_type_t<E>>(value));
    return index < names.size() ? names[index] : std::string_view{};
}

// The value whose identifier is exactly `text`, or nothing.
template <IdentifiedEnum E>
[[nodiscard]] std::optional<E> FromIdentifier(std::string_view text) {
    const auto names = EnumNames(E{});
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace shop
