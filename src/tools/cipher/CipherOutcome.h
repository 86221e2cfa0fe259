#pragma once
// The outcome of one cipher call: a value, or the reason there is none with a
// message for the user in the local code page.
#include "services/Text.h"

namespace tvr {

enum class CipherError {
    None,
    EmptyPassword,
    UnknownAlgorithm,
    NotCipherText,       // not Base64, too short, or an impossible header
    UnsupportedVersion,  // a later envelope version
    AlgorithmMismatch,   // sealed with another algorithm of the list
    WrongPasswordOrChanged,
    TooManyIterations,  // a stored PBKDF2 count far above the program's own
    Stopped,            // the run was asked to stop
};

template <class Value>
struct CipherOutcome {
    Value value{};
    CipherError error = CipherError::None;
    Text message;  // empty on success

    bool ok() const { return error == CipherError::None; }
};

// The message of an error; algorithmName fills the one of AlgorithmMismatch.
Text CipherErrorMessage(CipherError error, std::string_view algorithmName = {});

template <class Value>
CipherOutcome<Value> CipherFailure(CipherError error, std::string_view algorithmName = {}) {
    return CipherOutcome<Value>{Value{}, error, CipherErrorMessage(error, algorithmName)};
}

}  // namespace tvr
