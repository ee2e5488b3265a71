#include "message_runner.h"

#include <iostream>

namespace ui {
namespace {

void write_to_standard_error(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::cerr << "ui: unhandled error: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "ui: unhandled error of an unknown kind\n";
    }
}

} // namespace

MessageRunner::HookId MessageRunner::add_hook(Hook hook) {
    const HookId id = m_next_id++;
    m_hooks.push_back({id, std::move(hook)});
    return id;
}

void MessageRunner::remove_hook(HookId id) {
    for (auto it = m_hooks.begin(); it != m_hooks.end(); ++it) {
        if (it->id != id)
            continue;
        // A running hook may remove itself or another: empty the entry now, erase it later.
        if (m_running_hooks > 0)
            it->hook = nullptr;
        else
            m_hooks.erase(it);
        return;
    }
}

void MessageRunner::run_hooks() {
    ++m_running_hooks;
    // By index, each hook called through a copy: a hook may add hooks (which run from the
    // next message on) or remove any, itself included, while it runs.
    const std::size_t count = m_hooks.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Hook hook = m_hooks[i].hook)
            guarded(hook);
    }
    if (--m_running_hooks == 0)
        std::erase_if(m_hooks, [](const Entry& entry) { return !entry.hook; });
}

void MessageRunner::report(std::exception_ptr error) const {
    if (!m_reporter)
        return write_to_standard_error(error);
    try {
        m_reporter(error);
    } catch (...) {
        std::cerr << "ui: the error reporter failed on this error:\n";
        write_to_standard_error(error);
    }
}

} // namespace ui
