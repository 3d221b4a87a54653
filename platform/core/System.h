#pragma once
// The root of the class tree and the small set type used for option and state sets.

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <typeinfo>

namespace vcl {

// The root class. Every platform and library class that can sit in a cell's object slot,
// a list or a component tree derives from it.
class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  // The class name as the platform spells it, without namespace: "TOrvikGrid".
  std::string ClassName() const;

  // True when this object is a T or derives from it.
  template <class T>
  bool InheritsFrom() const {
    return dynamic_cast<const T*>(this) != nullptr;
  }
};

// Returns the unqualified class name of any polymorphic type's dynamic type.
std::string ClassNameOf(const std::type_info& info);

// A set over an enumeration with members 0 to N - 1 (N at most 64), as the platform's
// set types: TFontStyles, TGridOptions, TGridDrawState, TComponentState, TShiftState.
template <typename E, unsigned N = 64>
class Set {
  static_assert(N <= 64, "a set holds at most 64 members");

public:
  constexpr Set() = default;
  constexpr Set(std::initializer_list<E> members) {
    for (E m : members) bits_ |= Bit(m);
  }

  constexpr bool Contains(E m) const { return (bits_ & Bit(m)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr Set& Include(E m) {
    bits_ |= Bit(m);
    return *this;
  }
  constexpr Set& Exclude(E m) {
    bits_ &= ~Bit(m);
    return *this;
  }
  constexpr Set& operator<<(E m) { return Include(m); }
  constexpr Set& operator>>(E m) { return Exclude(m); }

  constexpr Set operator+(Set o) const { return FromBits(bits_ | o.bits_); }
  constexpr Set operator-(Set o) const { return FromBits(bits_ & ~o.bits_); }
  constexpr Set operator*(Set o) const { return FromBits(bits_ & o.bits_); }
  constexpr bool operator==(const Set& o) const = default;

  // The members as bits, member m at bit m.
  constexpr uint64_t ToBits() const { return bits_; }
  static constexpr Set FromBits(uint64_t bits) {
    Set s;
    s.bits_ = bits & Mask();
    return s;
  }

private:
  static constexpr uint64_t Bit(E m) { return uint64_t{1} << static_cast<unsigned>(m); }
  static constexpr uint64_t Mask() { return N == 64 ? ~uint64_t{0} : (uint64_t{1} << N) - 1; }
  uint64_t bits_ = 0;
};

}  // namespace vcl
