/*
 * Feeds a list of inputs to one run of the program, and cuts a failing list down by running
 * shorter ones. run_session() gives run_driven() a callback that checks the effect of the previous
 * input before giving the next; the exit code, boxes and object counts are looked at after the
 * run. shrink() uses run_session() as its test and accepts a shorter list only if it fails the
 * same check.
 */
#include "soak_session.h"

namespace reliability {

std::optional<Failure> run_session(const SessionConfig& config, std::span<const Input> inputs) {
    std::size_t next = 0;
    const DrivenRun run = run_driven(config, [&](Driver& driver, std::optional<Failure>& failure) {
        // next counts the inputs already given, so the first call has nothing to check yet. An
        // empty list goes straight to the full check.
        if (next > 0) {
            failure = driver.check();
            if (failure)
                return false;
        }
        if (next == inputs.size()) {
            // The last screen in full: what sampling missed on the way is still there.
            failure = driver.check_everything();
            return false;
        }
        driver.give(inputs[next++]);
        return true;
    });
    if (run.failure)
        return run.failure;
    if (run.exit_code != 0)
        return Failure{inputs.size(), "exit", "exit code " + std::to_string(run.exit_code)};
    if (!run.boxes.empty())
        return Failure{inputs.size(), "message boxes", "a box on closing: " + run.boxes[0].text};
    if (run.objects_after != run.objects_before)
        return Failure{inputs.size(), "objects at the end",
                       std::to_string(run.objects_after) + " objects alive after the program, " +
                           std::to_string(run.objects_before) + " before"};
    return std::nullopt;
}

Shrunk shrink(const SessionConfig& config, std::span<const Input> inputs, Failure failure,
              int max_replays) {
    // Inputs after the failure cannot have caused it, so only the first inputs_given are kept;
    // that count must not exceed the list's size.
    Shrunk result{{inputs.begin(), inputs.begin() + std::ptrdiff_t(failure.inputs_given)},
                  std::move(failure),
                  0};
    const auto same_failure = [&](const std::vector<Input>& candidate) -> std::optional<Failure> {
        ++result.replays;
        std::optional<Failure> found = run_session(config, candidate);
        if (found && found->check == result.failure.check)
            return found;
        return std::nullopt;
    };
    const auto keep = [&](std::vector<Input> candidate, Failure found) {
        // A candidate may fail before its end: if 40 inputs fail after 25, the last 15 are dropped
        // as well.
        candidate.resize(std::min(candidate.size(), found.inputs_given));
        result.inputs = std::move(candidate);
        result.failure = std::move(found);
    };
    if (auto found = same_failure(result.inputs))
        keep(result.inputs, *found);
    else
        return result; // the prefix alone does not fail: nothing to shrink reliably

    // Leaves out pieces of halving length, each where it is, while the same check still fails.
    for (std::size_t piece = std::max<std::size_t>(result.inputs.size() / 2, 1);;
         piece = std::max<std::size_t>(piece / 2, 1)) {
        for (std::size_t start = 0; start < result.inputs.size() && result.replays < max_replays;) {
            std::vector<Input> candidate = result.inputs;
            // The last piece may be shorter: with 5 inputs, piece 2 and start 4, one input is
            // removed.
            candidate.erase(candidate.begin() + std::ptrdiff_t(start),
                            candidate.begin() +
                                std::ptrdiff_t(std::min(start + piece, candidate.size())));
            // After a successful cut start stays where it is, because the inputs that followed
            // have moved into that place.
            if (auto found = same_failure(candidate))
                keep(std::move(candidate), *found);
            else
                start += piece;
        }
        // Ten inputs that cannot be cut are tried in pieces of 5, 2 and 1. Halving 1 gives 1
        // again, so the loop has to end here.
        if (piece == 1 || result.replays >= max_replays)
            break;
    }
    return result;
}

} // namespace reliability
