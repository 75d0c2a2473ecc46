// Why the preference store could not be opened: the file is held by another running store, or it cannot be reached.
#pragma once

#include <stdexcept>

namespace engine {

// The store's file or folder cannot be created, read or written (permissions, a full disk, no place to put it).
class PrefsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Another open store, in this process or another, holds the file; it was left untouched.
class PrefsLockedError : public PrefsError {
public:
    using PrefsError::PrefsError;
};

}  // namespace engine
