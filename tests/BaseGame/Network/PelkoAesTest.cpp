// Body encryption: the NIST AES-128-CBC vectors, lengths with padding,
// failures reported as false, and the key holder.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "BaseGame/Network/Base64.h"
#include "BaseGame/Network/PelkoAes.h"
#include "BaseGame/Network/Hex.h"

namespace {

// The result is unwrapped without a check, so only well-formed hex literals belong here.
std::string Unhex(std::string_view hex) { return Hex::Decode(hex).value(); }

// Installs a key holder for one test and puts the previous one back.
class ScopedKey {
 public:
  // The initialiser list saves the current holder before the body installs the new one. In the
  // other order, the destructor would put back the test's own key.
  explicit ScopedKey(const PelkoAes& holder) : previous_(PelkoAes::instance()) { PelkoAes::SetInstance(holder); }
  ~ScopedKey() { PelkoAes::SetInstance(previous_); }

 private:
  // A copy held by value, so replacing the installed holder does not change it.
  PelkoAes previous_;
};

// 32 hex digits give the 16 bytes of an AES-128 key.
const std::string kNistKey = Unhex("2b7e151628aed2a6abf7158809cf4f3c");
const std::string kNistPlain1 = Unhex("6bc1bee22e409f96e93d7e117393172a");

// NIST SP 800-38A, F.2.1 CBC-AES128.Encrypt: each block's vector is the
// cipher block before it.
TEST(PelkoAes, NistCbcVectorsBlockByBlock) {
  struct Block {
    const char* iv;
    const char* plain;
    const char* cipher;
  };
  const Block blocks[] = {
      {"000102030405060708090a0b0c0d0e0f", "6bc1bee22e409f96e93d7e117393172a", "7649abac8119b246cee98e9b12e9197d"},
      {"7649abac8119b246cee98e9b12e9197d", "ae2d8a571e03ac9c9eb76fac45af8e51", "5086cb9b507219ee95db113a917678b2"},
      {"5086cb9b507219ee95db113a917678b2", "30c81c46a35ce411e5fbc1191a0a52ef", "73bed6b8e3c1743b7116e69e22229516"},
      {"73bed6b8e3c1743b7116e69e22229516", "f69f2445df4f9b17ad2b417be66c3710", "3ff1caa1681fac09120eca307586e1a7"},
  };
  std::string plain;
  std::string cipher;
  for (const Block& b : blocks) {
    // CBC combines each plain block with the cipher block before it. Passing that cipher block as
    // the vector therefore repeats one step of the chain as a message of its own.
    const std::string out = PelkoAes::EncryptBytes(Unhex(b.plain), kNistKey, Unhex(b.iv));
    ASSERT_EQ(out.size(), 32u) << b.plain;  // the block and a whole block of padding
    EXPECT_EQ(out.substr(0, 16), Unhex(b.cipher)) << b.plain;
    plain += Unhex(b.plain);
    cipher += Unhex(b.cipher);
  }
  // All four at once: the same chain, then the padding block.
  const std::string iv = Unhex(blocks[0].iv);
  const std::string whole = PelkoAes::EncryptBytes(plain, kNistKey, iv);
  // Four blocks are 64 bytes. A text that already fills its last block still gets 16 bytes of
  // padding, which makes 80.
  ASSERT_EQ(whole.size(), 80u);
  EXPECT_EQ(whole.substr(0, 64), cipher);
  EXPECT_EQ(PelkoAes::DecryptBytes(whole, kNistKey, iv), plain);
  // The bare vectors end in a block that is not padding.
  EXPECT_THROW(PelkoAes::DecryptBytes(cipher, kNistKey, iv), std::runtime_error);
}

TEST(PelkoAes, LengthsAndArgumentFailures) {
  const std::string iv = PelkoAes::NewIV();
  // The vector travels as Base64 text: 16 bytes make six groups of four characters, the last one
  // padded, so 24.
  EXPECT_EQ(iv.size(), 24u);
  EXPECT_EQ(Base64::Decode(iv)->size(), 16u);
  // Under one key, a repeated vector would turn equal texts into equal bodies, so two calls must
  // differ.
  EXPECT_NE(PelkoAes::NewIV(), iv);
  struct Case {
    size_t plain;
    size_t cipher;
  };
  // The cipher length is (n / 16 + 1) * 16. For 15 that is 16, for 16 it is 32, and for 1000 it is
  // 63 * 16 = 1008.
  for (const Case c : {Case{1, 16}, Case{15, 16}, Case{16, 32}, Case{17, 32}, Case{1000, 1008}}) {
    std::string out;
    ASSERT_TRUE(PelkoAes::Encrypt(std::string(c.plain, 'x'), iv, out)) << c.plain;
    EXPECT_EQ(out.size(), c.cipher) << c.plain;
    std::string back;
    ASSERT_TRUE(PelkoAes::Decrypt(out, iv, back));
    EXPECT_EQ(back, std::string(c.plain, 'x'));
  }
  // The old content shows that a failed call empties the output and does not merely leave it
  // alone.
  std::string out = "stale";
  EXPECT_FALSE(PelkoAes::Encrypt("", iv, out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(PelkoAes::Encrypt("abc", "not base64!", out));
  // This vector is valid Base64 but decodes to 5 bytes, so it fails on its length, unlike the one
  // above, which fails to decode.
  EXPECT_FALSE(PelkoAes::Encrypt("abc", Base64::Encode("short"), out));
  EXPECT_FALSE(PelkoAes::Decrypt("", iv, out));
  EXPECT_FALSE(PelkoAes::Decrypt(std::string(15, 'x'), iv, out));
  // The byte forms take key and vector as raw bytes and throw on bad arguments, where Encrypt and
  // Decrypt return false.
  EXPECT_THROW(PelkoAes::EncryptBytes("", kNistKey, std::string(16, '\0')), std::invalid_argument);
  EXPECT_THROW(PelkoAes::EncryptBytes("abc", "", std::string(16, '\0')), std::invalid_argument);
  EXPECT_THROW(PelkoAes::EncryptBytes("abc", kNistKey, ""), std::invalid_argument);
  EXPECT_THROW(PelkoAes::EncryptBytes("abc", kNistKey, Unhex("00")), std::invalid_argument);
  EXPECT_THROW(PelkoAes::DecryptBytes("", kNistKey, std::string(16, '\0')), std::invalid_argument);
}

TEST(PelkoAes, AnotherVectorNeverGivesTheText) {
  const std::string text = "{\"GID\":12345,\"token\":\"abcdef\"}";
  const std::string iv = PelkoAes::NewIV();
  std::string cipher;
  ASSERT_TRUE(PelkoAes::Encrypt(text, iv, cipher));
  for (int i = 0; i < 20; ++i) {
    std::string back;
    // The text is 30 bytes, so its padding sits in the second block, which a wrong vector leaves
    // intact. Decryption can therefore succeed with a damaged first block, and the test accepts a
    // refusal as well.
    if (PelkoAes::Decrypt(cipher, PelkoAes::NewIV(), back)) {
      EXPECT_NE(back, text);
      EXPECT_EQ(back.substr(16), text.substr(16));  // only the first block depends on the vector
    }
  }
}

TEST(PelkoAes, TextFormsGiveTheInputBackOnFailure) {
  const std::string iv = PelkoAes::NewIV();
  std::string cipher;
  ASSERT_TRUE(PelkoAes::EncryptString("h\xc3\xa9llo", iv, cipher));
  EXPECT_TRUE(Base64::IsValid(cipher));
  std::string back;
  ASSERT_TRUE(PelkoAes::DecryptString(cipher, iv, back));
  EXPECT_EQ(back, "h\xc3\xa9llo");
  EXPECT_FALSE(PelkoAes::EncryptString("", iv, back));
  // The output held the decrypted text until now, so the empty string shows that the input was
  // copied over it.
  EXPECT_EQ(back, "");
  EXPECT_FALSE(PelkoAes::DecryptString("%%%%", iv, back));
  EXPECT_EQ(back, "%%%%");
}

TEST(PelkoAes, TheInstalledKeyIsUsed) {
  EXPECT_THROW(PelkoAes::FromBytes("fifteen bytes!!"), std::invalid_argument);
  EXPECT_THROW(PelkoAes::FromBase64("@@@@"), std::invalid_argument);
  EXPECT_EQ(PelkoAes().key(), *Base64::Decode(PelkoAes::DefaultKey));
  // Encrypt expects its vector as Base64, so the NIST hex vector is converted first.
  const std::string iv = Base64::Encode(Unhex("000102030405060708090a0b0c0d0e0f"));
  std::string withDefault;
  ASSERT_TRUE(PelkoAes::Encrypt(kNistPlain1, iv, withDefault));
  {
    ScopedKey nist(PelkoAes::FromBase64(Base64::Encode(kNistKey)));
    std::string withNist;
    ASSERT_TRUE(PelkoAes::Encrypt(kNistPlain1, iv, withNist));
    // Only the first block is compared, because the published vector has no padding block. The
    // match proves that Encrypt used the installed key.
    EXPECT_EQ(withNist.substr(0, 16), Unhex("7649abac8119b246cee98e9b12e9197d"));
    std::string back;
    // A wrong key can still end in bytes that look like padding, so Decrypt may return true by
    // chance. What must not happen is success together with the right text.
    EXPECT_FALSE(PelkoAes::Decrypt(withDefault, iv, back) && back == kNistPlain1);
  }
  // The scope above has closed, so its destructor must have brought the default key back.
  EXPECT_EQ(PelkoAes::instance().key(), PelkoAes().key());
}

}  // namespace
