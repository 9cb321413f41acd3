#pragma once
// The check of the remote game server's certificate.
//
// The server's expected public key is a setting, as hexadecimal text of the
// key's DER form: its SubjectPublicKeyInfo, or for RSA the bare key as a
// certificate's key field carries it. Secure requests pin that key
// (libcurl's sha256 pin, derived from the setting) on top of the usual
// checks of the chain and the host name, which are never switched off; the
// CA-file setting names the certificates trusted besides (or instead of)
// the system's, so a pinned self-signed server can be reached by naming its
// own certificate there.
//
// Main thread only (the settings are shared).

#include <string>
#include <string_view>

class PelkoCertificateHandler {
 public:
  static const std::string& expectedPublicKey();
  static void SetExpectedPublicKey(std::string hex);
  static const std::string& caFile();
  static void SetCaFile(std::string path);

  // A certificate (DER) whose public key is the expected one.
  static bool ValidateCertificate(std::string_view certificateDer);
  // The pin of the expected key ("sha256//" and the Base64 of the digest of
  // its SubjectPublicKeyInfo); empty when the setting is not a public key.
  static std::string PinnedPublicKey();
};
