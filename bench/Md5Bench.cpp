// The MD5 routine against OpenSSL's, over 64 KiB.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "protocol/Md5.h"

namespace fernwick {
namespace {

constexpr std::size_t SIZE = 64 * 1024;

// A fixed pattern, so that both routines hash the same bytes in each run. The cast keeps the value
// modulo 256: 7, 138, then 269 - 256 = 13.
std::vector<std::uint8_t> Message() {
    std::vector<std::uint8_t> bytes(SIZE);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 131 + 7);
    }
    return bytes;
}

// RFC 1321's three calls, as ComputeDigest makes them.
struct Md5 {
    MD5Digest operator()(const std::vector<std::uint8_t>& message) const {
        MD5Context context;
        MD5Init(context);
        MD5Update(context, message);
        return MD5Final(context);
    }
};

// The digest is fetched once, as a program hashing many messages would.
class OpenSslMd5 {
  public:
    // Either call can give null, for instance when no loaded provider offers MD5. Nothing is
    // thrown; Ready tells, and must be asked before hashing.
    OpenSslMd5()
        : m_md(EVP_MD_fetch(nullptr, "MD5", nullptr), EVP_MD_free),
          m_context(EVP_MD_CTX_new(), EVP_MD_CTX_free) {}

    bool Ready() const { return m_md != nullptr && m_context != nullptr; }

    // EVP_DigestInit_ex starts the context afresh, so one context serves message after message.
    // The call changes that context, hence no const here.
    MD5Digest operator()(const std::vector<std::uint8_t>& message) {
        MD5Digest digest{};
        EVP_DigestInit_ex(m_context.get(), m_md.get(), nullptr);
        EVP_DigestUpdate(m_context.get(), message.data(), message.size());
        EVP_DigestFinal_ex(m_context.get(), digest.data(), nullptr);
        return digest;
    }

  private:
    std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> m_md;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> m_context;
};

template <typename Hash>
void BM_Md5With(benchmark::State& state) {
    const std::vector<std::uint8_t> message = Message();
    Hash hash;
    OpenSslMd5 reference;
    // Ready comes first because || stops there: without MD5 the reference is not called with null
    // pointers. Comparing the digests before the loop keeps a wrong result from being timed.
    if (!reference.Ready() || hash(message) != reference(message)) {
        state.SkipWithError("no OpenSSL MD5, or the digests disagree");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(message.data());
        benchmark::DoNotOptimize(hash(message));
    }
    // Each iteration hashes the whole message, so the total gives a throughput.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(SIZE));
}

BENCHMARK_TEMPLATE(BM_Md5With, Md5);
BENCHMARK_TEMPLATE(BM_Md5With, OpenSslMd5);

}  // namespace
}  // namespace fernwick
