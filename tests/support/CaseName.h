#pragma once
// Names the cases of a parameterised test by their parameter's `name` field, so that a listing
// and a failure say which case it is instead of printing the parameter's bytes. A name may be a
// phrase: every run of characters a test name cannot hold becomes one underscore.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testing_support {

struct CaseName {
    template <typename P>
    std::string operator()(const ::testing::TestParamInfo<P>& tested) const {
        std::string out;
        for (const char ch : std::string(tested.param.name)) {
            const bool keep = std::isalnum(static_cast<unsigned char>(ch));
            if (keep) out += ch;
            else if (!out.empty() && out.back() != '_') out += '_';
        }
        while (!out.empty() && out.back() == '_') out.pop_back();
        return out;
    }
};

} // namespace testing_support
