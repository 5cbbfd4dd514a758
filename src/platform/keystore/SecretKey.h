#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qel {

// A 256-bit symmetric key. Its bytes are wiped when it goes away; it has no text form, so it
// cannot end up in a log by accident.
class SecretKey {
public:
    static constexpr std::size_t Size = 32;
    using Bytes = std::array<std::uint8_t, Size>;

    SecretKey() = default;
    explicit SecretKey(const Bytes& bytes) : _bytes(bytes) {}
    SecretKey(const SecretKey& other) = default;
    SecretKey& operator=(const SecretKey& other) = default;
    ~SecretKey();

    // A key from the system's cryptographic random source; false when that source failed.
    static bool Generate(SecretKey& key);

    const std::uint8_t* Data() const { return _bytes.data(); }
    std::uint8_t* Data() { return _bytes.data(); }

private:
    Bytes _bytes{};
};

} // namespace qel
