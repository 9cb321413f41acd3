#pragma once
// Identifiers of the local server's saved objects.
//
//   NewId   the text id of a row in a table with many rows per player:
//           "<ticks>-<4 hex digits>", the ticks of TimeUtils::UtcNow in
//           decimal, consts::ObjectIdSeparator, then four random lowercase
//           hex digits.
//   NewGid  a player number: |low 64 bits of ticks * 1000 + r|, r a random
//           draw from 0 to 999; always above 0.
//
// Uniqueness: the ticks of a new id are the clock's, or one more than those
// of the previous id (of either kind) when the clock has not moved past
// them. So ids made by one process never repeat, even with a frozen clock or
// a clock that goes back; a burst of ids runs at most a tick per id ahead of
// the clock. Nothing is checked against the tables.
//
// Random source: by default the engine's generator (engine::Random, seeded
// by engine::Random::InitState). Another source plugs in with SetGenerator
// (the local server's random utilities do), or Seed gives ObjectId a private
// generator with a fixed seed (reproducible tests and tools).
//
// Thread-safe: every call takes one lock.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

class ObjectId {
 public:
  ObjectId() = delete;

  // Answers 64 uniformly random bits per call.
  using Generator = std::function<uint64_t()>;

  static std::string NewId();
  static int64_t NewGid();

  // The pure rules behind the two, for given ticks and random parts.
  // IdFromTicks: ticks in decimal, the separator, then hex4 (four characters).
  static std::string IdFromTicks(int64_t ticks, std::string_view hex4);
  // The low 64 bits of ticks * 1000 + draw, read as signed, made positive;
  // the two values that have no positive counterpart answer 1 (for 0) and
  // INT64_MAX (for INT64_MIN).
  static int64_t GidFromTicks(int64_t ticks, int32_t draw);

  // Replaces the random source; an empty one restores the engine's. Answers
  // the one that was in place (empty when it was the engine's).
  static Generator SetGenerator(Generator generator);
  // A private std::mt19937_64 seeded with seed becomes the random source.
  static void Seed(uint64_t seed);

  class ScopedGenerator;
};

// Puts a random source in place for its lifetime, then restores the
// previous one.
class ObjectId::ScopedGenerator {
 public:
  explicit ScopedGenerator(Generator generator) : previous_(ObjectId::SetGenerator(std::move(generator))) {}
  ~ScopedGenerator() { ObjectId::SetGenerator(std::move(previous_)); }
  ScopedGenerator(const ScopedGenerator&) = delete;
  ScopedGenerator& operator=(const ScopedGenerator&) = delete;

 private:
  Generator previous_;
};
