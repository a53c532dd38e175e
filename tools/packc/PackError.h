#pragma once

#include <stdexcept>
#include <string>

// A build error the pack tool reports and stops on. The message already
// names the file, line and field where that is known.
class PackError : public std::runtime_error {
public:
    explicit PackError(const std::string& message) : std::runtime_error(message) {}
};
