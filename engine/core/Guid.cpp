/*
 * Fills sixteen bytes from std::random_device, fixes the version and variant bits, and prints them
 * as lowercase hex.
 */
#include "engine/core/Guid.h"

#include <array>
#include <cstdio>
#include <random>

namespace engine {

std::string NewGuid() {
    static std::random_device device;
    std::array<unsigned char, 16> bytes{};
    for (unsigned char& byte : bytes) {
        byte = static_cast<unsigned char>(device() & 0xFF);
    }
    // The high four bits become 0100: 0xAB turns into 0x4B, so the third group starts with 4.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    // The top two bits become 10: 0xFF turns into 0xBF.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

}  // namespace engine
