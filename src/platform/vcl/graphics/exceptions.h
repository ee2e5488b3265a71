#pragma once

// The exceptions of the class library. Failures of the graphics layer (a NULL handle, a call
// returning 0) become these at the class library's boundary; the message guard of the window
// system shows their Message.

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace vcl {

// The texts the program shows for the platform's own failures, word for word.
inline constexpr std::string_view SOutOfResources = "Plus de ressources système";
inline constexpr std::string_view SNoCanvasHandle = "Les canevas ne permettent pas de dessiner";

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : m_message(std::move(message)) {}

    [[nodiscard]] const std::string& Message() const { return m_message; }
    [[nodiscard]] const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// The graphics layer could not allocate pixels, a context or a drawing object.
class EOutOfResources : public Exception {
public:
    EOutOfResources() : Exception(std::string(SOutOfResources)) {}
};

// An operation that the object's state does not allow, such as drawing on a canvas that
// cannot get a context.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

// Picture data that cannot be read; the message says what is wrong with it.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be opened for reading, or written.
class EReadError : public Exception {
public:
    using Exception::Exception;
};
class EWriteError : public Exception {
public:
    using Exception::Exception;
};

} // namespace vcl
