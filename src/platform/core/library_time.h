#pragma once
// Time spent in the libraries' own work (the physics library's step, the
// navigation library's queries), so that a benchmark can state what a game
// day costs against that floor in the same run. Off unless a benchmark turns
// it on: a scope then costs one test of a flag.

#include <chrono>
#include <cstdint>

namespace engine {

class LibraryTime {
public:
    enum Kind { PhysicsStep, NavigationQuery, kKinds };

    static void Enable(bool on) { state().on = on; }
    static bool enabled() { return state().on; }
    static void Reset() {
        for (auto& n : state().nanos) n = 0;
    }
    // Wall time (a steady clock) inside scopes of `kind` since the last Reset.
    static double Seconds(Kind kind) { return double(state().nanos[kind]) * 1e-9; }

    class Scope {
    public:
        explicit Scope(Kind kind) : kind_(kind), on_(state().on) {
            if (on_) start_ = std::chrono::steady_clock::now();
        }
        ~Scope() {
            if (on_)
                state().nanos[kind_] += uint64_t(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_)
                        .count());
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Kind kind_;
        bool on_;
        std::chrono::steady_clock::time_point start_;
    };

private:
    struct State {
        bool on = false;
        uint64_t nanos[kKinds] = {};
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace engine
