#ifndef MD5_HXX
#define MD5_HXX

#include <string>

#include "bspf.hxx"

// The RFC 1321 message digest of the buffer as 32 lower-case hexadecimal digits, two per
// byte, high nibble first. A null buffer is allowed when the length is 0.
std::string MD5(const uInt8* buffer, uInt32 length);

#endif
