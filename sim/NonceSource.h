#pragma once

#include <random>
#include <string>

namespace fernwick::sim {

// Where devices get the nonces they issue. Tests use a predictable one.
class NonceSource {
  public:
    virtual ~NonceSource() = default;
    virtual std::string Next() = 0;
};

// 16 random lower-case hexadecimal digits: printable, and short enough for
// the 33-byte nonce field with its NUL.
class RandomNonceSource final : public NonceSource {
  public:
    RandomNonceSource();
    std::string Next() override;

  private:
    std::mt19937_64 m_engine;
};

}  // namespace fernwick::sim
