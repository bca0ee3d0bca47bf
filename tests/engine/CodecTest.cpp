/*
 * Feeds the codec decoders good and damaged input and checks both the bytes and the error text.
 * The compressed inputs are made here by zlib and zstd themselves, then cut, altered or extended
 * by small helpers before a decoder gets them with a size limit. Both tests are tables run by one
 * loop. Every case starts with leftover bytes in the output, so a decoder that refuses input
 * without clearing it is caught.
 */
#include <gtest/gtest.h>

#include <zlib.h>
#include <zstd.h>

#include <string>
#include <vector>

#include "engine/core/Codec.h"

using namespace eng;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// zlib (windowBits 15) or gzip (15 + 16) data of `plain`.
Bytes deflated(const Bytes& plain, int windowBits) {
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The bound plus spare room lets the single Z_FINISH call below reach Z_STREAM_END; with too
    // small a buffer deflate would stop early and want another call.
    Bytes out(deflateBound(&zs, plain.size()) + 32);
    zs.next_in = const_cast<Bytef*>(plain.data());
    zs.avail_in = static_cast<uInt>(plain.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    // avail_out now holds the unused room, so the difference is the compressed length.
    out.resize(out.size() - zs.avail_out);
    deflateEnd(&zs);
    return out;
}

// A zstd frame of `plain`, with its content checksum.
Bytes zstdOf(const Bytes& plain) {
    Bytes out(ZSTD_compressBound(plain.size()));
    ZSTD_CCtx* cctx = ZSTD_createCCtx();
    // With the checksum in the frame, altered content is noticed even where the blocks still
    // decode.
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_checksumFlag, 1);
    const size_t n = ZSTD_compress2(cctx, out.data(), out.size(), plain.data(), plain.size());
    ZSTD_freeCCtx(cctx);
    EXPECT_FALSE(ZSTD_isError(n));
    out.resize(n);
    return out;
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Three bytes cut into the checksum or length that ends each of these formats, so the input is
// incomplete although nearly all of it is there. The size is unsigned, so the input needs at least
// three bytes.
Bytes truncated(Bytes b) {
    b.resize(b.size() - 3);
    return b;
}

// Changes the middle third only: of 300 bytes, those at 100 to 199. Header and trailer stay whole,
// so the damage has to be found in the data.
Bytes corrupted(Bytes b) {
    for (size_t i = b.size() / 3; i < b.size() * 2 / 3; ++i) b[i] ^= 0x5A;
    return b;
}

}  // namespace

TEST(Codec, Base64AcceptsTheStandardAlphabetAndRefusesTheRest) {
    // The last column holds the decoded bytes when ok is true, else a part of the error text. Four
    // characters give three bytes: "+/+/" is 62, 63, 62, 63 in six-bit values, hence fb ff bf.
    // "SGVsb" leaves one character over, and its six bits make no byte.
    const struct { const char* text; bool ok; const char* decoded; } cases[] = {
        {"  SGk=\n", true, "Hi"},
        {"SGk", true, "Hi"},  // unpadded
        {"SGVs\r\nbG8=", true, "Hello"},
        {"+/+/", true, "\xfb\xff\xbf"},
        {"", true, ""},
        {"SGk=SGk=", false, "after its padding"},
        {"S", false, "truncated"},
        {"SGVsb", false, "truncated"},
        {"SG=", false, "truncated"},
        {"SGk==", false, "truncated"},
        {"AAAA=", false, "truncated"},
        {"SG*k", false, "invalid base64 character"},
        {"SGk-", false, "invalid base64 character"},  // the URL alphabet is not base64
    };
    for (const auto& c : cases) {
        Bytes out = {1, 2, 3};
        std::string error;
        EXPECT_EQ(codec::decodeBase64(c.text, out, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(out, bytesOf(c.decoded)) << c.text;
        } else {
            // Holds even where a valid group came first, as in "SGk=SGk=".
            EXPECT_TRUE(out.empty()) << c.text;
            EXPECT_NE(error.find(c.decoded), std::string::npos) << c.text << ": " << error;
        }
    }
}

TEST(Codec, InflateAndZstdRefuseBadDataAsAWhole) {
    Bytes plain;
    // The values run 0, 7, 14 and repeat after 251 bytes, so they compress well. Starting with 0,
    // 7 they are no zlib header either, which the "not zlib" case relies on.
    for (int i = 0; i < 100000; ++i) plain.push_back(static_cast<uint8_t>(i * 7 % 251));
    const Bytes zlib = deflated(plain, 15), gzip = deflated(plain, 15 + 16), zstd = zstdOf(plain);
    using Decoder = bool (*)(std::span<const uint8_t>, size_t, Bytes&, std::string&);
    // max limits the decoded size and is itself allowed: 100000 bytes pass with a limit of 100000
    // and fail with 99999. Two zstd frames in a row decode to one output, here 40000 and 60000
    // bytes, while trailing bytes that form no frame spoil the whole input.
    const struct { const char* name; Decoder decode; Bytes in; size_t max; bool ok; const char* why; } cases[] = {
        {"zlib", codec::inflate, zlib, plain.size(), true, ""},
        {"gzip", codec::inflate, gzip, plain.size(), true, ""},
        {"zlib roomy", codec::inflate, zlib, plain.size() * 2, true, ""},
        {"zlib empty", codec::inflate, {}, 100, false, "no compressed data"},
        {"zlib truncated", codec::inflate, truncated(zlib), plain.size(), false, "truncated"},
        {"gzip truncated", codec::inflate, truncated(gzip), plain.size(), false, "truncated"},
        {"zlib corrupt", codec::inflate, corrupted(zlib), plain.size(), false, "corrupt"},
        {"zlib trailing", codec::inflate, zlib + Bytes{0, 1}, plain.size(), false, "after the end"},
        {"zlib too large", codec::inflate, zlib, plain.size() - 1, false, "more than 99999 bytes"},
        {"not zlib", codec::inflate, plain, plain.size(), false, "corrupt"},
        {"zstd", codec::decompressZstd, zstd, plain.size(), true, ""},
        {"zstd two frames", codec::decompressZstd, zstdOf(Bytes(plain.begin(), plain.begin() + 40000)) +
                                                       zstdOf(Bytes(plain.begin() + 40000, plain.end())),
         plain.size(), true, ""},
        {"zstd empty", codec::decompressZstd, {}, 100, false, "no compressed data"},
        {"zstd truncated", codec::decompressZstd, truncated(zstd), plain.size(), false, "truncated"},
        {"zstd corrupt", codec::decompressZstd, corrupted(zstd), plain.size(), false, "corrupt"},
        {"zstd trailing", codec::decompressZstd, zstd + Bytes{0, 1, 2, 3, 4, 5, 6, 7}, plain.size(), false, "corrupt"},
        {"zstd too large", codec::decompressZstd, zstd, plain.size() - 1, false, "more than 99999 bytes"},
        {"not zstd", codec::decompressZstd, zlib, plain.size(), false, "corrupt"},
    };
    for (const auto& c : cases) {
        Bytes out = {9};
        std::string error;
        EXPECT_EQ(c.decode(c.in, c.max, out, error), c.ok) << c.name << ": " << error;
        if (c.ok) {
            EXPECT_EQ(out, plain) << c.name;
        } else {
            EXPECT_TRUE(out.empty()) << c.name;
            EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
        }
    }
}
