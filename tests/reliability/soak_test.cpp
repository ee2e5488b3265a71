// The whole program under a long stream of random input, checked against the model after
// every single input. Each session is one run of the program at one density and window-text
// colour; together they give the program more than 100,000 inputs. A failure names the seed
// and prints the shortest list of inputs found that still fails the same check, ready to be
// replayed with TB_SOAK_SEED and TB_SOAK_INPUTS.
//
//   TB_SOAK_SEED    the base seed (default 20240601); each session mixes in its own number
//   TB_SOAK_INPUTS  inputs per session (default 20000)

#include "soak_session.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace reliability {
namespace {

struct Session {
    const char* name;
    SessionConfig config;
};

// A dark window-text colour exercises A AND NOT t, which black reduces to A.
const Session sessions[] = {
    {"At96Dpi", {96, RGB(0, 0, 0)}},
    {"At120Dpi", {120, RGB(0, 0, 0)}},
    {"At144Dpi", {144, RGB(0, 0, 0)}},
    {"At96DpiWithNavyText", {96, RGB(0, 0, 128)}},
    {"At120DpiWithBrownText", {120, RGB(128, 64, 0)}},
};

std::uint64_t setting(const char* name, std::uint64_t otherwise) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 0) : otherwise;
}

class Soak : public testing::TestWithParam<int> {};

TEST_P(Soak, EveryInputLeavesTheProgramAsTheModelSays) {
    const Session& session = sessions[GetParam()];
    const std::uint64_t base_seed = setting("TB_SOAK_SEED", 20240601);
    const std::size_t count = setting("TB_SOAK_INPUTS", 20000);
    const std::uint64_t seed = base_seed * 1000003u + std::uint64_t(GetParam());
    const std::vector<Input> inputs = generate_inputs(seed, count);

    const std::optional<Failure> failure = run_session(session.config, inputs);
    if (!failure)
        return;
    const Shrunk shrunk = shrink(session.config, inputs, *failure);
    std::ostringstream report;
    report << "seed " << seed << " (TB_SOAK_SEED=" << base_seed << ", session " << GetParam()
           << ", " << describe(session.config) << "): " << failure->check << " failed after "
           << failure->inputs_given << " of " << count << " inputs: " << failure->detail
           << "\nshortest failing list found (" << shrunk.inputs.size() << " inputs, "
           << shrunk.replays << " replays): " << shrunk.failure.detail << '\n';
    for (std::size_t i = 0; i < shrunk.inputs.size(); ++i)
        report << "  " << i + 1 << ". " << describe(shrunk.inputs[i]) << '\n';
    ADD_FAILURE() << report.str();
}

INSTANTIATE_TEST_SUITE_P(Sessions, Soak, testing::Range(0, int(std::size(sessions))),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(sessions[info.param].name);
                         });

} // namespace
} // namespace reliability
