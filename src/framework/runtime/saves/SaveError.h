#pragma once

#include <stdexcept>

namespace framework
{

/// A saved value or the saves file that cannot be read: the stored text does not decode, decrypt
/// or fit the key's type, or the file cannot be loaded. The message names the key or the file and
/// the problem, never the stored or decrypted text.
class SaveError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace framework
