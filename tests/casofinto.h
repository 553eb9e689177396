#pragma once

#include "core/random.h"

#include <vector>

// A random source for tests: it gives its values in order, over and over, and counts reseeds.
class CasoFinto final : public platform::RandomSource {
public:
    explicit CasoFinto(std::vector<double> valori) : valori_(std::move(valori)) {}
    void Reseed() override { ++reseeds; }
    double Next() override {
        const double v = valori_[next_ % valori_.size()];
        ++next_;
        return v;
    }
    int reseeds = 0;

private:
    std::vector<double> valori_;
    std::size_t next_ = 0;
};

// Draws that give row k of a table the subtrahend k + 1: with the minuend 10 the answers run 9
// down to 0.
inline std::vector<double> InOrdine() {
    std::vector<double> v;
    for (int k = 0; k < 10; ++k) {
        v.push_back(0.05 + 0.1 * k);
    }
    return v;
}
