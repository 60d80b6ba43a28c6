#pragma once
// Reflection of widget properties: a field read and written through the
// widget's accessor pair, so that the driver and scene content go through the
// same setter as code (a slider's value clamps and notifies, a rect transform
// relays out its children).

#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/core/reflect.h"

namespace engine {

template <class C, class Get, class Set>
void AddAccessor(FieldList& f, std::string_view name, C& obj, Get get, Set set) {
    using T = std::decay_t<std::invoke_result_t<Get, const C&>>;
    f.AddProperty(
        name, FieldCodec<T>::Kind(), [&obj, get] { return FieldCodec<T>::ToJson((obj.*get)()); },
        [&obj, set](const Json& v, std::string& err) {
            T value{};
            if (!FieldCodec<T>::FromJson(value, v, obj.world(), err)) return false;
            (obj.*set)(std::move(value));
            return true;
        });
}

}  // namespace engine
