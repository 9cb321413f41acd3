// The transport form of texts: the strict Base64 decoder, the wrap block's
// known answers and refusals, and the whole road with and without AES.
#include <gtest/gtest.h>

#include <string>

#include "BaseGame/Network/Base64.h"
#include "BaseGame/Network/Lz4Wrap.h"
#include "BaseGame/Network/PelkoAes.h"
#include "BaseGame/Network/ReadText.h"
#include "BaseGame/Network/Hex.h"

namespace {

std::string Unhex(std::string_view hex) { return Hex::Decode(hex).value(); }

TEST(Base64, StrictDecoding) {
  struct Case {
    const char* text;
    bool valid;
    const char* bytes;  // hex, when valid
  };
  const Case cases[] = {
      {"", true, ""},
      {"YQ==", true, "61"},  // one byte, not three: the padding is not data
      {"YWI=", true, "6162"},
      {"YWJj", true, "616263"},
      {"/+/+", true, "ffeffe"},
      {"YR==", false, ""},  // unused bits set
      {"YWJ=", false, ""},
      {"YWJ", false, ""},
      {"YWJjZ", false, ""},
      {"YW=j", false, ""},
      {"Y===", false, ""},
      {"====", false, ""},
      {"YWJj\n", false, ""},
      {" YWJj", false, ""},
      {"YW-j", false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Base64::IsValid(c.text), c.valid) << c.text;
    const auto bytes = Base64::Decode(c.text);
    ASSERT_EQ(bytes.has_value(), c.valid) << c.text;
    if (bytes) {
      EXPECT_EQ(Hex::Encode(*bytes), c.bytes) << c.text;
      EXPECT_EQ(Base64::Encode(*bytes), c.text);
    }
  }
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  for (size_t n = 0; n < 5; ++n) EXPECT_EQ(Base64::Decode(Base64::Encode(all.substr(n))), all.substr(n));
}

TEST(ReadText, IsBase64IgnoresSurroundingSpace) {
  EXPECT_FALSE(ReadText::IsBase64("YWJjZ"));
  EXPECT_TRUE(ReadText::IsBase64("YWJj"));
  EXPECT_TRUE(ReadText::IsBase64("  YWJj\r\n"));
  EXPECT_FALSE(ReadText::IsBase64("YW Jj"));
  EXPECT_FALSE(ReadText::IsBase64(R"({"GID":1})"));
}

TEST(Lz4Wrap, KnownBlocks) {
  EXPECT_EQ(Hex::Encode(Lz4Wrap::Wrap("")), "0000000000000000");
  EXPECT_EQ(ReadText::Encode("", "", false), "AAAAAAAAAAA=");
  // Too short to compress: stored raw with both lengths 3.
  EXPECT_EQ(Hex::Encode(Lz4Wrap::Wrap("abc")), "0300000003000000616263");
  const std::string many(1000, 'a');
  const std::string block = Lz4Wrap::Wrap(many);
  EXPECT_EQ(Hex::Encode(block.substr(0, 4)), "e8030000");
  const uint32_t stored = static_cast<uint8_t>(block[4]) | static_cast<uint8_t>(block[5]) << 8;
  EXPECT_LT(stored, 30u);
  EXPECT_EQ(block.size(), 8 + stored);
  EXPECT_EQ(Lz4Wrap::Unwrap(block), many);
  // Offset and count pick the part to wrap; the unwrap starts at an offset.
  EXPECT_EQ(Lz4Wrap::Wrap("xxabcyy", 2, 3), Lz4Wrap::Wrap("abc"));
  EXPECT_EQ(Lz4Wrap::Wrap("xxabc", 2), Lz4Wrap::Wrap("abc"));
  EXPECT_EQ(Lz4Wrap::Unwrap("zz" + Lz4Wrap::Wrap("abc"), 2), "abc");
  EXPECT_THROW(Lz4Wrap::Wrap("abc", 4), Lz4Wrap::Error);
}

TEST(Lz4Wrap, RefusedBlocks) {
  const std::string compressed = Lz4Wrap::Wrap(std::string(1000, 'a'));
  std::string corrupt = compressed;  // a match before the start of the output
  corrupt[10] = static_cast<char>(0xFF);
  corrupt[11] = static_cast<char>(0xFF);
  std::string shortOutput = compressed;  // decompresses to 1000 bytes, says 1001
  shortOutput[0] = static_cast<char>(0xE9);
  struct Case {
    const char* what;
    std::string block;
  };
  const Case cases[] = {
      {"7 bytes", Unhex("03000000030000")},
      {"body shorter than the stored length", Unhex("0300000004000000616263")},
      {"length beyond the limit", Unhex("ffffffff0300000061626300")},
      {"length just beyond the limit", Unhex("0100000103000000616263")},
      {"raw body of another length", Unhex("0200000003000000616263")},
      {"nothing stored for a length", Unhex("0300000000000000")},
      {"corrupt LZ4 block", corrupt},
      {"LZ4 block shorter than its length", shortOutput},
  };
  for (const Case& c : cases) EXPECT_THROW(Lz4Wrap::Unwrap(c.block), Lz4Wrap::Error) << c.what;
  EXPECT_THROW(Lz4Wrap::Unwrap(Lz4Wrap::Wrap("abc"), 5), Lz4Wrap::Error);
  // A limit of the block's own length still takes it.
  const size_t limit = Lz4Wrap::maxUncompressed();
  Lz4Wrap::SetMaxUncompressed(1000);
  EXPECT_EQ(Lz4Wrap::Unwrap(compressed).size(), 1000u);
  Lz4Wrap::SetMaxUncompressed(999);
  EXPECT_THROW(Lz4Wrap::Unwrap(compressed), Lz4Wrap::Error);
  Lz4Wrap::SetMaxUncompressed(limit);
}

TEST(ReadText, RoundTripsWithAndWithoutEncryption) {
  const std::string json = R"({"GID":7,"name":"M\u00e8o","list":[1,2,3,4,5,6,7,8,9,10,1,2,3,4,5,6,7,8,9,10]})";
  const std::string iv = PelkoAes::NewIV();
  for (bool encrypt : {false, true}) {
    const std::string body = ReadText::Encode(json, iv, encrypt);
    EXPECT_TRUE(ReadText::IsBase64(body));
    EXPECT_EQ(ReadText::Decode(body, iv, encrypt), json);
    EXPECT_EQ(ReadText::Decode(" " + body + "\n", iv, encrypt), json);
  }
  EXPECT_EQ(ReadText::Decode("", iv, true), std::nullopt);
  // 16 bytes of wrap block (8 of text) give two AES blocks.
  EXPECT_EQ(Base64::Decode(ReadText::Encode("12345678", iv, true))->size(), 32u);
}

TEST(ReadText, EveryDecryptionFailureGivesOneMessage) {
  // Fixed vectors: the extra block below decrypts to bytes that depend on the
  // vector, and about one vector in 256 makes them end in valid padding; the
  // wrap block takes trailing bytes, so that body then reads. With these
  // vectors every body fails, on every run.
  const std::string iv = "AAECAwQFBgcICQoLDA0ODw==";
  const std::string otherIv = "8PHy8/T19vf4+fr7/P3+/w==";
  const std::string body = ReadText::Encode(R"({"name":"a text of more than one block"})", iv, true);
  const std::string cipher = *Base64::Decode(body);
  // Well padded, but not a wrap block: must not read differently.
  std::string notABlock;
  ASSERT_TRUE(PelkoAes::Encrypt("0123", iv, notABlock));
  const std::string bodies[] = {
      body,                                         // with another vector
      Base64::Encode(cipher.substr(0, 16)),         // truncated
      Base64::Encode(cipher + std::string(16, 'x')),  // a block too many
      Base64::Encode(notABlock),
  };
  for (size_t i = 0; i < std::size(bodies); ++i) {
    try {
      ReadText::Decode(bodies[i], i == 0 ? otherIv : iv, true);
      ADD_FAILURE() << "decoded body " << i;
    } catch (const ReadText::Error& e) {
      EXPECT_EQ(e.what(), ReadText::DecryptionFailed) << i;
    }
  }
  EXPECT_THROW(ReadText::Decode(body, "bad vector", true), ReadText::Error);
  try {
    ReadText::Decode("{}", iv, true);
    ADD_FAILURE();
  } catch (const ReadText::Error& e) {
    EXPECT_EQ(e.what(), ReadText::NotBase64);
  }
  EXPECT_THROW(ReadText::Decode("AAAA", iv, false), ReadText::Error);  // 3 bytes: no header
}

}  // namespace
