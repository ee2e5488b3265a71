#pragma once

// The outcome of reading bytes that came from outside: a value, or a message that says what was
// wrong and where. Readers return it instead of throwing, so a caller decides how to report.

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace vcl {

struct ReadError {
    std::string message;
};

template <typename T>
class [[nodiscard]] ReadResult {
public:
    ReadResult(T value) : m_storage(std::in_place_index<0>, std::move(value)) {}
    ReadResult(ReadError error) : m_storage(std::in_place_index<1>, std::move(error)) {}

    bool is_error() const { return m_storage.index() == 1; }

    // Asking for the value of an error, or the error of a value, is a bug in the caller.
    const T& value() const {
        assert(!is_error());
        return std::get<0>(m_storage);
    }
    T release_value() {
        assert(!is_error());
        return std::move(std::get<0>(m_storage));
    }
    const ReadError& error() const {
        assert(is_error());
        return std::get<1>(m_storage);
    }

private:
    std::variant<T, ReadError> m_storage;
};

} // namespace vcl
