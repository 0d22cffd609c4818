#pragma once
// Names the cases of a parameterised test by their parameter's `name` field, so that a listing
// and a failure say which case it is instead of printing the parameter's bytes.

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

struct CaseName {
    template <typename P>
    std::string operator()(const ::testing::TestParamInfo<P>& tested) const {
        return tested.param.name;
    }
};

} // namespace testing_support
